#!/usr/bin/env bash
# The pause panel with its focus frame, drawn in a window at 1280x720 and 800x600 (under Xvfb when it is
# installed, else SDL's offscreen driver); each picture must show a rendered scene. With a second argument the
# pictures are kept in that folder, to look at.
set -euo pipefail
binary=$1
keep=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for size in 1280x720 800x600; do
  picture="$work/pause-panel-$size.png"
  run=("$binary" --quiet --window "$size" --save-dir "$work/save-$size" --screenshot "$picture"
       --script "$here/pause-panel.steps")
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 ${size}x24" "${run[@]}"
  else
    "${run[@]}"
  fi
  python3 "$here/../../tools/check_screenshot.py" "$picture"
  if [ -n "$keep" ]; then cp "$picture" "$keep/"; fi
done
