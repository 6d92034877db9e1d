#!/usr/bin/env bash
# Sets everything up and runs every test: the release build's test suites,
# then the fuzz targets over their committed seed corpora.
#   QORVWB_TEST_FLAVOUR=asan|tsan scripts/test.sh   runs the suites under a sanitizer
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour="${QORVWB_TEST_FLAVOUR:-release}"
"$root/scripts/install-packages.sh"
"$root/scripts/build.sh" "$flavour"

case "$flavour" in
    release) dir=build ;;
    asan)    dir=build-asan ;;
    tsan)    dir=build-tsan ;;
esac
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
(cd "$root/$dir" && ctest --output-on-failure --no-tests=error -j "$(nproc)")

if [ "$flavour" = release ] && [ -d "$root/fuzz/corpus" ]; then
    "$root/scripts/build.sh" fuzz
    "$root/scripts/replay-fuzz-corpus.sh"
fi
