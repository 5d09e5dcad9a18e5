#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (offscreen, no display
# needed), then runs them all once more in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, then fuzzes every parser briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600)
bash scripts/test_sanitized.sh
# Every parser the project wrote, fuzzed for 20 seconds each with libFuzzer
# and both sanitizers.
bash scripts/fuzz.sh 20
