#!/usr/bin/env bash
# What the lost level left in the save file after its fail prize was doubled by a watched video: the prize
# is drawn from 50 to 149 and paid twice, so the balance rose by an even 100 to 298; no level was unlocked.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/save-values.sh"
check_doubled_fail_prize
check lvlunlock1 1
