# The mailing-list command through the real binary: a spreadsheet's export into STKRWRIT.PRN byte
# for byte, the same bytes on standard output for a dry run, a saved label as the layout, nothing
# made but the printout, the lock, usage mistakes, progress and Ctrl+C in a terminal, and jobs on
# a private print spooler reached through its socket and over loopback TCP.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/spooler.sh"

out="$WORKDIR/out" err="$WORKDIR/err"
# No spooler unless a part starts one: a printout with no printer file makes one.
export CUPS_SERVER="$WORKDIR/no-spooler.sock" HOME="$WORKDIR"
unset PRINTER LPDEST
merge() { run_in_dir "$1" merge "${@:2}"; }
listing() { (cd "$dir" && ls -A | grep -v '^addresses.csv$' | tr '\n' ' '); }

dir="$WORKDIR/list"
mkdir "$dir"
# A byte-order mark, CR LF, a quoted comma, a quoted line break, an empty field, an é.
printf '\xEF\xBB\xBFName,Street,City,Zip\r\n' >"$dir/addresses.csv"
printf 'Jane Doe,12 High Street,Springfield,62701\r\n"Smith, John","1 Main St\r\nApt 4",Rome,\r\n' >>"$dir/addresses.csv"
printf 'Jos\xC3\xA9,,Paris,75001\r\n' >>"$dir/addresses.csv"
# The sheet: 2 across, 4 lines of 20 characters.
printf '\x02\x00\x04\x00\x14\x00\x01\x00\x00\x00' >"$dir/STKRWRIT.CNF"
two_labels() { printf '%-20s %-20s \r\n' "$@"; }
# Its header names a name and a street: each label is the postal address, in the home country's
# order (the US's: the locale names no territory).
export LANG=C.UTF-8
unset LC_ALL LC_ADDRESS
{
  two_labels 'Jane Doe' 'Smith, John'; two_labels '12 High Street' '1 Main St'; two_labels 'Springfield 62701' 'Apt 4'
  two_labels '' Rome
  printf ' \r\n'
  two_labels "Jos$(printf '\x82')" ''; two_labels 'Paris 75001' ''; two_labels '' ''; two_labels '' ''
  printf ' \r\n'
} >"$WORKDIR/expected"

merge 0 addresses.csv
cmp "$dir/STKRWRIT.PRN" "$WORKDIR/expected" || fail "STKRWRIT.PRN differs: $(cat -A "$dir/STKRWRIT.PRN")"
[ ! -s "$out" ] && [ ! -s "$err" ] || fail "output without a terminal: $(cat "$out" "$err")"
[ "$(listing)" = "STKRWRIT.CNF STKRWRIT.PRN " ] || fail "files made: $(listing)"

# Appended to, as by the program; a dry run sends the same bytes to stdout and prints nothing.
merge 0 addresses.csv
cmp "$dir/STKRWRIT.PRN" <(cat "$WORKDIR/expected" "$WORKDIR/expected") || fail "the second printout was not appended"
merge 0 --dry-run addresses.csv
cmp "$out" "$WORKDIR/expected" || fail "the dry run's bytes differ"
cmp "$dir/STKRWRIT.PRN" <(cat "$WORKDIR/expected" "$WORKDIR/expected") || fail "the dry run printed"
(cd "$dir" && "$PROGRAM" merge --dry-run - <addresses.csv) | cmp - "$WORKDIR/expected" || fail "standard input reads otherwise"
# A reader that has read enough ends the dry run as it ends any filter: no word, 128 + SIGPIPE.
(cd "$dir" && status=0 && { "$PROGRAM" merge --dry-run --copies 100000 addresses.csv 2>"$err" || status=$?; } && echo $status >"$out") | head -c 100 >/dev/null
[ "$(cat "$out")" = 141 ] && [ ! -s "$err" ] || fail "a dry run whose reader left ended with $(cat "$out"): $(cat "$err")"

