# A spooler that stops answering in the middle of a PDF job (the private scheduler stopped by
# SIGSTOP): the run is given up once the spooler has taken nothing for 10 s, with status 1 and a
# message naming the server, and a stop signal while it waits ends the run at once.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/spooler.sh"

err="$WORKDIR/err"
export HOME="$WORKDIR"
unset PRINTER LPDEST
dir="$WORKDIR/list"
mkdir "$dir"
{
  echo 'name,street,city'
  for i in $(seq 20); do echo "Person $i,$i Main Street,Springfield"; done
} >"$dir/addresses.csv"

start_spooler
spooler queue "$CUPS_DIR" pdfq "$(dirname "$0")/../cups/pdf-passthrough.ppd"
lpadmin -d pdfq
cupsd_pid=$(cat "$CUPS_DIR/cupsd.pid")
trap 'kill -CONT "$cupsd_pid" 2>/dev/null; spooler stop "$CUPS_DIR" 2>/dev/null || true; cleanup' EXIT

# stalled_run JOB: a run far too long to finish, with the scheduler stopped once its job JOB is on
# the queue and the program has sent it a good part of the document; its pid in $pid.
stalled_run() {
  local job=$1 deadline=$((SECONDS + TIMEOUT))
  (cd "$dir" && exec "$PROGRAM" merge --stock 5160 --copies 1000000 addresses.csv) 2>"$err" &
  pid=$!
  until "$CUPS_JOBS" pdfq | grep -q "^$job "; do
    kill -0 "$pid" 2>/dev/null || fail "the run ended before its job was on the queue: $(cat "$err")"
    [ $SECONDS -lt $deadline ] || fail "no job $job"
    sleep 0.01
  done
  sleep 0.3
  kill -STOP "$cupsd_pid"
}

# Left to wait: given up after the patience, naming the server.
stalled_run 1
stopped=$(now_ms)
status=0
TIMEOUT=30
wait "$pid" || status=$?
waited=$(($(now_ms) - stopped))
[ "$status" = 1 ] || fail "a stalled spooler ended the run with status $status: $(cat "$err")"
[ "$(cat "$err")" = "stickerwrite: Cannot send a printout on the spooler's printer \"pdfq\": the print server $CUPS_SERVER did not answer within 10 seconds" ] ||
  fail "the message: $(cat "$err")"
[ "$waited" -ge 10000 ] && [ "$waited" -lt 20000 ] || fail "given up $waited ms after the spooler stopped"
echo "a stopped spooler: given up after $waited ms"
kill -CONT "$cupsd_pid"

# A stop while it waits: the program ends by it within half a second, cancelling what it can.
stalled_run 2
sleep 1
kill -TERM "$pid"
signalled=$(now_ms)
status=0
wait "$pid" || status=$?
took=$(($(now_ms) - signalled))
[ "$status" = 143 ] || fail "SIGTERM while the spooler is stopped: status $status: $(cat "$err")"
[ "$took" -lt 1000 ] || fail "SIGTERM while the spooler is stopped took $took ms to end the run"
echo "SIGTERM while the spooler is stopped: ended after $took ms"
kill -CONT "$cupsd_pid"
echo "spooler stalls: passed"
