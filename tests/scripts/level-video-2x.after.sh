#!/usr/bin/env bash
# What the lost level left in the save file after its fail prize was doubled by a watched video: the prize
# is drawn from 50 to 149 and paid twice, so the balance rose by an even 100 to 298; no level was unlocked.
set -euo pipefail
db="$1/progress.db"
value() { sqlite3 "$db" "select value from progress where key='$1'"; }
coins=$(value coins)
gain=$((coins - 500))
{ [ $((gain % 2)) -eq 0 ] && [ "$gain" -ge 100 ] && [ "$gain" -le 298 ]; } ||
  { echo "coins in $db: '$coins', expected 500 + twice a prize of 50 to 149"; exit 1; }
[ "$(value lvlunlock1)" = 1 ] || { echo "lvlunlock1 in $db: '$(value lvlunlock1)', expected 1"; exit 1; }