# --sort in the order of LC_COLLATE's language, made here with localedef: Swedish puts Ä after Z,
# the root collation (C) puts it beside A.
LOCALES=$WORKDIR/locales
mkdir -p "$LOCALES"
localedef -i sv_SE -f UTF-8 "$LOCALES/sv_SE.UTF-8" 2>/dev/null || [ -d "$LOCALES/sv_SE.UTF-8" ] ||
  fail "localedef could not make sv_SE.UTF-8"
printf 'n\n\xC3\x84rger\nZorn\nAnna\n' >"$dir/names.csv"
in_order() { tr -d '\r' <"$out" | LC_ALL=C sed 's/ *$//' | LC_ALL=C grep -av '^$' | tr '\n' ' '; }
(cd "$dir" && env LOCPATH="$LOCALES" LC_ALL=sv_SE.UTF-8 "$PROGRAM" merge --dry-run --across 1 --sort n names.csv) \
  >"$out" 2>"$err" </dev/null || fail "sorting under sv_SE: $(cat "$err")"
[ "$(in_order)" = "Anna Zorn $(printf '\x8e')rger " ] || fail "sorted under sv_SE: $(in_order | cat -v)"
LC_ALL=C merge 0 --dry-run --across 1 --sort n names.csv
[ "$(in_order)" = "Anna $(printf '\x8e')rger Zorn " ] || fail "sorted under C: $(in_order | cat -v)"
rm "$dir/names.csv"

# Usage mistakes: a message and the usage, status 2, nothing printed.
rm "$dir/STKRWRIT.PRN"
for args in "--bogus addresses.csv" "--across 16 addresses.csv" "" "--sort phone addresses.csv" "--no-header --sort Name addresses.csv"; do
  # shellcheck disable=SC2086
  merge 2 $args
  [ "$(wc -l <"$err")" = 2 ] && grep -q '^Usage: stickerwrite merge \[OPTIONS\] FILE$' "$err" || fail "'$args' said: $(cat "$err")"
  [ ! -s "$out" ] && [ ! -e "$dir/STKRWRIT.PRN" ] || fail "'$args' printed"
done
# Text from outside in a message is shown escaped: it cannot clear the screen or colour it.
merge 1 --dry-run $'no\e[31mfile.csv'
[ "$(cat "$err")" = 'stickerwrite: Cannot open no\e[31mfile.csv: No such file or directory' ] || fail "a file name unescaped: $(cat -v "$err")"
merge 2 --dry-run --sort $'\e[2J' addresses.csv
head -1 "$err" | grep -qxF 'stickerwrite merge: addresses.csv has no column named "\e[2J"' || fail "a field name unescaped: $(cat -v "$err")"
printf 'n\n5 \xE2\x82\xAC\n' >"$dir/"$'odd\e[2J.csv'
merge 0 --dry-run $'odd\e[2J.csv'
[ "$(cat "$err")" = 'odd\e[2J.csv:2: address 1: characters the printer lacks are printed as plain letters' ] || fail "a warning unescaped: $(cat -v "$err")"
rm "$dir/"$'odd\e[2J.csv'
merge 0 --help
grep -q '^Usage: stickerwrite merge \[OPTIONS\] FILE$' "$out" && grep -q -- '--overflow' "$out" || fail "no help: $(cat "$out")"
"$PROGRAM" --help | grep -q 'stickerwrite merge' || fail "stickerwrite --help does not mention merge"

# Problems in the list: nothing printed, status 1.
printf 'Name\nJane\n"Smith\nJohn\n' >"$dir/open.csv"
merge 1 open.csv
[ "$(cat "$err")" = "stickerwrite: open.csv:3: a quoted field is not closed" ] || fail "unclosed quote: $(cat "$err")"
printf 'Name\nJane\nA name far too long for a label of twenty\n' >"$dir/long.csv"
merge 1 long.csv
grep -qx 'long.csv:3: address 2: line 1 is 41 characters, the label holds 20' "$err" || fail "no fit report: $(cat "$err")"
merge 1 nothere.csv
[ "$(cat "$err")" = "stickerwrite: Cannot open nothere.csv: No such file or directory" ] || fail "missing file: $(cat "$err")"
[ ! -e "$dir/STKRWRIT.PRN" ] || fail "printed although the list had a problem"
rm "$dir/open.csv" "$dir/long.csv"

