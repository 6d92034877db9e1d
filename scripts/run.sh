#!/usr/bin/env bash
# Sets everything up and runs the main job: the host program on the core's
# facade, two participants against the project's own peers on loopback.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
logs="$root/build/host-logs"
output="$root/build/host-output"
rm -rf "$logs"
# The host prints its transcript and the log's last lines; the whole log stays in $logs.
status=0
"$root/build/host/qorvwb-host" --log-folder "$logs" --max-size 1048576 --max-count 3 --level 1 \
    --output "$output" "$@" || status=$?
if [ -d "$output" ]; then
    echo "pictures of each participant's pages: $output/<participant>/page-<n>.svg"
fi
exit $status
