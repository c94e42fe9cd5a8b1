# The terminal is always given back: on a signal, a failure, a suspend; and a small terminal is
# told so until it is enlarged.
source "$(dirname "$0")/lib.sh"

start_shell

# Ctrl+C ends the program like an uncaught failure, with 128 + SIGINT.
run_program
wait_row 10 "$welcome_row"
keys C-c
wait_for '^exit status 130$'
pane | grep -q '^stickerwrite: Stopped by signal: Interrupt$' || fail "no message for Ctrl+C"
expect_terminal_restored
keys C-l; clear_pane

# SIGTERM from outside: 128 + 15.
run_program
wait_row 10 "$welcome_row"
pkill -TERM -x -P "$(pane_flag pane_pid)" stickerwrite
wait_for '^exit status 143$'
expect_terminal_restored
clear_pane

# Ctrl+Z suspends; fg brings the screen back whole.
run_program
wait_row 10 "$welcome_row"
keys C-z
wait_for 'Stopped'
[ "$(pane_flag alternate_on)" = 0 ] || fail "suspended on the alternate screen"
typed fg; keys Enter
wait_row 10 "$welcome_row"
wait_row 1 "$(printf '▄%.0s' {1..80})"

# Too small a terminal: a notice, and the screen back when it is large enough again.
tm resize-window -t main -x 70 -y 20
wait_for 'needs a terminal of at least 80 x 24'
wait_for 'This one is 70 x 20'
tm resize-window -t main -x 80 -y 24
wait_row 10 "$welcome_row"
keys F7
wait_for '^Thanks for using Stickerwrite'   # the shell ran its "echo" when the job stopped
wait_for '^e2e\$ *$'
expect_terminal_restored
tm resize-window -t main -x 80 -y 25
clear_pane

# Ctrl+Z in the label editor, twice: the terminal given back each time, and after fg the editor
# whole, with what was typed, and typing goes on where it was.
editor_row='Enter Text for Line 1 > |Ann▒                            |'
run_program
wait_row 10 "$welcome_row"
keys F1; wait_for 'Main Menu'
keys d; wait_row 10 'Enter Text for Line 1 > |▒                               |'
typed Ann; wait_row 10 "$editor_row"
for round in 1 2; do
  keys C-z
  wait_for '^\[1\]\+ +Stopped'
  [ "$(pane_flag alternate_on)" = 0 ] || fail "suspended on the alternate screen"
  [ "$(pane_flag cursor_flag)" = 1 ] || fail "the cursor is hidden while suspended"
  clear_pane
  typed fg; keys Enter
  wait_row 10 "$editor_row"
  wait_for 'Stickerwrite \]\['
  [ "$(pane_flag alternate_on)" = 1 ] || fail "not on the alternate screen after fg"
done
typed e; wait_row 10 'Enter Text for Line 1 > |Anne▒                           |'
keys C-c   # a job brought back by fg runs without the rest of its command line: no exit status
wait_for '^stickerwrite: Stopped by signal: Interrupt$'
wait_for '^e2e\$ *$'
expect_terminal_restored
clear_pane

# Ctrl+Z while the alarm sounds (B with no label): stopped there, and after fg the alarm's
# prompt comes as it would have.
command_line "STICKERWRITE_SOUND=bell $PROGRAM"
wait_row 10 "$welcome_row"
keys F1; wait_for 'Main Menu'
keys b; sleep 0.1; keys C-z   # the key first: a Ctrl+Z empties what is still to be read
wait_for '^\[1\]\+ +Stopped'
[ "$(pane_flag alternate_on)" = 0 ] || fail "suspended in the alarm on the alternate screen"
clear_pane
typed fg; keys Enter
wait_for 'Press any key to Return to the Main Menu'
wait_for 'Stickerwrite \]\['
keys Space; wait_for 'Main Menu'
keys C-c
wait_for '^stickerwrite: Stopped by signal: Interrupt$'
expect_terminal_restored
clear_pane

# A failure: the configuration cannot be opened. The message names it; status 1.
rm -f "$WORKDIR/STKRWRIT.CNF"; mkdir "$WORKDIR/STKRWRIT.CNF"
run_program
wait_for '^exit status 1$'
pane | grep -q '^stickerwrite: Cannot open STKRWRIT.CNF: Is a directory$' || fail "no message naming the failure"
expect_terminal_restored
rmdir "$WORKDIR/STKRWRIT.CNF"

# Not a terminal at all.
command_line "$PROGRAM </dev/null; echo \"exit status \$?\""
wait_for '^exit status 1$'
pane | grep -q '^stickerwrite: standard input and output must be a terminal$' || fail "no message for a missing terminal"
echo "terminal: passed"