# A saved label as the layout and the sheet: 1 across, 3 lines of 30, found by the start of its
# title; the library and the configuration are only read.
record() {  # lines across chars title line...
  local lines=$1 across=$2 chars=$3 title=$4
  shift 4
  printf '\x00\x00'"\\x$(printf %02x "$lines")"'\x00'"\\x$(printf %02x "$across")"'\x00'"\\x$(printf %02x "$chars")"'\x00'
  printf '%-15s' "$title"
  for n in 1 2 3 4 5 6 7 8 9; do printf '%-50s' "${1:-}"; shift || true; done
}
{
  printf '\x02\x00'; head -c 471 /dev/zero
  record 3 1 30 'MAILING LIST' ' {name}' ' {city}, {zip}' ' -'
} >"$dir/STKRWRIT.LBS"
before=$(cd "$dir" && md5sum STKRWRIT.LBS STKRWRIT.CNF)
merge 0 --label mail --dry-run addresses.csv
{
  for label in 'Jane Doe|Springfield, 62701' 'Smith, John|Rome' "Jos$(printf '\x82')|Paris, 75001"; do
    printf '%-30s \r\n' " ${label%|*}" " ${label#*|}" ' -'; printf ' \r\n'
  done
} | cmp - "$out" || fail "the saved label's printout differs: $(cat -A "$out")"
merge 1 --label nosuch addresses.csv
[ "$(cat "$err")" = 'stickerwrite: No label "NOSUCH" in the label library STKRWRIT.LBS' ] || fail "no such label: $(cat "$err")"
[ "$(cd "$dir" && md5sum STKRWRIT.LBS STKRWRIT.CNF)" = "$before" ] || fail "the library or configuration changed"
mkdir "$WORKDIR/empty" && dir="$WORKDIR/empty"
cp "$WORKDIR/list/addresses.csv" "$dir/"
merge 1 --label mail addresses.csv
grep -q 'there is no label library STKRWRIT.LBS here' "$err" || fail "no library: $(cat "$err")"
merge 0 --dry-run addresses.csv
[ "$(listing)" = "" ] || fail "a dry run without configuration made files: $(listing)"

# The lock: a full-screen program in the directory, then the command, dry run or not.
start_shell
typed "cd '$dir'"; keys Enter
run_program
wait_row 10 "$welcome_row"
first=$(pgrep -x -P "$(pane_flag pane_pid)" stickerwrite) || fail "the program is not running"
for args in addresses.csv "--dry-run addresses.csv"; do
  # shellcheck disable=SC2086
  merge 1 $args
  [ "$(cat "$err")" = "stickerwrite: This directory is in use by another Stickerwrite (process $first)" ] ||
    fail "locked: $(cat "$err")"
  [ ! -s "$out" ] || fail "printed while locked"
done
keys F7
wait_for '^exit status 0$'

# A library reached through a link from a directory of its own: the program that holds it keeps
# the command out as it keeps out another program.
typed "cd '$WORKDIR/list'"; keys Enter
run_program
wait_row 10 "$welcome_row"
first=$(pgrep -x -P "$(pane_flag pane_pid)" stickerwrite) || fail "the program is not running"
mkdir "$WORKDIR/linked"
ln -s "$WORKDIR/list/STKRWRIT.LBS" "$WORKDIR/linked/STKRWRIT.LBS"
cp "$WORKDIR/list/addresses.csv" "$WORKDIR/linked/"
dir="$WORKDIR/linked" merge 1 --dry-run --label mail addresses.csv
[ "$(cat "$err")" = "stickerwrite: The label library STKRWRIT.LBS is in use by another Stickerwrite (process $first)" ] ||
  fail "library locked: $(cat "$err")"
[ ! -s "$out" ] || fail "printed while the library was locked"
keys F7
wait_for '^exit status 0$'

