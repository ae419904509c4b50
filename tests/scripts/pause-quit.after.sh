#!/usr/bin/env bash
# What the run that quit from the pause panel left on disk: the keys written while paused, saved on the way out.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/save-values.sh"
check coins 4321
check QuitCheck "written while paused"
