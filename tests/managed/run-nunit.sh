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
# Under ThreadSanitizer Mono's uninstrumented runtime reports races of its own
# and, with those suppressed, its collector never stops the world (the
# sanitizer holds back the signals it suspends threads with): skipped there.
launcher=()
case "$sanitizer" in
    "") runtime= ;;
    address) runtime=libasan.so; export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ;;
    thread) echo "managed suite skipped: Mono does not run under ThreadSanitizer"; exit 77 ;;
    *) echo "managed suite skipped: unknown sanitizer $sanitizer"; exit 77 ;;
esac
if [ -n "$runtime" ]; then
    preload=$("$compiler" -print-file-name="$runtime")
    if [ ! -e "$preload" ]; then
        echo "managed suite skipped: no $runtime to preload into Mono"
        exit 77
    fi
    # Mono links no C++ library: loaded after the runtime, it would leave the
    # runtime's exception interceptors with nothing to call.
    cxx=$("$compiler" -print-file-name=libstdc++.so.6)
    launcher=(env "LD_PRELOAD=$preload:$cxx${LD_PRELOAD:+:$LD_PRELOAD}")
fi

dir=$(dirname "$dll")
xml=$(mktemp)
trap 'rm -f "$xml"' EXIT
cd "$dir" || exit 1
"${launcher[@]}" nunit-console -nologo -noshadow -nodots -labels -xml="$xml" "$(basename "$dll")" &
runner=$!
# Mono's exit waits for native threads that once called into it, so a core
# thread that outlived its client keeps the runner from exiting after it has
# written its results: that is a failure. Once they are whole the runner gets
# its grace, then it is ended (it is ours) and the suite fails.
grace=0
hung=
while kill -0 "$runner" 2> /dev/null; do
    if grep -q '</test-results>' "$xml" 2> /dev/null; then
        grace=$((grace + 1))
        if [ "$grace" -gt 50 ]; then
            hung=yes
            kill -KILL "$runner" 2> /dev/null
            echo "nunit-console did not exit 10 s after writing its results: a failure"
            break
        fi
    fi
    sleep 0.2
done
wait "$runner"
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
# Each failure's stack, then the counts, then a line per failure: a log cut to
# its last lines still names what failed.
failures_of() {
    /usr/bin/python3 - "$xml" "$1" <<'PY'
import sys, xml.etree.ElementTree as tree
for case in tree.parse(sys.argv[1]).iter("test-case"):
    if case.get("success") != "False" or case.get("executed") != "True":
        continue
    if sys.argv[2] == "stack":
        print("stack of " + case.get("name") + ":\n  " + (case.findtext("failure/stack-trace") or "").strip()[:1500])
    else:
        message = case.findtext("failure/message") or case.findtext("reason/message") or ""
        print("FAILED " + case.get("name") + ": " + " ".join(message.split())[:300])
PY
}
[ "$failed" -eq 0 ] || failures_of stack
echo "$((total - failed)) passed, $failed failed"
[ "$failed" -eq 0 ] || failures_of name
if [ "$total" -eq 0 ] || [ "$failed" -ne 0 ] || [ "$status" -ne 0 ] || [ -n "$hung" ]; then
    exit 1
fi
