#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test: once normally
# (gcc), then packages that build and checks the package, then once under AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer (clang, in the build that also holds the fuzz
# targets), the tests that run threads once more under ThreadSanitizer (build-tsan), then the fuzz
# targets for FUZZ_SECONDS in total (default 60); last checks the format of the sources.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVISTREL_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
# The Debian package of the build just tested, checked by lintian (scripts/package.sh alone makes
# the release package, with Debian's flags, in a build of its own).
scripts/package.sh build

export VISTREL_WERROR=ON
scripts/sanitized-build.sh
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
scripts/thread-check.sh
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"

scripts/check-format.sh
