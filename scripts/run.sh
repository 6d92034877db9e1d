#!/usr/bin/env bash
# Sets everything up and runs the main job: the host program driving the core.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
logs="$root/build/host-logs"
rm -rf "$logs"
# The host prints its transcript and the log's last lines; the whole log stays in $logs.
"$root/build/host/qorvwb-host" --log-folder "$logs" --max-size 1048576 --max-count 3 --level 1 "$@"
