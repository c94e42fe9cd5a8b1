# Printing for real: 5 labels at 3 across into STKRWRIT.PRN, the shipped manual, and a FIFO
# printer that stops reading while the counters name the line it holds.
source "$(dirname "$0")/lib.sh"

MANUAL=${STICKERWRITE_MANUAL:-$(dirname "$0")/../../manual/STKRWRIT.MAN}
[ -f "$MANUAL" ] || fail "no manual at $MANUAL (STICKERWRITE_MANUAL names another)"
welcome_f1='                   ║ F1 ║  -  Make some Mailing Labels'

# 3 across, 2 lines, 10 characters, sound off.
printf '\003\000\002\000\012\000\000\000\000\000' > "$WORKDIR/STKRWRIT.CNF"
cp "$MANUAL" "$WORKDIR/STKRWRIT.MAN"

start_shell
run_program
wait_row 10 "$welcome_f1"
keys F1
wait_row 9 "$menu_title"
type_label 'Ann' 'Bay 7'
print_labels 5
expect_row 13 '[C]  Configure Stickerwrite Program'
expect_row 20 ''
label1=$(printf ' %-9s' 'Ann'); label2=$(printf ' %-9s' 'Bay 7')  # a blank, the text, blanks to 10
line1="$label1 $label1 $label1 "; line2="$label2 $label2 $label2 "
printf '%s\r\n%s\r\n \r\n%s\r\n%s\r\n \r\n' "$line1" "$line2" "$line1" "$line2" > "$WORKDIR/expected.prn"
cmp "$WORKDIR/expected.prn" "$WORKDIR/STKRWRIT.PRN" || fail "the printed labels differ: $(od -c "$WORKDIR/STKRWRIT.PRN" | head -5)"

# The manual: its first 1039 lines, unchanged, then the welcome menu again.
rm "$WORKDIR/STKRWRIT.PRN"
keys i
wait_row 10 "$welcome_f1"
keys F5
wait_row 12 '                 Are you sure you want to print a copy? (Y/N):'
keys y
wait_row 10 '                      Prepare Printer to Receive Manual'
keys Enter
wait_row 10 "$welcome_f1"
head -n 1039 "$MANUAL" | cmp - "$WORKDIR/STKRWRIT.PRN" || fail "the printed manual differs from its first 1039 lines"

# A FIFO printer: its reader takes 10,000 bytes and then holds on without reading.
rm "$WORKDIR/STKRWRIT.PRN"
mkfifo "$WORKDIR/STKRWRIT.PRN"
keys F1
wait_row 9 "$menu_title"
keys e
wait_row 12 'How Many Labels do you want to Print:'
typed 30000; keys Enter
wait_row 10 '                      Prepare Printer to Receive Labels'
( exec 3<"$WORKDIR/STKRWRIT.PRN"
  dd bs=1000 count=10 iflag=fullblock of="$WORKDIR/taken" <&3 2>/dev/null
  until [ -e "$WORKDIR/go-on" ]; do sleep 0.05; done
  cat <&3 > "$WORKDIR/rest" ) &
reader=$!
trap 'touch "$WORKDIR/go-on"; kill $reader 2>/dev/null || true; cleanup' EXIT
keys Enter
deadline=$((SECONDS + TIMEOUT))
until [ "$(stat -c %s "$WORKDIR/taken" 2>/dev/null || echo 0)" = 10000 ]; do
  [ $SECONDS -lt $deadline ] || fail "the reader never got its 10,000 bytes"
  sleep 0.05
done
# The screen settles on the line the printer holds, and stays there.
previous=""
until current=$(row 13; row 15) && [ "$current" = "$previous" ] && echo "$current" | grep -q 'Label'; do
  [ $SECONDS -lt $deadline ] || fail "the counters never settled"
  previous=$current
  sleep 0.3
done
held=$(row 13 | sed -E 's/^ *Label +([0-9]+) +of +30000 +\..*$/\1/')
[[ "$held" =~ ^[0-9]+$ ]] || fail "no label counter: '$(row 13)'"
echo "$(row 15)" | grep -Eq '^ +Line +[12] +of +2 +\. *$' || fail "no line counter: '$(row 15)'"
# One row is 73 bytes. What the printer took, plus at most a pipe's 64 KiB, lies before the held line.
taken_rows=$((10000 / 73)); most_rows=$(((10000 + 65536) / 73 + 1))
[ "$held" -gt $((taken_rows * 3)) ] && [ "$held" -le $((most_rows * 3)) ] ||
  fail "the counter names label $held, not one the printer can be holding"
touch "$WORKDIR/go-on"
wait "$reader"
wait_row 9 "$menu_title"
[ $(( $(stat -c %s "$WORKDIR/taken") + $(stat -c %s "$WORKDIR/rest") )) = $((10000 * 73)) ] ||
  fail "the FIFO did not get every byte"

leave_program from_menu
echo "PASS"
