# Setting up: a terminal that cannot place the cursor or is unknown, terminal settings that
# cannot be read and a signal handler that cannot be set end the program with a message before it
# draws; a terminal whose restoring sequences are long is still restored in full after a crash.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

start_shell
# A terminal description of our own with a clear but no cursor addressing.
tic -x -o "$WORKDIR/terminfo" - <<'TERMINFO' || fail "tic failed"
stickerwrite-nocup|a terminal that cannot place the cursor,
	am, cols#80, lines#24, bel=^G, clear=\E[H\E[2J, cr=\r, cud1=\n, smso=\E[7m, rmso=\E[27m,
TERMINFO
fails="LD_PRELOAD=$SHIM FAULT_COUNT"
# the setting | message
refusals=(
  "TERM=dumb|Cannot use the terminal type 'dumb': it cannot place the cursor"
  "TERM=stickerwrite-nocup TERMINFO=$WORKDIR/terminfo|Cannot use the terminal type 'stickerwrite-nocup': it cannot place the cursor"
  "TERM=no-such-terminal|Cannot use the terminal type 'no-such-terminal'"
  "$fails=1 FAULT_CALL=tcgetattr FAULT_ERRNO=EIO|Cannot read the settings of the terminal: Input/output error"
  "$fails=1 FAULT_CALL=sigaction FAULT_ERRNO=EINVAL|Cannot handle SIGHUP: Invalid argument"
  "$fails=4 FAULT_CALL=sigaction FAULT_ERRNO=EINVAL|Cannot handle SIGUSR1: Invalid argument"
)
for row in "${refusals[@]}"; do
  IFS='|' read -r setting message <<<"$row"
  expect_stop "$WORKDIR" "$setting" to_startup "$message"
  echo "$setting: '$message', status 1"
done

# The tests' terminal, with a sequence of 400 bytes before it leaves the alternate screen.
long=$(printf '\\E[0m%.0s' $(seq 100))
tic -x -o "$WORKDIR/terminfo" - <<TERMINFO || fail "tic failed"
stickerwrite-long|the tests' terminal with a long way back from the alternate screen,
	rmcup=${long}\\E[?1049l, use=$(tm show -gv default-terminal),
TERMINFO
command_line "(ulimit -c 0; TERM=stickerwrite-long TERMINFO=$WORKDIR/terminfo exec $PROGRAM); echo \"exit status \$?\""
wait_row 10 "$welcome_row"
pkill -SEGV -x -P "$(pane_flag pane_pid)" stickerwrite
wait_for "^exit status $((128 + $(kill -l SEGV)))\$"
expect_terminal_restored
echo "a crash with 400 bytes to restore: restored"
echo "terminal set-up: passed"
