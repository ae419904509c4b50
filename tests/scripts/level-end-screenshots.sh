#!/usr/bin/env bash
# The level-complete panel with three stars, the revive offer, the fail panel and the "ad skipped" notice over
# the complete panel, drawn in a window at 1280x720
# and 800x600 (under Xvfb when it is installed, else SDL's offscreen driver), each reached by playing: the bot
# wins belt 1 level 1, and in another run the thugs beat the fighter down. Each picture must have the window's
# size and show its panel. The two sizes run side by side, since a window run follows real time. With a second
# argument the pictures are kept in that folder, to look at.
set -euo pipefail
source "$(dirname "$0")/window-pictures.sh" "$@"

window() {  # size, steps, the picture at the run's end
  local size=$1 steps=$2 picture=$3
  # Fixed frames and the headless seed: the bot's fight is the headless one, move for move, whatever the load.
  local run=("$binary" --quiet --window "$size" --fixed-frames --seed 1 --save-dir "$work/$size/save-$steps"
             --screenshot "$picture" --script "$here/level-end-$steps.steps")
  (cd "$work/$size" && in_window "$size" "${run[@]}")
}

pictures() {  # size: the four pictures, as level-PANEL.png in the size's folder
  local size=$1
  mkdir -p "$work/$size"
  window "$size" complete level-complete.png
  window "$size" fall level-fail.png
  window "$size" skipped level-skipped.png
  mv "$work/$size/revive.png" "$work/$size/level-revive.png"
}

each_size_side_by_side pictures

# panel, the share of the picture that must be gold: three stars are about 1 % of it, the titles and the fail
# prize a twentieth of that
for entry in "complete 0.006" "revive 0.0002" "fail 0.0002" "skipped 0.006"; do
  read -r panel gold <<< "$entry"
  for size in 1280x720 800x600; do
    picture="$work/$size/level-$panel.png"
    python3 "$here/level_end_picture.py" "$picture" "${size%x*}" "${size#*x}" "$gold"
    if [ -n "$keep" ]; then cp "$picture" "$keep/level-$panel-$size.png"; fi
  done
done
