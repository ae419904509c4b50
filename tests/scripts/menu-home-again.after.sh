#!/usr/bin/env bash
# What the run left in the save: belt 1 open to level 2, 340 coins (the prize of the won level in them), the first damage step, the pipe owned.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/save-values.sh"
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
