#!/usr/bin/env bash
# Builds Vellora once more with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitized/ and runs every test there. Any report from the
# program's own code fails the run; findings inside Qt and system libraries
# are suppressed in tests/sanitizers/, each with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitized -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLORA_SANITIZE=ON \
      -DVELLORA_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitized -j"$(nproc)"
suppressions="$PWD/tests/sanitizers"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:exitcode=23"
export LSAN_OPTIONS="suppressions=$suppressions/leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$suppressions/undefined.supp"
cd build-sanitized
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900
