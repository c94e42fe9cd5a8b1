# Names written decomposed (a letter, then its combining accent) through the real binary: on a
# page they are the precomposed names in the PDF's text layer, as wide as they look, and fit as
# many characters as they show.
source "$(dirname "$0")/lib.sh"

command -v pdftotext >/dev/null || { echo "SKIP: poppler-utils is not installed"; exit 77; }
out="$WORKDIR/out" err="$WORKDIR/err"
export CUPS_SERVER="$WORKDIR/no-spooler.sock" HOME="$WORKDIR"
unset PRINTER LPDEST

dir="$WORKDIR/list"
mkdir "$dir"
printf 'name\nJose\xcc\x81 Mun\xcc\x83oz\nJose Munoz\n' >"$dir/names.csv"
run_in_dir 0 merge --stock avery-5160 --output names.pdf names.csv
pdftotext "$dir/names.pdf" - | grep -qx 'José Muñoz' || fail "text layer: $(pdftotext "$dir/names.pdf" - | od -c | head)"
# The accented name as wide as the plain one in the monospace face: four advances, not five.
widths=$(pdftotext -bbox "$dir/names.pdf" - |
  sed -n 's/.*xMin="\([^"]*\)" yMin="[^"]*" xMax="\([^"]*\)".*>Jos[eé]<.*/\1 \2/p' | awk '{ printf "%.1f\n", $2 - $1 }')
[ "$(echo "$widths" | wc -l)" = 2 ] && [ "$(echo "$widths" | sort -u | wc -l)" = 1 ] || fail "widths: $widths"

# Counted as it shows, a letter with its marks one character: five Devanagari syllables of a
# consonant and a vowel sign each fit eight, ten characters do not.
{
  echo name
  printf '\xe0\xa4\x95\xe0\xa4\xbf%.0s' 1 2 3 4 5
  echo
} >"$dir/five.csv"
run_in_dir 0 merge --stock avery-5160 --chars 8 --lines 2 --output five.pdf five.csv
printf 'name\nJose\xcc\x81 Mun\xcc\x83oz\n' >"$dir/ten.csv"
run_in_dir 1 merge --stock avery-5160 --chars 8 --lines 2 --output ten.pdf ten.csv
grep -q 'line 1 is 10 characters, the label holds 8' "$err" || fail "ten characters: $(cat "$err")"
echo "decomposed: passed"
