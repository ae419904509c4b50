#!/usr/bin/env bash
# A headless run says at --verbose how long its frames have taken every 300 frames, so the performance table can
# time the fight alone without the start, the first scene's load and the exit: the marks come in order, each
# later than the one before, and a run without --verbose says nothing of them.
set -euo pipefail
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$binary" --headless --verbose --scene Sandbox --frames 900 --save-dir "$work/save" >"$work/verbose.log" 2>&1 ||
  { cat "$work/verbose.log"; echo "the verbose run failed"; exit 1; }
marks=$(grep -E '^debug: frame [0-9]+ begun after [0-9.]+ s of frames$' "$work/verbose.log" || true)
frames=$(echo "$marks" | awk '{print $3}' | tr '\n' ' ')
[ "$frames" = "300 600 900 " ] || { echo "marks at frames: '$frames', expected 300 600 900"; cat "$work/verbose.log"; exit 1; }
echo "$marks" | awk '{ if (NR > 1 && $6 <= last) { print "frame " $3 " marked at " $6 " s, not after " last; bad = 1 }
                       last = $6 } END { exit bad }'

"$binary" --headless --scene Sandbox --frames 900 --save-dir "$work/save" >"$work/quiet.log" 2>&1
if grep -q 'begun after' "$work/quiet.log"; then echo "the marks show without --verbose"; exit 1; fi
echo "marks: $frames"
