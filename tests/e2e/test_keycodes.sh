# The terminal layer decodes real key sequences into the program's key codes.
source "$(dirname "$0")/lib.sh"

start_shell
typed "$KEYCODES"; keys Enter
wait_for '^Key codes'

expect_code() {  # key name, expected code list so far
  keys "$1"
  wait_for "^codes: $2 *$"
}
expect_code F1 '201'
expect_code F10 '201 210'
expect_code Up '201 210 0'
expect_code Escape '201 210 0 27'
expect_code BSpace '201 210 0 27 8'
expect_code Enter '201 210 0 27 8 13'
expect_code Tab '201 210 0 27 8 13 9'
expect_code S-F1 '201 210 0 27 8 13 9 0'     # a shifted function key: no character, nothing after it
expect_code M-a '201 210 0 27 8 13 9 0 0'    # Alt with a letter
expect_code KP1 '201 210 0 27 8 13 9 0 0 49' # keypad digit
expect_code Home '201 210 0 27 8 13 9 0 0 49 0'
typed 'é'
wait_for '^codes: 201 210 0 27 8 13 9 0 0 49 0 130 *$'

keys Q
wait_for '^e2e\$ *$'
expect_terminal_restored
echo "keycodes: passed"
