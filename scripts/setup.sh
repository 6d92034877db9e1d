#!/usr/bin/env bash
# Installs the packages and builds the release flavour.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-packages.sh"
"$root/scripts/build.sh" release
