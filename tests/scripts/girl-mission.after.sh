#!/usr/bin/env bash
# What the two won levels left in the save file: belt 1 open up to level 3.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/save-values.sh"
check lvlunlock1 3
