# Nothing the program waits on can hold it beyond a signal: a manual that is a FIFO nobody writes,
# a device or a directory takes the missing-manual path; a manual line with no end is printed in
# pieces; a print server that takes the connection and never answers is given up after a while,
# naming the server, and Ctrl+C ends the program at once while it waits.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

missing_row='               The Text file containing the Instruction Manual'
manual_asked='                 Are you sure you want to print a copy? (Y/N):'
start_shell

# what the manual is | how it is made
odd_manuals=(
  "a FIFO nobody writes|mkfifo STKRWRIT.MAN"
  "a link to /dev/zero|ln -s /dev/zero STKRWRIT.MAN"
  "a directory|mkdir STKRWRIT.MAN"
)
for row in "${odd_manuals[@]}"; do
  IFS='|' read -r what make <<<"$row"
  rm -rf "$WORKDIR"/STKRWRIT.*
  (cd "$WORKDIR" && $make)
  run_program
  wait_row 10 "$welcome_row"
  keys F5
  wait_row 10 "$missing_row"
  expect_row 11 '                   Is not present on the current Disk.'
  keys x; wait_row 10 "$welcome_row"
  leave_program
  clear_pane
  echo "manual $what: missing-manual path"
done

# One line of a gigabyte with no line end, in a program allowed far less memory than that: the
# line reaches the printer in pieces and the printout ends as a manual of one line does.
rm -rf "$WORKDIR"/STKRWRIT.*
truncate -s 1G "$WORKDIR/STKRWRIT.MAN"
ln -s /dev/null "$WORKDIR/STKRWRIT.PRN"
command_line "(ulimit -v 400000; STICKERWRITE_SOUND=off $PROGRAM; echo \"exit status \$?\")"
wait_row 10 "$welcome_row"
keys F5; wait_row 12 "$manual_asked"
keys y; wait_row 10 '                      Prepare Printer to Receive Manual'
keys Enter
TIMEOUT=60 wait_row 10 "$welcome_row"
leave_program
clear_pane
echo "a manual line of 1 GiB with 400 MB of memory: printed"
rm -rf "$WORKDIR"/STKRWRIT.*

# The silent server, and a printout sent to a destination named on it.
SILENT=$(dirname "$PROGRAM")/silent_server
"$SILENT" "$WORKDIR/server" &
server=$!
trap 'kill "$server" 2>/dev/null || true; cleanup' EXIT
deadline=$((SECONDS + TIMEOUT))
until [ -s "$WORKDIR/server" ]; do [ $SECONDS -lt $deadline ] || fail "no silent server"; sleep 0.05; done
port=$(head -1 "$WORKDIR/server")
connections() { grep -c '^connection$' "$WORKDIR/server" || true; }
run_silent() {
  command_line "PRINTER=labels CUPS_SERVER=127.0.0.1:$port $PROGRAM 2>$WORKDIR/err; echo \"exit status \$?\""
  local before
  before=$(connections)
  to_test_labels
  deadline=$((SECONDS + TIMEOUT))
  until [ "$(connections)" -gt "$before" ]; do [ $SECONDS -lt $deadline ] || fail "the program did not reach the server"; sleep 0.05; done
}

# Left to wait: it gives up with a failure that names the server.
run_silent
wait_for '^exit status 1$'
grep -q "^stickerwrite: Cannot .*\"labels\".*127\.0\.0\.1:$port" "$WORKDIR/err" || fail "the failure does not name the server: $(cat "$WORKDIR/err")"
expect_terminal_restored
clear_pane
echo "a silent server: given up on, $(cat "$WORKDIR/err")"

# Ctrl+C while it waits ends the program at once, well before the wait would have been given up.
run_silent
keys C-c
TIMEOUT=4 wait_for '^exit status 130$'
expect_terminal_restored
echo "hangs: passed"
