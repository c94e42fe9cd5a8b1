# A sort where the collation library cannot be loaded: the list still prints, in the order of the
# characters' codes, and the warning names the package that sorts it in the language's order. The
# loader finds, first on LD_LIBRARY_PATH, a file of ICU's name that is no library.
source "$(dirname "$0")/lib.sh"

major=$(sed -n 's/^#define U_ICU_VERSION_MAJOR_NUM *\([0-9][0-9]*\).*/\1/p' /usr/include/unicode/uvernum.h)
[ -n "$major" ] || fail "no ICU version in /usr/include/unicode/uvernum.h"
mkdir "$WORKDIR/lib" "$WORKDIR/list"
: >"$WORKDIR/lib/libicui18n.so.$major"
cd "$WORKDIR/list"
printf 'name\n\303\211mile\nZoe\n' >list.csv

# The first label's name; the dry run's bytes are the printer's character set.
first() { LC_ALL=C grep -a -m 1 -o '^[^ ]\+' out | LC_ALL=C tr -c 'A-Za-z\n' '?'; }
status=0
LD_LIBRARY_PATH="$WORKDIR/lib" "$PROGRAM" merge --dry-run --sort name list.csv >out 2>err </dev/null || status=$?
[ "$status" = 0 ] || fail "the sort without ICU ended with $status: $(cat err)"
[ "$(cat err)" = "stickerwrite: the collation library (ICU) cannot be loaded: sorted by character codes (install libicu$major for the language's order)" ] ||
  fail "the warning: $(cat err)"
[ "$(first)" = Zoe ] || fail "sorted without ICU, the first is $(first)"

# With ICU, the language's order and no warning.
"$PROGRAM" merge --dry-run --sort name list.csv >out 2>err </dev/null || fail "the sort failed: $(cat err)"
[ ! -s err ] || fail "the sort with ICU warned: $(cat err)"
[ "$(first)" = "?mile" ] || fail "sorted with ICU, the first is $(first)"
echo "sort without ICU: passed"
