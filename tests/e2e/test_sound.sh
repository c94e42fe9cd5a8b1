# Sound where the user is: over SSH, or where no sound device opens, the alarm rings the
# terminal's bell and a click does not; STICKERWRITE_SOUND overrides the choice.
source "$(dirname "$0")/lib.sh"


# Runs the program with the given environment: F1 (a click), then B with no label (the alarm,
# ALARMS times).
# Prints what the bell flag of the pane's window was after each.
bells() {
  tm kill-session -t main 2>/dev/null || true
  start_shell
  typed "export $*"; keys Enter
  run_program
  wait_row 10 "$welcome_row"
  keys F1
  wait_row 9 "$menu_title"
  local after_click after_alarm
  after_click=$(tm display -p -t main '#{window_bell_flag}')
  local alarm
  for alarm in $(seq "${ALARMS:-1}"); do
    keys b
    # The prompt comes once the alarm has sounded.
    wait_for 'Press any key to Return to the Main Menu'
    after_alarm=$(tm display -p -t main '#{window_bell_flag}')
    keys Space; wait_row 9 "$menu_title"
  done
  leave_program from_menu
  echo "$after_click $after_alarm"
}

# A session of its own keeps the server up while each case gets a fresh window.
tm new-session -d -s keep -x 80 -y 25 "sleep 600"

# No sound device at all (ALSA finds no configuration), and a session over SSH.
nodevice=ALSA_CONFIG_PATH=$WORKDIR/no-alsa.conf
while read -r click alarm setting; do
  expected="$click $alarm"
  got=$(bells "$setting")
  [ "$got" = "$expected" ] || fail "with $setting the bell flag after the click and the alarm is '$got', not '$expected'"
done <<CASES
0 1 $nodevice
0 1 SSH_CONNECTION='10.0.0.1 5000 10.0.0.2 22' $nodevice
0 1 SSH_TTY=/dev/pts/9
0 0 SSH_TTY=/dev/pts/9 STICKERWRITE_SOUND=off
0 1 STICKERWRITE_SOUND=bell
0 1 STICKERWRITE_SOUND=alsa $nodevice
CASES

# A sound device that stops taking samples (ALSA's file plugin writing into a pipe that nobody
# reads, full after a few tones): the program still ends at once.
mkfifo "$WORKDIR/stuck-device"
sleep 600 <>"$WORKDIR/stuck-device" &
holder=$!
trap 'kill $holder 2>/dev/null || true; cleanup' EXIT
cat >"$WORKDIR/.asoundrc" <<ASOUNDRC
pcm.!default { type file; slave.pcm "null"; file "$WORKDIR/stuck-device"; format "raw" }
ASOUNDRC
ALARMS=3 bells STICKERWRITE_SOUND=alsa >/dev/null
echo "a sound device that takes no more: the program ended"
echo "sound: passed"
