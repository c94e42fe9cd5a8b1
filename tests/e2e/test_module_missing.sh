# A program whose page module is not where it looks: a page stock's command says where it looked
# and what puts the module there, with status 1 and no file made; continuous stock still prints.
source "$(dirname "$0")/lib.sh"

alone="$WORKDIR/bin/stickerwrite"
mkdir -p "$WORKDIR/bin" "$WORKDIR/list"
cp "$PROGRAM" "$alone"
cd "$WORKDIR/list"
printf 'Name,Street,City\nAnn Baker,10 Downing Street,London\n' >list.csv

status=0
"$alone" merge --stock 5160 --output x.pdf list.csv >out 2>err </dev/null || status=$?
[ "$status" = 1 ] || fail "a missing module ended with $status, not 1"
expected="stickerwrite: Cannot make pages: stickerwrite-pages.so is not installed (looked in $WORKDIR/bin, $WORKDIR/lib/x86_64-linux-gnu/stickerwrite, $WORKDIR/lib/stickerwrite; make builds it beside the program, the package installs it)"
grep -qF -- "$expected" err || fail "the message: $(cat err)"
[ ! -e x.pdf ] || fail "x.pdf made"

"$alone" merge --dry-run list.csv >out 2>err </dev/null || fail "continuous stock failed: $(cat err)"
grep -q '10 Downing Street' out || fail "continuous stock printed no label"
echo "module missing: passed"
