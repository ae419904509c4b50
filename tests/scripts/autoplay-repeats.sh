#!/usr/bin/env bash
# The bot's run repeats exactly with the same seed: the same fight, ended at the same game time, twice.
set -euo pipefail
binary=$1
steps="$(dirname "$0")/autoplay-repeat.steps"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {  # seed, name: the bot's report of the level's end
  "$binary" --headless --save-dir "$work/$2" --frames 36000 --seed "$1" --script "$steps" >"$work/$2.log" 2>&1 ||
    { cat "$work/$2.log"; echo "the run with seed $1 failed"; exit 1; }
  grep '^autoplay: ' "$work/$2.log" || true
}

first=$(play 11 first)
second=$(play 11 second)
[ -n "$first" ] || { echo "the bot reported no level end"; cat "$work/first.log"; exit 1; }
echo "seed 11, first run:  $first"
echo "seed 11, second run: $second"
[ "$first" = "$second" ] || { echo "the same seed played differently"; exit 1; }
