#!/usr/bin/env bash
# Installs what building and running the game needs (not the test
# toolchain), builds the game and its data, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_TESTS=OFF -DVARNEL_BENCH=OFF -DVARNEL_FUZZ=OFF
cmake --build build -j"$(nproc)" --target varnel varnel_data
cd build && exec ./varnel
