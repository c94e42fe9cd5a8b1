# Codes on page labels through the real binary: the list of the codes beside the pages (a dry run
# too), QR codes and Code 128s read back from the rendered pages by zbarimg, a value too long for
# its code under each --overflow, a saved label's codes counted by label, the summary's count of
# labels abroad, a list left as it was by a run that fails, and the command line's mistakes.
source "$(dirname "$0")/lib.sh"

command -v pdfinfo >/dev/null || { echo "SKIP: poppler-utils is not installed"; exit 77; }
out="$WORKDIR/out" err="$WORKDIR/err"
export CUPS_SERVER="$WORKDIR/no-spooler.sock" HOME="$WORKDIR" LANG=C.UTF-8
unset PRINTER LPDEST LC_ALL LC_ADDRESS
dir="$WORKDIR/codes"
mkdir "$dir"
cat >"$dir/list.csv" <<'CSV'
Name,Street,City,State,ZIP,Country,ID
Ann Doe,1 Main St,Springfield,IL,62701-1234,,A1
Bob Roe,10 Downing St,London,,SW1A 2AA,United Kingdom,B2
Cid Poe,5 Elm St,Austin,TX,1234,,C3
Dee Ito,1-1 Chiyoda,Tokyo,,100-0001,Japan,D4
CSV

# A dry run writes the PDF on standard output and the list beside it.
run_in_dir 0 merge --stock 5163 --imb 00,270,123456,41 --code-list codes.csv --dry-run list.csv
pdfinfo "$out" >/dev/null || fail "the dry run wrote no PDF"
printf 'address,line,code,value\r\n1,2,imb,00270123456000000041-627011234\r\n2,3,,\r\n3,4,,\r\n4,5,,\r\n' >"$WORKDIR/want"
cmp "$dir/codes.csv" "$WORKDIR/want" || fail "the code list: $(cat -A "$dir/codes.csv")"
[ "$(cat "$err")" = 'list.csv:4: address 3: ZIP Code "1234" makes no routing code; printed without a barcode' ] ||
  fail "the warnings: $(cat "$err")"

# Places skipped take no serial; each copy its own.
run_in_dir 0 merge --stock 5163 --imb 00,270,123456,8 --skip 3 --copies 2 --code-list skip.csv --output skip.pdf list.csv
printf 'address,line,code,value\r\n1,2,imb,00270123456000000008-627011234\r\n1,2,imb,00270123456000000009-627011234\r\n2,3,,\r\n2,3,,\r\n3,4,,\r\n3,4,,\r\n4,5,,\r\n4,5,,\r\n' >"$WORKDIR/skip"
cmp "$dir/skip.csv" "$WORKDIR/skip" || fail "the code list after places skipped: $(cat -A "$dir/skip.csv")"

# A run that fails leaves the list it was to replace as it was: one whose pages find no folder
# fails with the list begun.
run_in_dir 1 merge --stock 5163 --code 'qr:https://example.org/r/{ID}' --code-list codes.csv --output none/qr.pdf list.csv
grep -q 'Cannot create none/qr.pdf' "$err" || fail "pages into no folder: $(cat "$err")"
cmp "$dir/codes.csv" "$WORKDIR/want" || fail "a failed run replaced the code list"
[ "$(ls "$dir" | grep -c '^codes\.csv')" = 1 ] || fail "a failed run left its list behind: $(ls "$dir")"
run_in_dir 0 merge --stock 5163 --code 'qr:https://example.org/r/{ID}' --code-list codes.csv --output qr.pdf list.csv
grep -qx '4,5,qr,https://example.org/r/D4' <(tr -d '\r' <"$dir/codes.csv") || fail "the QR list: $(cat "$dir/codes.csv")"

# The codes read back by a reader that did not make them, from the pages rendered.
if command -v zbarimg >/dev/null && command -v pdftoppm >/dev/null; then
  run_in_dir 0 merge --stock 5163 --code 'code128:{ID}-{ZIP}' --output bars.pdf list.csv
  for pdf in qr bars; do
    pdftoppm -r 300 -f 1 -l 1 -png "$dir/$pdf.pdf" "$WORKDIR/$pdf"
    zbarimg -q "$WORKDIR/$pdf-1.png" >"$WORKDIR/$pdf.read" 2>/dev/null || true
    sort -o "$WORKDIR/$pdf.read" "$WORKDIR/$pdf.read"
  done
  printf 'QR-Code:https://example.org/r/%s\n' A1 B2 C3 D4 >"$WORKDIR/want"
  cmp "$WORKDIR/qr.read" "$WORKDIR/want" || fail "the QR codes read back: $(cat "$WORKDIR/qr.read")"
  printf 'CODE-128:%s\n' A1-62701-1234 'B2-SW1A 2AA' C3-1234 D4-100-0001 >"$WORKDIR/want"
  cmp "$WORKDIR/bars.read" "$WORKDIR/want" || fail "the Code 128s read back: $(cat "$WORKDIR/bars.read")"
fi

# A value a code cannot hold goes as a line that does not fit: nothing printed, left out, or
# printed without the code.
long=$(printf 'x%.0s' $(seq 200))
run_in_dir 1 merge --stock 5163 --code "code128:{ID}$long" --code-list long.csv --output long.pdf list.csv
grep -q '^list.csv:5: address 4: .*too long' "$err" || fail "a code too long: $(cat "$err")"
grep -qx 'stickerwrite: nothing printed: the addresses above do not fit the label or cannot carry their codes (--overflow cut or skip prints the list)' "$err" ||
  fail "a code too long, the stop: $(cat "$err")"
