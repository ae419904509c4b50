#!/usr/bin/env bash
# The rewards screens drawn in a window at 1280x720 and at 800x600 (under Xvfb when it is installed, else SDL's
# offscreen driver): rewards-screenshots.steps walks a fresh save through the calendar and the chest; every
# picture must show a drawn scene. With a folder as the second argument the pictures are kept there.
set -euo pipefail
source "$(dirname "$0")/window-pictures.sh" "$@"
# Fixed frames and a fixed seed: the wheel's draw is the same every run, and not its free spin, which would
# hide the paid spin that the last steps press (a random seed drew it now and then; seed 2 does not).
rewards_pictures() { pictures_by_steps "$1" rewards-screenshots.steps 8 --fixed-frames --seed 2; }
each_size_side_by_side rewards_pictures
