#!/usr/bin/env bash
# What the lost level left in the save file: the balance with the fail prize paid twice (the prize is drawn
# from 50 to 149, so the balance rose by an even 100 to 298), and no level unlocked.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/save-values.sh"
check_doubled_fail_prize
check lvlunlock1 1
