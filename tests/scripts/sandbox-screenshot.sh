#!/usr/bin/env bash
# Draws the sandbox scene in a window for 120 frames, writes a screenshot and checks the picture. Under Xvfb
# when it is installed; otherwise SDL falls back to an offscreen driver by itself.
set -euo pipefail
binary=$1
here=$(dirname "${BASH_SOURCE[0]}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Under the sanitizers: the window's system libraries (D-Bus through SDL, the GL driver) keep a few allocations
# to the end, which the leak checker reports against them. The headless runs check the game's own leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

run=("$binary" --scene Sandbox --frames 120 --screenshot "$work/sandbox.png" --save-dir "$work/save"
     --audio-out "$work/sound.wav" --quiet)
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"
else
  "${run[@]}"
fi
[ -s "$work/sandbox.png" ] || { echo "no screenshot written"; exit 1; }
python3 "$here/screenshot_shows_scene.py" "$work/sandbox.png"
