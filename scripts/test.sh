#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. the formatting of every C++ source (clang-format, the repository's
#     .clang-format);
#  2. the normal build and its tests (the test preset of CMakePresets.json,
#     in build/), with the install check (scripts/check-install.sh);
#  3. the browser build (scripts/web.sh), played in headless chromium and
#     held to the native harness's screens (web/browser_test.py);
#  4. the same tests built with clang under AddressSanitizer and
#     UndefinedBehaviorSanitizer (the sanitize preset, in build-sanitize/),
#     which also builds the fuzz targets;
#  5. each fuzz target for a bounded time.
# Each step's minutes are printed as it ends and together at the end.
# VARNEL_QUICK=1 stops after step 2; VARNEL_FUZZ_SECONDS sets step 5's time.
# Safe to run again or after an interruption: the builds pick up where they
# stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

step_start=$SECONDS
steps=()
step_done() {
  local took=$((SECONDS - step_start))
  steps+=("$(printf '%3dm%02ds  %s' $((took / 60)) $((took % 60)) "$1")")
  printf '== %s took %dm%02ds\n' "$1" $((took / 60)) $((took % 60))
  step_start=$SECONDS
}
summary() {
  local status=$? took=$SECONDS
  ((${#steps[@]})) || return 0
  echo "== minutes of each step"
  printf '%s\n' "${steps[@]}"
  printf '%3dm%02ds  in all%s\n' $((took / 60)) $((took % 60)) "$( ((status == 0)) || echo ", then a failure")"
}
trap summary EXIT

echo "== formatting"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc'
else
  find src tools tests bench fuzz web \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print0
fi | xargs -0 clang-format --dry-run -Werror ||
  { echo "test.sh: sources above are not formatted as .clang-format asks (clang-format -i FILE)" >&2; exit 1; }
step_done "formatting"

echo "== build and test"
# The play command may have configured build/ without the tests.
cmake --preset test
cmake --build --preset test -j"$jobs"
step_done "configure and build"
ctest --preset test -j"$jobs"
step_done "tests"

[ "${VARNEL_QUICK:-0}" = 1 ] && exit 0

echo "== browser build and test"
bash scripts/web.sh
python3 web/browser_test.py --site build-web/site --native build --out build-web/browser-test
step_done "browser build and test"

echo "== sanitizers"
cmake --preset sanitize
cmake --build --preset sanitize -j"$jobs"
step_done "sanitizer build"
ctest --preset sanitize -j"$jobs"
step_done "sanitizer tests"

echo "== fuzzing"
# The sanitizers' settings of the sanitize test preset.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash scripts/fuzz.sh build-sanitize "${VARNEL_FUZZ_SECONDS:-45}"
step_done "fuzzing"