# Under NFS's rule (an exclusive lock needs a file open for writing, so no directory can be
# locked) the program locks STKRWRIT.CNF in its place, and the command finds that lock; where no
# program has made the file, the command makes none.
nfs="FAULT_NFS_LOCKS=1 LD_PRELOAD=$(dirname "$PROGRAM")/libfaultshim.so"
mkdir "$WORKDIR/nfs"
cp "$WORKDIR/list/addresses.csv" "$WORKDIR/nfs/"
dir="$WORKDIR/nfs"
# shellcheck disable=SC2086
env $nfs true  # the shim loads
(cd "$dir" && env $nfs "$PROGRAM" merge --dry-run addresses.csv) >"$out" 2>"$err" </dev/null ||
  fail "merge under NFS's rule with no program: $(cat "$err")"
[ "$(listing)" = "" ] || fail "merge under NFS's rule made files: $(listing)"
typed "cd '$dir'"; keys Enter
command_line "$nfs $PROGRAM; echo \"exit status \$?\""
wait_row 10 "$welcome_row"
first=$(pgrep -x -P "$(pane_flag pane_pid)" stickerwrite) || fail "the program is not running"
status=0
(cd "$dir" && env $nfs "$PROGRAM" merge --dry-run addresses.csv) >"$out" 2>"$err" </dev/null || status=$?
[ "$status" = 1 ] && [ "$(cat "$err")" = "stickerwrite: This directory is in use by another Stickerwrite (process $first)" ] ||
  fail "merge under NFS's rule beside a program ended $status: $(cat "$err")"
keys F7
wait_for '^exit status 0$'
dir="$WORKDIR/empty"
typed "cd '$dir'"; keys Enter
clear_pane

# In a terminal: the summary line in place of the progress.
command_line "$PROGRAM merge addresses.csv; echo \"exit status \$?\""
wait_for '^exit status 0$'
pane | grep -qx 'Printed 3 labels for 3 addresses in 3 rows' || fail "no summary line"
clear_pane

# A dry run on the terminal: a saved label's control codes shown escaped, as messages show them,
# so that it cannot retitle the terminal; each line's CR LF kept. Into a pipe the bytes stay exact.
{
  printf '\x02\x00'; head -c 471 /dev/zero
  record 2 1 30 'CONTROLS' $'\e]2;owned\a{name}' $' x\x01y'
} >"$dir/STKRWRIT.LBS"
command_line "$PROGRAM merge --dry-run --label controls addresses.csv; echo \"exit status \$?\""
wait_for '^exit status 0$'
pane | grep -qxF '\e]2;owned\aJane Doe' && pane | grep -qxF ' x\x01y' || fail "the dry run's control codes reached the terminal"
[ "$(pane_flag pane_title)" != owned ] || fail "the dry run retitled the terminal"
[ "$(pane | grep -c '^ *$')" -ge 3 ] || fail "the labels' gap lines are gone"
merge 0 --dry-run --label controls addresses.csv
grep -qF $'\e]2;owned\aJane Doe' "$out" && grep -qF $' x\x01y' "$out" || fail "the dry run's bytes were changed: $(cat -A "$out")"
rm "$dir/STKRWRIT.LBS"
clear_pane

# A page stock's dry run is a PDF: onto the terminal it is refused, for merge and print alike.
for command in 'merge --stock 5160 --dry-run addresses.csv' 'print --test --stock 5160 --dry-run'; do
  command_line "$PROGRAM $command; echo \"exit status \$?\""
  wait_for '^exit status 2$'
  joined | grep -qxF "stickerwrite ${command%% *}: --dry-run with --stock writes a PDF: send standard output to a file or a program" ||
    fail "$command on a terminal: no message"
  ! joined | grep -q 'PDF-' || fail "$command wrote the PDF on the terminal"
  clear_pane
done

