#!/usr/bin/env bash
# `make install DESTDIR=...` as a packager runs it: the installed binary, started from another working folder,
# finds the installed content beside it (not the source tree's), runs a few frames headless and exits 0; the
# desktop entry and its icon are installed too.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for file in usr/bin/brawler usr/share/brawler/content/project.json usr/share/applications/brawler.desktop \
            usr/share/icons/hicolor/64x64/apps/brawler.png; do
    [[ -f $stage/$file ]] || { echo "not installed: $file"; exit 1; }
done
grep -qx 'Exec=brawler' "$stage/usr/share/applications/brawler.desktop"
grep -qx 'Icon=brawler' "$stage/usr/share/applications/brawler.desktop"
mkdir "$stage/elsewhere"
cd "$stage/elsewhere"
status=0
"$stage/usr/bin/brawler" --headless --frames 30 --save-dir "$stage/save" --scene 01_Game >"$stage/run.log" 2>&1 ||
    status=$?
cat "$stage/run.log"
[[ $status -eq 0 ]] || { echo "the installed game exited with $status"; exit 1; }
grep -qF "content from $stage/usr/share/brawler/content" "$stage/run.log" ||
    { echo "the installed game did not use its installed content"; exit 1; }
