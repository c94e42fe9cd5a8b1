# Stop signals at a menu and during line input, a resize in the middle of a command, and a
# suspend while a line is typed: the terminal is always given back, a stop ends with 128 + n and
# leaves the files as they were. (test_terminal.sh has the welcome menu's Ctrl+C, SIGTERM, Ctrl+Z.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

question='How many lines High is each label:'

at_label_menu() { wait_row 10 "$welcome_row"; keys F1; wait_row 9 "$menu_title"; }
at_line_input() {
  at_label_menu
  keys c; wait_row 9 '                             Configuration Menu'
  keys b; wait_row 22 "$question"
  typed 7; wait_row 22 "$question 7"
}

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
  expect_signalled "$name" "$where"
  [ "$(od -An -tx1 "$WORKDIR/STKRWRIT.CNF")" = "$config_before" ] || fail "$name $where changed the configuration"
  echo "SIG$name $where: restored, status $((128 + number))"
done

# The same signals while the library is written: the shim holds the program inside the write
# until the signal has come. The write is finished, then the program stops; the library is sound.
# signal | number | way | how the library stands | the write held
writes=(
  "INT|2|save|plain|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=pwrite FAULT_COUNT=1"
  "TERM|15|save|plain|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=fdatasync FAULT_COUNT=2"
  "HUP|1|delete|plain|FAULT_FILE=STKRWRIT.LBS.* FAULT_CALL=write FAULT_COUNT=1"
  "TERM|15|delete|plain|FAULT_FILE=STKRWRIT.LBS.* FAULT_CALL=rename FAULT_COUNT=1"
  "INT|2|delete|linked|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=pwrite FAULT_COUNT=3"
  "HUP|1|delete|linked|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=fdatasync FAULT_COUNT=6"
)
wait_file() {
  local deadline=$((SECONDS + TIMEOUT))
  until [ -e "$1" ]; do
    [ $SECONDS -lt $deadline ] || fail "waited ${TIMEOUT}s for $1"
    sleep 0.05
  done
}
make_references
for row in "${writes[@]}"; do
  IFS='|' read -r name number way stands held <<<"$row"
  rm -rf "$WORKDIR"/STKRWRIT.* "$WORKDIR/library.real" "$REFERENCES/paused"
  if [ "$stands" = linked ]; then
    saved_library >"$WORKDIR/library.real"
    ln -s library.real "$WORKDIR/STKRWRIT.LBS"
  else
    saved_library >"$WORKDIR/STKRWRIT.LBS"
  fi
  command_line "env $held FAULT_PAUSE=$REFERENCES/paused LD_PRELOAD=$SHIM $PROGRAM; echo \"exit status \$?\""
  "to_$way"
  wait_file "$REFERENCES/paused"
  expect_signalled "$name" "in a $way"
  "$CHECK_LIBRARY" "$WORKDIR/STKRWRIT.LBS" "$REFERENCES/before" "$REFERENCES/after-$way" ||
    fail "SIG$name in the $way's ${held##*CALL=}: the library is not sound"
  echo "SIG$name in the $way ($stands) at ${held#* }: restored, status $((128 + number)), library sound"
done

# A long printout into a FIFO that a holder keeps open and never reads: the pipe fills and the
# program waits in the middle of the labels, counters on the screen.
counter='^ +Label +[0-9]+ +of +30000 +\.'
holder=""
reader=""
stop_fifo() {
  [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
  [ -z "$reader" ] || kill "$reader" 2>/dev/null || true
  holder=""; reader=""
}
trap 'stop_fifo; cleanup' EXIT
fifo_printer() {
  stop_fifo
  rm -rf "$WORKDIR"/STKRWRIT.*
  sheet_config >"$WORKDIR/STKRWRIT.CNF"
  mkfifo "$WORKDIR/STKRWRIT.PRN"
  sleep 600 <>"$WORKDIR/STKRWRIT.PRN" &
  holder=$!
}
in_printout() { to_sheets; wait_for "$counter"; }

for row in "INT|2" "TERM|15" "HUP|1"; do
  IFS='|' read -r name number <<<"$row"
  fifo_printer
  run_program
  in_printout
  expect_signalled "$name" "in a printout"
  echo "SIG$name in a printout held by the printer: restored, status $((128 + number))"
done

# A resize to 60 x 20 and back in the printout, then a suspend and fg: the printout screen comes
# back each time, and once the printer reads again the printout runs to its end.
fifo_printer
run_program
in_printout
# The printer holds the program, so nothing on the screen changes but by a redraw: the notice at
# 60 x 20, then the whole printout screen again.
top_row=$(printf '▄%.0s' $(seq 80))
printout_whole() {
  wait_row 1 "$top_row"
  wait_row 25 ''
  row 13 | grep -Eq "$counter" || fail "no label counter after $1: '$(row 13)'"
  row 15 | grep -Eq '^ +Line +[12] +of +2 +\.' || fail "no line counter after $1: '$(row 15)'"
  row 20 | grep -Eq '^    ▒+ *$' || fail "no progress bar after $1: '$(row 20)'"
}
tm resize-window -t main -x 60 -y 20
wait_for 'This one is 60 x 20'
tm resize-window -t main -x 80 -y 25
printout_whole "a resize"
keys C-z
wait_for 'Stopped'
[ "$(pane_flag alternate_on)" = 0 ] || fail "suspended in a printout on the alternate screen"
typed fg; keys Enter
wait_for "$counter"
printout_whole "a suspend"
cat "$WORKDIR/STKRWRIT.PRN" >/dev/null &
reader=$!
wait_row 9 "$menu_title"
stop_fifo
keys i; wait_row 10 "$welcome_row"
keys F7
# The job brought back by fg runs without the rest of its command line: no exit status shows.
wait_for '^Thanks for using Stickerwrite'
wait_for '^e2e\$ *$'
expect_terminal_restored
clear_pane
echo "resize and suspend in a printout: redrawn, printed to the end"
rm -rf "$WORKDIR"/STKRWRIT.*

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
