# The command line: --help and --version answer on stdout with status 0; anything else is a
# short usage on stderr and status 2, before the screen is touched.
source "$(dirname "$0")/lib.sh"

out="$WORKDIR/out" err="$WORKDIR/err"
check() {
  local expected_status=$1
  shift
  local status=0
  "$PROGRAM" "$@" >"$out" 2>"$err" </dev/null || status=$?
  [ "$status" = "$expected_status" ] || fail "'$*' ended with $status, not $expected_status"
}

check 0 --help
grep -q '^Usage: stickerwrite \[--help | --version\]$' "$out" || fail "--help gives no usage: $(cat "$out")"
grep -q 'stickerwrite(1)' "$out" || fail "--help does not point at the manual page"
[ ! -s "$err" ] || fail "--help wrote on stderr: $(cat "$err")"

check 0 --version
grep -Eq '^stickerwrite [0-9]+\.[0-9]+\.[0-9]+$' "$out" || fail "--version gives '$(cat "$out")'"
[ ! -s "$err" ] || fail "--version wrote on stderr"

for args in "-x" "labels.txt" "--help --version" "--versio" ""; do
  # shellcheck disable=SC2086
  if [ -z "$args" ]; then set -- ""; else set -- $args; fi
  check 2 "$@"
  [ ! -s "$out" ] || fail "'$args' wrote on stdout"
  grep -q '^stickerwrite: unexpected argument' "$err" || fail "'$args': no message: $(cat "$err")"
  grep -q '^Usage: stickerwrite \[--help | --version\]$' "$err" || fail "'$args': no usage on stderr"
done

# An answer that cannot be written is a failure, the program's and every command's alike.
for output in '>/dev/full:No space left on device' '>&-:Bad file descriptor'; do
  redirection=${output%%:*} reason=${output#*:}
  for args in "--help" "--version" "merge --help" "print --help" "stocks --help"; do
    status=0
    # shellcheck disable=SC2086
    eval '"$PROGRAM" $args 2>"$err" </dev/null '"$redirection" || status=$?
    [ "$status" = 1 ] || fail "'$args $redirection' ended with $status, not 1"
    [ "$(cat "$err")" = "stickerwrite: Cannot write standard output: $reason" ] ||
      fail "'$args $redirection' said: $(cat "$err")"
  done
done

# In a terminal: nothing drawn, the screen never switched, and nothing created.
start_shell
command_line "$PROGRAM --bogus; echo \"exit status \$?\""
wait_for '^exit status 2$'
pane | grep -q "^stickerwrite: unexpected argument '--bogus'$" || fail "no message in the terminal"
[ -z "$(ls -A "$WORKDIR" | grep -v '^out$\|^err$')" ] || fail "files made: $(ls "$WORKDIR")"
expect_terminal_restored
echo "command line: passed"
