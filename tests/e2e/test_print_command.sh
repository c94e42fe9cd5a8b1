# stickerwrite print through the real binary: a saved label and the test labels in the same bytes
# as the full-screen program prints them, the same label drawn on a page stock with its own
# letters, the alignment pages, and its usage mistakes.
source "$(dirname "$0")/lib.sh"

export CUPS_SERVER="$WORKDIR/no-spooler.sock" HOME="$WORKDIR"
unset PRINTER LPDEST
dir="$WORKDIR/print"
out="$WORKDIR/out" err="$WORKDIR/err"
run() { run_in_dir "$1" print "${@:2}"; }

# 2 across, 2 lines of 39: sheet lines of exactly the printer's 80 columns, test lines past them.
# Four labels (two whole rows) and one row of test labels, then the label saved.
mkdir "$dir"
printf '\x02\x00\x02\x00\x27\x00\x00\x00\x00\x00' >"$dir/STKRWRIT.CNF"
start_shell
typed "export CUPS_SERVER='$CUPS_SERVER' HOME='$WORKDIR'; cd '$dir'"; keys Enter
run_program
wait_row 10 "$welcome_row"
keys F1; wait_row 9 "$menu_title"
type_label 'Zoe Ann' 'Bay 7'
print_labels 4
print_test_labels
save_label 'two across'
leave_program from_menu
mv "$dir/STKRWRIT.PRN" "$WORKDIR/program.prn"

run 0 --label two --copies 4
run 0 --test
cmp "$WORKDIR/program.prn" "$dir/STKRWRIT.PRN" || fail "the printout differs from the program's: $(cat -A "$dir/STKRWRIT.PRN")"
run 0 --label 'TWO A' --copies 4 --dry-run
cmp "$out" <(head -c "$(stat -c %s "$out")" "$WORKDIR/program.prn") || fail "the dry run's bytes differ"

# 3 across at 30 (93 columns) would run on past the printer line: the command refuses the sheet,
# dry run or not, and prints nothing.
printf '\x03\x00\x02\x00\x1e\x00\x00\x00\x00\x00' >"$dir/STKRWRIT.CNF"
for args in --test '--test --dry-run'; do
  eval "run 2 $args"
  [ "$(head -1 "$err")" = 'stickerwrite print: 3 labels of 30 characters across need 93 columns; the printer has 80' ] ||
    fail "print $args: $(cat "$err")"
  [ ! -s "$out" ] || fail "print $args wrote $(cat -A "$out")"
done
cmp -s "$WORKDIR/program.prn" "$dir/STKRWRIT.PRN" || fail "the refused sheet added to the printout"
printf '\x02\x00\x02\x00\x27\x00\x00\x00\x00\x00' >"$dir/STKRWRIT.CNF"

# On a page stock: exactly the copies asked for, the label's lines as they stand.
if command -v pdftotext >/dev/null; then
  run 0 --label two --copies 4 --stock 5160 --skip 1 --output label.pdf
  [ "$(pdftotext "$dir/label.pdf" - | grep -c 'Zoe Ann')" = 4 ] || fail "the labels: $(pdftotext "$dir/label.pdf" -)"
  run 0 --test --stock 5160 --output test.pdf
  [ "$(pdftotext "$dir/test.pdf" - | grep -Ec '^[0-9]+$')" = 30 ] || fail "the test page: $(pdftotext "$dir/test.pdf" -)"
  run 0 --test --stock 30252 --copies 3 --output roll.pdf
  pdfinfo "$dir/roll.pdf" | grep -q '^Pages: *3$' || fail "the roll's test pages: $(pdfinfo "$dir/roll.pdf")"
fi

for mistake in '' '--label two --skip 1' '--label two --nudge 1,1' '--label two --output a.pdf' \
  '--label two --font-size 8' '--test --stock 5160 --skip 1' '--label two extra'; do
  eval "run 2 $mistake"
  grep -q '^Usage: stickerwrite print' "$err" || fail "print $mistake: no usage: $(cat "$err")"
done
echo "print command: passed"
