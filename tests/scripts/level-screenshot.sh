#!/usr/bin/env bash
# The level with a window (SDL's offscreen driver when there is no display): belt 1 level 1 started by
# level-screenshot.steps, a picture after 90 frames, and the picture must show a drawn scene.
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
# A window run under the sanitizers sees leaks in the display and GL drivers, not ours; the headless runs
# still check for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$binary" --quiet --scene 01_Game --frames 90 --save-dir "$save" --screenshot "$save/level.png" \
    --script "$here/level-screenshot.steps"
python3 "$here/../../tools/check_screenshot.py" "$save/level.png"
