# Pages under little address space (ulimit -v): a run ends well or with a message and status 1,
# never by a signal or a hang, and leaves no half-made output; the address checks' threads give
# way to one when none can be made.
source "$(dirname "$0")/lib.sh"

command -v pdfinfo >/dev/null || { echo "SKIP: poppler-utils is not installed"; exit 77; }
cd "$WORKDIR"
awk 'BEGIN { print "Name,Street,City"; for (i = 0; i < 10000; i++) printf "Person %d,%d Main St,Springfield\n", i, i }' >small.csv
awk 'BEGIN { print "Name,Street,City"; for (i = 0; i < 200000; i++) printf "Person %d,%d Main St,Springfield\n", i, i }' >large.csv

try() {  # try MB FILE: the page run of FILE in MB of address space
  local status=0
  rm -f out.pdf
  (ulimit -v $(($1 * 1024)) && exec timeout 60 "$PROGRAM" merge --stock 5160 --output out.pdf "$2") >out 2>err </dev/null ||
    status=$?
  case $status in
    0) pdfinfo out.pdf >/dev/null 2>&1 || fail "$2 in $1 MB: status 0 and no whole PDF" ;;
    1)
      [ "$(wc -l <err)" = 1 ] && grep -q '^stickerwrite: Cannot make pages: ' err ||
        fail "$2 in $1 MB: status 1 with $(cat err)"
      [ ! -e out.pdf ] || fail "$2 in $1 MB: a failed run left out.pdf"
      ;;
    124) fail "$2 in $1 MB: still running after 60 s" ;;
    *) fail "$2 in $1 MB: status $status: $(head -c 300 err)" ;;
  esac
  echo "$status"
}

ended=""
for mb in $(seq 20 4 100) 140 180; do ended="$ended$(try "$mb" small.csv)"; done
case $ended in *0*) ;; *) fail "10,000 labels printed in no address space up to 180 MB" ;; esac
for mb in 28 36 44 60 100; do try "$mb" large.csv >/dev/null; done
echo "low memory: passed"
