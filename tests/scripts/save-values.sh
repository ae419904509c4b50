# What an .after.sh script reads back from the save a run left: sourced with the save folder as $1.
#   value KEY               the stored value of KEY, empty when the key is not there
#   check KEY WANT [WHY]    fails the script, saying what was found, unless KEY holds WANT
#   check_doubled_fail_prize
#                           the fail prize (drawn from 50 to 149) paid twice into a fresh save's 500 coins
db="$1/progress.db"
[ -f "$db" ] || { echo "no save file at $db"; exit 1; }
value() { sqlite3 "$db" "select value from progress where key='$1'"; }
check() {
  local found
  found=$(value "$1")
  [ "$found" = "$2" ] || { echo "$1 in $db: '$found', expected '$2'${3:+ ($3)}"; exit 1; }
}
check_doubled_fail_prize() {
  local coins gain
  coins=$(value coins)
  gain=$((coins - 500))
  { [ $((gain % 2)) -eq 0 ] && [ "$gain" -ge 100 ] && [ "$gain" -le 298 ]; } ||
    { echo "coins in $db: '$coins', expected 500 + twice a prize of 50 to 149"; exit 1; }
}
