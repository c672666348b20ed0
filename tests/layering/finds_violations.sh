#!/bin/bash
# The layering check run on a small tree with one planted include against each rule: it must fail
# and name each of them, and let the allowed includes of the same tree pass.
# Argument: the check script.
set -uo pipefail
check=${1:?usage: finds_violations.sh CHECK_SCRIPT}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

plant() { # FILE LINE...
    mkdir -p "$(dirname "$tree/$1")"
    local file=$1; shift
    printf '%s\n' "$@" > "$tree/$file"
}
# The component table, as core/CMakeLists.txt declares it; session reaches number only through exercise.
plant core/CMakeLists.txt '# The components.' 'kommaflink_core_component(number)' \
    'kommaflink_core_component(platform)' 'kommaflink_core_component(exercise USES number)' \
    '  kommaflink_core_component(rewards USES number platform)' \
    'kommaflink_core_component(resultlog USES number platform)' \
    'kommaflink_core_component(session USES exercise rewards resultlog) # a comment'
plant core/number/Decimal.h '#pragma once' '#include <string>' '#include "core/number/TextTools.h"'
plant core/number/Bad.cpp '#include <QString>'
plant core/platform/Bad.cpp '#include "QFile"' '#include "core/number/Decimal.h"'
plant core/exercise/Task.h '#include "core/number/Decimal.h"'
plant core/exercise/generators/Bad.h '  #  include "core/session/Session.h"'
plant core/rewards/Bad.cpp '#include "ui/Canvas.h"' '#include "core/platform/Clock.h"' '#include "core/resultlog/Config.h"'
plant core/resultlog/Bad.cpp '#include "app/CommandLine.h"' '#include "core/platform/TextFile.h"'
plant core/session/Session.h '#include "core/exercise/Task.h"' '#include "core/rewards/RewardTable.h"' \
    '#include "core/resultlog/LogWriter.h"' '#include <QtCore/QDate>' '#include "core/number/Decimal.h"'
plant core/extra/Thing.h '#include "core/number/Decimal.h"'
plant ui/Window.cpp '#include <QWidget>' '#include "core/session/Session.h"' '#include "app/ExportedFunctions.h"'
plant app/main.cpp '#include "ui/Window.h"'

out=$(bash "$check" "$tree" 2>&1)
status=$?
echo "$out"
failures=0
[ "$status" -ne 0 ] || { echo "FAIL: the check passed a tree with bad includes" >&2; failures=1; }
expected=(
    'core/number/Bad.cpp:1: the core includes Qt (<QString>)'
    'core/platform/Bad.cpp:1: the core includes Qt ("QFile")'
    'core/platform/Bad.cpp:2: core/platform may not include "core/number/Decimal.h"'
    'core/exercise/generators/Bad.h:1: core/exercise may not include "core/session/Session.h"'
    'core/rewards/Bad.cpp:1: the core includes "ui/Canvas.h"'
    'core/rewards/Bad.cpp:3: core/rewards may not include "core/resultlog/Config.h"'
    'core/resultlog/Bad.cpp:1: the core includes "app/CommandLine.h"'
    'core/session/Session.h:4: the core includes Qt (<QtCore/QDate>)'
    'core/extra/Thing.h:1: core/extra is no known component'
    'ui/Window.cpp:3: ui/ includes "app/ExportedFunctions.h"'
)
for line in "${expected[@]}"; do
    grep -qxF "layering: $line" <<<"$out" || { echo "FAIL: not named: $line" >&2; failures=1; }
done
named=$(grep -c '^layering: .*:[0-9]*: ' <<<"$out")
[ "$named" -eq "${#expected[@]}" ] ||
    { echo "FAIL: ${#expected[@]} bad includes planted, $named named (an allowed one was named)" >&2; failures=1; }

# Without the planted files the same tree passes.
rm -r "$tree/core/extra" "$tree"/core/*/Bad.* "$tree/core/exercise/generators"
sed -i '/QtCore/d' "$tree/core/session/Session.h"
sed -i '/app\//d' "$tree/ui/Window.cpp"
bash "$check" "$tree" || { echo "FAIL: the check failed a tree of allowed includes" >&2; failures=1; }

# Without the component table nothing is allowed, and the check says why.
rm "$tree/core/CMakeLists.txt"
out=$(bash "$check" "$tree" 2>&1) && { echo "FAIL: the check passed a tree without its component table" >&2; failures=1; }
grep -q "no kommaflink_core_component lines" <<<"$out" || { echo "FAIL: missing table not named: $out" >&2; failures=1; }
exit "$failures"
