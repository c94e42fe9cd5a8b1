# A user who may only read the working directory and its files: start-up, the directory, load,
# preview, test labels and the manual all work; the first write, a save, is refused and ends the
# program with the usual message, the terminal restored. Run as nobody, since the tests run as root.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

[ "$(id -u)" = 0 ] || { echo "read-only: needs root to become another user; skipped"; exit 77; }
chmod 711 "$WORKDIR"
shared=$WORKDIR/shared
mkdir "$shared"
saved_config >"$shared/STKRWRIT.CNF"
saved_library >"$shared/STKRWRIT.LBS"
cp "$MANUAL" "$shared/STKRWRIT.MAN"
ln -s /dev/null "$shared/STKRWRIT.PRN"
chmod 644 "$shared"/STKRWRIT.CNF "$shared"/STKRWRIT.LBS "$shared"/STKRWRIT.MAN
chmod 755 "$shared"
listing() { ls -l --time-style=full-iso "$shared"; od -An -tx1 "$shared"/STKRWRIT.CNF "$shared"/STKRWRIT.LBS | md5sum; }
before=$(listing)

start_shell
command_line "cd $shared && setpriv --reuid=65534 --regid=65534 --clear-groups $PROGRAM; echo \"exit status \$?\""
wait_row 10 "$welcome_row"
keys F1; wait_row 9 "$menu_title"
keys h; wait_row 10 '                               Labels Directory     Currently 6 Labels.'
keys x; wait_row 9 "$menu_title"
keys g; wait_row 15 "$library_prompt"
typed gamma; keys Enter; wait_row 9 "$menu_title"
keys b; wait_for 'Your Label looks like this:'
wait_for ' GAMMA Person '
keys x; wait_row 9 "$menu_title"
keys a; wait_row 10 '                   Prepare Printer to Receive Test Labels:'
keys Enter; wait_for 'Again\? \(Y/N\):'
keys n; wait_row 9 "$menu_title"
keys i; wait_row 10 "$welcome_row"
keys F5; wait_row 12 '                 Are you sure you want to print a copy? (Y/N):'
keys y; wait_row 10 '                      Prepare Printer to Receive Manual'
keys Enter; wait_row 10 "$welcome_row"
echo "read-only: start-up, directory, load, preview, test labels and the manual worked"

# The save is the first write: refused, it ends the program as a refused write does.
keys F1; wait_row 9 "$menu_title"
keys f; wait_row 15 'Enter title for this label? (15 Char. Max.):'
typed omega; keys Enter
wait_for '^exit status 1$'
pane | grep -qxF 'stickerwrite: Cannot open STKRWRIT.LBS: Permission denied' || fail "no message for the refused save"
expect_terminal_restored
[ "$(listing)" = "$before" ] || fail "a file changed"
clear_pane

# A library that is a FIFO nobody writes: opened for reading alone, it must not wait for a
# writer, neither for the lock at start-up nor for the directory, which then fails as it would
# for a user who may write.
mkdir -m 755 "$WORKDIR/fifo"
mkfifo -m 644 "$WORKDIR/fifo/STKRWRIT.LBS"
command_line "cd $WORKDIR/fifo && setpriv --reuid=65534 --regid=65534 --clear-groups $PROGRAM; echo \"exit status \$?\""
wait_row 10 "$welcome_row"
keys F1; wait_row 9 "$menu_title"
keys h
wait_for '^exit status 1$'
pane | grep -qxF 'stickerwrite: Cannot read STKRWRIT.LBS: Illegal seek' || fail "no message for the library that is a FIFO"
expect_terminal_restored
clear_pane
echo "read-only: a library that is a FIFO fails at once"

# A directory without a configuration, where none can be made: the program starts with the defaults.
mkdir -m 755 "$WORKDIR/empty"
command_line "cd $WORKDIR/empty && setpriv --reuid=65534 --regid=65534 --clear-groups $PROGRAM; echo \"exit status \$?\""
wait_row 10 "$welcome_row"
keys F1; wait_row 9 "$menu_title"
keys c; wait_row 11 '[A]  Labels Across:          1'
expect_row 13 '[C]  Characters per label:   34'
keys Enter; wait_row 9 "$menu_title"
# Nor a library: the directory and the load read an empty one and leave it unmade.
keys h; wait_for 'No Labels Currently Saved to disk'
keys x; wait_row 9 "$menu_title"
keys g; wait_for 'No Labels Currently Saved to disk'
keys x; wait_row 9 "$menu_title"
keys i; wait_row 10 "$welcome_row"
keys F7
wait_for '^exit status 0$'
[ -z "$(ls -A "$WORKDIR/empty")" ] || fail "a file appeared in the empty directory"
echo "read-only: passed"
