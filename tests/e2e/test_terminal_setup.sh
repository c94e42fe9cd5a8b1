# Setting up: the terminal's settings that cannot be read and a signal handler that cannot be set
# end the program with a message before it draws; a terminal whose restoring sequences are long
# is still restored in full when the program crashes.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

start_shell
clean_pane() { typed clear; keys Enter; wait_for '^e2e\$ *$'; }
# the failing call | which one | message
setups=(
  "tcgetattr|1|Cannot read the settings of the terminal: Input/output error"
  "sigaction|1|Cannot handle SIGHUP: Invalid argument"
  "sigaction|4|Cannot handle SIGUSR1: Invalid argument"
)
for row in "${setups[@]}"; do
  IFS='|' read -r call count message <<<"$row"
  errno=EIO; [ "$call" = sigaction ] && errno=EINVAL
  typed "env FAULT_CALL=$call FAULT_COUNT=$count FAULT_ERRNO=$errno LD_PRELOAD=$SHIM $PROGRAM; echo \"exit status \$?\""
  keys Enter
  wait_for '^exit status 1$'
  pane | grep -qxF "stickerwrite: $message" || fail "$call $count: no message '$message'"
  expect_terminal_restored
  clean_pane
  echo "$call $count fails: '$message', status 1"
done

# The tests' terminal, with a sequence of 400 bytes before it leaves the alternate screen.
long=$(printf '\\E[0m%.0s' $(seq 100))
tic -x -o "$WORKDIR/terminfo" - <<TERMINFO || fail "tic failed"
stickerwrite-long|the tests' terminal with a long way back from the alternate screen,
	rmcup=${long}\\E[?1049l, use=$(tm show -gv default-terminal),
TERMINFO
typed "(ulimit -c 0; TERM=stickerwrite-long TERMINFO=$WORKDIR/terminfo exec $PROGRAM); echo \"exit status \$?\""
keys Enter
wait_row 10 "$welcome_row"
pkill -SEGV -x -P "$(pane_flag pane_pid)" stickerwrite
wait_for "^exit status $((128 + $(kill -l SEGV)))\$"
expect_terminal_restored
echo "a crash with 400 bytes to restore: restored"
echo "terminal set-up: passed"
