# stickerwrite print through the real binary: a saved label and the test labels in the same bytes
# as the full-screen program prints them, the same label drawn on a page stock with its own
# letters, the alignment pages, and its usage mistakes.
source "$(dirname "$0")/lib.sh"

export CUPS_SERVER="$WORKDIR/no-spooler.sock" HOME="$WORKDIR"
unset PRINTER LPDEST
dir="$WORKDIR/print"
out="$WORKDIR/out" err="$WORKDIR/err"
run() { run_in_dir "$1" print "${@:2}"; }

# 3 across, 2 lines of 30: sheet lines past the printer's 80 columns. Four labels (two whole
# rows) and one row of test labels, then the label saved.
mkdir "$dir"
printf '\x03\x00\x02\x00\x1e\x00\x00\x00\x00\x00' >"$dir/STKRWRIT.CNF"
start_shell
typed "export CUPS_SERVER='$CUPS_SERVER' HOME='$WORKDIR'; cd '$dir'"; keys Enter
run_program
wait_row 10 "$welcome_row"
keys F1; wait_row 9 "$menu_title"
type_label 'Zoe Ann' 'Bay 7'
print_labels 4
print_test_labels
save_label 'three across'
leave_program from_menu
mv "$dir/STKRWRIT.PRN" "$WORKDIR/program.prn"

run 0 --label three --copies 4
run 0 --test
cmp "$WORKDIR/program.prn" "$dir/STKRWRIT.PRN" || fail "the printout differs from the program's: $(cat -A "$dir/STKRWRIT.PRN")"
run 0 --label 'THREE A' --copies 4 --dry-run
cmp "$out" <(head -c "$(stat -c %s "$out")" "$WORKDIR/program.prn") || fail "the dry run's bytes differ"

# On a page stock: exactly the copies asked for, the label's lines as they stand.
if command -v pdftotext >/dev/null; then
  run 0 --label three --copies 4 --stock 5160 --skip 1 --output label.pdf
  [ "$(pdftotext "$dir/label.pdf" - | grep -c 'Zoe Ann')" = 4 ] || fail "the labels: $(pdftotext "$dir/label.pdf" -)"
  run 0 --test --stock 5160 --output test.pdf
  [ "$(pdftotext "$dir/test.pdf" - | grep -Ec '^[0-9]+$')" = 30 ] || fail "the test page: $(pdftotext "$dir/test.pdf" -)"
  run 0 --test --stock 30252 --copies 3 --output roll.pdf
  pdfinfo "$dir/roll.pdf" | grep -q '^Pages: *3$' || fail "the roll's test pages: $(pdfinfo "$dir/roll.pdf")"
fi

for mistake in '' '--label three --skip 1' '--label three --nudge 1,1' '--label three --output a.pdf' \
  '--label three --font-size 8' '--test --stock 5160 --skip 1' '--label three extra'; do
  eval "run 2 $mistake"
  grep -q '^Usage: stickerwrite print' "$err" || fail "print $mistake: no usage: $(cat "$err")"
done
echo "print command: passed"
