#!/usr/bin/env bash
# Runs the street launcher headless for two seconds of play on a fresh save folder: the script must load the
# level, place the fighter and hand the run over, so the run lasts to the frame limit and ends cleanly.
set -euo pipefail
binary=$1
script=$2
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
"$binary" --headless --save-dir "$save" --frames 120 --script "$script" >"$save/out" 2>&1 || {
  cat "$save/out"; exit 1; }
cat "$save/out"
# A belt, level or fighter that cannot be started is logged as an error or a warning.
if grep -q "^error\|^warning" "$save/out"; then echo "the level did not start cleanly"; exit 1; fi
