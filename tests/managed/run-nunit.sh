#!/usr/bin/env bash
# Runs the managed suite with NUnit 2.6's console runner beside the assembly
# under test, prints "N passed, N failed" and fails when a test failed or none
# ran.   run-nunit.sh TESTS_DLL [SANITIZER]
set -uo pipefail
dll=$1
sanitizer=${2:-}

case "$sanitizer" in
    "") ;;
    *)
        # Mono loads native code that was built with a sanitizer only when the
        # sanitizer's runtime comes first in the process, and then aborts in
        # its own start-up (see the managed README section); skipped there.
        echo "managed suite skipped: Mono cannot run native code built with -fsanitize=$sanitizer"
        exit 77
        ;;
esac

dir=$(dirname "$dll")
xml=$(mktemp)
trap 'rm -f "$xml"' EXIT
(cd "$dir" && nunit-console -nologo -noshadow -nodots -labels -xml="$xml" "$(basename "$dll")")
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
