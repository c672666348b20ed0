#!/bin/bash
# The spelling check run on a file with known typos: it must fail and name each typo, and let the
# right words of the same file pass.
# Arguments: the check script, the file with the typos.
set -uo pipefail
check=${1:?usage: finds_typos.sh CHECK_SCRIPT TYPO_FILE}
typos=${2:?usage: finds_typos.sh CHECK_SCRIPT TYPO_FILE}
source_dir=$(cd "$(dirname "$check")/.." && pwd)

out=$(bash "$check" "$source_dir" "$typos" 2>&1)
status=$?
echo "$out"
failures=0
[ "$status" -ne 0 ] || { echo "FAIL: the check passed a file with typos" >&2; failures=1; }
for word in Klammermn reglmäßig immernoch; do
    grep -qx "unknown word in .*: $word" <<<"$out" || { echo "FAIL: $word not named" >&2; failures=1; }
done
for word in Rechnen Lernprogramm Geschwindigkeit; do
    ! grep -qx "unknown word in .*: $word" <<<"$out" || { echo "FAIL: the right word $word named" >&2; failures=1; }
done
exit "$failures"
