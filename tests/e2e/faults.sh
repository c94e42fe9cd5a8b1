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

