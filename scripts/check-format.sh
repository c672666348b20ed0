#!/bin/bash
# Fails when a C++ file of the tree differs from what clang-format makes of it with the project's
# .clang-format, naming each such file; `clang-format -i FILE` mends it.
set -uo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
format=$(command -v clang-format-14 || command -v clang-format) || {
    echo "FAIL: clang-format is missing (Debian package clang-format)" >&2
    exit 1
}
cd "$top" || exit 1
bad=$(find src tools tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 "$format" --dry-run --Werror 2>&1 | sed -n -E 's/^([^:]+):[0-9]+:[0-9]+: error: .*/\1/p' | sort -u)
if [ -n "$bad" ]; then
    printf 'not formatted: %s\n' $bad
    exit 1
fi
