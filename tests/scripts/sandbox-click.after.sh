#!/usr/bin/env bash
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# The click is pressed after half a second of frames: anything heard before 0.3 s was not the button's doing.
python3 "$here/wave_holds_clip.py" "$1/out.wav" "$here/../../content/sounds/btnclick.wav" --quiet-seconds 0.3
# Common tools read the recording: the standard wave module takes plain PCM only (not the extensible form).
python3 - "$1/out.wav" <<'PY'
import sys, wave
with wave.open(sys.argv[1]) as w:
    if w.getsampwidth() != 2 or w.getnchannels() != 2 or w.getnframes() == 0:
        sys.exit(f"{sys.argv[1]}: {w.getparams()} is not 16-bit stereo sound")
PY
