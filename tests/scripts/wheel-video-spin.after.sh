#!/usr/bin/env bash
# What the wheel's video spin left in the save file: exactly one of the wheel's prizes (content/assets/Wheel*.json)
# paid into its key, with no charge for the spin: coins, experience or the free spin, from a fresh save's
# 500 coins, 0 experience and no free spin.
set -euo pipefail
db="$1/progress.db"
assets="$(dirname "$0")/../../content/assets"
python3 - "$db" "$assets" <<'PY'
import glob, json, sqlite3, sys
db, assets = sys.argv[1], sys.argv[2]
rows = dict(sqlite3.connect(db).execute("select key, value from progress"))
start = {"coins": 500, "Xp": 0, "hasFreeSpin": 0}
gained = {key: int(rows.get(key, start[key])) - start[key] for key in start}
changed = {key: gain for key, gain in gained.items() if gain != 0}
prizes = [json.load(open(path)) for path in sorted(glob.glob(assets + "/Wheel*.json"))]
possible = [{p["prefsValue"]: p["value"]} for p in prizes]
if changed not in possible:
    sys.exit(f"{db}: the spin changed {changed or 'nothing'}; one of the wheel's prizes was expected: {possible}")
print(f"video spin paid {changed}")
PY
