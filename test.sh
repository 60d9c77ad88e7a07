#!/usr/bin/env bash
# Builds and runs every test: the suite, the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of each fuzz target.
source "$(dirname "$0")/tools/setup.sh"
install_missing "${BUILD_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen

echo "== Build and test"
configure_build build -DCMAKE_BUILD_TYPE=Release -DTRACIMOND_WERROR=ON
cmake --build "$ROOT/build" -j "$JOBS"
ctest --test-dir "$ROOT/build" --output-on-failure -j "$JOBS"

echo "== Sanitizers"
configure_build build-asan -DCMAKE_BUILD_TYPE=Debug -DTRACIMOND_WERROR=ON -DTRACIMOND_SANITIZE=ON \
    -DTRACIMOND_BENCH=OFF
cmake --build "$ROOT/build-asan" -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$ROOT/tools/lsan.supp" \
    ctest --test-dir "$ROOT/build-asan" --output-on-failure -j "$JOBS"

if [ -f "$ROOT/fuzz/CMakeLists.txt" ]; then
    echo "== Fuzz"
    configure_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DTRACIMOND_FUZZ=ON -DTRACIMOND_GUI=OFF -DTRACIMOND_BENCH=OFF
    cmake --build "$ROOT/build-fuzz" -j "$JOBS" --target fuzz_targets
    "$ROOT/fuzz/run.sh" "$ROOT/build-fuzz"
fi
echo "== All tests passed"
