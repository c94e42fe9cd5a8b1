# A crash in the middle of a change loses nothing: the real program is killed (SIGKILL, through
# the preloaded shim) at every call that writes the library in a save and in a delete, by both of
# the delete's ways, and after each kill the checker finds every label saved before whole.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

# way | how the library stands | call | file | calls of that kind on it in the whole change
points=(
  "save|plain|pwrite|STKRWRIT.LBS|2"
  "save|plain|fdatasync|STKRWRIT.LBS|2"
  "delete|plain|write|STKRWRIT.LBS.*|1"
  "delete|plain|fdatasync|STKRWRIT.LBS.*|1"
  "delete|plain|rename|STKRWRIT.LBS.*|1"
  "delete|plain|fsync|*|1"
  "delete|linked|pwrite|STKRWRIT.LBS|6"
  "delete|linked|fdatasync|STKRWRIT.LBS|6"
)

fresh_library() {
  rm -rf "$WORKDIR"/STKRWRIT.* "$WORKDIR/library.real"
  if [ "$1" = linked ]; then
    saved_library >"$WORKDIR/library.real"
    ln -s library.real "$WORKDIR/STKRWRIT.LBS"
  else
    saved_library >"$WORKDIR/STKRWRIT.LBS"
  fi
}

start_shell
make_references
tried=0
for row in "${points[@]}"; do
  IFS='|' read -r way stands call file calls <<<"$row"
  for n in $(seq "$calls"); do
    fresh_library "$stands"
    command_line "env FAULT_FILE='$file' FAULT_CALL=$call FAULT_COUNT=$n FAULT_KILL=1 LD_PRELOAD=$SHIM $PROGRAM; echo \"exit status \$?\""
    "to_$way"
    wait_for '^exit status 137$'
    # A killed program leaves the terminal as it had it: the shell sets it right again.
    typed "stty sane; printf '\\033[?1049l\\033[?25h'; clear"; keys Enter
    wait_for '^e2e\$ *$'
    "$CHECK_LIBRARY" "$WORKDIR/STKRWRIT.LBS" "$REFERENCES/before" "$REFERENCES/after-$way" ||
      fail "$way ($stands), killed at $call $n: the library is not sound"
    tried=$((tried + 1))
  done
  # One call more than there are: the change runs to its end.
  fresh_library "$stands"
  expect_done "$WORKDIR" "FAULT_FILE='$file' FAULT_CALL=$call FAULT_COUNT=$((calls + 1)) FAULT_KILL=1 LD_PRELOAD=$SHIM" "$way"
  cmp -s "$WORKDIR/STKRWRIT.LBS" "$REFERENCES/after-$way" || fail "$way ($stands) did not run to its end"
  echo "crash $way ($stands) at each of $calls ${call}s: nothing lost"
done

# A label saved before loads from a library left by a kill in the middle of the shift: the one
# in two records, and the last one, past the record left over.
fresh_library linked
command_line "env FAULT_FILE=STKRWRIT.LBS FAULT_CALL=pwrite FAULT_COUNT=3 FAULT_KILL=1 LD_PRELOAD=$SHIM $PROGRAM; echo \"exit status \$?\""
to_delete
wait_for '^exit status 137$'
typed "stty sane; printf '\\033[?1049l\\033[?25h'; clear"; keys Enter
wait_for '^e2e\$ *$'
run_program
wait_row 10 "$welcome_row"
keys F1; wait_row 9 "$menu_title"
for title in delta zeta; do
  keys g; wait_row 15 "$library_prompt"
  typed "$title"; keys Enter; wait_row 9 "$menu_title"
  keys b; wait_row 9 '                         Your Label looks like this:'
  pane | grep -qF " ${title^^} Person" || fail "$title did not load"
  pane | grep -qF " 1 ${title^^} Road" || fail "$title did not load whole"
  keys Space; wait_row 9 "$menu_title"
done
leave_program from_menu
echo "crash points tried: $tried; labels lost: 0"
