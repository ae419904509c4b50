#!/usr/bin/env bash
# The volumes the settings run chose are in the save: music at half, effects at the slider's lowest position.
set -euo pipefail
db="$1/progress.db"
music=$(sqlite3 "$db" "select value from progress where key='Musicvolume'")
effects=$(sqlite3 "$db" "select value from progress where key='SFXvolume'")
python3 - "$music" "$effects" <<'PY'
import sys
music, effects = float(sys.argv[1]), float(sys.argv[2])
if not 0.49 < music < 0.51 or not 0 < effects < 0.001:
    sys.exit(f"Musicvolume {music}, SFXvolume {effects}: expected about 0.5 and 0.0001")
PY
