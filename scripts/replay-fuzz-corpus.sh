#!/usr/bin/env bash
# Runs every fuzz target once over each file of its seed corpus, then lets it
# fuzz for QORVWB_FUZZ_SECONDS (default 10, 0 for none) from a scratch copy of
# the seeds, so that the committed corpus stays as it is. Inputs may grow to
# QORVWB_FUZZ_MAX_LEN bytes (default 300 KB, as large as the nested JSON that
# once overflowed the transport thread's stack); libFuzzer grows them only as
# coverage asks.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${QORVWB_FUZZ_SECONDS:-10}"
max_len="${QORVWB_FUZZ_MAX_LEN:-307200}"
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
    "$binary" -runs=0 -max_len="$max_len" "$corpus" || status=1
    if [ "$seconds" -gt 0 ]; then
        scratch="$(mktemp -d)"
        cp "$corpus"/* "$scratch"/
        echo "fuzz: $target for $seconds s"
        "$binary" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 "$scratch" > "$scratch.log" 2>&1 \
            || { status=1; tail -40 "$scratch.log" >&2; }
        rm -rf "$scratch" "$scratch.log"
    fi
done
exit $status
