#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, writes their seed corpora from
# the tests' kinds of file, and runs each target for SECONDS (60 unless
# given) on its corpus and on the inputs kept in tests/fuzz/regressions/.
# An input that makes a target fail is left in build-fuzz/failures/ and the
# run fails: keep it in tests/fuzz/regressions/<target>/ once it is mended,
# where CTest replays it in every build. The runs start from a fixed seed, so
# that the test command's short runs do the same work on every machine;
# VELLORA_FUZZ_SEED=0 lets libFuzzer pick a new one for a longer search.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
seed=${VELLORA_FUZZ_SEED:-1}
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLORA_FUZZ=ON \
      -DVELLORA_TESTS=OFF -DVELLORA_BENCHMARKS=OFF >/dev/null
read -r -a targets <<<"$(sed -n 's/^set(VELLORA_FUZZ_TARGETS \(.*\))$/\1/p' tests/fuzz/CMakeLists.txt)"
cmake --build build-fuzz -j"$(nproc)" --target fuzz_seeds "${targets[@]/#/fuzz_}"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tests/sanitizers/undefined.supp"
export QT_QPA_PLATFORM=offscreen
corpus=build-fuzz/corpus
build-fuzz/tests/fuzz/fuzz_seeds "$corpus"
mkdir -p build-fuzz/failures
status=0
for t in "${targets[@]}"; do
  mkdir -p "$corpus/$t"
  regressions=()
  [ -d "tests/fuzz/regressions/$t" ] && regressions=("tests/fuzz/regressions/$t")
  log="build-fuzz/fuzz_$t.log"
  code=0
  "build-fuzz/tests/fuzz/fuzz_$t" -seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/failures/$t-" "$corpus/$t" "${regressions[@]}" >"$log" 2>&1 || code=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  coverage=$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1 || true)
  echo "fuzz_$t: $seconds s, ${executions:-?} executions, ${coverage:-cov: ?}, exit $code"
  if [ "$code" -ne 0 ]; then
    grep -E "ERROR|runtime error|Test unit written|SUMMARY" "$log" | head -n 20 || true
    status=1
  fi
done
exit $status
