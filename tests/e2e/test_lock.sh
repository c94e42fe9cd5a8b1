# Two programs in one directory: the second one says so on stderr, naming the first, and ends with
# status 1 before it touches the screen or any file; the first runs on undisturbed.
source "$(dirname "$0")/lib.sh"

welcome_row='                   ║ F1 ║  -  Make some Mailing Labels'
start_shell
run_program
wait_row 10 "$welcome_row"
first=$(pgrep -x -P "$(pane_flag pane_pid)" stickerwrite) || fail "the first program is not running"
before=$(ls -l --time-style=full-iso "$WORKDIR")

# The second in a window of its own, in the same directory.
tm new-window -d -t main -n second -c "$WORKDIR" \
  "env -i PATH=/usr/bin:/bin HOME=$WORKDIR LANG=C.UTF-8 TERM=\$TERM PS1='two\$ ' bash --norc --noprofile"
second() { tm capture-pane -p -t main:second; }
deadline=$((SECONDS + TIMEOUT))
until second | grep -q 'two\$'; do [ $SECONDS -lt $deadline ] || fail "no second shell"; sleep 0.05; done
tm send-keys -t main:second -l "$PROGRAM 2>second.err; echo \"second status \$?\" >second.status"
tm send-keys -t main:second Enter
until [ -s "$WORKDIR/second.status" ]; do [ $SECONDS -lt $deadline ] || fail "the second program did not end"; sleep 0.05; done
grep -qx 'second status 1' "$WORKDIR/second.status" || fail "second: $(cat "$WORKDIR/second.status")"
expected="stickerwrite: This directory is in use by another Stickerwrite (process $first)"
[ "$(cat "$WORKDIR/second.err")" = "$expected" ] || fail "second said '$(cat "$WORKDIR/second.err")'"
second | grep -q 'two\$ .*second.status' || fail "the second window is not the shell's"
[ "$(tm display -p -t main:second '#{alternate_on}')" = 0 ] || fail "the second program took the screen"
rm "$WORKDIR/second.err" "$WORKDIR/second.status"
[ "$(ls -l --time-style=full-iso "$WORKDIR")" = "$before" ] || fail "the second program touched a file"

# The first is unharmed and leaves normally; then the directory is free again.
expect_row 10 "$welcome_row"
leave_program
typed clear; keys Enter; wait_for '^e2e\$ *$'
run_program
wait_row 10 "$welcome_row"
keys F7
wait_for '^exit status 0$'
echo "lock: passed"
