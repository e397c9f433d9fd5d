#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them on their seeds, sharing one budget:
# FUZZ_SECONDS (or the first argument) in total, default 120, split evenly among the targets.
set -euo pipefail
cd "$(dirname "$0")/.."
total=${1:-${FUZZ_SECONDS:-120}}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVISTREL_FUZZ=ON -DVISTREL_BENCH=OFF -DVISTREL_WERROR="${VISTREL_WERROR:-OFF}"
cmake --build build-fuzz -j"$(nproc)" --target fuzz_targets
targets=()
for target in build-fuzz/tests/fuzz/fuzz_*; do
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
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 "$corpus"
  rm -rf "$corpus"
done
