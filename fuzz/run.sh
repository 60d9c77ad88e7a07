#!/usr/bin/env bash
# Runs every fuzz target of BUILD_DIR for about a minute in all, each on a copy of its seed
# corpus in a temporary folder, so that the corpus in the tree stays as it is. A crash, a
# sanitizer report or a failed check ends the run with a non-zero status.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
BUILD_DIR=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
TOTAL_SECONDS=${FUZZ_SECONDS:-60}

# target name : seed corpus folder
TARGETS=("scanfile_fuzzer:$HERE/corpus" "bmp_fuzzer:$HERE/bmp-corpus")

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
SECONDS_EACH=$(( TOTAL_SECONDS / ${#TARGETS[@]} ))

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

for entry in "${TARGETS[@]}"; do
    name=${entry%%:*}
    seeds=${entry#*:}
    binary="$BUILD_DIR/fuzz/$name"
    if [ ! -x "$binary" ]; then
        echo "fuzz: $binary is missing; build the fuzz_targets target first" >&2
        exit 1
    fi
    corpus="$WORK/$name-corpus"
    mkdir -p "$corpus" "$WORK/$name-artifacts"
    cp -R "$seeds"/. "$corpus"/
    echo "== fuzz $name for ${SECONDS_EACH}s"
    dict=()
    [ -f "$HERE/$name.dict" ] && dict=("-dict=$HERE/$name.dict")
    if ! "$binary" "$corpus" "${dict[@]}" -max_total_time="$SECONDS_EACH" -timeout=10 \
            -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 -close_fd_mask=1 \
            -artifact_prefix="$WORK/$name-artifacts/"; then
        echo "fuzz: $name failed; the input that failed:" >&2
        ls -l "$WORK/$name-artifacts" >&2 || true
        for artifact in "$WORK/$name-artifacts"/*; do
            [ -f "$artifact" ] && od -c "$artifact" | head -40 >&2
        done
        exit 1
    fi
done
echo "== fuzz: no failure"
