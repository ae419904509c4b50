# Shared by the window picture scripts (sourced, not run): their arguments, a work folder removed on exit, and
# a window run at a given size. Sets binary, keep (the folder the pictures are copied to, or empty), here and
# work from the script's arguments: BINARY [KEEP-FOLDER].
binary=$1
keep=${2:-}
here=$(cd "$(dirname "${BASH_SOURCE[1]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A window run under the sanitizers sees leaks in the display and GL drivers, not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# in_window SIZE COMMAND...: runs the command with a screen of that size, under Xvfb when it is installed
# (otherwise SDL falls back to its offscreen driver).
in_window() {
  local size=$1
  shift
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 ${size}x24" "$@"
  else
    "$@"
  fi
}

# each_size_side_by_side FUNCTION: FUNCTION SIZE for 1280x720 and 800x600 at once (a window run follows real
# time, so the two sizes need not wait for each other), each logging to its own file; fails when either did.
each_size_side_by_side() {
  local function=$1 size pid failed=0 pids=()
  for size in 1280x720 800x600; do
    "$function" "$size" >"$work/$size.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
  done
  cat "$work"/*.log
  [ "$failed" = 0 ] || { echo "a window run failed"; return 1; }
}

# pictures_by_steps SIZE STEPS MINIMUM [GAME-ARGUMENT...]: a window run of SIZE on a fresh save, playing the
# steps file STEPS (its @SHOTS@ stands for the folder its pictures go to); every picture must show a drawn
# scene, and there must be at least MINIMUM of them. The pictures go to KEEP-FOLDER/SIZE when it is given.
pictures_by_steps() {
  local size=$1 steps=$2 minimum=$3 picture count
  shift 3
  local shots="${keep:-$work}/$size"
  mkdir -p "$shots" "$work/save-$size"
  sed "s|@SHOTS@|$shots|g" "$here/$steps" > "$work/steps-$size.script"
  in_window "$size" "$binary" --quiet --window "$size" --frames 20000 --save-dir "$work/save-$size" "$@" \
    --script "$work/steps-$size.script"
  for picture in "$shots"/*.png; do
    python3 "$here/../../tools/check_screenshot.py" "$picture" 64
  done
  count=$(ls "$shots"/*.png | wc -l)
  [ "$count" -ge "$minimum" ] || { echo "only $count pictures at $size"; return 1; }
}
