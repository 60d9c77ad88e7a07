#!/usr/bin/env bash
# Builds and starts Tracimond 2.
source "$(dirname "$0")/tools/setup.sh"
install_missing "${BUILD_PACKAGES[@]}"

configure_build build -DCMAKE_BUILD_TYPE=Release
cmake --build "$ROOT/build" -j "$JOBS" --target tracimond2
exec "$ROOT/build/app/tracimond2" "$@"
