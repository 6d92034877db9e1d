#!/usr/bin/env bash
# A managed stroke of 1000 points against the same stroke driven natively,
# on the conference peer; prints the medians and their ratio.
#   bench/managed_stroke.sh [BUILD_DIR [REPETITIONS]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
export QORVWB_PEER_DIR=$root/testing/peer
cd "$build/managed"
exec mono qorvwb-cli-stroke-bench.exe "${2:-11}"
