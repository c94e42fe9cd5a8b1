# File faults in the real binary, through a preloaded shim: the program stops with a message
# naming the file and the cause, the terminal is given back, the status is 1, and what was on the
# disk before is still there.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

# name | fault | way there | message. The configuration is opened at start-up and again to be
# made permanent.
cases=(
  "startup-denied|FAULT_FILE=STKRWRIT.CNF FAULT_CALL=open FAULT_COUNT=1 FAULT_ERRNO=EACCES|to_startup|Cannot open STKRWRIT.CNF: Permission denied"
  "startup-read-error|FAULT_FILE=STKRWRIT.CNF FAULT_CALL=pread FAULT_COUNT=1 FAULT_ERRNO=EIO|to_startup|Cannot read STKRWRIT.CNF: Input/output error"
  "config-disk-full|FAULT_FILE=STKRWRIT.CNF FAULT_CALL=pwrite FAULT_COUNT=1 FAULT_ERRNO=ENOSPC|to_config_permanent|Cannot write STKRWRIT.CNF: No space left on device"
  "config-sync-error|FAULT_FILE=STKRWRIT.CNF FAULT_CALL=fdatasync FAULT_COUNT=1 FAULT_ERRNO=EIO|to_config_permanent|Cannot write STKRWRIT.CNF: Input/output error"
  "config-denied|FAULT_FILE=STKRWRIT.CNF FAULT_CALL=open FAULT_COUNT=2 FAULT_ERRNO=EACCES|to_config_permanent|Cannot open STKRWRIT.CNF: Permission denied"
  "config-read-only|FAULT_FILE=STKRWRIT.CNF FAULT_CALL=open FAULT_COUNT=2 FAULT_ERRNO=EROFS|to_config_permanent|Cannot open STKRWRIT.CNF: Read-only file system"
)

start_shell
for row in "${cases[@]}"; do
  IFS='|' read -r name fault way message <<<"$row"
  rm -f "$WORKDIR"/STKRWRIT.*
  saved_config >"$WORKDIR/STKRWRIT.CNF"
  expect_stop "$WORKDIR" "$fault LD_PRELOAD=$SHIM" "$way" "$message"
  # A late fault may leave the new configuration; a fault before the write leaves the old one.
  case $name in
    *sync*) [ "$(stat -c %s "$WORKDIR/STKRWRIT.CNF")" = 128 ] || fail "$name: the configuration is not 128 bytes" ;;
    *) cmp -s <(saved_config) "$WORKDIR/STKRWRIT.CNF" || fail "$name: the configuration was changed" ;;
  esac
  echo "fault $name: survived"
done

# The library: a save (the label loaded first takes one open and two reads, the save its count's
# read before the blocks the new record goes into), and a
# delete that replaces the file through a fresh one beside it, falls back to the shift in place
# where that fails, and shifts in place under a symbolic link. name | fault | way | message, or
# none where the delete goes on in place to its end.
E=FAULT_ERRNO
library_cases=(
  "save-block-read-error|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=pread FAULT_COUNT=4 $E=EIO|save|Cannot read STKRWRIT.LBS: Input/output error"
  "save-denied|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=open FAULT_COUNT=4 $E=EACCES|save|Cannot open STKRWRIT.LBS: Permission denied"
  "save-read-only|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=open FAULT_COUNT=5 $E=EROFS|save|Cannot open STKRWRIT.LBS: Read-only file system"
  "save-disk-full|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=pwrite FAULT_COUNT=1 $E=ENOSPC|save|Cannot write STKRWRIT.LBS: No space left on device"
  "save-sync-error|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=fdatasync FAULT_COUNT=1 $E=EIO|save|Cannot write STKRWRIT.LBS: Input/output error"
  "save-count-write-error|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=pwrite FAULT_COUNT=2 $E=EIO|save|Cannot write STKRWRIT.LBS: Input/output error"
  "save-count-sync-error|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=fdatasync FAULT_COUNT=2 $E=EIO|save|Cannot write STKRWRIT.LBS: Input/output error"
  "delete-fresh-file-refused|FAULT_FILE=STKRWRIT.LBS.* FAULT_CALL=open FAULT_COUNT=1 $E=EACCES|delete|none"
  "delete-fresh-disk-full|FAULT_FILE=STKRWRIT.LBS.* FAULT_CALL=write FAULT_COUNT=1 $E=ENOSPC|delete|none"
  "delete-fresh-sync-error|FAULT_FILE=STKRWRIT.LBS.* FAULT_CALL=fdatasync FAULT_COUNT=1 $E=EIO|delete|none"
  "delete-rename-refused|FAULT_FILE=STKRWRIT.LBS.* FAULT_CALL=rename FAULT_COUNT=1 $E=EROFS|delete|none"
  "delete-directory-sync-error|FAULT_FILE=* FAULT_CALL=fsync FAULT_COUNT=1 $E=EIO|delete|Cannot write STKRWRIT.LBS: Input/output error"
  "delete-linked-disk-full|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=pwrite FAULT_COUNT=1 $E=ENOSPC|delete|Cannot write STKRWRIT.LBS: No space left on device"
)
for k in 1 2 3 4 5 6; do
  library_cases+=("delete-linked-sync-error-$k|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=fdatasync FAULT_COUNT=$k $E=EIO|delete|Cannot write STKRWRIT.LBS: Input/output error")
done

make_references
for row in "${library_cases[@]}"; do
  IFS='|' read -r name fault way message <<<"$row"
  rm -rf "$WORKDIR"/STKRWRIT.* "$WORKDIR/library.real"
  if [[ $name == *linked* ]]; then
    saved_library >"$WORKDIR/library.real"
    ln -s library.real "$WORKDIR/STKRWRIT.LBS"
  else
    saved_library >"$WORKDIR/STKRWRIT.LBS"
  fi
  rm -f "$REFERENCES/struck"
  if [ "$message" = none ]; then
    expect_done "$WORKDIR" "$fault FAULT_STRUCK=$REFERENCES/struck LD_PRELOAD=$SHIM" "$way"
    [ -e "$REFERENCES/struck" ] || fail "$name: the fault never struck"
    cmp -s "$WORKDIR/STKRWRIT.LBS" "$REFERENCES/after-$way" || fail "$name: the shift in place did not complete"
  else
    expect_stop "$WORKDIR" "$fault LD_PRELOAD=$SHIM" "to_$way" "$message"
  fi
  expect_library_sound "$name" "$way"
  echo "fault $name: survived"
done

echo "faults: passed"
