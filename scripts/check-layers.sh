#!/usr/bin/env bash
# Keeps the layers of the tree: each folder includes only from the folders
# listed for it (its own and those below it). Prints every include that
# crosses upwards and fails when there is one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

core="common platform"
# What a host may include: the installed public headers (cmake/PublicHeaders.cmake)
# and, for starting the project's peers, their helpers in testing/.
public=$(grep -oE '^[[:space:]]+[a-z0-9_/]+[A-Za-z0-9_]*\.h' cmake/PublicHeaders.cmake | tr -d ' ')
peers="testing/LivePeer.h testing/ConferenceMode.h testing/PortalPeer.h"
declare -A allowed=(
    [common]="$core"
    [platform]="$core"
    [whiteboard/wire]="$core whiteboard/wire"
    [whiteboard/annotations]="$core whiteboard/wire whiteboard/annotations"
    [transport]="$core transport"
    [session]="$core whiteboard/wire transport session"
    [whiteboard/pages]="$core whiteboard/wire whiteboard/annotations transport session whiteboard/pages"
    [whiteboard/tools]="$core whiteboard/wire whiteboard/annotations transport session whiteboard/pages whiteboard/tools"
    [whiteboard/documents]="$core whiteboard/wire whiteboard/annotations transport session whiteboard/pages whiteboard/tools whiteboard/documents"
    [client]="$core whiteboard transport session client"
    [httpd]="httpd"
    [managed]="$core whiteboard client managed"
    [host]="host $public $peers"
)

status=0
for layer in "${!allowed[@]}"; do
    [ -d "$layer" ] || continue
    while IFS=: read -r file line text; do
        target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$text")
        # Only the project's own folders are layered; library headers pass.
        [ -e "$target" ] || continue
        ok=0
        # An entry is a folder or one file.
        for dir in ${allowed[$layer]}; do
            case "$target" in "$dir" | "$dir"/*) ok=1; break ;; esac
        done
        if [ "$ok" = 0 ]; then
            echo "$file:$line: $layer may not include $target"
            status=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include "' "$layer" --include='*.h' --include='*.cpp' || true)
done
# whiteboard/ holds its layers only.
stray=$(find whiteboard -maxdepth 1 -type f -name '*.[hc]*' || true)
if [ -n "$stray" ]; then
    echo "files outside whiteboard's layers: $stray"
    status=1
fi
exit $status
