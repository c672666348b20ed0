#!/bin/bash
# The spelling check run on a file with known typos: it must fail and name each typo, and let the
# right words of the same file pass; and once on a tree where that file is a new source file.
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

# A new source file with German texts is found without being named anywhere: the same typos in a
# file of a copy of the tree's texts fail the check of the whole tree.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/ui"
cp -r "$source_dir/packaging" "$tree/"
cp "$typos" "$tree/src/ui/NewWindow.cpp"
out=$(bash "$check" "$tree" 2>&1) && { echo "FAIL: the check passed a tree with a new file of typos" >&2; failures=1; }
grep -qx "unknown word in src/ui/NewWindow.cpp: Klammermn" <<<"$out" ||
    { echo "FAIL: the new file was not checked: $out" >&2; failures=1; }
exit "$failures"
