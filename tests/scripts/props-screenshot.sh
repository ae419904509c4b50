#!/usr/bin/env bash
# The first destruction layout in a window, at 1280x720 and at 800x600: a car just shattered into flying pieces
# beside the next props, and then the special power frozen on an enemy with its electric spark. Each picture
# must show a drawn scene. Under Xvfb when it is
# installed; otherwise SDL falls back to its offscreen driver. With a folder as second argument the pictures
# are kept there.
set -euo pipefail
source "$(dirname "$0")/window-pictures.sh" "$@"
for size in 1280x720 800x600; do
  mkdir -p "$work/$size"
  run=("$binary" --quiet --scene 01_Game --window "$size" --frames 3000 --save-dir "$work/$size/save"
       --script "$here/props-screenshot.steps")
  (cd "$work/$size" && in_window "$size" "${run[@]}")
  for picture in smash power; do
    python3 "$here/../../tools/check_screenshot.py" "$work/$size/$picture.png"
    if [ -n "$keep" ]; then cp "$work/$size/$picture.png" "$keep/props-$picture-$size.png"; fi
  done
done
