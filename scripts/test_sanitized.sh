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
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 2>&1 | tee sanitized-tests.log || status=$?
# LeakSanitizer's own stop-the-world tracer now and then crashes while a
# program exits ("Tracer caught signal 11"), after every check has passed: a
# known intermittent fault of the tool, not a finding. Only then, with no
# failed check and no report anywhere, the failed tests run once more.
if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" sanitized-tests.log &&
   ! grep -qE "^FAIL!|ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" sanitized-tests.log; then
  echo "LeakSanitizer's tracer crashed at a program's exit; running the failed tests once more"
  QT_QPA_PLATFORM=offscreen ctest --rerun-failed --output-on-failure --timeout 900
  exit $?
fi
exit "$status"
