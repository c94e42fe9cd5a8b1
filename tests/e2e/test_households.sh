# One label per household through the real binary: a list's dry run on continuous stock is
# exactly the printer's bytes of households/continuous.prn, its dry run on sheets a PDF whose text
# is households/pages.txt, and on a terminal the summary counts the addresses and the households.
source "$(dirname "$0")/lib.sh"

here=$(cd "$(dirname "$0")" && pwd)/households
out="$WORKDIR/out" err="$WORKDIR/err"
export CUPS_SERVER="$WORKDIR/no-spooler.sock" HOME="$WORKDIR"
unset PRINTER LPDEST LC_ALL LC_ADDRESS
export LANG=C.UTF-8
dir="$WORKDIR/list"
mkdir "$dir"
cp "$here/list.csv" "$dir/"
options=(--households --sort @name --home-country US)

run_in_dir 0 merge --dry-run "${options[@]}" --across 2 list.csv
[ ! -s "$err" ] || fail "the dry run warned: $(cat "$err")"
cmp -s "$out" "$here/continuous.prn" ||
  fail "the dry run's bytes differ: $(diff <(cat -A "$here/continuous.prn") <(cat -A "$out"))"

if command -v pdftotext >/dev/null; then
    run_in_dir 0 merge --dry-run "${options[@]}" --stock 5160 list.csv
  mv "$out" "$WORKDIR/labels.pdf"
  pdftotext "$WORKDIR/labels.pdf" "$WORKDIR/pages.txt"
  cmp -s "$WORKDIR/pages.txt" "$here/pages.txt" ||
    fail "the pages' text differs: $(diff "$here/pages.txt" "$WORKDIR/pages.txt")"
else
  echo "pages skipped: poppler-utils is not installed"
fi

# Printed on a terminal: the printer file gets the dry run's bytes, the summary says for how many
# addresses in how many households.
: >"$dir/STKRWRIT.PRN"
start_shell
typed "cd '$dir'"; keys Enter
command_line "$PROGRAM merge ${options[*]} --across 2 list.csv; echo \"exit status \$?\""
wait_for '^exit status'
pane | grep -qx 'exit status 0' || fail "the print ended otherwise"
pane | grep -qx 'Printed 5 labels for 11 addresses in 5 households, 3 rows' || fail "no summary line"
cmp -s "$dir/STKRWRIT.PRN" "$here/continuous.prn" || fail "the printer file holds other bytes than the dry run"
echo "households: passed"
