# File faults in the real binary, through a preloaded shim: the program stops with a message
# naming the file and the cause, the terminal is given back, the status is 1, and what was on the
# disk before is still there.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

# name | fault | way there | message. The configuration is opened at start-up and again to be
# made permanent.
cases=(
  "startup-open-error|FAULT_FILE=STKRWRIT.CNF FAULT_CALL=open FAULT_COUNT=1 FAULT_ERRNO=EIO|to_startup|Cannot open STKRWRIT.CNF: Input/output error"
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

# The library: a save (the library's lock at start-up takes the first open, the label loaded
# first one open and two reads, the save its count's read before the blocks the new record goes
# into), and a
# delete that replaces the file through a fresh one beside it, falls back to the shift in place
# where that fails, and shifts in place under a symbolic link. name | fault | way | message, or
# none where the delete goes on in place to its end.
E=FAULT_ERRNO
library_cases=(
  "save-block-read-error|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=pread FAULT_COUNT=4 $E=EIO|save|Cannot read STKRWRIT.LBS: Input/output error"
  "save-denied|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=open FAULT_COUNT=5 $E=EACCES|save|Cannot open STKRWRIT.LBS: Permission denied"
  "save-read-only|FAULT_FILE=STKRWRIT.LBS FAULT_CALL=open FAULT_COUNT=6 $E=EROFS|save|Cannot open STKRWRIT.LBS: Read-only file system"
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

# The printing commands into an empty STKRWRIT.PRN, which makes the printer file the printer
# (no spooler is asked). Lines for a regular file are gathered and handed over in writes; the
# file then holds the lines of the writes before the one that failed, whole.
label=$(printf ' %-9s' Ann); address=$(printf ' %-9s' 'Bay 7')
for _ in $(seq 10000); do printf '%s\r\n%s\r\n \r\n' "$label $label $label " "$address $address $address "; done >"$REFERENCES/sheets"
head -n 1039 "$MANUAL" >"$REFERENCES/manual"
ends_line() { [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' ')" = 0d0a ]; }

# name | fault | way | message
P="FAULT_FILE=STKRWRIT.PRN"
printer_cases=(
  "sheets-denied|$P FAULT_CALL=open FAULT_COUNT=1 $E=EACCES|sheets|Cannot open the printer STKRWRIT.PRN: Permission denied"
  "sheets-first-write-disk-full|$P FAULT_CALL=write FAULT_COUNT=1 $E=ENOSPC|sheets|Cannot write to the printer STKRWRIT.PRN: No space left on device"
  "sheets-first-write-error|$P FAULT_CALL=write FAULT_COUNT=1 $E=EIO|sheets|Cannot write to the printer STKRWRIT.PRN: Input/output error"
  "sheets-fifth-write-disk-full|$P FAULT_CALL=write FAULT_COUNT=5 $E=ENOSPC|sheets|Cannot write to the printer STKRWRIT.PRN: No space left on device"
  "sheets-fifth-write-error|$P FAULT_CALL=write FAULT_COUNT=5 $E=EIO|sheets|Cannot write to the printer STKRWRIT.PRN: Input/output error"
  "test-labels-denied|$P FAULT_CALL=open FAULT_COUNT=1 $E=EACCES|test_labels|Cannot open the printer STKRWRIT.PRN: Permission denied"
  "test-labels-first-write-disk-full|$P FAULT_CALL=write FAULT_COUNT=1 $E=ENOSPC|test_labels|Cannot write to the printer STKRWRIT.PRN: No space left on device"
  "test-labels-second-write-error|$P FAULT_CALL=write FAULT_COUNT=2 $E=EIO|test_labels_twice|Cannot write to the printer STKRWRIT.PRN: Input/output error"
  "manual-denied|$P FAULT_CALL=open FAULT_COUNT=1 $E=EACCES|manual|Cannot open the printer STKRWRIT.PRN: Permission denied"
  "manual-first-write-disk-full|$P FAULT_CALL=write FAULT_COUNT=1 $E=ENOSPC|manual|Cannot write to the printer STKRWRIT.PRN: No space left on device"
  "manual-first-write-error|$P FAULT_CALL=write FAULT_COUNT=1 $E=EIO|manual|Cannot write to the printer STKRWRIT.PRN: Input/output error"
  "manual-first-read-error|FAULT_FILE=STKRWRIT.MAN FAULT_CALL=pread FAULT_COUNT=1 $E=EIO|manual|Cannot read STKRWRIT.MAN: Input/output error"
)
for row in "${printer_cases[@]}"; do
  IFS='|' read -r name fault way message <<<"$row"
  rm -rf "$WORKDIR"/STKRWRIT.*
  sheet_config >"$WORKDIR/STKRWRIT.CNF"
  cp "$MANUAL" "$WORKDIR/STKRWRIT.MAN"
  : >"$WORKDIR/STKRWRIT.PRN"
  expect_stop "$WORKDIR" "$fault LD_PRELOAD=$SHIM" "to_$way" "$message"
  kept=$(stat -c %s "$WORKDIR/STKRWRIT.PRN")
  case $name in
    *first*|*denied*) [ "$kept" = 0 ] || fail "$name: $kept bytes reached the printer file past the fault" ;;
    test-labels-*)  # the start of the first block of asterisks
      [ "$kept" -gt 0 ] && ! tr -d '* \r\n' <"$WORKDIR/STKRWRIT.PRN" | grep -q . && ends_line "$WORKDIR/STKRWRIT.PRN" ||
        fail "$name: the first block of test labels is not in the file whole" ;;
    *)
      [ "$kept" -gt 0 ] && cmp -s -n "$kept" "$WORKDIR/STKRWRIT.PRN" "$REFERENCES/$way" && ends_line "$WORKDIR/STKRWRIT.PRN" ||
        fail "$name: the file does not hold the lines handed over before the fault, whole" ;;
  esac
  echo "fault $name: survived, $kept bytes printed before it"
done

echo "faults: passed"