# The same bytes as the full-screen program's label sheets: a label typed, printed four times and
# saved there, at 2 across and 39 wide (sheet lines of exactly the printer's 80 columns, each
# followed by an empty printer line), then the saved label, which has no placeholders, for a list
# of four.
mkdir "$WORKDIR/same"
printf '\x02\x00\x02\x00\x27\x00\x00\x00\x00\x00' >"$WORKDIR/same/STKRWRIT.CNF"
printf 'name\nA\nB\nC\nD\n' >"$WORKDIR/same/four.csv"
typed "cd '$WORKDIR/same'"; keys Enter
run_program
wait_row 10 "$welcome_row"
keys F1; wait_row 9 "$menu_title"
type_label 'Ann' 'Bay 7'
print_labels 4
save_label 'two across'
leave_program from_menu
mv "$WORKDIR/same/STKRWRIT.PRN" "$WORKDIR/same/program.prn"
dir="$WORKDIR/same" merge 0 --label two four.csv
cmp "$WORKDIR/same/program.prn" "$WORKDIR/same/STKRWRIT.PRN" ||
  fail "the list's sheet differs from the program's: $(cat -A "$WORKDIR/same/STKRWRIT.PRN")"
[ "$(head -n 1 "$WORKDIR/same/STKRWRIT.PRN" | wc -c)" = 82 ] && [ "$(sed -n 2p "$WORKDIR/same/STKRWRIT.PRN")" = $'\r' ] ||
  fail "no sheet line of 80 columns followed by an empty printer line"
typed "cd '$dir'"; keys Enter
clear_pane

# Ctrl+C while a printer that reads nothing holds the printout: the progress is on the screen,
# then status 130 and the message on a line of its own, which counts the labels whose rows the
# printer holds whole (the default sheet: 188 bytes a label) and names the address to go on at.
rm "$dir/STKRWRIT.PRN"
mkfifo "$dir/STKRWRIT.PRN"
exec 3<>"$dir/STKRWRIT.PRN"
seq 5000 | sed 's/.*/Name &,& Street,Town/' >"$dir/many.csv"
command_line "$PROGRAM merge --no-header many.csv; echo \"exit status \$?\""
wait_for '^Label [0-9,]+ of 5,000 \[[#.]+\]'
keys C-c
wait_for '^exit status 130$'
held=$(python3 -c '
import os
os.set_blocking(3, False)
held = 0
try:
    while chunk := os.read(3, 65536):
        held += len(chunk)
except BlockingIOError:
    pass
print(held)')
exec 3<&-
labels=$((held / 188))
[ "$labels" -gt 0 ] || fail "the printer holds $held bytes"
grouped=$(sed -E ':a; s/([0-9])([0-9]{3})($|,)/\1,\2\3/; ta' <<<"$labels")
joined | grep -qx "stickerwrite: Stopped by signal: Interrupt after $grouped of 5,000 labels (resume with --from $((labels + 1)))" ||
  fail "no message after Ctrl+C for $labels labels: $(joined | grep Stopped)"
rm "$dir/STKRWRIT.PRN"

# The spooler's default destination when there is no printer file: one raw job of the same bytes,
# titled for the list, through the spooler's socket and then over loopback TCP as a print server
# on another machine is reached.
start_spooler tcp
spooler queue "$CUPS_DIR" labels
lpadmin -d labels
dir="$WORKDIR/list"
n=0
for server in "$CUPS_DIR/cups.sock" "127.0.0.1:$port"; do
  n=$((n + 1))
  CUPS_SERVER=$server merge 0 addresses.csv
  [ "$(jobs_done labels | tail -1)" = "$n completed Stickerwrite mailing list" ] || fail "job $n through $server: $(jobs_done labels)"
  cmp "$CUPS_DIR/labels.out" "$WORKDIR/expected" || fail "job $n through $server differs"
  [ ! -e "$dir/STKRWRIT.PRN" ] || fail "STKRWRIT.PRN made although the spooler has a destination"
done

# Ctrl+C in the middle of a long list: the job is cancelled.
# (One address a million times: the job takes long enough to be seen, and has a bound.)
stop_long_merge labels 3 --copies 1000000 addresses.csv
echo "merge: passed"
