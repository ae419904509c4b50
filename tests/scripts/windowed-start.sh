#!/usr/bin/env bash
# A player's windowed start, on a save a first run made, at 1280x720 and 800x600: the first frame shows the
# loading screen, and the start's steps come in their order (the content checked before the first scene loads,
# the window open before the first frame). Then the installed game with one broken prototype, which no scene of
# the start uses: the windowed start stops before its first frame, naming the file, with exit code 1, and
# leaves the save as it was.
#     windowed-start.sh BINARY BUILD-FOLDER [KEEP-FOLDER]
set -euo pipefail
build=$2
set -- "$1" "${3:-}"
source "$(dirname "${BASH_SOURCE[0]}")/window-pictures.sh"

# in_order LOG FIRST SECOND: FIRST is logged, and before SECOND.
in_order() {
  local first second
  first=$(grep -n -m1 -F "$2" "$1" | cut -d: -f1)
  second=$(grep -n -m1 -F "$3" "$1" | cut -d: -f1)
  [[ -n $first && -n $second && $first -lt $second ]] ||
    { echo "$1: \"$2\" is not logged before \"$3\""; return 1; }
}

start_at() {
  local size=$1 save=$work/save-$1
  in_window "$size" "$binary" --quiet --frames 1 --save-dir "$save"  # the player's save, from a first run
  in_window "$size" "$binary" --verbose --frames 1 --save-dir "$save" --screenshot "$work/start-$size.png" \
    >"$work/start-$size.out" 2>&1 || { cat "$work/start-$size.out"; return 1; }
  in_order "$work/start-$size.out" "the shipped content checked after" "the first scene loaded after"
  in_order "$work/start-$size.out" "the window opened after" "the first frame shown after"
  in_order "$work/start-$size.out" "the first scene loaded after" "the first frame shown after"
  python3 "$here/../../tools/check_screenshot.py" "$work/start-$size.png" 200
  [[ -z $keep ]] || cp "$work/start-$size.png" "$keep/"
}
each_size_side_by_side start_at

# The installed game makes the save; then a prototype the start's scenes do not use is cut short.
stage=$work/stage
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
save=$work/save-broken
in_window 1280x720 "$stage/usr/bin/brawler" --quiet --frames 1 --save-dir "$save"
[[ -f $save/progress.db ]] || { echo "the first run made no save"; exit 1; }
broken=$stage/usr/share/brawler/content/prototypes/FallingBox.json
head -c 40 "$broken" >"$work/cut.json"
mv "$work/cut.json" "$broken"
before=$(sha256sum "$save/progress.db")
status=0
in_window 1280x720 "$stage/usr/bin/brawler" --verbose --frames 1 --save-dir "$save" >"$work/broken.out" 2>&1 ||
  status=$?
cat "$work/broken.out"
[[ $status -eq 1 ]] || { echo "the start with a broken prototype exited with $status, not 1"; exit 1; }
grep -qF "brawler: $broken" "$work/broken.out" || { echo "the broken prototype is not named"; exit 1; }
! grep -qF "the first frame shown" "$work/broken.out" || { echo "the game went on to its first frame"; exit 1; }
[[ $(sha256sum "$save/progress.db") == "$before" ]] || { echo "the stopped start changed the save"; exit 1; }
echo "windowed start: the loading screen first at both sizes; a broken prototype stops the start"
