#!/usr/bin/env bash
# What the run left in the save: belt 1 open to level 2, 340 coins (the prize of the won level in them), the first damage step, the pipe owned.
set -euo pipefail
db="$1/progress.db"
value() { sqlite3 "$db" "select value from progress where key='$1'"; }
check() { [ "$(value "$1")" = "$2" ] || { echo "$1 in $db: '$(value "$1")', expected '$2'"; exit 1; }; }
check coins 340
check Playerdamage0 1
check Playerdmglevel0 4.5
check Player0 1
check Weapon0 1
check Weapon1 1
check damage1 20
check Weapon2 ""
check lvlunlock1 2
check ModetoPlay 0
