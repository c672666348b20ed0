#!/bin/bash
# The log's exports as a teacher's spreadsheet reads them: a log whose captions look like formulas
# ("=1+2", "=HYPERLINK(…)", "@SUM(A1)"), exported as XLSX and CSV by the viewer's "Exportieren …"
# (the real program, German settings) and by kommaflink-log --export; LibreOffice without a window
# reads each file (the CSV with German settings) and every cell's type and value is checked. The
# viewer and the tool list the runs in the same order.
# Usage: export_test.sh <program> <build folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=harness.sh
source "$here/harness.sh"
tool=$build/tools/logtool/kommaflink-log
command -v soffice >/dev/null || { echo "FAIL: no soffice (libreoffice-calc-nogui, scripts/install-deps.sh test)"; exit 1; }
start_xvfb
start_wm
export HOME="$work/home"
{ export LANG=de_DE.UTF-8; } 2>/dev/null # the program's settings; bash itself need not have them
unset LC_ALL LC_COLLATE LANGUAGE
mkdir -p "$HOME" "$work/log" "$work/out"
python3 "$here/export_cells.py" log "$work/log/kommaflink.log" || { echo "FAIL: no fixture log"; exit 1; }
printf 'LogFilePath=%s\nMinimumLog=1\n' "$work/log" >"$work/orbo.cfg"

# Every line has the written columns; one has no level part (a caption only "@SUM(A1)").
"$tool" --check "$work/log/kommaflink.log" | grep -qx ".*: 7 Zeilen, 1 fehlerhaft" ||
    fail "the fixture log: $("$tool" --check "$work/log/kommaflink.log")"
for suffix in xlsx csv; do
    "$tool" --export "$work/out/tool.$suffix" "$work/log" >"$work/tool.out" 2>&1 ||
        fail "kommaflink-log --export tool.$suffix: $(cat "$work/tool.out")"
    grep -qx "7 Läufe nach $work/out/tool.$suffix exportiert" "$work/tool.out" || fail "tool's message: $(cat "$work/tool.out")"
done
"$tool" --export "$work/out/tool.ods" "$work/log" >/dev/null 2>&1 && fail "--export of an .ods file succeeded"
[ -e "$work/out/tool.ods" ] && fail "--export left an .ods file"

"$prog" "cfg=$work/orbo.cfg" >"$work/program.log" 2>&1 &
pid=$!
title=$(wait_window '^Kommaflink v1\.0$') || { fail "no title window"; cat "$work/program.log"; exit 1; }
press "$title" alt+x p
viewer=$(wait_window '^kommaflink\.log$' 50) || { fail "Protokoll ansehen opened no viewer"; exit 1; }
settle "$viewer"
eval "$(xdotool getwindowgeometry --shell "$viewer")"

# Exportieren …: the file dialog, the name typed, Enter; the suffix decides the format.
for suffix in xlsx csv; do
    xdotool mousemove --window "$viewer" $((WIDTH - 50)) $((HEIGHT - 50)) click 1
    dialog=$(wait_window '^Exportieren$' 50) || { fail "Exportieren … opened no file dialog"; break; }
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    wait_until 25 focused_on "$dialog"
    [ "$suffix" = xlsx ] && shot export_dialog
    xdotool key --delay 40 ctrl+a
    xdotool type --delay 20 "$work/out/viewer.$suffix"
    xdotool key Return
    wait_gone '^Exportieren$' || fail "the file dialog stays open"
    wait_until 50 test -s "$work/out/viewer.$suffix" || fail "no file viewer.$suffix after the export"
done
press "$viewer" Escape
wait_gone '^kommaflink\.log$' || fail "Escape does not close the viewer"
press "$title" alt+e

# LibreOffice's reading: XLSX as it is; CSV as a German spreadsheet opens it (";", '"', UTF-8,
# German number and date recognition).
profile="file://$work/lo-profile"
soffice -env:UserInstallation="$profile" --headless --convert-to fods --outdir "$work/fods" \
    "$work/out/tool.xlsx" "$work/out/viewer.xlsx" >"$work/lo.log" 2>&1
soffice -env:UserInstallation="$profile" --headless --infilter="CSV:59,34,76,1,,1031" --convert-to fods \
    --outdir "$work/fods-csv" "$work/out/tool.csv" "$work/out/viewer.csv" >>"$work/lo.log" 2>&1
for f in fods/tool fods/viewer fods-csv/tool fods-csv/viewer; do
    [ -s "$work/$f.fods" ] || fail "LibreOffice did not read $f ($(cat "$work/lo.log"))"
done
python3 "$here/export_cells.py" check xlsx "$work/fods/tool.fods" "$work/fods/viewer.fods" >"$work/xlsx.txt" &&
    pass "XLSX: every cell of the tool's and the viewer's export has its type and value" ||
    fail "XLSX cells: $(grep FAIL "$work/xlsx.txt")"
python3 "$here/export_cells.py" check csv "$work/fods-csv/tool.fods" "$work/fods-csv/viewer.fods" >"$work/csv.txt" &&
    pass "CSV: no caption became a formula, grades are text, numbers and dates typed" ||
    fail "CSV cells: $(grep FAIL "$work/csv.txt")"
orders=$(grep -v FAIL "$work/xlsx.txt" "$work/csv.txt" | cut -d: -f2 | sort -u | wc -l)
[ "$orders" -eq 1 ] && pass "all four exports list the runs in one order" ||
    fail "the exports' orders differ: $(cat "$work/xlsx.txt" "$work/csv.txt")"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; program output:"
    cat "$work/program.log"
    exit 1
fi
echo "all export checks passed"
