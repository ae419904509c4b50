#!/usr/bin/env bash
# What the shop run left in the save: 100 coins, fighter 0's first damage step, the pipe owned, no hammer.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/save-values.sh"
check coins 100
check Playerdamage0 1
check Playerdmglevel0 4.5
check Player0 1
check Weapon0 1
check Weapon1 1
check damage1 20
check Weapon2 ""
