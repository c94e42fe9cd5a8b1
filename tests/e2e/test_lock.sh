# Two programs in one directory: the second one says so on stderr, naming the first, and ends with
# status 1 before it touches the screen or any file; the first runs on undisturbed.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

start_shell
run_program
wait_row 10 "$welcome_row"
first=$(pgrep -x -P "$(pane_flag pane_pid)" stickerwrite) || fail "the first program is not running"
before=$(ls -l --time-style=full-iso "$WORKDIR")

# The second in a window of its own, in the same directory.
tm new-window -d -t main -n second -c "$WORKDIR" \
  "env -i PATH=/usr/bin:/bin HOME=$WORKDIR LANG=C.UTF-8 TERM=\$TERM PS1='two\$ ' bash --norc --noprofile"
# Joined at the wraps, so that the typed line is one line however long it is.
second() { tm capture-pane -p -J -t main:second; }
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
clear_pane
run_program
wait_row 10 "$welcome_row"
keys F7
wait_for '^exit status 0$'
clear_pane
echo "one directory: the second refused"

# A second program in directory DIR with the settings ENV, in the second window: what it says.
refused_in() {
  local dir=$1 env=$2
  rm -f "$WORKDIR/second.err" "$WORKDIR/second.status"
  tm send-keys -t main:second -l "cd $dir && env $env $PROGRAM 2>$WORKDIR/second.err; echo \"second status \$?\" >$WORKDIR/second.status"
  tm send-keys -t main:second Enter
  deadline=$((SECONDS + TIMEOUT))
  until [ -s "$WORKDIR/second.status" ]; do [ $SECONDS -lt $deadline ] || fail "the second program did not end"; sleep 0.05; done
  grep -qx 'second status 1' "$WORKDIR/second.status" || fail "second in $dir: $(cat "$WORKDIR/second.status")"
  cat "$WORKDIR/second.err"
}
first_in() {
  command_line "cd $1 && env $2 $PROGRAM; echo \"exit status \$?\"; cd $WORKDIR"
  wait_row 10 "$welcome_row"
  first=$(pgrep -x -P "$(pane_flag pane_pid)" stickerwrite) || fail "the first program is not running"
}
leave_first() {
  keys F7
  wait_for '^exit status 0$'
  clear_pane
}

# One library reached from two directories: B's STKRWRIT.LBS is a link to A's. Whichever starts
# first holds the library; the other is refused at start-up, by either name.
mkdir "$WORKDIR/A" "$WORKDIR/B"
printf '\x01\x00' >"$WORKDIR/A/STKRWRIT.LBS"
ln -s ../A/STKRWRIT.LBS "$WORKDIR/B/STKRWRIT.LBS"
library_refusal="stickerwrite: The label library STKRWRIT.LBS is in use by another Stickerwrite (process"
for row in "A|B" "B|A"; do
  IFS='|' read -r one other <<<"$row"
  first_in "$WORKDIR/$one" ""
  said=$(refused_in "$WORKDIR/$other" "")
  [ "$said" = "$library_refusal $first)" ] || fail "second in $other said '$said'"
  leave_first
  echo "a library shared by a link, first in $one: the second refused"
done

# A library that does not exist yet is locked when it is made: A's directory makes it.
rm "$WORKDIR/A/STKRWRIT.LBS"
first_in "$WORKDIR/A" ""
keys F1; wait_row 9 '                 Stickerwrite ][ Main Menu'
keys h; wait_for 'No Labels Currently Saved to disk'
keys x; wait_row 9 '                 Stickerwrite ][ Main Menu'
[ -f "$WORKDIR/A/STKRWRIT.LBS" ] || fail "no library was made"
said=$(refused_in "$WORKDIR/B" "")
[ "$said" = "$library_refusal $first)" ] || fail "second in B after the save said '$said'"
keys i; wait_row 10 "$welcome_row"
leave_first
echo "a library made while the program runs: locked"

# A delete puts a fresh file in the library's place: the lock goes with it.
saved_library >"$WORKDIR/A/STKRWRIT.LBS"
first_in "$WORKDIR/A" ""
keys F1; wait_row 9 '                 Stickerwrite ][ Main Menu'
keys h; wait_row 10 '                               Labels Directory     Currently 6 Labels.'
keys d; wait_row 23 '          Enter Title of Label to Delete:'
typed beta; keys Enter
wait_row 10 '                               Labels Directory     Currently 5 Labels.'
said=$(refused_in "$WORKDIR/B" "")
[ "$said" = "$library_refusal $first)" ] || fail "second in B after the delete said '$said'"
keys x; wait_row 9 '                 Stickerwrite ][ Main Menu'
keys i; wait_row 10 "$welcome_row"
leave_first
echo "a library replaced by a delete: still locked"

# On NFS an exclusive lock needs a file open for writing, and a directory never is: the fault
# layer keeps that rule, and the lock falls back to a file the program opens read-write.
nfs="FAULT_NFS_LOCKS=1 LD_PRELOAD=$(dirname "$PROGRAM")/libfaultshim.so"
mkdir "$WORKDIR/nfs"
first_in "$WORKDIR/nfs" "$nfs"
said=$(refused_in "$WORKDIR/nfs" "$nfs")
[ "$said" = "stickerwrite: This directory is in use by another Stickerwrite (process $first)" ] ||
  fail "second on NFS said '$said'"
leave_first
echo "locks under NFS's rule: the second refused"
echo "lock: passed"
