# Started with standard input, output or error closed, neither program lets a file or pipe of its
# own take their place: a closed input reads as empty, a closed output refuses every write.
source "$(dirname "$0")/lib.sh"

dir="$WORKDIR/list" out="$WORKDIR/out" err="$WORKDIR/err"
mkdir "$dir"
printf 'Name,City\r\nJane Doe,Springfield\r\n' >"$dir/addresses.csv"
printf '\x01\x00\x02\x00\x14\x00\x01\x00\x00\x00' >"$dir/STKRWRIT.CNF"
cd "$dir"

# Runs the program with the redirections in $1 after the ones into $out and $err; the status.
run() {
  local redirections=$1 status=0
  shift
  eval '"$PROGRAM" "$@" >"$out" 2>"$err" </dev/null '"$redirections" || status=$?
  echo "$status"
}
expect() {
  local what=$1 status=$2 message=$3 got
  got=$(cat "$err")
  [ "$status" = "$4" ] || fail "$what ended with $4, not $status: $got"
  [ "$got" = "$message" ] || fail "$what said '$got', not '$message'"
}

no_output='stickerwrite: Cannot write standard output: Bad file descriptor'
expect 'a dry run into a closed output' 1 "$no_output" "$(run '>&-' merge --dry-run addresses.csv)"
expect 'a dry run with input and output closed' 1 "$no_output" "$(run '<&- >&-' merge --dry-run addresses.csv)"

# A closed input is read as an empty one is.
empty_status=$(run '' merge -)
empty_message=$(cat "$err")
expect 'a merge of a closed input' "$empty_status" "$empty_message" "$(run '<&-' merge -)"
[ ! -s "$out" ] || fail "a merge of a closed input printed: $(cat -A "$out")"

# The full-screen program still wants its terminal.
expect 'the program with its input closed' 1 'stickerwrite: standard input and output must be a terminal' \
  "$(run '<&-')"

# With standard error closed, the pipe the program wakes itself by is not made on descriptor 2:
# descriptor 2 is /dev/null while the merge waits for its input.
mkfifo "$WORKDIR/input"
"$PROGRAM" merge --dry-run - <"$WORKDIR/input" >"$out" 2>&- &
pid=$!
exec 3>"$WORKDIR/input"
deadline=$((SECONDS + TIMEOUT))
# Until the program itself runs there: the forked shell holds the test runner's pipes before the
# redirections and the exec.
program_file=$(readlink -f "$PROGRAM")
until [ "$(readlink -f "/proc/$pid/exe" 2>/dev/null)" = "$program_file" ] &&
  ls -l "/proc/$pid/fd" 2>/dev/null | grep -q 'pipe:'; do
  [ $SECONDS -lt $deadline ] || fail "the merge made no pipe in ${TIMEOUT}s"
  sleep 0.05
done
fd2=$(readlink "/proc/$pid/fd/2" || true)
printf 'Name,City\r\nJane Doe,Springfield\r\n' >&3
exec 3>&-
status=0
wait "$pid" || status=$?
[ "$fd2" = /dev/null ] || fail "descriptor 2 of a merge started with it closed is '$fd2'"
[ "$status" = 0 ] || fail "the merge with standard error closed ended with $status"
grep -q 'Jane Doe' "$out" || fail "the merge with standard error closed printed: $(cat -A "$out")"
echo "closed streams: ok"
