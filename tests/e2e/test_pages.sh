# Pages through the real binary: a mailing list on sheets and a roll into PDF and PNG files, read
# back with poppler's tools; a dry run's PDF; no destination; one PDF job on a private spooler
# through its socket and over loopback TCP, with the stock's media, cancelled by Ctrl+C; a roll
# through a label printer's driver.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/spooler.sh"

command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null || { echo "SKIP: poppler-utils is not installed"; exit 77; }
out="$WORKDIR/out" err="$WORKDIR/err"
export CUPS_SERVER="$WORKDIR/no-spooler.sock" HOME="$WORKDIR"
unset PRINTER LPDEST
pages_of() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
size_of() { pdfinfo "$1" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 x \2/p'; }

dir="$WORKDIR/list"
mkdir "$dir"
{
  echo 'name,street,city'
  for i in $(seq 65); do echo "Person $i,$i Main Street,Springfield"; done
  echo 'Zoë Łódź,ul. Piotrkowska 1,Łódź'
} >"$dir/addresses.csv"

# 66 labels after 4 skipped places: 3 sheets of 30; the words of the last label on the third.
run_in_dir 0 merge --stock avery-5160 --skip 4 --output sheet.pdf addresses.csv
[ "$(pages_of "$dir/sheet.pdf")" = 3 ] || fail "5160: $(pages_of "$dir/sheet.pdf") pages"
[ "$(size_of "$dir/sheet.pdf")" = "612 x 792" ] || fail "5160: page size $(size_of "$dir/sheet.pdf")"
pdftotext -f 3 -l 3 "$dir/sheet.pdf" - | grep -q 'Zoë Łódź' || fail "the last label is not on page 3 as given"
# The first row and the second's first place empty.
pdftotext -f 1 -l 1 -layout "$dir/sheet.pdf" - | head -n 1 | grep -Eq '^ {10,}Person 1 +Person 2$' ||
  fail "4 places skipped: $(pdftotext -f 1 -l 1 -layout "$dir/sheet.pdf" - | head -n 3)"
[ "$(ls -A "$dir" | tr '\n' ' ')" = "addresses.csv sheet.pdf " ] || fail "files made: $(ls -A "$dir")"

run_in_dir 0 merge --stock L7160 --output a4.pdf addresses.csv
[ "$(pages_of "$dir/a4.pdf")" = 4 ] && [ "$(size_of "$dir/a4.pdf")" = "595.276 x 841.89" ] ||
  fail "7160: $(pages_of "$dir/a4.pdf") pages of $(size_of "$dir/a4.pdf")"

# A roll: a page a label, the label's own size laid long side across, not rotated.
run_in_dir 0 merge --stock 30252 --output roll.pdf addresses.csv
[ "$(pages_of "$dir/roll.pdf")" = 66 ] || fail "30252: $(pages_of "$dir/roll.pdf") pages"
[ "$(size_of "$dir/roll.pdf")" = "252 x 79" ] || fail "30252: page size $(size_of "$dir/roll.pdf")"
pdfinfo "$dir/roll.pdf" | grep -q '^Page rot: *0$' || fail "the roll's pages are rotated"

run_in_dir 0 merge --stock 5160 --output sheet.png addresses.csv
[ -s "$dir/sheet.png" ] && [ -s "$dir/sheet-2.png" ] && [ -s "$dir/sheet-3.png" ] && [ ! -e "$dir/sheet-4.png" ] ||
  fail "PNG pages: $(ls "$dir")"
file "$dir/sheet.png" | grep -q '1275 x 1650' || fail "the PNG: $(file "$dir/sheet.png")"

# A face of the user's choice: a family no installed font has is a usage mistake naming the
# closest installed ones, before any file is made; a family that is installed is the PDF's font.
run_in_dir 2 merge --stock 5160 --font 'DejaVu Snas' --output face.pdf addresses.csv
head -n 1 "$err" | grep -q "^stickerwrite merge: --font names a family no installed font has: 'DejaVu Snas' (the closest: DejaVu Sans" ||
  fail "an unknown family: $(cat "$err")"
[ ! -e "$dir/face.pdf" ] || fail "an unknown family made a file"
run_in_dir 0 merge --stock 5160 --font 'DejaVu Serif' --align center --output face.pdf addresses.csv
pdffonts "$dir/face.pdf" | grep -q 'DejaVuSerif ' || fail "--font 'DejaVu Serif': $(pdffonts "$dir/face.pdf")"
# --font 8 is a description now, a size alone, no longer --font-size 8 abbreviated: the program's
# face at 8 points at most, and without --stock --font's own mistake.
run_in_dir 0 merge --stock 5160 --font 8 --output eight.pdf addresses.csv
pdffonts "$dir/eight.pdf" | grep -q 'DejaVuSansMono ' || fail "--font 8: $(pdffonts "$dir/eight.pdf")"
height=$(pdftotext -bbox "$dir/eight.pdf" - | sed -n 's/.*<word xMin="[^"]*" yMin="\([^"]*\)" xMax="[^"]*" yMax="\([^"]*\)">Person<.*/\1 \2/p' | sed -n 1p)
awk -v h="$height" 'BEGIN { split(h, y, " "); exit !(y[2] - y[1] > 9.2 && y[2] - y[1] < 9.4) }' ||
  fail "--font 8: a word's box $height, not 8 points' line"
run_in_dir 2 merge --font 8 addresses.csv
[ "$(head -n 1 "$err")" = "stickerwrite merge: --font is for pages: it takes --stock NAME as well" ] ||
  fail "--font without --stock: $(cat "$err")"
rm -f "$dir/face.pdf" "$dir/eight.pdf"

# Each label fitted on its own: a UK address of a Google export, two street lines, town, county,
# postcode and country, prints on 5160 with no option, its seven lines inside the label; given
# --lines 5 the grid of today decides, and the address does not fit.
{
  echo 'First Name,Middle Name,Last Name,Address 1 - Label,Address 1 - Formatted,Address 1 - Street,Address 1 - City,Address 1 - PO Box,Address 1 - Region,Address 1 - Postal Code,Address 1 - Country,Address 1 - Extended Address'
  echo 'Eleanor,,Whitfield-Barrington,Home,,"Flat 4, Rosewood Court'
  echo '27 Abbey Road",St Albans,,Hertfordshire,AL1 2PQ,United Kingdom,'
} >"$dir/uk.csv"
run_in_dir 0 merge --home-country US --stock 5160 --output uk.pdf uk.csv
[ "$(pdftotext "$dir/uk.pdf" - | tr -d '\f' | sed '/^$/d' | tr '\n' '|')" = "Eleanor Whitfield-Barrington|Flat 4, Rosewood Court|27 Abbey Road|St Albans|Hertfordshire|AL1 2PQ|United Kingdom|" ] ||
  fail "the UK address: $(pdftotext "$dir/uk.pdf" -)"
pdftotext -bbox "$dir/uk.pdf" - | awk -F'"' '/<word/ { if ($4 < 36 + 4.5 || $8 > 36 + 72 - 4.5 || $6 > 11.25 + 189 - 4.5) bad = bad " " $0 }
  END { if (bad != "") { print bad; exit 1 } }' || fail "the UK address passes its label's text area"
run_in_dir 1 merge --home-country US --stock 5160 --lines 5 --output uk.pdf uk.csv
[ "$(head -n 1 "$err")" = "uk.csv:2: address 1: needs 7 lines, the label holds 5 (--lines 7, or --overflow cut or skip)" ] ||
  fail "--lines 5: $(cat "$err")"
# An address that does not fit at 6 points, by a line or by its lines, goes by --overflow.
printf 'name,street\nAnn,Main St\nBob,%s\nCy,"1\n2\n3\n4\n5\n6\n7\n8\n9\n10"\n' "$(printf 'x%.0s' $(seq 60))" >"$dir/big.csv"
for overflow in stop cut skip; do
  outcome=$(case $overflow in stop) ;; cut) echo '; cut to fit' ;; skip) echo '; left out' ;; esac)
  run_in_dir "$([ $overflow = stop ] && echo 1 || echo 0)" merge --stock 5160 --overflow $overflow --output big.pdf big.csv
  expected="big.csv:3: address 2: does not fit the label at 6 pt: line 2 is too wide$outcome
