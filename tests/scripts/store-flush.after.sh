#!/usr/bin/env bash
set -euo pipefail
db="$1/progress.db"
coins=$(sqlite3 "$db" "select value from progress where key='coins'")
when=$(sqlite3 "$db" "select value from progress where key='lastRewardTime'")
[ "$coins" = 1234 ] || { echo "coins in $db: '$coins', expected 1234"; exit 1; }
[ "$when" = "2026/12/23 10:00:00" ] || { echo "lastRewardTime in $db: '$when'"; exit 1; }
