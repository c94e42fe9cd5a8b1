# Characters the labels' face lacks, on pages: drawn with another installed face (the small CJK
# face the tests install), in a plain line and in a shaped one; and, with fontconfig shown DejaVu
# alone, one warning an address before anything is printed, each character no face has named
# once with the Debian packages of faces that have them, status 0. A joiner or a variation
# selector is never named, nor what a cut leaves out or a skipped address.
source "$(dirname "$0")/lib.sh"

command -v pdffonts >/dev/null && command -v pdftotext >/dev/null || { echo "SKIP: poppler-utils is not installed"; exit 77; }
fc-list ':charset=5c71' family | grep -q . || { echo "SKIP: no CJK face is installed (fonts-wqy-microhei)"; exit 77; }
out="$WORKDIR/out" err="$WORKDIR/err"
export CUPS_SERVER="$WORKDIR/no-spooler.sock" HOME="$WORKDIR"
unset PRINTER LPDEST
dir="$WORKDIR/list"
mkdir "$dir"
cat >"$dir/names.csv" <<'CSV'
Name,Street,City
山田 太郎,1-2 Marunouchi,東京
Ann Baker,10 Downing Street,London
שלום 田中,Rehov Herzl 5,Haifa
CSV

run_in_dir 0 merge --stock 5160 --output names.pdf names.csv
[ ! -s "$err" ] || fail "warnings with a CJK face installed: $(cat "$err")"
pdffonts "$dir/names.pdf" | grep -q WenQuanYi || fail "the CJK face is not in the PDF: $(pdffonts "$dir/names.pdf")"
text=$(pdftotext "$dir/names.pdf" -)
for name in '山田 太郎' '東京' 'Ann Baker' '田中'; do
  grep -qF "$name" <<<"$text" || fail "'$name' is not in the text layer: $text"
done

# DejaVu alone.
mkdir "$WORKDIR/fontconfig"
cat >"$WORKDIR/fontconfig/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$WORKDIR/fontconfig/cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$WORKDIR/fontconfig/fonts.conf"
fc-list ':charset=5c71' family | grep -q . && fail "the configuration still shows a CJK face"

cat >>"$dir/names.csv" <<'CSV'
田中 👩‍💻 ✈️,शहर 5,🦊 山
CSV
(cd "$dir" && "$PROGRAM" merge --stock 5160 --dry-run names.csv) >"$out" 2>&1 </dev/null || fail "DejaVu alone: status $?"
{
  echo 'names.csv:2: address 1: no installed font has 山 (U+5C71), 田 (U+7530), 太 (U+592A), 郎 (U+90CE), 東 (U+6771), 京 (U+4EAC); they print blank (Debian: fonts-noto-cjk)'
  echo 'names.csv:4: address 3: no installed font has 田 (U+7530), 中 (U+4E2D); they print blank (Debian: fonts-noto-cjk)'
  echo 'names.csv:5: address 4: no installed font has 田 (U+7530), 中 (U+4E2D), 👩 (U+1F469), 💻 (U+1F4BB), श (U+0936), ह (U+0939), र (U+0930), 🦊 (U+1F98A), 山 (U+5C71); they print blank (Debian: fonts-noto-cjk, fonts-noto-color-emoji, fonts-noto-core)'
} >"$WORKDIR/expected"
head -n 3 "$out" | diff "$WORKDIR/expected" - >&2 || fail "the warnings, before the pages"
# Read by awk from the file: a pipe that a reader closes early (head -c) would end its writer by
# SIGPIPE, and pipefail would fail the test on a PDF that is there.
[ "$(awk 'NR == 4 { print substr($0, 1, 5); exit }' "$out")" = "%PDF-" ] ||
  fail "the pages do not follow the warnings: line 4 is $(awk 'NR == 4 { print substr($0, 1, 60); exit }' "$out")"
tail -n +4 "$out" >"$dir/alone.pdf"
pdftotext "$dir/alone.pdf" - | grep -q 'Ann Baker' || fail "the other addresses did not print"
# The same of a face chosen, whose fallback is the same faces.
run_in_dir 0 merge --stock 5160 --font 'DejaVu Serif' --output serif.pdf names.csv
diff "$WORKDIR/expected" "$err" >&2 || fail "the warnings with --font"

# What prints is what is looked at: the part of a line a cut keeps, no address left out (on a grid
# of 34 characters given, where the lines are cut by characters).
{
  echo Name
  echo "$(printf 'A%.0s' $(seq 33))山"
  echo "$(printf '田%.0s' $(seq 18))"
} >"$dir/long.csv"
run_in_dir 0 merge --stock 5160 --chars 34 --output long.pdf --overflow cut long.csv
[ "$(cat "$err")" = "long.csv:2: address 1: line 1 is 35 characters, the label holds 34; cut to fit
long.csv:3: address 2: line 1 is 36 characters, the label holds 34; cut to fit
long.csv:3: address 2: no installed font has 田 (U+7530); it prints blank (Debian: fonts-noto-cjk)" ] ||
  fail "cut: $(cat "$err")"
run_in_dir 0 merge --stock 5160 --chars 34 --output long.pdf --overflow skip long.csv
grep -q 'no installed font' "$err" && fail "skip: $(cat "$err")"
echo "missing fonts: passed"
