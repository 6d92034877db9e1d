#!/usr/bin/env bash
# Runs the managed console sample and fails when a step failed.
#   run-sample.sh SAMPLE_EXE [SANITIZER]
# The managed suite covers the sanitizer builds; the sample runs without one.
set -uo pipefail
exe=$1
if [ -n "${2:-}" ]; then
    echo "sample skipped under a sanitizer build"
    exit 77
fi
export QORVWB_PEER_DIR=${QORVWB_PEER_DIR:-$(cd "$(dirname "$0")/../../testing/peer" && pwd)}
cd "$(dirname "$exe")" || exit 1
exec mono "$(basename "$exe")"
