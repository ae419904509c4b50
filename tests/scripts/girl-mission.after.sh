#!/usr/bin/env bash
# What the two won levels left in the save file: belt 1 open up to level 3.
set -euo pipefail
db="$1/progress.db"
value() { sqlite3 "$db" "select value from progress where key='$1'"; }
[ "$(value lvlunlock1)" = 3 ] || { echo "lvlunlock1 in $db: '$(value lvlunlock1)', expected 3"; exit 1; }
