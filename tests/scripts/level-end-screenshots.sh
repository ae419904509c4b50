#!/usr/bin/env bash
# The level-complete panel with three stars, the revive offer, the fail panel and the "ad skipped" notice over
# the complete panel, drawn in a window at 1280x720 and 800x600
# (under Xvfb when it is installed, else SDL's offscreen driver). Each picture must have the window's size and
# show its panel. With a second argument the pictures are kept in that folder, to look at.
set -euo pipefail
binary=$1
keep=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A window run under the sanitizers sees leaks in the display and GL drivers, not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# panel, the share of the picture that must be gold: three stars are about 1 % of it, the titles and the fail
# prize a twentieth of that
for entry in "complete 0.006" "revive 0.0002" "fail 0.0002" "skipped 0.006"; do
  read -r panel gold <<< "$entry"
  for size in 1280x720 800x600; do
    picture="$work/level-$panel-$size.png"
    run=("$binary" --quiet --window "$size" --save-dir "$work/save-$panel-$size" --screenshot "$picture"
         --script "$here/level-end-$panel.steps")
    if command -v xvfb-run >/dev/null; then
      xvfb-run -a -s "-screen 0 ${size}x24" "${run[@]}"
    else
      "${run[@]}"
    fi
    python3 "$here/level_end_picture.py" "$picture" "${size%x*}" "${size#*x}" "$gold"
    if [ -n "$keep" ]; then cp "$picture" "$keep/"; fi
  done
done
