# What the fault tests share: the ways to a write, the configuration saved before, and the
# check of how the program stopped. Sourced after lib.sh.
SHIM=$(dirname "$PROGRAM")/libfaultshim.so
[ -f "$SHIM" ] || fail "no fault shim at $SHIM"
welcome_row='                   ║ F1 ║  -  Make some Mailing Labels'
menu_title='                 Stickerwrite ][ Main Menu'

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
  typed "cd $dir && env $env $PROGRAM; echo \"exit status \$?\"; cd $WORKDIR"; keys Enter
  "$way"
  wait_for '^exit status 1$'
  pane | grep -qxF "stickerwrite: $message" || fail "no message '$message'"
  expect_terminal_restored
  typed clear; keys Enter; wait_for '^e2e\$ *$'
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
  typed "cd $dir && env $env $PROGRAM; echo \"exit status \$?\"; cd $WORKDIR"; keys Enter
  "to_$way"; "finish_$way"
  wait_for '^exit status 0$'
  expect_terminal_restored
  typed clear; keys Enter; wait_for '^e2e\$ *$'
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
