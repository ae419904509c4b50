#!/usr/bin/env bash
# Runs one automation script through the real binary, headless, with a fresh save folder.
# When NAME.after.sh stands beside NAME.script it runs afterwards with the save folder as its argument,
# to check what the run left on disk. When NAME.failure stands beside it, the run must fail with exit code 1
# and print that file's line among its errors. A first line `# flags: ...` adds command-line flags to the
# run, with {save} standing for the save folder and {dir} for the script's own folder:
# `# flags: --scene Sandbox --audio-out {save}/out.wav`, `# flags: --ads {dir}/short-videos.ads.json`.
set -euo pipefail
binary=$1
script=$2
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT

flags=()
first_line=$(head -n 1 "$script")
if [[ $first_line == "# flags:"* ]]; then
  read -r -a flags <<< "${first_line#"# flags:"}"
  flags=("${flags[@]//\{save\}/$save}")
  flags=("${flags[@]//\{dir\}/$(dirname "$script")}")
fi

failure="${script%.script}.failure"
if [ -f "$failure" ]; then
  set +e
  "$binary" --headless --quiet --save-dir "$save" --frames 36000 ${flags[@]+"${flags[@]}"} --script "$script" \
    2>"$save/stderr"
  code=$?
  set -e
  cat "$save/stderr"
  [ "$code" -eq 1 ] || { echo "expected exit code 1, got $code"; exit 1; }
  grep -qF -- "$(cat "$failure")" "$save/stderr" || { echo "expected the error: $(cat "$failure")"; exit 1; }
  exit 0
fi

"$binary" --headless --quiet --save-dir "$save" --frames 36000 ${flags[@]+"${flags[@]}"} --script "$script"

after="${script%.script}.after.sh"
if [ -f "$after" ]; then
  bash "$after" "$save"
fi
