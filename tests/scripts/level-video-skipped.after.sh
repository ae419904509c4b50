#!/usr/bin/env bash
# What the won level left in the save file after the 3x video was skipped: the prize paid once (500 + 309) and
# level 2 unlocked.
set -euo pipefail
db="$1/progress.db"
value() { sqlite3 "$db" "select value from progress where key='$1'"; }
[ "$(value coins)" = 809 ] || { echo "coins in $db: '$(value coins)', expected 809"; exit 1; }
[ "$(value lvlunlock1)" = 2 ] || { echo "lvlunlock1 in $db: '$(value lvlunlock1)', expected 2"; exit 1; }
