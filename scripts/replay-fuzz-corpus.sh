#!/usr/bin/env bash
# Runs every fuzz target once over each file of its seed corpus.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
status=0
shopt -s nullglob
for corpus in "$root"/fuzz/corpus/*/; do
    target="$(basename "$corpus")"
    binary="$root/build-fuzz/fuzz/$target"
    if [ ! -x "$binary" ]; then
        echo "fuzz: no binary for corpus $target" >&2
        status=1
        continue
    fi
    echo "fuzz: replaying $(ls "$corpus" | wc -l) seeds through $target"
    "$binary" -runs=0 "$corpus" || status=1
done
exit $status
