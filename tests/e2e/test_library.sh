# Save two labels, list them, delete one, and load the other after a restart.
source "$(dirname "$0")/lib.sh"


# Types a one-line label in the editor (the other four lines left empty) and saves it.
define_and_save() {
  keys d
  wait_row 10 'Enter Text for Line 1 > |▒                               |'
  typed "$1"; keys Enter
  for line in 2 3 4 5; do
    wait_for "^Enter Text for Line $line > "
    keys Enter
  done
  wait_row 20 'Do you wish the Text to be Centered Horizontally? (Y/N):'
  keys n
  wait_for 'Is this label Correct\? \(Y/N\):'
  keys y
  wait_row 9 "$menu_title"
  keys f
  wait_row 15 'Enter title for this label? (15 Char. Max.):'
  typed "$2"; keys Enter
  wait_row 9 "$menu_title"
}

start_shell
run_program
wait_row 10 '                   ║ F1 ║  -  Make some Mailing Labels'
keys F1
wait_row 9 "$menu_title"
define_and_save 'Alice Smith' alice
define_and_save 'Bob Jones' bob

keys h
wait_row 10 '                               Labels Directory     Currently 2 Labels.'
expect_row 11 "$(printf '═%.0s' $(seq 80))"
expect_row 12 'ALICE                       BOB'
expect_row 23 '          Press <D> to Delete a Label, any other key for Main Menu'
keys d
wait_row 23 '          Enter Title of Label to Delete:'
typed al; keys Enter
wait_row 10 '                               Labels Directory     Currently 1 Labels.'
expect_row 12 'BOB'
keys x
wait_row 9 "$menu_title"
leave_program from_menu

# Two records in use in a file of whole blocks: the header counting 2, then BOB.
[ "$(stat -c %s "$WORKDIR/STKRWRIT.LBS")" = 1536 ] || fail "STKRWRIT.LBS is $(stat -c %s "$WORKDIR/STKRWRIT.LBS") bytes"
[ "$(od -An -tu2 -N2 "$WORKDIR/STKRWRIT.LBS" | tr -d ' ')" = 2 ] || fail "the count is not 2"
[ "$(dd if="$WORKDIR/STKRWRIT.LBS" bs=1 skip=481 count=15 status=none)" = 'BOB            ' ] || fail "BOB is not in record 2"

clear_pane
run_program
wait_row 10 '                   ║ F1 ║  -  Make some Mailing Labels'
keys F1
wait_row 9 "$menu_title"
keys g
wait_row 15 'Enter Title of Label you wish to Load:'
expect_row 11 '                          Currently 1 Labels Saved.'
typed bob; keys Enter
wait_row 9 "$menu_title"
keys b
wait_row 9 '                         Your Label looks like this:'
expect_row 12 '                    ║  Bob Jones                         ║'
keys Space
wait_row 9 "$menu_title"
leave_program from_menu
echo "library: passed"
