#!/usr/bin/env bash
# The level's events in a window, at 1280x720 and at 800x600: a car of belt 1 level 3 burning and exploding
# after the fighter's punches, and the girl of belt 1 level 2 waiting at the street's end, then dancing. Each
# picture must show a drawn scene. Under Xvfb when it is installed; otherwise SDL falls back to its offscreen
# driver. With a folder as second argument the pictures are kept there.
set -euo pipefail
binary=$1
keep=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A window run under the sanitizers sees leaks in the display and GL drivers, not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
pictures() {  # size: the four pictures in the size's folder
  local size=$1
  mkdir -p "$work/$size"
  local run=("$binary" --quiet --scene 01_Game --window "$size" --frames 12000 --save-dir "$work/$size/save"
             --script "$here/level-events-screenshot.steps")
  if command -v xvfb-run >/dev/null; then
    (cd "$work/$size" && xvfb-run -a -s "-screen 0 ${size}x24" "${run[@]}")
  else
    (cd "$work/$size" && "${run[@]}")
  fi
}

# The two sizes side by side, since a window run follows real time.
pids=()
for size in 1280x720 800x600; do
  pictures "$size" >"$work/$size.log" 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
cat "$work"/*.log
[ "$failed" = 0 ] || { echo "a window run failed"; exit 1; }
for size in 1280x720 800x600; do
  for picture in car-burning car-exploded girl-waiting girl-dancing; do
    python3 "$here/../../tools/check_screenshot.py" "$work/$size/$picture.png"
    if [ -n "$keep" ]; then cp "$work/$size/$picture.png" "$keep/level-events-$picture-$size.png"; fi
  done
done
