#!/usr/bin/env bash
# Configures and builds Vellora into build/: with "program", only what running
# it needs; otherwise the release build with tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = program ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELLORA_TESTS=OFF -DVELLORA_BENCHMARKS=OFF >/dev/null
  cmake --build build -j"$(nproc)" --target vellora
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELLORA_TESTS=ON -DVELLORA_BENCHMARKS=ON >/dev/null
  cmake --build build -j"$(nproc)"
fi