big.csv:4: address 3: does not fit the label at 6 pt: 11 lines, it holds 9$outcome"
  [ $overflow != stop ] || expected+="
stickerwrite: nothing printed: the addresses above do not fit the label (--overflow cut or skip prints the list)"
  [ "$(cat "$err")" = "$expected" ] || fail "--overflow $overflow: $(cat "$err")"
done
[ "$(pdftotext "$dir/big.pdf" - | tr -d '\f' | sed '/^$/d' | tr '\n' ' ')" = "Ann Main St " ] || fail "skip: $(pdftotext "$dir/big.pdf" -)"
rm -f "$dir/uk.csv" "$dir/uk.pdf" "$dir/big.csv" "$dir/big.pdf"

# A dry run writes the PDF on standard output.
run_in_dir 0 merge --stock 5160 --dry-run addresses.csv
[ "$(pages_of "$out")" = 3 ] || fail "the dry run's PDF: $(head -c 100 "$out" | cat -A)"

# No spooler and no --output: nothing made, not even the printer file.
rm -f "$dir"/*.pdf "$dir"/*.png
run_in_dir 1 merge --stock 5160 addresses.csv
[ "$(cat "$err")" = "stickerwrite: no printer for pages: the spooler has no destination (--output FILE.pdf writes them to a file)" ] ||
  fail "no destination: $(cat "$err")"
: >"$dir/STKRWRIT.PRN"
run_in_dir 1 merge --stock 5160 addresses.csv
[ ! -s "$dir/STKRWRIT.PRN" ] || fail "a page stock went to the printer file"
[ "$(ls -A "$dir" | tr '\n' ' ')" = "STKRWRIT.PRN addresses.csv " ] || fail "files made: $(ls -A "$dir")"

# The spooler's default destination: one PDF job of the pages, with the stock's media, through
# the socket and then over loopback TCP.
start_spooler tcp
spooler queue "$CUPS_DIR" sheets "$(dirname "$0")/../cups/pdf-passthrough.ppd"
lpadmin -d sheets
n=0
for server in "$CUPS_DIR/cups.sock" "127.0.0.1:$port"; do
  n=$((n + 1))
  CUPS_SERVER=$server run_in_dir 0 merge --stock 7160 addresses.csv
  [ "$(jobs_done sheets | tail -1)" = "$n completed Stickerwrite mailing list" ] || fail "job $n through $server: $(jobs_done sheets)"
  [ "$(pages_of "$CUPS_DIR/sheets.out")" = 4 ] || fail "job $n: $(pages_of "$CUPS_DIR/sheets.out") pages"
  attributes=$("$CUPS_JOBS" sheets "$n" document-format media | tr '\n' ' ')
  [ "$attributes" = "document-format=application/pdf media=iso_a4_210x297mm " ] || fail "job $n: $attributes"
  [ ! -s "$dir/STKRWRIT.PRN" ] || fail "a page stock went to the printer file"
done
run_in_dir 0 merge --stock 30252 addresses.csv
[ "$("$CUPS_JOBS" sheets 3 media)" = "media=custom_28x89mm_28x89mm" ] || fail "the roll's media: $("$CUPS_JOBS" sheets 3 media)"

# A roll through a label printer's own driver (Debian's LabelWriter 450 and cups-filters) into a
# file: one label fed per address, which the driver ends with ESC G.
if [ -x /usr/lib/cups/driver/dymo ] && [ -x /usr/lib/cups/filter/raster2dymolw ]; then
  /usr/lib/cups/driver/dymo cat dymo:0/cups/model/lw450.ppd >"$WORKDIR/lw450.ppd"
  spooler queue "$CUPS_DIR" dymo "$WORKDIR/lw450.ppd"
  printf 'name,street\nAnn,1 Main St\nBob,2 Oak Ave\nCy,3 Elm Rd\n' >"$dir/three.csv"
  PRINTER=dymo run_in_dir 0 merge --stock 30252 three.csv
  deadline=$((SECONDS + TIMEOUT))
  until "$CUPS_JOBS" dymo | grep -Eq '^4 (completed|aborted|canceled|stopped)'; do
    [ $SECONDS -lt $deadline ] || fail "the roll's job did not end: $("$CUPS_JOBS" dymo)"
    sleep 0.1
  done
  [ "$("$CUPS_JOBS" dymo)" = "4 completed Stickerwrite mailing list" ] || fail "the roll's job: $("$CUPS_JOBS" dymo)"
  fed=$(python3 -c 'import sys; print(open(sys.argv[1], "rb").read().count(b"\x1bG"))' "$CUPS_DIR/dymo.out")
  [ "$fed" = 3 ] || fail "the driver fed $fed labels for 3 addresses"
  n_sheets=5
else
  echo "pages: printer-driver-dymo is not installed; the roll through its driver is not tried" >&2
  n_sheets=4
fi

# Ctrl+C in the middle of a long run: the job is cancelled.
stop_long_merge sheets "$n_sheets" --stock 5160 --copies 1000000 addresses.csv
echo "pages: passed"
