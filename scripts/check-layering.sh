#!/bin/bash
# Fails when an include runs against the layers: the core (src/core) includes no Qt and nothing of
# ui/ or app/; ui/ includes nothing of app/; a core component includes only the components below it.
# Argument: the folder that holds core/, ui/ and app/ (default: src beside this script).
set -uo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}

# The core components each one may include besides itself.
declare -A allowed=(
    [number]=""
    [platform]=""
    [exercise]="number"
    [rewards]="number platform"
    [resultlog]="number platform"
    [session]="exercise number rewards resultlog platform"
    [worksheet]="exercise number"
    [diagnosis]="exercise number"
    [history]="platform"
    [speech]="exercise number"
)

violations=0
report() {
    echo "layering: $1: $2" >&2
    violations=$((violations + 1))
}

# Every include line as FILE:LINE:TARGET, TARGET with its <> or "".
includes() {
    [ -d "$1" ] || return 0
    grep -rnE --include='*.h' --include='*.cpp' --include='*.h.in' '^[[:space:]]*#[[:space:]]*include' "$1" |
        sed -E 's/^([^:]*):([0-9]*):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*/\1:\2:\3/'
}

while IFS=: read -r file line target; do
    [ -n "$file" ] || continue
    where="${file#"$src"/}:$line"
    name=${target:1:-1}
    component=${where#core/}
    component=${component%%/*}
    case "$name" in
        Q*|Qt*/*) report "$where" "the core includes Qt ($target)"; continue ;;
        ui/*|app/*) report "$where" "the core includes $target"; continue ;;
        core/*)
            used=${name#core/}
            used=${used%%/*}
            [ "$used" = "$component" ] && continue
            if [ -z "${allowed[$component]+set}" ]; then
                report "$where" "core/$component is no known component"
            elif [[ " ${allowed[$component]} " != *" $used "* ]]; then
                report "$where" "core/$component may not include $target"
            fi
            ;;
    esac
done < <(includes "$src/core")

while IFS=: read -r file line target; do
    [ -n "$file" ] || continue
    case "${target:1:-1}" in
        app/*) report "${file#"$src"/}:$line" "ui/ includes $target" ;;
    esac
done < <(includes "$src/ui")

if [ "$violations" -gt 0 ]; then
    echo "layering: $violations include(s) against the layers" >&2
    exit 1
fi
echo "layering: no include against the layers"
