#!/usr/bin/env bash
# The versus bout drawn in a window at 1280x720 and 800x600 (under Xvfb when it is installed, else SDL's
# offscreen driver): its countdown (versus-countdown.steps) and its win panel after the keyboard bout
# (versus-bout.script). Each picture must have the window's size and show the countdown's or the panel's gold.
# With a second argument the pictures are kept in that folder, to look at.
set -euo pipefail
source "$(dirname "$0")/window-pictures.sh" "$@"

# picture, its steps, the share of the picture that must be gold (the countdown's figure, the panel's title and
# prize)
for entry in "countdown versus-countdown.steps 0.001" "win versus-bout.script 0.0002"; do
  read -r name steps gold <<< "$entry"
  for size in 1280x720 800x600; do
    picture="$work/versus-$name-$size.png"
    # Fixed frames and the headless run's seed: the bout is the one the headless script plays, move for move,
    # whatever the machine's load (with frames of real time, a loaded machine's longer frames leave the
    # opponent more time between the script's presses, and it may not go down within their count).
    run=("$binary" --quiet --window "$size" --fixed-frames --seed 1 --save-dir "$work/save-$name-$size"
         --screenshot "$picture" --script "$here/$steps")
    in_window "$size" "${run[@]}"
    python3 "$here/level_end_picture.py" "$picture" "${size%x*}" "${size#*x}" "$gold"
    if [ -n "$keep" ]; then cp "$picture" "$keep/"; fi
  done
done
