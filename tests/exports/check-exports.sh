#!/usr/bin/env bash
# Fails when a shared library's dynamic symbol table defines anything whose
# demangled name is not in the given extended regular expression: a symbol of
# Boost, websocketpp, picojson, spdlog or the C++ library leaking out.
#   check-exports.sh LIBRARY REGEX
set -euo pipefail
library=$1
allowed=$2
symbols=$(nm -D --defined-only "$library" | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' | c++filt | sort -u)
if [ -z "$symbols" ]; then
    echo "$library exports nothing"
    exit 1
fi
leaks=$(grep -Ev "$allowed" <<<"$symbols" || true)
if [ -n "$leaks" ]; then
    echo "$library exports what it should not:"
    echo "$leaks" | head -50
    exit 1
fi
echo "$library: $(wc -l <<<"$symbols") symbols, all its own"
