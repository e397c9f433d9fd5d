#!/usr/bin/env bash
# Builds the tests that run threads (tests/CMakeLists.txt, VISTREL_THREAD_TESTS) with clang and
# ThreadSanitizer in build-tsan, nothing else, and runs them; a data race fails the run. Qt itself
# is not instrumented and its locks are invisible to the sanitizer, so what Qt's own code does
# (its thread pool's wait conditions, freeing the pixels a task was handed) is not checked; every
# access our code makes still is.
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVISTREL_TSAN=ON \
  -DVISTREL_BENCH=OFF -DVISTREL_WERROR="${VISTREL_WERROR:-OFF}" >/dev/null
cmake --build build-tsan -j"${JOBS:-$(nproc)}" --target thread_tests
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1"
while read -r test; do
  echo "under ThreadSanitizer: $(basename "$test")"
  "$test"
done < build-tsan/thread-tests.txt
