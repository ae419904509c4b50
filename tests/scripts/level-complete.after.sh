#!/usr/bin/env bash
# What the won level left in the save file: the balance with the tripled prize and level 2 unlocked.
set -euo pipefail
db="$1/progress.db"
value() { sqlite3 "$db" "select value from progress where key='$1'"; }
[ "$(value coins)" = 1220 ] || { echo "coins in $db: '$(value coins)', expected 1220 (500 + 3 x 240)"; exit 1; }
[ "$(value lvlunlock1)" = 2 ] || { echo "lvlunlock1 in $db: '$(value lvlunlock1)', expected 2"; exit 1; }
[ -z "$(value beltunlock)" ] || { echo "beltunlock in $db: '$(value beltunlock)', expected none"; exit 1; }
