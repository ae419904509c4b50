#!/usr/bin/env bash
# The keys the script wrote, on disk after the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/save-values.sh"
check coins 1234
check lastRewardTime "2026/12/23 10:00:00"
