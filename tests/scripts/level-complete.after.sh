#!/usr/bin/env bash
# What the won level left in the save file: the balance with the tripled prize and level 2 unlocked.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/save-values.sh"
check coins 1220 "500 + 3 x 240"
check lvlunlock1 2
check beltunlock ""
