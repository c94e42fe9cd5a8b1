# Every signal whose default would end the program leaves the terminal as the shell wants it,
# and the status is 128 + n: those that ask the program to end do so at once, with a message;
# those that stand for a fault (and a stack overflow) restore the terminal and die of it. A file
# grown past the size limit is a write error naming the file, not a silent death.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

at_menu() { wait_row 10 "$welcome_row"; keys F1; wait_row 9 "$menu_title"; }
run_without_core() { command_line "(ulimit -c 0; exec env $1 $PROGRAM); echo \"exit status \$?\""; }

start_shell
# signal | how the program ends
for row in USR1\|stops USR2\|stops ALRM\|stops VTALRM\|stops XCPU\|stops PROF\|stops IO\|stops \
           PWR\|stops STKFLT\|stops RTMIN\|stops RTMAX\|stops TRAP\|dies SYS\|dies QUIT\|dies; do
  IFS='|' read -r name ends <<<"$row"
  number=$(kill -l "$name")
  run_without_core ""
  at_menu
  if [ "$ends" = stops ]; then
    expect_signalled "$name" "at the menu"
  else
    kill -s "$name" "$(program_pid)"
    wait_for "^exit status $((128 + number))\$"
    expect_terminal_restored
    clear_pane
  fi
  echo "SIG$name: restored, status $((128 + number))"
done

# A runaway recursion in the middle of a printout: the handler has a stack of its own.
run_without_core "FAULT_FILE=STKRWRIT.PRN FAULT_CALL=write FAULT_COUNT=1 FAULT_OVERFLOW=1 LD_PRELOAD=$SHIM"
to_test_labels
wait_for "^exit status $((128 + $(kill -l SEGV)))\$"
expect_terminal_restored
clear_pane
echo "a stack overflow: restored, status $((128 + $(kill -l SEGV)))"

# 30,000 labels into STKRWRIT.PRN under a limit of 16 KiB a file.
rm -f "$WORKDIR"/STKRWRIT.*
sheet_config >"$WORKDIR/STKRWRIT.CNF"
touch "$WORKDIR/STKRWRIT.PRN"
command_line "(ulimit -f 16; exec $PROGRAM); echo \"exit status \$?\""
to_sheets
wait_for '^exit status 1$'
pane | grep -qxF 'stickerwrite: Cannot write to the printer STKRWRIT.PRN: File too large' ||
  fail "no message naming the printer file"
expect_terminal_restored
[ "$(stat -c %s "$WORKDIR/STKRWRIT.PRN")" -le 16384 ] || fail "the printer file grew past the limit"
echo "past the file size limit: a write error naming the file, status 1"
echo "deadly signals: passed"
