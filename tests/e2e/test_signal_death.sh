# A stop signal ends the program, once it has cleaned up, by that signal: its parent sees the
# death, so that a shell loop around a command stops at Ctrl+C. A stop signal ignored when the
# program started (nohup) stays ignored.
source "$(dirname "$0")/lib.sh"

# Waits until the command succeeds.
wait_until() {
  local deadline=$((SECONDS + TIMEOUT))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "waited ${TIMEOUT}s for: $*"
    sleep 0.05
  done
}
# Whether a process's signal set of the given kind (SigCgt: handled, SigIgn: ignored) holds the signal.
signal_in() {
  local pid=$1 kind=$2 number mask
  number=$(kill -l "$3")
  mask=$(awk -v kind="$kind:" '$1 == kind { print $2 }' "/proc/$pid/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (((0x$mask >> (number - 1)) & 1))
}
# The merge a shell started, once it handles SIGTERM (its handlers are in place).
merge_of() {
  local shell=$1 found
  wait_until pgrep -x -P "$shell" stickerwrite >/dev/null
  found=$(pgrep -x -P "$shell" stickerwrite)
  wait_until signal_in "$found" SigCgt TERM
  echo "$found"
}

cd "$WORKDIR"
printf 'Ada Lovelace,1 Road\n' >second.csv

# Ctrl+C in a loop over two lists: the terminal sends SIGINT to the whole foreground group, the
# shell among it, and the shell gives up the loop only when its command died of the signal. The
# first list is a FIFO nobody writes, so the merge waits in its open. Started in a session of its
# own with SIGINT at its default, as a terminal's foreground job is.
mkfifo first.csv
setsid env --default-signal=INT bash -c \
  'for f in first.csv second.csv; do "$0" merge --dry-run --no-header "$f" >/dev/null 2>>loop.err; echo "ran $f" >>loop.out; done' \
  "$PROGRAM" &
loop=$!
merge=$(merge_of "$loop")
kill -INT -- "-$(ps -o pgid= "$loop" | tr -d ' ')"
status=0
wait "$loop" || status=$?
[ "$status" -eq 130 ] || fail "the loop ended with status $status"
[ ! -e loop.out ] || fail "the loop went on after Ctrl+C: $(tr '\n' ' ' <loop.out)"
grep -qxF 'stickerwrite: Stopped by signal: Interrupt' loop.err || fail "no message: $(cat loop.err)"
echo "Ctrl+C in a loop of merges: the merge dies of SIGINT, the loop stops"

# Under nohup a hangup is ignored: the merge waits on until something else stops it.
rm -f first.csv && mkfifo first.csv
nohup "$PROGRAM" merge --dry-run --no-header first.csv >/dev/null 2>nohup.err &
merge=$!
wait_until signal_in "$merge" SigCgt TERM
signal_in "$merge" SigIgn HUP || fail "SIGHUP is not ignored under nohup"
# Sent in this order, a hangup that were handled would end the merge before the SIGTERM.
kill -HUP "$merge"
kill -TERM "$merge"
status=0
wait "$merge" || status=$?
[ "$status" -eq 143 ] || fail "the merge under nohup ended with status $status: $(cat nohup.err)"
grep -qxF 'stickerwrite: Stopped by signal: Terminated' nohup.err || fail "not ended by SIGTERM: $(cat nohup.err)"
echo "nohup: SIGHUP ignored, SIGTERM ends the merge by it"

# The full-screen program killed at the welcome screen: its parent (a Python one-liner that says
# how its child ended) sees the death by the signal, and the terminal is as the shell wants it.
start_shell
for name in INT TERM HUP; do
  command_line "python3 -c 'import subprocess, sys; r = subprocess.run(sys.argv[1:]).returncode; print(\"ended by signal\" if r < 0 else \"exit status\", abs(r))' $PROGRAM"
  wait_row 10 "$welcome_row"
  python=$(pgrep -P "$(pane_flag pane_pid)")
  kill -s "$name" "$(pgrep -x -P "$python" stickerwrite)"
  wait_for "^(ended by signal|exit status) [0-9]+\$"
  pane | grep -qx "ended by signal $(kill -l "$name")" || fail "SIG$name: $(pane | grep -E '^(ended|exit)')"
  pane | grep -q '^stickerwrite: Stopped by signal: ' || fail "SIG$name: no message"
  expect_terminal_restored
  clear_pane
  echo "SIG$name of the full-screen program: died of it, terminal restored"
done
echo "signal death: passed"
