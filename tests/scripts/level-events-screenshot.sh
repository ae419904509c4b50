#!/usr/bin/env bash
# The level's events in a window, at 1280x720 and at 800x600: a car of belt 1 level 3 burning and exploding
# after the fighter's punches, and the girl of belt 1 level 2 waiting at the street's end, then dancing. Each
# picture must show a drawn scene. Under Xvfb when it is installed; otherwise SDL falls back to its offscreen
# driver. With a folder as second argument the pictures are kept there.
set -euo pipefail
source "$(dirname "$0")/window-pictures.sh" "$@"
pictures() {  # size: the four pictures in the size's folder
  local size=$1
  mkdir -p "$work/$size"
  # Fixed frames and the headless seed: the bot's fight is the headless one, move for move, whatever the load.
  local run=("$binary" --quiet --scene 01_Game --window "$size" --fixed-frames --seed 1 --frames 12000
             --save-dir "$work/$size/save" --script "$here/level-events-screenshot.steps")
  (cd "$work/$size" && in_window "$size" "${run[@]}")
}

# The two sizes side by side, since a window run follows real time.
each_size_side_by_side pictures
for size in 1280x720 800x600; do
  for picture in car-burning car-exploded girl-waiting girl-dancing; do
    python3 "$here/../../tools/check_screenshot.py" "$work/$size/$picture.png"
    if [ -n "$keep" ]; then cp "$work/$size/$picture.png" "$keep/level-events-$picture-$size.png"; fi
  done
done
