# A real full disk and a real read-only directory, on a small tmpfs where this machine lets us
# mount one; skipped (status 77) where it does not.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults.sh"

small="$WORKDIR/small"
mkdir "$small"
if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=64k tmpfs "$small" 2>/dev/null; then
  echo "SKIP: mounting a small file system is not allowed here"
  exit 77
fi
trap 'umount "$small" 2>/dev/null; cleanup' EXIT
start_shell

: >"$small/STKRWRIT.CNF"
dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null || true
expect_stop "$small" "" to_config_permanent "Cannot write STKRWRIT.CNF: No space left on device"
[ ! -s "$small/STKRWRIT.CNF" ] || fail "a full disk left part of a configuration"
echo "fault real-disk-full: survived"

rm "$small/filler"
saved_config >"$small/STKRWRIT.CNF"
mount -o remount,ro "$small"
# It starts, reading what it may only read; the first write is refused.
expect_stop "$small" "" to_config_permanent "Cannot open STKRWRIT.CNF: Read-only file system"
cmp -s <(saved_config) "$small/STKRWRIT.CNF" || fail "the read-only configuration changed"
echo "fault real-read-only: survived"

# The library on a full disk. A save whose new record needs a page the disk has not got stops,
# the labels before it all there; a delete, whose fresh file finds no room, shifts in place.
mount -o remount,rw "$small"
make_references
rm -f "$small"/STKRWRIT.*
saved_library ALPHA BETA GAMMA DELTA EPSILON ZETA ETA >"$REFERENCES/seven"
cp "$REFERENCES/seven" "$small/STKRWRIT.LBS"
dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null || true
expect_stop "$small" "" to_save "Cannot write STKRWRIT.LBS: No space left on device"
"$CHECK_LIBRARY" "$small/STKRWRIT.LBS" "$REFERENCES/seven" "$REFERENCES/seven" || fail "a full disk broke the library"
echo "fault real-disk-full-save: survived"

rm -f "$small"/STKRWRIT.* "$small/filler"
saved_library >"$small/STKRWRIT.LBS"
dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null || true
expect_done "$small" "" delete
cmp -s "$small/STKRWRIT.LBS" "$REFERENCES/after-delete" || fail "the delete on a full disk did not complete in place"
! ls "$small" | grep -q '^STKRWRIT\.LBS\.' || fail "a fresh file was left on the full disk"
echo "fault real-disk-full-delete: shifted in place"
echo "small disk: passed"