[ ! -e "$dir/long.pdf" ] && [ ! -e "$dir/long.csv" ] || fail "a code too long printed"
printf 'ID,Name\nok,Ann\n%s,Bob\n' "$long" >"$dir/ids.csv"
run_in_dir 0 merge --stock 5163 --code 'code128:{ID}' --overflow skip --code-list skipped.csv --output long.pdf ids.csv
printf 'address,line,code,value\r\n1,2,code128,ok\r\n' >"$WORKDIR/want"
cmp "$dir/skipped.csv" "$WORKDIR/want" || fail "--overflow skip: $(cat -A "$dir/skipped.csv")"
run_in_dir 0 merge --stock 5163 --code 'code128:{ID}' --overflow cut --code-list cut.csv --output long.pdf ids.csv
printf 'address,line,code,value\r\n1,2,code128,ok\r\n2,3,,\r\n' >"$WORKDIR/want"
cmp "$dir/cut.csv" "$WORKDIR/want" || fail "--overflow cut: $(cat -A "$dir/cut.csv")"
grep -q '^ids.csv:3: address 2: .*; printed without it$' "$err" || fail "--overflow cut: $(cat "$err")"

# A saved label's codes: the address column counts the labels, the line column is empty.
printf '\x01\x00\x02\x00\x22\x00\x00\x00\x00\x00' >"$dir/STKRWRIT.CNF"
start_shell
typed "export CUPS_SERVER='$CUPS_SERVER' HOME='$WORKDIR' LANG=C.UTF-8; cd '$dir'"; keys Enter
run_program
wait_row 10 "$welcome_row"
keys F1; wait_row 9 "$menu_title"
type_label 'Front desk' 'Main hall'
save_label 'desk'
leave_program from_menu
run_in_dir 0 print --label desk --stock 5163 --copies 3 --code 'code128:DESK, 1' --code-list desk.csv --output desk.pdf
printf 'address,line,code,value\r\n1,,code128,"DESK, 1"\r\n2,,code128,"DESK, 1"\r\n3,,code128,"DESK, 1"\r\n' >"$WORKDIR/want"
cmp "$dir/desk.csv" "$WORKDIR/want" || fail "the saved label's list: $(cat -A "$dir/desk.csv")"
# Its text as a list's template takes it: a CR LF is a line feed.
run_in_dir 0 print --label desk --stock 5163 --code $'qr:DESK\r\n1' --code-list crlf.csv --output crlf.pdf
printf 'address,line,code,value\r\n1,,qr,"DESK\n1"\r\n' >"$WORKDIR/want"
cmp "$dir/crlf.csv" "$WORKDIR/want" || fail "a saved label's code with CR LF: $(cat -A "$dir/crlf.csv")"
# A code the label cannot carry is no label worth printing.
run_in_dir 1 print --label desk --stock 5163 --code "code128:$long" --code-list never.csv --output never.pdf
grep -q '^stickerwrite: Nothing printed: .*too long' "$err" || fail "a saved label's code too long: $(cat "$err")"
[ ! -e "$dir/never.pdf" ] && [ ! -e "$dir/never.csv" ] || fail "a saved label's code too long printed"

# In a terminal the summary counts the labels left without a barcode abroad.
clear_pane
command_line "$PROGRAM merge --stock 5163 --imb 00,270,123456 --output imb.pdf list.csv; echo \"exit status \$?\""
wait_for '^exit status 0$'
joined | grep -qx 'Wrote 4 labels for 4 addresses on 1 page, 2 labels without a barcode (not US)' ||
  fail "no count in the summary: $(pane)"

# The mistakes of the command line, each before anything is made.
run_in_dir 2 print --label desk --stock 5163 --imb 00,270,123456
[ "$(head -1 "$err")" = 'stickerwrite print: --imb is for merge: its serial numbers and routing codes are a mailing list'"'"'s' ] ||
  fail "print --imb: $(cat "$err")"
# Help is print's own options: none without words of its own.
run_in_dir 0 print --help --imb
grep -q -- '^  --code-list' "$out" && ! grep -q -- '^  --imb' "$out" || fail "print --help --imb: $(cat "$out")"
# After the warnings of the check, before anything is made.
run_in_dir 2 merge --stock 5163 --imb 00,270,123456,999999999 --copies 2 list.csv
[ "$(sed -n 2p "$err")" = 'stickerwrite merge: --imb: 2 barcodes numbered from 999999999 pass 999999999, the last serial number of 9 digits beside a 6-digit mailer identifier; FIRST-SERIAL 999999998 at most numbers them all' ] ||
  fail "serials past their width: $(cat "$err")"
printf 'Name,City\nAnn,Springfield\n' >"$dir/nozip.csv"
run_in_dir 2 merge --stock 5163 --imb 00,270,123456 --code-list none.csv nozip.csv
[ "$(head -1 "$err")" = 'stickerwrite merge: --imb needs a postal code column' ] || fail "no ZIP column: $(cat "$err")"
[ ! -e "$dir/none.csv" ] || fail "a refused run made its code list"
run_in_dir 2 merge --stock 5160 --imb 00,270,123456 list.csv
[ "$(cat "$err")" = "stickerwrite merge: Avery 5160 labels are 66.7 mm wide; an Intelligent Mail barcode needs 80.7 mm with its clear zones
Usage: stickerwrite merge [OPTIONS] FILE" ] || fail "5160 with --imb: $(cat "$err")"
run_in_dir 2 print --test --stock 5163 --code qr:x
[ "$(head -1 "$err")" = 'stickerwrite print: --code is for labels: the test page shows every place' ] ||
  fail "print --test --code: $(cat "$err")"
echo "codes: passed"
