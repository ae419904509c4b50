#!/usr/bin/env bash
# The pause panel with its focus frame, drawn in a window at 1280x720 and 800x600 (under Xvfb when it is
# installed, else SDL's offscreen driver); each picture must show a rendered scene. With a second argument the
# pictures are kept in that folder, to look at.
set -euo pipefail
source "$(dirname "$0")/window-pictures.sh" "$@"
for size in 1280x720 800x600; do
  picture="$work/pause-panel-$size.png"
  run=("$binary" --quiet --window "$size" --save-dir "$work/save-$size" --screenshot "$picture"
       --script "$here/pause-panel.steps")
  in_window "$size" "${run[@]}"
  python3 "$here/../../tools/check_screenshot.py" "$picture"
  if [ -n "$keep" ]; then cp "$picture" "$keep/"; fi
done
