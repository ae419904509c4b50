#!/usr/bin/env bash
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# The click is pressed after half a second of frames: anything heard before 0.3 s was not the button's doing.
python3 "$here/wave_holds_clip.py" "$1/out.wav" "$here/../../content/sounds/btnclick.wav" --quiet-seconds 0.3
