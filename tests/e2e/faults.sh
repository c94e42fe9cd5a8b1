# What the fault tests share: the ways to a write, the configuration saved before, and the
# check of how the program stopped. Sourced after lib.sh.
SHIM=$(dirname "$PROGRAM")/libfaultshim.so
[ -f "$SHIM" ] || fail "no fault shim at $SHIM"

# Ways to reach a write, each starting once the program is up.
to_startup() { :; }
to_config_permanent() {
  wait_row 10 "$welcome_row"
  keys F1; wait_row 9 "$menu_title"
  keys c; wait_row 9 '                             Configuration Menu'
  keys b; wait_row 22 'How many lines High is each label:'
  typed 2; keys Enter; wait_row 12 '[B]  Lines per Label:        2'
  keys Enter; wait_row 22 'Make this Configuration Permanent? (Y/N):'
  keys y
}

# Three labels across, made permanent before: 128 bytes.
saved_config() { printf '\x03\x00\x05\x00\x22\x00\x01\x00\x00\x00'; head -c 118 /dev/zero; }

# Runs the program in DIR with the settings in ENV, takes it to the write, and checks the end.
expect_stop() {
  local dir=$1 env=$2 way=$3 message=$4
  command_line "cd $dir && env $env $PROGRAM; echo \"exit status \$?\"; cd $WORKDIR"
  "$way"
  wait_for '^exit status 1$'
  joined | grep -qxF "stickerwrite: $message" || fail "no message '$message'"
  expect_terminal_restored
  clear_pane
}

# Sends the program signal NAME and checks that it ended with 128 + n, said so, and gave the
# terminal back; WHAT says where it was.
program_pid() { pgrep -x -P "$(pane_flag pane_pid)" stickerwrite; }
expect_signalled() {
  local name=$1 what=$2 number
  number=$(kill -l "$name")
  kill -s "$name" "$(program_pid)"
  wait_for "^exit status $((128 + number))\$"
  pane | grep -q '^stickerwrite: Stopped by signal: ' || fail "SIG$name $what: no message"
  expect_terminal_restored
  clear_pane
}


# Labels of three lines saved before, as the program writes them: by default six, ALPHA to ZETA,
# in 3328 bytes.
saved_library() {
  local titles=("$@") title total
  [ $# -gt 0 ] || titles=(ALPHA BETA GAMMA DELTA EPSILON ZETA)
  total=$(((${#titles[@]} + 1) * 473))
  printf "\\x$(printf %02x $((${#titles[@]} + 1)))\\x00"; head -c 471 /dev/zero
  for title in "${titles[@]}"; do
    printf '\x00\x00\x05\x00\x01\x00\x22\x00%-15s%-50s%-50s%-50s' "$title" " $title Person" " 1 $title Road" ' Springfield'
    printf '%-300s' ''
  done
  head -c $(((128 - total % 128) % 128)) /dev/zero
}

# The library checker, and where the libraries before and after each change are kept.
CHECK_LIBRARY=$(dirname "$PROGRAM")/check_library
[ -x "$CHECK_LIBRARY" ] || fail "no library checker at $CHECK_LIBRARY"
REFERENCES=$WORKDIR/references
mkdir -p "$REFERENCES"

library_prompt='Enter Title of Label you wish to Load:'
to_save() {
  wait_row 10 "$welcome_row"
  keys F1; wait_row 9 "$menu_title"
  keys g; wait_row 15 "$library_prompt"
  typed alpha; keys Enter; wait_row 9 "$menu_title"
  keys f; wait_row 15 'Enter title for this label? (15 Char. Max.):'
  typed omega; keys Enter
}
to_delete() {
  wait_row 10 "$welcome_row"
  keys F1; wait_row 9 "$menu_title"
  keys h; wait_row 10 '                               Labels Directory     Currently 6 Labels.'
  keys d; wait_row 23 '          Enter Title of Label to Delete:'
  typed beta; keys Enter
}
# After the save the menu, after the delete the directory of five: then on to the end.
finish_save() { wait_row 9 "$menu_title"; keys i; wait_row 10 "$welcome_row"; keys F7; }
finish_delete() {
  wait_row 10 '                               Labels Directory     Currently 5 Labels.'
  keys x; wait_row 9 "$menu_title"; keys i; wait_row 10 "$welcome_row"; keys F7
}

# Runs the program in DIR with the settings in ENV through a change that runs to its end.
expect_done() {
  local dir=$1 env=$2 way=$3
  command_line "cd $dir && env $env $PROGRAM; echo \"exit status \$?\"; cd $WORKDIR"
  "to_$way"; "finish_$way"
  wait_for '^exit status 0$'
  expect_terminal_restored
  clear_pane
}

# The library before and after each change, made once by the program itself without a fault.
make_references() {
  local way
  for way in save delete; do
    rm -f "$WORKDIR"/STKRWRIT.*
    saved_library >"$WORKDIR/STKRWRIT.LBS"
    expect_done "$WORKDIR" "" "$way"
    cp "$WORKDIR/STKRWRIT.LBS" "$REFERENCES/after-$way"
  done
  saved_library >"$REFERENCES/before"
}

# The library is sound after a stop in the middle of WAY, and nothing is left beside it.
expect_library_sound() {
  local name=$1 way=$2
  "$CHECK_LIBRARY" "$WORKDIR/STKRWRIT.LBS" "$REFERENCES/before" "$REFERENCES/after-$way" || fail "$name: the library is not sound"
  ! ls "$WORKDIR" | grep -q '^STKRWRIT\.LBS\.' || fail "$name: a fresh file was left beside the library"
}

# The printing commands: 30,000 labels of a label typed in (3 across, 2 lines of 10), test labels
# and the manual, each up to the moment the printout starts.
MANUAL=$(dirname "$BASH_SOURCE")/../../manual/STKRWRIT.MAN
sheet_config() { printf '\003\000\002\000\012\000\000\000\000\000'; }
to_sheets() {
  wait_row 10 "$welcome_row"
  keys F1; wait_row 9 "$menu_title"
  type_label Ann 'Bay 7'
  keys e; wait_row 12 'How Many Labels do you want to Print:'
  typed 30000; keys Enter
  wait_row 10 '                      Prepare Printer to Receive Labels'
  keys Enter
}
to_test_labels() {
  wait_row 10 "$welcome_row"
  keys F1; wait_row 9 "$menu_title"
  keys a; wait_row 10 '                   Prepare Printer to Receive Test Labels:'
  keys Enter
}
# The screen is presented now and then while lines go out, so the first block may take one
# write or several: when it took one, a second block is asked for.
to_test_labels_twice() {
  to_test_labels
  wait_for 'Again\? \(Y/N\):|^exit status'
  if pane | grep -q 'Again? (Y/N):'; then keys y; fi
}
to_manual() {
  wait_row 10 "$welcome_row"
  keys F5; wait_row 12 '                 Are you sure you want to print a copy? (Y/N):'
  keys y; wait_row 10 '                      Prepare Printer to Receive Manual'
  keys Enter
}
