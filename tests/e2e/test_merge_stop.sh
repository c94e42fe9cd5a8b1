# Ctrl+C in every phase of the mailing-list command, not only while it prints: reading a stream
# that never ends, making the label of one huge field, sorting and leaving out repeats. Each input
# takes far longer than the bound unstopped; the stop must end the command with status 130 and
# its message within a few seconds of arriving (a bound only a lost stop misses).
source "$(dirname "$0")/lib.sh"

dir="$WORKDIR/stop" err="$WORKDIR/err"
mkdir "$dir"
export CUPS_SERVER="$WORKDIR/no-spooler.sock" HOME="$WORKDIR"
bound_ms=3000

read_so_far() { awk '/^rchar:/ { print $2 }' "/proc/$1/io" 2>/dev/null || echo 0; }

# stopped WHAT INPUT BYTES ARGS...: a dry run of ARGS with INPUT as standard input, stopped by
# SIGINT once it has read BYTES.
stopped() {
  local what=$1 input=$2 bytes=$3 status=0 deadline=$((SECONDS + 120))
  shift 3
  (cd "$dir" && exec "$PROGRAM" merge --dry-run "$@") <"$input" >/dev/null 2>"$err" &
  local pid=$!
  until [ "$(read_so_far "$pid")" -ge "$bytes" ]; do
    kill -0 "$pid" 2>/dev/null || fail "$what: ended before the stop: $(cat "$err")"
    [ $SECONDS -lt $deadline ] || fail "$what: never read $bytes bytes"
    sleep 0.01
  done
  local start
  start=$(now_ms)
  kill -INT "$pid"
  wait "$pid" || status=$?
  local took=$(($(now_ms) - start))
  [ "$status" = 130 ] || fail "$what: ended with $status after the stop: $(tail -c 300 "$err")"
  [ "$(tail -1 "$err")" = "stickerwrite: Stopped by signal: Interrupt" ] || fail "$what: said $(tail -c 300 "$err")"
  [ "$took" -lt "$bound_ms" ] || fail "$what: ended ${took} ms after the stop"
}

# Reading: a stream that always has more to give, so that no read is ever cut short by the signal.
mkfifo "$dir/feed"
yes 'Jane Doe,12 High Street,Springfield,IL,62701' >"$dir/feed" &
feeder=$!
stopped "reading a stream" "$dir/feed" $((64 << 20)) -
kill "$feeder" 2>/dev/null || true
wait "$feeder" 2>/dev/null || true

# One field of 200 million characters the printer's set has, made into its label and measured.
python3 -c "import sys; sys.stdout.write('Name\n' + '\u00e9' * 200_000_000 + '\n')" >"$dir/huge.csv"
stopped "a single huge field" /dev/null "$(stat -c %s "$dir/huge.csv")" huge.csv
rm "$dir/huge.csv"

# Five million addresses whose keys differ only at their ends, sorted and then left out by --from,
# and as many labels compared for repeats.
awk 'BEGIN {
  print "Key"
  for (i = 0; i < 5000000; i++) printf "Address of the same long beginning %07d\n", (i * 7919) % 5000000
}' >"$dir/many.csv"
size=$(stat -c %s "$dir/many.csv")
stopped "sorting" /dev/null "$size" --chars 50 --sort Key --from 9000000 many.csv
stopped "leaving out repeats" /dev/null "$size" --chars 50 --unique --from 9000000 many.csv
# Warnings come out as they are found: the first address's is read while the second, one field
# of 20 million characters, is still being made into its label, whose warning a stop then leaves
# unwritten.
python3 -c "import sys; sys.stdout.write('Name\nAn address far too long for its label\n' + '\u00e9' * 20_000_000 + '\n')" >"$dir/slow.csv"
mkfifo "$dir/warnings"
(cd "$dir" && exec "$PROGRAM" merge --dry-run --overflow cut slow.csv) >/dev/null 2>"$dir/warnings" &
pid=$!
exec 3<"$dir/warnings"
IFS= read -r first <&3 || fail "warnings: none came"
[ "$first" = "slow.csv:2: address 1: line 1 is 37 characters, the label holds 34; cut to fit" ] || fail "warnings: first is $first"
kill -INT "$pid"
cat <&3 >"$err"
exec 3<&-
status=0
wait "$pid" || status=$?
[ "$status" = 130 ] || fail "warnings: ended with $status after the stop"
[ "$(cat "$err")" = "stickerwrite: Stopped by signal: Interrupt" ] || fail "warnings: after the first came $(tail -c 300 "$err")"
rm "$dir/slow.csv"
echo "merge stop: passed"
