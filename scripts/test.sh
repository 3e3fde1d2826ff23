#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. the normal build and its tests, with the install check
#     (scripts/check-install.sh);
#  2. the browser build (scripts/web.sh), played in headless chromium and
#     held to the native harness's screens (web/browser_test.py);
#  3. the same tests built with clang under AddressSanitizer and
#     UndefinedBehaviorSanitizer, which also builds the fuzz targets;
#  4. each fuzz target for a bounded time.
# VARNEL_QUICK=1 stops after step 1; VARNEL_FUZZ_SECONDS sets step 4's time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

echo "== build and test"
# The play command may have configured build/ without the tests.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_TESTS=ON -DVARNEL_BENCH=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs" --timeout 900)

[ "${VARNEL_QUICK:-0}" = 1 ] && exit 0

echo "== browser build and test"
web_start=$SECONDS
bash scripts/web.sh
python3 web/browser_test.py --site build-web/site --native build --out build-web/browser-test
echo "== browser build and test took $(((SECONDS - web_start) / 60))m$(((SECONDS - web_start) % 60))s"

echo "== sanitizers"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNEL_SANITIZE=ON -DVARNEL_FUZZ=ON -DVARNEL_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest --output-on-failure -j"$jobs" --timeout 1800)

echo "== fuzzing"
bash scripts/fuzz.sh build-sanitize "${VARNEL_FUZZ_SECONDS:-45}"
