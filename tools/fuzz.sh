#!/usr/bin/env bash
# Runs each fuzz target of a BRAWLER_FUZZ build for a given time, one after another:
#   tools/fuzz.sh BUILD_DIR SECONDS [TARGET...]
# Each starts from its committed corpus and the shipped content (BUILD_DIR/fuzz-seeds.txt); what it finds new
# goes to BUILD_DIR/fuzz-corpus/TARGET, a crash to BUILD_DIR/fuzz-findings/TARGET/. Prints each target's
# executions and findings; exits 1 when any target found a fault.
set -uo pipefail

build=$1
seconds=$2
shift 2
wanted=("$@")

status=0
while read -r target seeds; do
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " == *" $target "* ]]; then continue; fi
  work="$build/fuzz-corpus/$target"
  findings="$build/fuzz-findings/$target"
  mkdir -p "$work" "$findings"
  log="$build/fuzz-$target.log"
  # -rss_limit_mb: a reader must refuse a large input, never grow without bound.
  # shellcheck disable=SC2086
  "$build/tests/fuzz/fuzz_$target" "$work" $seeds -max_total_time="$seconds" -rss_limit_mb=2048 \
    -timeout=10 -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1
  result=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  found=$(find "$findings" -type f | wc -l)
  echo "fuzz: $target: ${runs:-?} executions in ${seconds} s, $found finding(s) (log $log)"
  if [ "$result" -ne 0 ] || [ "$found" -ne 0 ]; then status=1; fi
done <"$build/fuzz-seeds.txt"
exit $status
