#!/usr/bin/env bash
# The rewards screens drawn in a window at 1280x720 and at 800x600 (SDL's offscreen driver when there is no
# display): rewards-screenshots.steps walks a fresh save through the calendar and the chest; every picture must
# show a drawn scene. With a folder as the second argument the pictures are kept there (for looking at them).
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keep=${2:-}
# A window run under the sanitizers sees leaks in the display and GL drivers, not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for size in 1280x720 800x600; do
  shots="${keep:-$work}/$size"
  mkdir -p "$shots" "$work/save-$size"
  sed "s|@SHOTS@|$shots|g" "$here/rewards-screenshots.steps" > "$work/steps-$size.script"
  # Fixed frames and a fixed seed: the wheel's draw is the same every run, and not its free spin, which would
  # hide the paid spin that the last steps press (a random seed drew it now and then; seed 1 draws it).
  "$binary" --quiet --window "$size" --fixed-frames --seed 2 --frames 20000 --save-dir "$work/save-$size" \
    --script "$work/steps-$size.script"
  for picture in "$shots"/*.png; do
    python3 "$here/../../tools/check_screenshot.py" "$picture" 64
  done
  count=$(ls "$shots"/*.png | wc -l)
  [ "$count" -ge 8 ] || { echo "only $count pictures at $size"; exit 1; }
done
