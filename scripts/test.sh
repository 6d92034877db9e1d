#!/usr/bin/env bash
# Sets everything up and runs every test: the test suites in the release
# build, under AddressSanitizer+UBSan (with LeakSanitizer) and under
# ThreadSanitizer, then the fuzz targets over their committed seed corpora.
#   QORVWB_TEST_FLAVOURS="release asan"  scripts/test.sh   runs only those flavours
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flavours="${QORVWB_TEST_FLAVOURS:-release asan tsan fuzz}"
"$root/scripts/install-packages.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# ctest appends the suppressions of tests/tsan.supp to these (cmake/Sanitizers.cmake),
# also when it is run in build-tsan directly.
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
# Every flavour's build fails on a compiler warning.
export QORVWB_WARNINGS_AS_ERRORS=ON

for flavour in $flavours; do
    echo "=== $flavour"
    "$root/scripts/build.sh" "$flavour"
    case "$flavour" in
        release) dir=build ;;
        asan)    dir=build-asan ;;
        tsan)    dir=build-tsan ;;
        fuzz)    "$root/scripts/replay-fuzz-corpus.sh"; continue ;;
        *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
    esac
    (cd "$root/$dir" && ctest --output-on-failure --no-tests=error -j "$(nproc)")
done
