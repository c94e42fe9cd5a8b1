# A private print spooler for the tests that print through one, sourced after lib.sh: its
# scheduler, queues and jobs live in $CUPS_DIR, and it is stopped when the test ends.
CUPS_DIR="$WORKDIR/cups"
CUPS_JOBS="$(dirname "$PROGRAM")/cups_jobs"
spooler() { "$(dirname "${BASH_SOURCE[0]}")/../cups/private-cupsd" "$@"; }

# Starts the spooler and points CUPS_SERVER at its socket. With "tcp" it listens on loopback TCP
# as well, as a print server on another machine is reached: on a free port, tried until the
# spooler answers on one, left in $port.
start_spooler() {
  trap 'spooler stop "$CUPS_DIR" 2>/dev/null || true; cleanup' EXIT
  export CUPS_SERVER="$CUPS_DIR/cups.sock"
  if [ "${1:-}" != tcp ]; then
    spooler start "$CUPS_DIR"
    return
  fi
  local try
  for try in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    spooler start "$CUPS_DIR" "$port"
    CUPS_SERVER=127.0.0.1:$port lpstat -r 2>/dev/null | grep -q 'is running' && return
    spooler stop "$CUPS_DIR"
  done
  fail "the spooler found no free port"
}

# jobs_done QUEUE: the queue's jobs ("number state title"), once none is pending or printing any
# more.
jobs_done() {
  local queue=$1 deadline=$((SECONDS + TIMEOUT))
  while "$CUPS_JOBS" "$queue" | grep -Eq '^[0-9]+ (pending|held|processing) '; do
    [ $SECONDS -lt $deadline ] || fail "jobs still queued: $("$CUPS_JOBS" "$queue")"
    sleep 0.05
  done
  "$CUPS_JOBS" "$queue"
}

# stop_long_merge QUEUE JOB ARGUMENTS...: a mailing list run in $dir with ARGUMENTS, long enough
# to be seen, is stopped by Ctrl+C once its job JOB is on QUEUE; it ends with status 130 and the
# job is cancelled, so the stop names no address to go on at.
stop_long_merge() {
  local queue=$1 job=$2 pid status=0 deadline=$((SECONDS + TIMEOUT))
  shift 2
  (cd "$dir" && exec "$PROGRAM" merge "$@") 2>"$err" &
  pid=$!
  until "$CUPS_JOBS" "$queue" | grep -q "^$job "; do
    kill -0 "$pid" 2>/dev/null || fail "merge $* ended before it could be stopped"
    [ $SECONDS -lt $deadline ] || fail "no job for merge $*"
    sleep 0.01
  done
  kill -INT "$pid"
  wait "$pid" || status=$?
  [ "$status" = 130 ] || fail "stopped with status $status: $(cat "$err")"
  [ "$(tail -1 "$err")" = "stickerwrite: Stopped by signal: Interrupt" ] || fail "the stop said $(tail -1 "$err")"
  [ "$(jobs_done "$queue" | tail -1)" = "$job canceled Stickerwrite mailing list" ] ||
    fail "the stopped job: $(jobs_done "$queue")"
}
