# The real binary in a real terminal: a private tmux server with one 80 x 25 pane running a
# plain shell, keys sent to it, the pane read back. Every wait polls the pane; none sleeps blind.
set -euo pipefail

SOCKET="stickerwrite-e2e-$$-$RANDOM"
WORKDIR=$(mktemp -d)
TIMEOUT=${E2E_TIMEOUT:-20}

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$WORKDIR" "$LINKS" 2>/dev/null || true
}
LINKS=
trap cleanup EXIT

# The binaries are named through a short link to the build directory, so that a command line
# typed into the pane is as long, and wraps the same, wherever the checkout is. The link's own
# directory is open to every user, for the tests that run the program as another one.
LINKS=$(mktemp -d)
chmod 755 "$LINKS"
# short FILE NAME: FILE named through the link NAME to its directory.
short() {
  local file
  file=$(realpath "$1")
  ln -s "$(dirname "$file")" "$LINKS/$2"
  echo "$LINKS/$2/$(basename "$file")"
}
PROGRAM=$(short "$1" build)
KEYCODES=$(short "$2" tools)

fail() {
  echo "FAIL: $*" >&2
  echo "--- the pane as it stands ---" >&2
  tm capture-pane -p -t main >&2 || true
  exit 1
}

# The clock in milliseconds, for how long a run took to end.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# A shell in the pane, in the working directory, with a prompt we can recognise. Its print spooler
# is one that does not exist, so that no test prints on the machine's printers. It traps SIGINT
# (its programs still start with the default): a shell whose SIGINT is not trapped gives up the
# rest of a command line after a program that died of SIGINT, and the line's "echo $?" must run.
start_shell() {
  tm new-session -d -s main -x 80 -y 25 -c "$WORKDIR" \
    "env -i PATH=/usr/bin:/bin HOME=$WORKDIR HISTFILE= LANG=C.UTF-8 TERM=\$TERM CUPS_SERVER=$WORKDIR/no-spooler.sock PS1='e2e\$ ' PROMPT_COMMAND='trap : INT' bash --norc --noprofile"
  wait_for 'e2e\$'
}

pane() { tm capture-pane -p -t main; }
pane_colours() { tm capture-pane -p -e -t main; }
row() { pane | sed -n "${1}p"; }
keys() { tm send-keys -t main "$@"; }
typed() { tm send-keys -t main -l "$1"; }
pane_flag() { tm display -p -t main "#{$1}"; }
# The pane with the lines that wrapped at 80 columns joined again, for messages longer than a row
# and for anything after a typed command line, which may take more than one row.
joined() { tm capture-pane -p -J -t main; }
# Line N of the joined pane, trailing blanks aside.
joined_line() { joined | sed -n "${1}p" | sed 's/ *$//'; }

# run_in_dir STATUS ARGUMENT...: the program run in $dir with these arguments and no input, its
# output in $out and its messages in $err; it must end with STATUS.
run_in_dir() {
  local expected_status=$1 status=0
  shift
  (cd "$dir" && "$PROGRAM" "$@") >"$out" 2>"$err" </dev/null || status=$?
  [ "$status" = "$expected_status" ] || fail "$* ended with $status, not $expected_status: $(cat "$err")"
}

# Types a command line at the shell's prompt and runs it. A line that fills its last row to the
# edge leaves that row marked as wrapping into the next, so that the first line of the command's
# output would be joined to it: such a line takes one blank more.
command_line() {
  local line=$1
  [ $(((${#line} + 5) % 80)) -ne 0 ] || line+=' '
  typed "$line"; keys Enter
}

# Waits until the pane shows a line matching the extended regular expression.
wait_for() {
  local pattern=$1 deadline=$((SECONDS + TIMEOUT))
  until pane | grep -Eq -- "$pattern"; do
    [ $SECONDS -lt $deadline ] || fail "waited ${TIMEOUT}s for /$pattern/"
    sleep 0.05
  done
}

# Waits until row N of the pane is exactly TEXT (trailing blanks aside).
wait_row() {
  local n=$1 text=$2 deadline=$((SECONDS + TIMEOUT))
  until [ "$(row "$n" | sed 's/ *$//')" = "$text" ]; do
    [ $SECONDS -lt $deadline ] || fail "waited ${TIMEOUT}s for row $n to be '$text', it is '$(row "$n")'"
    sleep 0.05
  done
}

expect_row() {
  local got
  got=$(row "$1" | sed 's/ *$//')
  [ "$got" = "$2" ] || fail "row $1 is '$got', expected '$2'"
}

# The terminal is as a shell wants it: echo and line editing on, cursor shown, normal screen.
expect_terminal_restored() {
  [ "$(pane_flag alternate_on)" = 0 ] || fail "still on the alternate screen"
  [ "$(pane_flag cursor_flag)" = 1 ] || fail "the cursor is hidden"
  # The marker is typed quoted, so that the command line, however it wraps, never shows it.
  typed 'stty -a | tr " " "\n" | grep -Ex -- "-?(echo|icanon|icrnl)" | tr "\n" " "; echo end-of-"check"'
  keys Enter
  wait_for 'end-of-check$'
  pane | grep -q '^icrnl icanon echo end-of-check$' || fail "terminal modes not restored: $(pane | grep end-of-check)"
}

# Rows that say which screen is up: the welcome screen's first choice, the main menu's title.
welcome_row='                   ║ F1 ║  -  Make some Mailing Labels'
menu_title='                 Stickerwrite ][ Main Menu'

# From the main menu and back to it, the keys a user presses there:
# type_label LINE...: a new label of these lines, one for each line of the sheet, not centred.
type_label() {
  local n=0 text
  keys d
  for text in "$@"; do
    n=$((n + 1))
    wait_for "Enter Text for Line $n >"; typed "$text"; keys Enter
  done
  wait_for 'Centered Horizontally'; keys n
  wait_for 'Is this label Correct'; keys y
  wait_row 9 "$menu_title"
}
# print_labels N: N of the label in memory printed.
print_labels() {
  keys e
  wait_row 12 'How Many Labels do you want to Print:'
  typed "$1"; keys Enter
  wait_row 10 '                      Prepare Printer to Receive Labels'
  keys Enter
  wait_row 9 "$menu_title"
}
# One block of test labels printed, and no second.
print_test_labels() {
  keys a
  wait_for 'Press <Return> to Print or <Esc> to Abort'
  keys Enter
  wait_for 'Again\? \(Y/N\):'
  keys n
  wait_row 9 "$menu_title"
}
# save_label TITLE: the label in memory saved in the library under TITLE.
save_label() {
  keys f
  wait_for 'Enter title for this label'; typed "$1"; keys Enter
  wait_row 9 "$menu_title"
}

# An empty pane with the shell's prompt, for the next run.
clear_pane() {
  typed clear
  keys Enter
  wait_for '^e2e\$ *$'
}

# The usual end of a run: F7 on the welcome screen, exit status 0, and the terminal restored.
# With "from_menu", I first goes back from the main menu to the welcome screen.
leave_program() {
  if [ "${1:-}" = from_menu ]; then
    keys i
    wait_row 10 "$welcome_row"
  fi
  keys F7
  wait_for '^exit status 0$'
  expect_terminal_restored
}

run_program() {
  command_line "$PROGRAM; echo \"exit status \$?\""
}
