# No wait that a signal cannot end: a call that blocks until a signal comes, and blocks again when
# made again, as on a stuck device, ends the program at the signal with 128 + n, the terminal
# restored and the library sound. And a program waiting for a key sleeps until one comes: it does not wake to look.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

to_directory() { wait_row 10 "$welcome_row"; keys F1; wait_row 9 "$menu_title"; keys h; }

start_shell
make_references
# signal | call | file | the way to it
hangs=(
  "TERM|open|STKRWRIT.CNF|to_startup"
  "INT|pread|STKRWRIT.LBS|to_directory"
  "HUP|pwrite|STKRWRIT.LBS|to_save"
  "TERM|write|STKRWRIT.LBS.*|to_delete"
  "INT|pread|STKRWRIT.MAN|to_manual"
  "TERM|open|STKRWRIT.PRN|to_test_labels"
  "HUP|write|STKRWRIT.PRN|to_test_labels"
)
for row in "${hangs[@]}"; do
  IFS='|' read -r name call file way <<<"$row"
  number=$(kill -l "$name")
  rm -rf "$WORKDIR"/STKRWRIT.* "$WORKDIR/hung"
  saved_library >"$WORKDIR/STKRWRIT.LBS"
  cp "$MANUAL" "$WORKDIR/STKRWRIT.MAN"
  touch "$WORKDIR/STKRWRIT.PRN"
  command_line "env FAULT_FILE='$file' FAULT_CALL=$call FAULT_COUNT=1 FAULT_HANG=$WORKDIR/hung LD_PRELOAD=$SHIM $PROGRAM; echo \"exit status \$?\""
  "$way"
  deadline=$((SECONDS + TIMEOUT))
  until [ -e "$WORKDIR/hung" ]; do
    [ $SECONDS -lt $deadline ] || fail "the $call on $file never came"
    sleep 0.05
  done
  expect_signalled "$name" "in the $call on $file"
  reference=delete; [ "$way" = to_save ] && reference=save
  expect_library_sound "SIG$name in the $call on $file" "$reference"
  echo "SIG$name in a $call on $file that blocks again: restored, status $((128 + number))"
done

# At the welcome screen and at a menu, for two seconds each: the program's thread wakes up at most
# twice (the screen drawn once more), where a wait that looks ten times a second wakes twenty.
wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/task/$1/status"; }
rm -rf "$WORKDIR"/STKRWRIT.*
run_program
for where in welcome menu; do
  if [ "$where" = welcome ]; then wait_row 10 "$welcome_row"; else keys F1; wait_row 9 "$menu_title"; fi
  sleep 0.5
  pid=$(program_pid)
  before=$(wakeups "$pid")
  sleep 2
  after=$(wakeups "$pid")
  [ $((after - before)) -le 2 ] || fail "idle at the $where, the program woke $((after - before)) times in 2 s"
  echo "idle at the $where for 2 s: $((after - before)) wake-ups"
done
keys i; wait_row 10 "$welcome_row"
keys F7
wait_for '^exit status 0$'
expect_terminal_restored
echo "waits: passed"
