#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitized clang build and runs them on their seeds, sharing
# one budget: FUZZ_SECONDS (or the first argument) in total, default 120, split evenly among the
# targets. Undefined behaviour stops a target like a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
total=${1:-${FUZZ_SECONDS:-120}}
scripts/sanitized-build.sh fuzz_targets
targets=()
for target in build-sanitize/tests/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] && targets+=("$target")
done
[ ${#targets[@]} -gt 0 ] || exit 0
seconds=$(( total / ${#targets[@]} ))
[ "$seconds" -ge 1 ] || seconds=1
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus=$(mktemp -d)
  seeds=tests/fuzz/seeds/${name#fuzz_}
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  echo "fuzzing $name for ${seconds}s"
  UBSAN_OPTIONS=print_stacktrace=1 "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 "$corpus"
  rm -rf "$corpus"
done
