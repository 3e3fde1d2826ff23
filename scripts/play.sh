#!/usr/bin/env bash
# Installs what building and running the game needs (not the test
# toolchain), builds the game and its data into build/ (the play preset of
# CMakePresets.json) and starts it. Safe to run again or after an
# interruption: every step picks up where the last one stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --play
cmake --preset play
cmake --build --preset play -j"$(nproc)"
cd build && exec ./varnel
