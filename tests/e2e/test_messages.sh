# Text from outside the program reaches a message with its control bytes escaped, so that it
# cannot clear the screen or colour it; the notice on a small terminal fits whatever its size.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

start_shell

# A printer name that would clear the screen and turn it red, with no spooler to answer.
command_line "PRINTER=\$'x\\e[2J\\e[31mRED\\xff' $PROGRAM; echo \"exit status \$?\""
wait_row 10 "$welcome_row"
keys F1; wait_row 9 '                 Stickerwrite ][ Main Menu'
keys a; wait_for 'Press <Return> to Print or <Esc> to Abort'
keys Enter
wait_for '^exit status 1$'
joined | grep -qF 'printer "x\e[2J\e[31mRED\xff": ' || fail "the printer's name is not escaped"
pane | grep -q 'PRINTER=' || fail "the screen was cleared"
pane_colours | grep -q $'\e\\[31m' && fail "the message turned the screen red"
expect_terminal_restored
clear_pane
echo "a printer name with control bytes: escaped"

# An argument with control bytes and a byte that is not UTF-8.
command_line "$PROGRAM \$'\\e[31mred\\n\\xfe'; echo \"exit status \$?\""
wait_for '^exit status 2$'
pane | grep -qxF "stickerwrite: unexpected argument '\e[31mred\n\xfe'" || fail "the argument is not escaped"
clear_pane
echo "an argument with control bytes: escaped"

# The notice on a small terminal, at sizes down to a few cells: every row of it readable.
run_program
wait_row 10 "$welcome_row"
# columns x rows | the notice's rows
notices=(
  "70x20|Stickerwrite ][ needs a terminal of at least 80 x 24.|This one is 70 x 20: please enlarge it."
  "30x8|Stickerwrite ][ needs a|terminal of at least 80 x 24.|This one is 30 x 8: please|enlarge it."
  "10x5|Enlarge to|80 x 24"
  "5x2|80 x|24"
)
for row in "${notices[@]}"; do
  size=${row%%|*}
  IFS='|' read -ra shown <<<"${row#*|}"
  tm resize-window -t main -x "${size%x*}" -y "${size#*x}"
  wait_row 1 "${shown[0]}"
  for i in "${!shown[@]}"; do expect_row $((i + 1)) "${shown[$i]}"; done
  expect_row $((${#shown[@]} + 1)) ''
  echo "the notice at $size: ${#shown[@]} rows"
done
tm resize-window -t main -x 80 -y 25
wait_row 10 "$welcome_row"
keys F7
wait_for '^exit status 0$'
expect_terminal_restored
echo "messages: passed"
