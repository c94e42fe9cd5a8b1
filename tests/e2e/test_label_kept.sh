# A failure that ends the program does not take the label typed with it: after the message, with
# the terminal restored, stderr shows the label's lines in the terminal's encoding, their trailing
# spaces dropped; nothing more when no label is defined.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

ends_with() {
  wait_for '^exit status 1$'
  expect_terminal_restored
  printf '%s\n' "$1" | cmp -s - "$WORKDIR/err" || fail "stderr is '$(cat "$WORKDIR/err")'"
  clear_pane
}

start_shell
# A full disk during a save, with a label loaded that holds a character beyond ASCII (code 130),
# once in a UTF-8 terminal and once in a plain ASCII one.
for row in "C.UTF-8|é" "C|?"; do
  IFS='|' read -r locale shown <<<"$row"
  saved_library >"$WORKDIR/STKRWRIT.LBS"
  printf '\x82' | dd of="$WORKDIR/STKRWRIT.LBS" bs=1 seek=$((473 + 23 + 1)) conv=notrunc status=none
  command_line "env LC_ALL=$locale FAULT_FILE=STKRWRIT.LBS FAULT_CALL=pwrite FAULT_COUNT=1 FAULT_ERRNO=ENOSPC LD_PRELOAD=$SHIM $PROGRAM 2>$WORKDIR/err; echo \"exit status \$?\""
  wait_for 'F1 .  -  Make some Mailing Labels'  # the box drawn either way
  keys F1; wait_row 9 "$menu_title"
  keys g; wait_row 15 "$library_prompt"
  typed alpha; keys Enter; wait_row 9 "$menu_title"
  keys f; wait_row 15 'Enter title for this label? (15 Char. Max.):'
  typed omega; keys Enter
  ends_with "stickerwrite: Cannot write STKRWRIT.LBS: No space left on device
The label in memory was:
 ${shown}LPHA Person
 1 ALPHA Road
 Springfield

"
  echo "a full disk during a save under $locale: the label on stderr"
done

# A full disk in the middle of a delete, whose shift passes every later record through the
# current label: the label typed is the one on stderr, not the record the shift held. A second
# name on the library makes the delete shift in place.
saved_library >"$WORKDIR/STKRWRIT.LBS"
ln "$WORKDIR/STKRWRIT.LBS" "$WORKDIR/second-name"
command_line "env FAULT_FILE=STKRWRIT.LBS FAULT_CALL=pwrite FAULT_COUNT=1 FAULT_ERRNO=ENOSPC LD_PRELOAD=$SHIM $PROGRAM 2>$WORKDIR/err; echo \"exit status \$?\""
wait_row 10 "$welcome_row"
keys F1; wait_row 9 "$menu_title"
keys d; wait_for 'Enter Text for Line 1 >'
typed 'Typed Here'; keys Enter
for line in 2 3 4 5; do wait_for "Enter Text for Line $line >"; keys Enter; done
wait_for 'Centered Horizontally'; keys n
wait_for 'Is this label Correct'; keys y
wait_row 9 "$menu_title"
keys h; wait_for 'Press <D> to Delete a Label'
keys d; wait_for 'Enter Title of Label to Delete:'
typed beta; keys Enter
ends_with "stickerwrite: Cannot write STKRWRIT.LBS: No space left on device
The label in memory was:
 Typed Here



"
rm "$WORKDIR/second-name"
echo "a full disk during a delete: the label typed on stderr"

# A damaged library before any label was typed: the message alone.
printf '\xff\xff' >"$WORKDIR/STKRWRIT.LBS"
command_line "$PROGRAM 2>$WORKDIR/err; echo \"exit status \$?\""
wait_row 10 "$welcome_row"
keys F1; wait_row 9 "$menu_title"
keys h
ends_with "stickerwrite: Cannot use STKRWRIT.LBS: it is damaged, its record count is -1"
echo "label kept: passed"
