#!/usr/bin/env bash
# Configures and builds the clang build in build-sanitize: AddressSanitizer, LeakSanitizer,
# UndefinedBehaviorSanitizer and the fuzz targets in one. Builds the given targets, or all.
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVISTREL_FUZZ=ON \
  -DVISTREL_WERROR="${VISTREL_WERROR:-OFF}"
cmake --build build-sanitize -j"$(nproc)" ${1:+--target "$@"}
