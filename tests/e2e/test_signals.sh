# Stop signals at a menu and during line input, a resize in the middle of a command, and a
# suspend while a line is typed: the terminal is always given back, a stop ends with 128 + n and
# leaves the files as they were. (test_terminal.sh has the welcome menu's Ctrl+C, SIGTERM, Ctrl+Z.)
source "$(dirname "$0")/lib.sh"

welcome_row='                   ║ F1 ║  -  Make some Mailing Labels'
menu_title='                 Stickerwrite ][ Main Menu'
question='How many lines High is each label:'

at_label_menu() { wait_row 10 "$welcome_row"; keys F1; wait_row 9 "$menu_title"; }
at_line_input() {
  at_label_menu
  keys c; wait_row 9 '                             Configuration Menu'
  keys b; wait_row 22 "$question"
  typed 7; wait_row 22 "$question 7"
}
program_pid() { pgrep -x -P "$(pane_flag pane_pid)" stickerwrite; }

# signal | number | where
cases=(
  "HUP|1|at_label_menu"
  "INT|2|at_line_input"
  "TERM|15|at_line_input"
  "HUP|1|at_line_input"
)

start_shell
for row in "${cases[@]}"; do
  IFS='|' read -r name number where <<<"$row"
  run_program
  "$where"
  config_before=$(od -An -tx1 "$WORKDIR/STKRWRIT.CNF")
  kill -s "$name" "$(program_pid)"
  wait_for "^exit status $((128 + number))\$"
  pane | grep -q '^stickerwrite: Stopped by signal: ' || fail "$name $where: no message"
  expect_terminal_restored
  [ "$(od -An -tx1 "$WORKDIR/STKRWRIT.CNF")" = "$config_before" ] || fail "$name $where changed the configuration"
  typed clear; keys Enter; wait_for '^e2e\$ *$'
  echo "SIG$name $where: restored, status $((128 + number))"
done

# A resize to 60 x 20 and back while a line is typed: the notice, then the command as it was,
# and typing goes on where it stopped.
run_program
at_line_input
tm resize-window -t main -x 60 -y 20
wait_for 'This one is 60 x 20'
tm resize-window -t main -x 80 -y 25
wait_row 22 "$question 7"
expect_row 9 '                             Configuration Menu'
expect_row 11 '[A]  Labels Across:          1'
keys BSpace; typed 3; keys Enter
wait_row 12 '[B]  Lines per Label:        3'

# Suspended at the same prompt, and brought back: the screen whole, the cursor shown, the line
# still taking keys.
keys a; wait_row 22 'How many labels are these across a sheet:'
typed 1
keys C-z
wait_for 'Stopped'
[ "$(pane_flag alternate_on)" = 0 ] || fail "suspended on the alternate screen"
typed fg; keys Enter
wait_row 22 'How many labels are these across a sheet: 1'
[ "$(pane_flag cursor_flag)" = 1 ] || fail "no cursor after the suspend"
typed 2; keys Enter
wait_row 11 '[A]  Labels Across:          12'
keys Enter; wait_row 22 'Make this Configuration Permanent? (Y/N):'
keys n; wait_row 9 "$menu_title"
keys i; wait_row 10 "$welcome_row"
keys F7
wait_for '^Thanks for using Stickerwrite'
wait_for '^e2e\$ *$'
expect_terminal_restored
echo "signals: passed"
