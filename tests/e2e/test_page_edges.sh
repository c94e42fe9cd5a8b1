# Labels past the page's edge through the real binary: a stock with such a place is refused as
# it is chosen, by `merge` and `print`, and nothing is written; a nudge that moves a label past
# the edge is a usage mistake, one within a roll's margin is taken.
source "$(dirname "$0")/lib.sh"

dir="$WORKDIR/run"
out="$WORKDIR/out" err="$WORKDIR/err"
mkdir -p "$dir" "$WORKDIR/.local/share/stickerwrite/stocks"
export HOME="$WORKDIR" CUPS_SERVER="$WORKDIR/no-spooler.sock"
unset XDG_DATA_HOME PRINTER LPDEST
cat >"$WORKDIR/.local/share/stickerwrite/stocks/far-templates.xml" <<'XML'
<Glabels-templates>
  <Template brand="Far" part="Rows" size="A4">
    <Label-rectangle id="0" width="63mm" height="120mm"><Layout nx="2" ny="4" x0="10.5mm" y0="23.5mm" dx="63mm" dy="130mm"/></Label-rectangle>
  </Template>
</Glabels-templates>
XML
{
  echo 'Name,Street,City'
  for i in $(seq 100); do echo "Person $i,$i Main St,Springfield"; done
} >"$dir/list.csv"
echo 'the pages of an earlier run' >"$dir/old.pdf"
refusal='Far Rows: place 5 of 8 lies outside the A4 page (its bottom edge at 403.5 mm)'

for output in old.pdf new.png; do
  run_in_dir 2 merge --stock far-rows --output "$output" list.csv
  grep -qxF "stickerwrite merge: $refusal" "$err" || fail "merge to $output: $(cat "$err")"
done
run_in_dir 2 print --test --stock 'Far Rows' --output new.pdf
grep -qxF "stickerwrite print: $refusal" "$err" || fail "print: $(cat "$err")"
[ "$(cat "$dir/old.pdf")" = 'the pages of an earlier run' ] || fail "the earlier file was written over"
[ "$(ls -A "$dir" | tr '\n' ' ')" = "list.csv old.pdf " ] || fail "files made: $(ls -A "$dir")"

if [ -e /usr/share/libglabels-3.0/templates/hisago-templates.xml ]; then
  run_in_dir 2 merge --stock ELM024 --output new.pdf list.csv
  grep -qxF 'stickerwrite merge: Hisago ELM024: place 5 of 8 lies outside the A4 page (its bottom edge at 403.5 mm)' "$err" ||
    fail "ELM024: $(cat "$err")"
fi

# Avery 5160's left column is 4.0 mm from the page's side; Dymo 30252's text 1 mm inside its label.
run_in_dir 2 merge --stock 5160 --nudge -5,0 --output new.pdf list.csv
grep -qxF 'stickerwrite merge: --nudge -5,0 moves place 1 of 30 of Avery 5160 past the US-Letter page'"'"'s left edge (to -1.0 mm)' "$err" ||
  fail "a nudge off the sheet: $(cat "$err")"
run_in_dir 2 print --test --stock 30252 --nudge 0,1.5 --output new.pdf
grep -qF -- '--nudge 0,1.5 moves the text past the label'"'"'s bottom edge' "$err" || fail "a nudge off the roll: $(cat "$err")"
[ ! -e "$dir/new.pdf" ] || fail "a refused nudge wrote its pages"
run_in_dir 0 merge --stock 5160 --nudge -3.9,0.5 --output new.pdf list.csv
run_in_dir 0 print --test --stock 30252 --nudge 1,-1 --output roll.pdf
[ "$(head -c 5 "$dir/new.pdf")" = "%PDF-" ] && [ "$(head -c 5 "$dir/roll.pdf")" = "%PDF-" ] || fail "the nudges taken wrote no PDF"
echo "page edges: passed"
