#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for a bounded time, seeded from
# the real data and sources, after replaying the committed regression inputs.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
seconds=${2:-60}
top=$(pwd)
work=$(mktemp -d /tmp/varnel-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The whole-stage target plays inside a data tree of its own.
mkdir -p "$work/root/data/stages"
for entry in "$build"/data/*; do
  [ "$(basename "$entry")" = stages ] || ln -s "$entry" "$work/root/data/"
done

seed() {  # seed TARGET FILES...
  local target=$1; shift
  mkdir -p "$work/corpus/$target"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$work/corpus/$target/" || true; done
}
seed fuzz_stage_file "$build"/data/stages/*.dat
seed fuzz_map_file "$build"/data/stages/map.dat
seed fuzz_stage_load "$build"/data/stages/stage*.dat
seed fuzz_sfx_definition assets/sounds/*.sfx
seed fuzz_mml assets/music/*.mml
seed fuzz_png $(find assets -name '*.png' -size -64k | head -n 40)
seed fuzz_tiled_map $(find assets/stages -name '*.tmj' | head -n 20)

status=0
for target in fuzz_stage_file fuzz_map_file fuzz_stage_load fuzz_sfx_definition fuzz_mml fuzz_png fuzz_tiled_map; do
  binary="$build/fuzz/$target"
  regressions="$top/fuzz/regressions/$target"
  echo "== $target: ${seconds}s"
  (
    cd "$work/root"
    if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
      "$binary" "$regressions"/* >/dev/null 2>&1 || { echo "$target: a committed regression input fails again"; exit 1; }
    fi
    "$binary" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
      -artifact_prefix="$work/$target-" "$work/corpus/$target" 2>"$work/$target.log" \
      || { tail -n 40 "$work/$target.log"; mkdir -p "$top/fuzz/findings"; cp "$work/$target"-* "$top/fuzz/findings/" 2>/dev/null; exit 1; }
    grep -E '^Done [0-9]+ runs' "$work/$target.log" | tail -n 1 || true
  ) || status=1
done
exit $status
