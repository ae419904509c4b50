#!/usr/bin/env bash
# The menu drawn in a window at 1280x720 and at 800x600 (under Xvfb when it is installed, else SDL's offscreen
# driver): menu-screenshots.steps walks a fresh save through every panel and pictures each; every picture must
# show a drawn scene. With a folder as the second argument the pictures are kept there (for looking at them).
set -euo pipefail
source "$(dirname "$0")/window-pictures.sh" "$@"
menu_pictures() { pictures_by_steps "$1" menu-screenshots.steps 12; }
each_size_side_by_side menu_pictures
