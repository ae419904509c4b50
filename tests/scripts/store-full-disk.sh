#!/usr/bin/env bash
# The real game on a real full disk: a tiny filesystem holding an intact save, filled up to the last block.
# The start must exit 1 with the reason and leave the save and its good copy as they were; once there is room
# again the save is there, whole. A tiny filesystem needs a private mount namespace; where none can be made
# (an ordinary user, a locked-down container) the test is skipped, and the store's own tests cover the same
# failure with an injected I/O error.
set -euo pipefail
binary=$1
skipped=77

if [ "${2:-}" != --inside ]; then
  if ! unshare --mount --propagation private true 2>/dev/null; then
    echo "skipped: no private mount namespace here"
    exit $skipped
  fi
  exec unshare --mount --propagation private "$0" "$binary" --inside
fi

work=$(mktemp -d)
disk="$work/disk"
mkdir "$disk"
cleanup() {
  umount "$disk" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=512k tmpfs "$disk" 2>/dev/null; then
  echo "skipped: cannot mount a tiny filesystem here"
  exit $skipped
fi

fail() { echo "store-full-disk: $*"; exit 1; }
run_game() {
  printf '%s\n' "$@" quit >"$work/run.script"
  "$binary" --headless --quiet --save-dir "$disk/save" --frames 600 --script "$work/run.script" 2>"$work/stderr"
}
# The save and its good copy byte for byte, and the names of every other file but the -wal and -shm index an
# attempt to read the save may leave.
fingerprint() { (cd "$disk/save" && sha256sum progress.db progress.db.good && ls | grep -v -- '-wal$\|-shm$'); }

run_game "store set int coins 1234" "store flush" || fail "cannot make the save: $(cat "$work/stderr")"
# Fill every block that is left; the save's WAL index then has no room when the game starts.
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
before=$(fingerprint)

code=0
run_game || code=$?
cat "$work/stderr"
[ "$code" -eq 1 ] || fail "expected exit code 1 on a full disk, got $code"
grep -qF "cannot open the save" "$work/stderr" || fail "the reason was not reported"
grep -qF "No space left on device" "$work/stderr" || fail "the message does not say the disk is full"
[ "$(fingerprint)" = "$before" ] || fail "the save changed on a full disk: $(ls -la "$disk/save")"

rm "$disk/filler"
run_game "expect store:coins == 1234" || fail "the save is not whole once there is room: $(cat "$work/stderr")"
echo "the save survived a full disk"
