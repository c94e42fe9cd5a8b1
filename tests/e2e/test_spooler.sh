# Printing through the print spooler: labels, test rows and the manual reach a private spooler's
# queue byte for byte as the same keys put them in STKRWRIT.PRN; a queue that rejects jobs and a
# spooler that is down end the program with a message and status 1, the terminal restored.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/spooler.sh"

start_spooler
spooler queue "$CUPS_DIR" labels
lpadmin -d labels

mkdir "$WORKDIR/file" "$WORKDIR/spooled"
: >"$WORKDIR/file/STKRWRIT.PRN"
for dir in file spooled; do
  for i in $(seq 1040); do printf 'Manual line %d of the stand-in\r\n' "$i"; done >"$WORKDIR/$dir/STKRWRIT.MAN"
done

start_shell
typed "export CUPS_SERVER='$CUPS_SERVER' HOME='$WORKDIR'"; keys Enter

# One printout each: labels, test rows, the manual. After each, the bytes it sent are handed to
# the function named by $1 with the printout's number.
print_all() {
  local after=$1
  run_program
  wait_row 10 "$welcome_row"
  keys F1; wait_row 9 "$menu_title"
  keys d
  wait_for 'Enter Text for Line 1 >'
  typed 'Jane Doe'; keys Enter
  wait_for 'Enter Text for Line 2 >'
  typed '12 High Street'; keys Enter
  for n in 3 4 5; do wait_for "Enter Text for Line $n >"; keys Enter; done
  wait_for 'Do you wish the Text to be Centered'
  keys y
  wait_for 'Is this label Correct\?'
  keys y
  wait_row 9 "$menu_title"

  keys e
  wait_for 'How Many Labels do you want to Print:'
  typed 3; keys Enter
  wait_for 'Press <Return> to Print or <Esc> to Abort'
  keys Enter
  wait_row 9 "$menu_title"
  "$after" 1

  print_test_labels
  "$after" 2

  keys i; wait_row 10 "$welcome_row"
  keys F5
  wait_for 'Are you sure you want to print a copy\?'
  keys y
  wait_for 'Press <Return> to Print or <Esc> to Abort'
  keys Enter
  wait_row 10 "$welcome_row"
  "$after" 3
  leave_program
  clear_pane
}

# The printer file: each printout appended; its share of the file kept apart.
declare -a size=(0)
keep_part() {
  local n=$1
  size[$n]=$(stat -c %s "$WORKDIR/file/STKRWRIT.PRN")
  tail -c +"$((size[n - 1] + 1))" "$WORKDIR/file/STKRWRIT.PRN" | head -c "$((size[n] - size[n - 1]))" \
    >"$WORKDIR/part$n"
  [ -s "$WORKDIR/part$n" ] || fail "printout $n sent nothing to STKRWRIT.PRN"
}
typed "cd '$WORKDIR/file'"; keys Enter
print_all keep_part

# The spooler: the file device starts afresh for each job, so each printout is compared as it
# completes.
same_on_queue() {
  local n=$1 deadline=$((SECONDS + TIMEOUT))
  until cmp -s "$CUPS_DIR/labels.out" "$WORKDIR/part$n"; do
    [ $SECONDS -lt $deadline ] || fail "printout $n on the queue differs: $(cmp "$CUPS_DIR/labels.out" "$WORKDIR/part$n" 2>&1)"
    sleep 0.05
  done
}
typed "cd '$WORKDIR/spooled'"; keys Enter
print_all same_on_queue
[ ! -e "$WORKDIR/spooled/STKRWRIT.PRN" ] || fail "STKRWRIT.PRN made although a default destination exists"
[ "$(lpstat -W completed -o labels | wc -l)" = 3 ] || fail "not three jobs: $(lpstat -W completed -o labels)"

# Failures: a queue that rejects jobs, then a spooler that is down while PRINTER names a queue.
print_test_row() {
  run_program
  wait_row 10 "$welcome_row"
  keys F1; wait_row 9 "$menu_title"
  keys a
  wait_for 'Press <Return> to Print or <Esc> to Abort'
  keys Enter
  wait_for '^exit status 1$'
  expect_terminal_restored
}
cupsreject -r 'out of labels' labels
print_test_row
joined | grep -q '^stickerwrite: Cannot start a printout on the spooler.s printer "labels": .*not accepting jobs' ||
  fail "no message naming the rejecting queue"
clear_pane

spooler stop "$CUPS_DIR"
typed "export PRINTER=labels"; keys Enter
print_test_row
joined | grep -q '^stickerwrite: Cannot print on the spooler.s printer "labels": .' ||
  fail "no message naming the destination of a spooler that is down"
[ ! -e "$WORKDIR/spooled/STKRWRIT.PRN" ] || fail "printed to STKRWRIT.PRN instead"
echo "spooler: passed"
