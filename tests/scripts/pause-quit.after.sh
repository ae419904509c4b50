#!/usr/bin/env bash
# What the run that quit from the pause panel left on disk: the keys written while paused, saved on the way out.
set -euo pipefail
db="$1/progress.db"
value() { sqlite3 "$db" "select value from progress where key='$1'"; }
[ "$(value coins)" = 4321 ] || { echo "coins in $db: '$(value coins)', expected 4321"; exit 1; }
[ "$(value QuitCheck)" = "written while paused" ] || { echo "QuitCheck in $db: '$(value QuitCheck)'"; exit 1; }
