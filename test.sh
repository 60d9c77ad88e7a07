#!/usr/bin/env bash
# Builds and runs every test: the suite, the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of each fuzz target.
source "$(dirname "$0")/tools/setup.sh"
install_missing "${BUILD_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen

passed=0
failed=0
# run_ctest DIR [env...]: runs one build's suite and adds its counts to the totals.
run_ctest() {
    local dir=$1 log
    shift
    log=$(mktemp)
    local status=0
    env "$@" ctest --test-dir "$dir" --output-on-failure -j "$JOBS" 2>&1 | tee "$log" || status=1
    local line total fails
    line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
    rm -f "$log"
    total=$(echo "$line" | sed -E 's/.* out of ([0-9]+).*/\1/')
    fails=$(echo "$line" | sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/')
    if [ -z "$line" ]; then
        echo "ctest printed no summary for $dir" >&2
        exit 1
    fi
    passed=$((passed + total - fails))
    failed=$((failed + fails))
    if [ "$status" -ne 0 ] || [ "$fails" -ne 0 ]; then
        echo "tests: $passed passed, $failed failed"
        exit 1
    fi
}

echo "== Build and test"
configure_build build -DCMAKE_BUILD_TYPE=Release -DTRACIMOND_WERROR=ON
cmake --build "$ROOT/build" -j "$JOBS"
run_ctest "$ROOT/build"

echo "== Sanitizers"
configure_build build-asan -DCMAKE_BUILD_TYPE=Debug -DTRACIMOND_WERROR=ON -DTRACIMOND_SANITIZE=ON \
    -DTRACIMOND_BENCH=OFF
cmake --build "$ROOT/build-asan" -j "$JOBS"
run_ctest "$ROOT/build-asan" ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions="$ROOT/tools/lsan.supp"

if [ -f "$ROOT/fuzz/CMakeLists.txt" ]; then
    echo "== Fuzz"
    configure_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DTRACIMOND_FUZZ=ON -DTRACIMOND_GUI=OFF -DTRACIMOND_BENCH=OFF
    cmake --build "$ROOT/build-fuzz" -j "$JOBS" --target fuzz_targets
    "$ROOT/fuzz/run.sh" "$ROOT/build-fuzz"
fi
echo "== All tests passed"
echo "tests: $passed passed, 0 failed"
