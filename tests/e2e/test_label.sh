# Configure a two-line label and make it permanent, type it with Backspace and Tab, centre it,
# check it in the preview, and find the configuration again after a restart.
source "$(dirname "$0")/lib.sh"

start_shell
run_program
wait_row 10 '                   ║ F1 ║  -  Make some Mailing Labels'
keys F1
wait_row 9 "$menu_title"

keys c
wait_row 9 '                             Configuration Menu'
keys b
wait_row 22 'How many lines High is each label:'
[ "$(pane_flag cursor_flag)" = 1 ] || fail "no cursor while a line is typed"
typed 2; keys Enter
wait_row 12 '[B]  Lines per Label:        2'
[ "$(pane_flag cursor_flag)" = 0 ] || fail "the cursor stays on after the line"
keys Enter
wait_row 22 'Make this Configuration Permanent? (Y/N):'
keys y
wait_row 9 "$menu_title"

keys d
wait_row 10 'Enter Text for Line 1 > |▒                               |'
expect_row 11 '                        |                                |'
expect_row 12 ''
typed 'Mistake'; keys Tab
wait_row 10 'Enter Text for Line 1 > |▒                               |'
typed 'Jane Doex'; keys BSpace
wait_row 10 'Enter Text for Line 1 > |Jane Doe▒                       |'
keys Enter
wait_row 11 'Enter Text for Line 2 > |▒                               |'
typed '12 High Street'; keys Enter
wait_row 20 'Do you wish the Text to be Centered Horizontally? (Y/N):'
keys y
wait_row 21 '                        Is this label Correct? (Y/N):'
expect_row 10 '                        |            Jane Doe            |'
expect_row 11 '                        |         12 High Street         |'
keys Y
wait_row 9 "$menu_title"

keys b
wait_row 9 '                         Your Label looks like this:'
expect_row 11 '                    ╔════════════════════════════════════╗'
expect_row 12 '                    ║              Jane Doe              ║'
expect_row 13 '                    ║           12 High Street           ║'
expect_row 14 '                    ╚════════════════════════════════════╝'
expect_row 22 '                   Press any key to Return to the Main Menu'
keys Space
wait_row 9 "$menu_title"
keys i
wait_row 10 '                   ║ F1 ║  -  Make some Mailing Labels'
keys F7
wait_for '^exit status 0$'

clear_pane
run_program
wait_row 10 '                   ║ F1 ║  -  Make some Mailing Labels'
keys 1
wait_row 9 "$menu_title"
keys C
wait_row 12 '[B]  Lines per Label:        2'
echo "label: passed"
