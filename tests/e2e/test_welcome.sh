# Start-up, the welcome screen, the label menu, the information screen and the way out.
source "$(dirname "$0")/lib.sh"

start_shell
run_program
wait_row 10 '                   ║ F1 ║  -  Make some Mailing Labels'

expect_row 1 "$(printf '▄%.0s' {1..80})"
expect_row 2 "█$(printf '▓%.0s' {1..78})█"
expect_row 4 "█▓▓▓▓░░░░                 Welcome to Stickerwrite ][                   ░░░░▓▓▓▓█"
expect_row 8 "$(printf '▀%.0s' {1..80})"
expect_row 9 '                   ╔════╗'
expect_row 20 '                   ╚════╝'
[ "$(pane_flag cursor_flag)" = 0 ] || fail "the cursor shows on the welcome screen"
# Key names in bright white, descriptions in white.
pane_colours | sed -n 10p | grep -q $'\e\[97m.*F1.*\e\[37m.*Make some Mailing Labels' ||
  fail "colours of the description: $(pane_colours | sed -n 10p | cat -v)"

keys F1
wait_row 9 '                 Stickerwrite ][ Main Menu'
expect_row 19 '[I]  Start Program over from Beginning'
keys i
wait_row 10 '                   ║ F1 ║  -  Make some Mailing Labels'
expect_row 4 "█▓▓▓▓░░░░                 Welcome to Stickerwrite ][                   ░░░░▓▓▓▓█"

keys F3
wait_row 9 '               Stickerwrite ][ - From Quillmere Development Labs'
keys F7   # only back to the welcome screen from here
wait_row 13 '                   ║ F3 ║  -  Information About this Program'

keys F7
wait_for '^exit status 0$'
# Right after the command line, which takes as many rows as it needs.
[ "$(joined_line 2)" = 'Thanks for using Stickerwrite.  Watch for more Quillmere Development Products.' ] ||
  fail "line 2 is '$(joined_line 2)'"
[ "$(joined_line 3)" = 'exit status 0' ] || fail "line 3 is '$(joined_line 3)'"
expect_terminal_restored
[ -f "$WORKDIR/STKRWRIT.CNF" ] && [ ! -s "$WORKDIR/STKRWRIT.CNF" ] || fail "an empty STKRWRIT.CNF should be left"
echo "welcome: passed"
