#!/usr/bin/env bash
# What the won level left in the save file after the 3x video was skipped: the prize paid once (500 + 309) and
# level 2 unlocked.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/save-values.sh"
check coins 809
check lvlunlock1 2
