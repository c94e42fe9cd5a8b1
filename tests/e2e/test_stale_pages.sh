# PNG pages through the real binary: a shorter run after a longer one into the same FILE.png
# leaves none of the longer run's last pages; names that only look like a page's stay, and a run
# that fails takes nothing away.
source "$(dirname "$0")/lib.sh"

dir="$WORKDIR/run"
out="$WORKDIR/out" err="$WORKDIR/err"
mkdir -p "$dir/sub"
export HOME="$WORKDIR" CUPS_SERVER="$WORKDIR/no-spooler.sock"
unset XDG_DATA_HOME PRINTER LPDEST
list() {  # list N: N addresses in list.csv
  { echo 'Name,Street,City'; for i in $(seq "$1"); do echo "Person $i,$i Main St,Springfield"; done; } >"$dir/list.csv"
}
pages() { (cd "$dir" && ls -A | tr '\n' ' '); }

# Four sheets of Avery 5160, then one: pages 2 to 4 go.
list 100
run_in_dir 0 merge --stock 5160 --output s.png list.csv
[ "$(pages)" = "list.csv s-2.png s-3.png s-4.png s.png sub " ] || fail "four pages: $(pages)"
for name in s-02.png s-2.png.bak s-9.PNG sub/s-5.png t-5.png; do echo kept >"$dir/$name"; done
echo 'not a page' >"$WORKDIR/target"
ln -s "$WORKDIR/target" "$dir/s-6.png"
mkdir "$dir/s-7.png"
list 3
run_in_dir 0 merge --stock 5160 --output s.png list.csv
[ "$(pages)" = "list.csv s-02.png s-2.png.bak s-6.png s-7.png s-9.PNG s.png sub t-5.png " ] || fail "after one page: $(pages)"
[ -e "$dir/sub/s-5.png" ] && [ "$(cat "$WORKDIR/target")" = 'not a page' ] || fail "a file outside the pattern went"

# The extension as written: x.PNG's pages are x-K.PNG.
rm -rf "$dir"/s* "$dir"/t-5.png
list 100
run_in_dir 0 merge --stock 5160 --output x.PNG list.csv
echo kept >"$dir/x-3.png"
list 40
run_in_dir 0 merge --stock 5160 --output x.PNG list.csv
[ "$(pages)" = "list.csv x-2.PNG x-3.png x.PNG " ] || fail "x.PNG after two pages: $(pages)"

# A run that fails (its second page cannot be made) leaves the earlier run's last pages.
rm -f "$dir"/x*
echo 'an earlier run' >"$dir/f-5.png"
mkdir "$dir/f-2.png"
list 100
run_in_dir 1 merge --stock 5160 --output f.png list.csv
[ "$(cat "$dir/f-5.png")" = 'an earlier run' ] || fail "a failed run took an earlier run's page: $(pages)"
echo "stale pages: passed"
