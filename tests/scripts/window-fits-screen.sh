#!/usr/bin/env bash
# The window on a small screen (an 800x600 X display): it opens no larger than the screen, in the game's shape;
# --fullscreen fills the screen and is remembered, so the next run without flags opens fullscreen again;
# --window wins over what the save remembers. The picture's size is the window's.
set -euo pipefail
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed (tools/setup.sh installs it)"
  exit 77
fi

run() {  # picture-name flags...
  local picture=$work/$1.png
  shift
  xvfb-run -a -s "-screen 0 800x600x24" "$binary" --quiet --scene 01_Game --frames 20 --save-dir "$work/save" \
    --screenshot "$picture" "$@"
}
expect() {  # picture-name width height fullscreen
  python3 - "$work/$1.png" "$2" "$3" "$4" "$work/save/progress.db" <<'PY'
import sqlite3, struct, sys
picture, width, height, fullscreen, db = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
seen = struct.unpack(">II", open(picture, "rb").read()[16:24])
if seen != (width, height):
    sys.exit(f"{picture}: the window was {seen[0]}x{seen[1]}, not {width}x{height}")
saved = dict(sqlite3.connect(db).execute("select key, value from progress where key = 'Fullscreen'"))
if str(saved.get("Fullscreen")) != fullscreen:
    sys.exit(f"the save remembers Fullscreen {saved.get('Fullscreen')}, not {fullscreen}")
PY
}

run first
expect first 800 450 0        # 1280x720 made to fit 800x600, kept 16:9
run full --fullscreen
expect full 800 600 1
run remembered
expect remembered 800 600 1   # fullscreen again, from the save
run windowed --window 640x480
expect windowed 640 480 0     # the flag wins over the save
