# --output replaces its file only when the run ends well: a run cut short by the size limit, a
# reader gone or a stop leaves what stood under the name exactly as it was and nothing of its own;
# a link stays a link, a FIFO is never removed, a file with other names keeps its inode.
source "$(dirname "$0")/lib.sh"

command -v pdfinfo >/dev/null || { echo "SKIP: poppler-utils is not installed"; exit 77; }
out="$WORKDIR/out" err="$WORKDIR/err"
export CUPS_SERVER="$WORKDIR/no-spooler.sock" HOME="$WORKDIR"
dir="$WORKDIR/out-dir"
mkdir "$dir"
for i in $(seq 300); do echo "Person $i,$i Main Street,Springfield"; done >"$WORKDIR/few.csv"
echo 'old contents' >"$WORKDIR/old"
# only FILE...: the folder holds these names and no other (no fresh file left behind).
only() {
  [ "$(cd "$dir" && ls -A | sort | tr '\n' ' ')" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ] ||
    fail "the folder holds: $(ls -A "$dir")"
}
kept() { cmp -s "$WORKDIR/old" "$1" || fail "$1 changed: $(head -c 60 "$1" | cat -A)"; }
limited() { (cd "$dir" && ulimit -f 2 && exec "$PROGRAM" merge --stock 5160 --output "$@" ../few.csv) 2>"$err" || echo $? >"$out"; }

# A run past the size limit: status 1, the old file as it was, with its mode.
cp "$WORKDIR/old" "$dir/old.pdf" && chmod 640 "$dir/old.pdf"
limited old.pdf
[ "$(cat "$out")" = 1 ] || fail "past the size limit: status $(cat "$out")"
grep -q 'File too large' "$err" || fail "past the size limit: $(cat "$err")"
kept "$dir/old.pdf"
only old.pdf
# The same run, whole, puts the PDF in its place with the old mode.
run_in_dir 0 merge --stock 5160 --output old.pdf ../few.csv
pdfinfo "$dir/old.pdf" >/dev/null || fail "the PDF that ended well is not one"
[ "$(stat -c %a "$dir/old.pdf")" = 640 ] || fail "the mode became $(stat -c %a "$dir/old.pdf")"
only old.pdf
# A new name takes 0666 less the umask.
(cd "$dir" && umask 027 && exec "$PROGRAM" merge --stock 5160 --output new.pdf ../few.csv) || fail "new.pdf"
[ "$(stat -c %a "$dir/new.pdf")" = 640 ] || fail "a new file's mode is $(stat -c %a "$dir/new.pdf")"
rm "$dir"/*.pdf

# A link is followed and stays a link, whichever way the run ends.
cp "$WORKDIR/old" "$dir/real.pdf" && ln -s real.pdf "$dir/link.pdf"
limited link.pdf
kept "$dir/real.pdf"
[ -L "$dir/link.pdf" ] || fail "a failed run removed the link"
run_in_dir 0 merge --stock 5160 --output link.pdf ../few.csv
[ -L "$dir/link.pdf" ] && pdfinfo "$dir/real.pdf" >/dev/null || fail "the link's target was not replaced"
only link.pdf real.pdf
rm "$dir"/*.pdf

# A file with another name is written in place, the same inode under both names.
cp "$WORKDIR/old" "$dir/a.pdf" && ln "$dir/a.pdf" "$dir/b.pdf"
limited a.pdf
kept "$dir/a.pdf"
run_in_dir 0 merge --stock 5160 --output a.pdf ../few.csv
cmp -s "$dir/a.pdf" "$dir/b.pdf" && pdfinfo "$dir/b.pdf" >/dev/null || fail "the other name does not see the PDF"
only a.pdf b.pdf
rm "$dir"/*.pdf

# A FIFO whose reader goes away early: the run fails, and the FIFO stays.
for i in $(seq 20000); do echo "Person $i,$i Main Street,Springfield"; done >"$WORKDIR/more.csv"
mkfifo "$dir/pipe.pdf"
head -c 10 "$dir/pipe.pdf" >/dev/null &
run_in_dir 1 merge --stock 5160 --output pipe.pdf ../more.csv
wait
[ -p "$dir/pipe.pdf" ] || fail "the FIFO was removed"
rm "$dir/pipe.pdf"

# PNG pages: a run that fails on a later page leaves every page of the earlier run as it was.
for page in sheet.png sheet-2.png sheet-3.png; do cp "$WORKDIR/old" "$dir/$page"; done
limited sheet.png
for page in sheet.png sheet-2.png sheet-3.png; do kept "$dir/$page"; done
only sheet.png sheet-2.png sheet-3.png
rm "$dir"/*.png

# A stop while the pages are made, SIGQUIT among them in a command: the death by the signal after
# its message, the old file as it was.
for i in $(seq 200000); do echo "Person $i,$i Main Street,Springfield"; done >"$WORKDIR/many.csv"
cp "$WORKDIR/old" "$dir/old.pdf"
for signal in INT TERM HUP QUIT; do
  (cd "$dir" && exec "$PROGRAM" merge --stock 5160 --output old.pdf ../many.csv) 2>"$err" &
  pid=$!
  deadline=$((SECONDS + 60))
  until [ "$(ls -A "$dir" | wc -l)" -gt 1 ]; do
    kill -0 "$pid" 2>/dev/null || fail "SIG$signal: the run ended before the stop: $(cat "$err")"
    [ $SECONDS -lt $deadline ] || fail "SIG$signal: no output begun"
    sleep 0.01
  done
  kill "-$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: ended with $status: $(cat "$err")"
  grep -q '^stickerwrite: Stopped by signal: ' "$err" || fail "SIG$signal: said $(cat "$err")"
  kept "$dir/old.pdf"
  only old.pdf
done
echo "output kept: passed"
