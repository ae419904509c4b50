#!/usr/bin/env bash
# The real game on a save it cannot use right now: a save folder that is not writable, and a save another
# program holds locked. Each start must exit 1 with the reason and leave every file of the save as it was;
# the save is then there, whole, once the cause is gone. Last, a 0-byte save is a start from empty progress,
# which the log must say.
set -euo pipefail
binary=$1
work=$(mktemp -d)
holder=
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null
  chmod -R u+rwx "$work"
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "store-refusals: $*"; exit 1; }

# A run of the game on `$1` with the script lines `$2...`; its standard error is in $work/stderr.
run_game() {
  local save=$1
  shift
  printf '%s\n' "$@" quit >"$work/run.script"
  "${as_user[@]}" "$binary" --headless --quiet --save-dir "$save" --frames 600 --script "$work/run.script" \
    2>"$work/stderr"
}

# The save and its good copy byte for byte, and the names of every other file but the -wal and -shm index an
# attempt to read the save may leave.
fingerprint() { (cd "$1" && sha256sum progress.db progress.db.good && ls | grep -v -- '-wal$\|-shm$'); }

# The start on `$1` must fail with exit code 1 and the message `$2`, changing nothing in the folder.
expect_refusal() {
  local save=$1 message=$2 before code=0
  before=$(fingerprint "$save")
  run_game "$save" || code=$?
  cat "$work/stderr"
  [ "$code" -eq 1 ] || fail "expected exit code 1, got $code"
  grep -qF -- "$message" "$work/stderr" || fail "expected the message: $message"
  [ "$(fingerprint "$save")" = "$before" ] || fail "the save folder changed: $(ls -la "$save")"
}

# Root ignores file modes; the game must meet them as a player would, so it runs without that power.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  drop=-dac_override,-dac_read_search,-fowner
  as_user=(setpriv --inh-caps="$drop" --bounding-set="$drop")
fi

echo "== a save folder that is not writable"
save="$work/read-only"
run_game "$save" "store set int coins 1234" "store flush" || fail "cannot make the save: $(cat "$work/stderr")"
chmod a-w "$save"
expect_refusal "$save" "the save folder is not writable"
chmod u+w "$save"
run_game "$save" "expect store:coins == 1234" || fail "the save is not whole: $(cat "$work/stderr")"

echo "== a save another program holds locked"
save="$work/locked"
db="$save/progress.db"
run_game "$save" "store set int coins 1234" "store flush" || fail "cannot make the save: $(cat "$work/stderr")"
mkfifo "$work/commands"
sqlite3 "$db" <"$work/commands" >"$work/holder.out" 2>&1 &
holder=$!
exec 3>"$work/commands"
printf '%s\n' "PRAGMA locking_mode=EXCLUSIVE;" "BEGIN EXCLUSIVE;" \
  "INSERT OR REPLACE INTO progress(key, type, value) VALUES('coins', 0, 99);" >&3
for _ in $(seq 1200); do  # up to a minute on a busy machine
  sqlite3 "$db" "select count(*) from progress" >/dev/null 2>&1 || break
  sleep 0.05
done
sqlite3 "$db" "select count(*) from progress" >/dev/null 2>&1 && fail "the sqlite3 tool did not take the lock"
expect_refusal "$save" "another instance"
echo "COMMIT;" >&3
exec 3>&-
wait "$holder" || fail "the sqlite3 tool failed: $(cat "$work/holder.out")"
holder=
# The other program's write is in the one save there is.
run_game "$save" "expect store:coins == 99" || fail "the save was split: $(cat "$work/stderr")"

echo "== a 0-byte save without a good copy"
save="$work/zero-bytes"
mkdir "$save"
: >"$save/progress.db"
run_game "$save" || fail "$(cat "$work/stderr")"
grep -q "warning: .*starting with empty progress" "$work/stderr" ||
  fail "the empty start was not logged: $(cat "$work/stderr")"
echo "all refusals held"
