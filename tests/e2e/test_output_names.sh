# --output takes its format from the extension in any case: x.PDF is a PDF, x.PNG a PNG page (and
# its next page x-2.PNG, the extension as written); any other extension is a usage mistake.
source "$(dirname "$0")/lib.sh"

cd "$WORKDIR"
{
  echo "Name,Street,City"
  for i in $(seq 31); do echo "Person $i,$i Main St,Springfield"; done
} >list.csv

run() {  # run STATUS ARGS...: the command ends with STATUS
  local expected=$1 status=0
  shift
  "$PROGRAM" "$@" >out 2>err </dev/null || status=$?
  [ "$status" = "$expected" ] || fail "'$*' ended with $status, not $expected: $(cat err)"
}

run 0 merge --stock 5160 --output x.PDF list.csv
[ "$(head -c 5 x.PDF)" = "%PDF-" ] || fail "x.PDF is no PDF"
run 0 merge --stock 5160 --output x.PNG list.csv
for page in x.PNG x-2.PNG; do
  [ "$(head -c 4 "$page" | tail -c 3)" = PNG ] || fail "$page is no PNG page"
done
run 2 merge --stock 5160 --output x.Pdf.txt list.csv
grep -qF -- "--output writes FILE.pdf or FILE.png, not 'x.Pdf.txt'" err || fail "the mistake: $(cat err)"
echo "output names: passed"
