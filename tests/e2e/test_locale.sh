# Under a locale that writes numbers with a decimal comma, the program reads and shows numbers
# as it does everywhere: a point is its decimal point. The locale is made here, into a private
# LOCPATH, so that the machine needs none installed.
source "$(dirname "$0")/lib.sh"

LOCALES=$WORKDIR/locales
mkdir -p "$LOCALES"
localedef -i de_DE -f UTF-8 "$LOCALES/de_DE.UTF-8" 2>/dev/null || [ -d "$LOCALES/de_DE.UTF-8" ] ||
  fail "localedef could not make de_DE.UTF-8"
[ "$(LOCPATH=$LOCALES LC_ALL=de_DE.UTF-8 locale decimal_point)" = , ] || fail "the made locale has no decimal comma"

# item | question | typed | the row as shown after
answers=(
  "a|How many labels are these across a sheet:|2.5|[A]  Labels Across:          3"
  "b|How many lines High is each label:|4.5|[B]  Lines per Label:        5"
  "c|How many characters wide is each label:|2.05E1|[C]  Characters per label:   21"
  "a|How many labels are these across a sheet:|7,5|[A]  Labels Across:          7"
)

start_shell
command_line "env LOCPATH=$LOCALES LC_ALL=de_DE.UTF-8 $PROGRAM; echo \"exit status \$?\""
wait_row 10 '                   ║ F1 ║  -  Make some Mailing Labels'
keys F1; wait_row 9 "$menu_title"
keys c; wait_row 9 '                             Configuration Menu'
for answer in "${answers[@]}"; do
  IFS='|' read -r item question text shown <<<"$answer"
  keys "$item"; wait_row 22 "$question"
  typed "$text"; keys Enter
  wait_row "$(( $(printf %d "'$item") - 86 ))" "$shown"
  echo "typed $text under de_DE.UTF-8: $shown"
done
keys Enter; wait_row 22 'Make this Configuration Permanent? (Y/N):'
keys y; wait_row 9 "$menu_title"
[ "$(od -An -tx1 -N6 "$WORKDIR/STKRWRIT.CNF" | tr -d ' ')" = 070005001500 ] || fail "stored as $(od -An -tx1 -N6 "$WORKDIR/STKRWRIT.CNF")"
keys i; wait_row 10 '                   ║ F1 ║  -  Make some Mailing Labels'
keys F7
wait_for '^exit status 0$'
expect_terminal_restored
echo "locale: passed"
