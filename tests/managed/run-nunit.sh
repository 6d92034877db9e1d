#!/usr/bin/env bash
# Runs the managed suite with NUnit 2.6's console runner beside the assembly
# under test, prints "N passed, N failed" and fails when a test failed or none
# ran.   run-nunit.sh TESTS_DLL [SANITIZER COMPILER]
set -uo pipefail
dll=$1
sanitizer=${2:-}
compiler=${3:-c++}

# Mono loads native code built with a sanitizer only when the sanitizer's
# runtime comes first in the process, so it is preloaded. Mono's own memory is
# still held at exit, so leaks are looked for by the glue's native tests only.
launcher=()
case "$sanitizer" in
    "") runtime= ;;
    address) runtime=libasan.so; export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ;;
    thread) runtime=libtsan.so ;;
    *) echo "managed suite skipped: unknown sanitizer $sanitizer"; exit 77 ;;
esac
if [ -n "$runtime" ]; then
    preload=$("$compiler" -print-file-name="$runtime")
    if [ ! -e "$preload" ]; then
        echo "managed suite skipped: no $runtime to preload into Mono"
        exit 77
    fi
    launcher=(env "LD_PRELOAD=$preload${LD_PRELOAD:+:$LD_PRELOAD}")
fi

dir=$(dirname "$dll")
xml=$(mktemp)
trap 'rm -f "$xml"' EXIT
(cd "$dir" && "${launcher[@]}" nunit-console -nologo -noshadow -nodots -labels -xml="$xml" "$(basename "$dll")")
status=$?

attribute() {
    sed -n "s/.*<test-results[^>]* $1=\"\([0-9]*\)\".*/\1/p" "$xml" | head -1
}
total=$(attribute total)
errors=$(attribute errors)
failures=$(attribute failures)
if [ -z "$total" ]; then
    echo "0 passed, 0 failed"
    echo "nunit-console wrote no results (exit $status)"
    exit 1
fi
failed=$((errors + failures))
echo "$((total - failed)) passed, $failed failed"
if [ "$total" -eq 0 ] || [ "$failed" -ne 0 ] || [ "$status" -ne 0 ]; then
    exit 1
fi
