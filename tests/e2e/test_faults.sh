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

echo "faults: passed"
