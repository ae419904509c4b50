#!/usr/bin/env bash
# The street mid-fight in a window, at 1280x720 and at 800x600: the fighter against a gang and a monster, with
# the fighter's and the enemy's health bars. Each picture must show a drawn scene. Under Xvfb when it is
# installed; otherwise SDL falls back to its offscreen driver. With a folder as second argument the pictures
# are kept there.
set -euo pipefail
source "$(dirname "$0")/window-pictures.sh" "$@"
for size in 1280x720 800x600; do
  mkdir -p "$work/$size"
  run=("$binary" --quiet --scene 01_Game --window "$size" --frames 3000 --save-dir "$work/$size/save"
       --script "$here/street-fight-screenshot.steps")
  (cd "$work/$size" && in_window "$size" "${run[@]}")
  python3 "$here/../../tools/check_screenshot.py" "$work/$size/fight.png"
  if [ -n "$keep" ]; then cp "$work/$size/fight.png" "$keep/street-fight-$size.png"; fi
done
