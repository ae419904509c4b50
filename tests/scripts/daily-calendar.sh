#!/usr/bin/env bash
# The daily calendar as a player meets it, headless with a set clock: from a fresh save (500 coins) open the
# calendar from the modes panel and claim seven days in a row, one day apart, each through the counting chest;
# the eighth claim pays day 1 again, and a claim after a two-day gap does too. The balance is then read from the
# save file with the sqlite3 tool: 500 + 2750 for the week + 100 + 100.
set -euo pipefail
binary=$1
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
fail() { echo "daily-calendar: $*"; exit 1; }

daily=/Canvas/DailyReward/Frame
claim() {  # claim the day on offer; $1 is the balance expected after the chest has paid
  cat <<STEPS
expect $daily/Claim:Object.activeInHierarchy == true
click $daily/Claim
until /Canvas/RewardChest/Frame/Ok:Object.activeInHierarchy == true 5
expect store:coins == $1
click /Canvas/RewardChest/Frame/Ok
frames 2
expect $daily/Claim:Object.activeInHierarchy == false
STEPS
}
{
  echo "until /MainMangaer:Object.exists == true 5"
  echo "click /Canvas/FighterShop/Back"
  echo "click /Canvas/Modes/Rewards/Daily"
  echo "frames 2"
  balance=500
  day=0
  for coins in 100 150 200 300 400 600 1000 100; do
    balance=$((balance + coins))
    claim "$balance"
    echo "expect store:lastReward == $((day % 7))"
    day=$((day + 1))
    echo "clock advance 86400"
    echo "frames 2"
  done
  # A gap of two days breaks the streak: the next claim pays day 1 again.
  echo "clock advance 86400"
  echo "frames 2"
  echo "expect store:lastReward == -1"
  claim $((balance + 100))
  echo "expect store:lastReward == 0"
  echo "quit"
} >"$save/daily.script"

"$binary" --headless --quiet --save-dir "$save" --frames 36000 --clock "2026/03/01 10:00:00" \
  --script "$save/daily.script"

db="$save/progress.db"
coins=$(sqlite3 "$db" "select value from progress where key='coins'")
last=$(sqlite3 "$db" "select value from progress where key='lastReward'")
[ "$coins" = 3450 ] || fail "coins in the save: '$coins', expected 3450"
[ "$last" = 0 ] || fail "lastReward in the save: '$last', expected 0"
