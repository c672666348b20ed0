#!/bin/bash
# The log viewer's "Verlauf" and "Exportieren …" in the real program: a year of runs in the log,
# the viewer opened from the menu, the chart shown (points drawn in the chart's colour, a tooltip
# on hover), and the log exported through the file dialog as a spreadsheet file.
# Usage: progress_chart_test.sh <program> <build folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=harness.sh
source "$here/harness.sh"
start_xvfb
start_wm
export HOME="$work/home"
mkdir -p "$HOME"
mkdir "$work/log"
python3 "$here/year_log.py" "$work/log/kommaflink.log" || { echo "FAIL: no year log"; exit 1; }
printf 'LogFilePath=%s\nMinimumLog=1\n' "$work/log" >"$work/orbo.cfg"

"$prog" "cfg=$work/orbo.cfg" >"$work/program.log" 2>&1 &
pid=$!
title=$(wait_window '^Kommaflink v1\.0$') || { fail "no title window"; cat "$work/program.log"; exit 1; }
press "$title" alt+x p
viewer=$(wait_window '^kommaflink\.log$' 50) || { fail "Protokoll ansehen opened no viewer"; exit 1; }
settle "$viewer"

# click <window> <x> <y>: a left click at window coordinates.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The number of visible windows of the program (a tooltip or a dialog is one more).
windows() { xdotool search --all --onlyvisible --pid "$pid" '' 2>/dev/null | wc -l; }
more_windows() { [ "$(windows)" -gt "$1" ]; }

# "Verlauf" (left of the close button) at the viewer's own size, then the viewer made larger.
eval "$(xdotool getwindowgeometry --shell "$viewer")"
before=$(picture_sum "$viewer")
click "$viewer" 40 $((HEIGHT - 50))
settle "$viewer" "$before" || fail "Verlauf changed nothing in the viewer"
import -window "$viewer" "$shots/viewer_verlauf_small.png"
before=$(picture_sum "$viewer")
xdotool windowmove --sync "$viewer" 0 0
xdotool windowsize --sync "$viewer" 900 600
settle "$viewer" "$before" || fail "the larger viewer shows the same picture"
eval "$(xdotool getwindowgeometry --shell "$viewer")"
import -window "$viewer" "$shots/viewer_verlauf.png"

# Points of the chart colour (#1F4E9C) in the picture: one per run, so many.
blue=$(convert "$shots/viewer_verlauf.png" -fill white +opaque '#1F4E9C' \
    -fill black -opaque '#1F4E9C' -format '%[fx:int(w*h*(1-mean))]' info:)
[ "$blue" -gt 500 ] && pass "the chart shows its points ($blue pixels)" ||
    fail "the chart shows $blue pixels of the point colour (see $shots/viewer_verlauf.png)"

# Hovering the lowest point (the last pixel of the point colour, row by row) brings up its tooltip:
# one more visible window of the program.
at=$(convert "$shots/viewer_verlauf.png" txt:- | grep -i '#1F4E9C' | tail -n1 | cut -d: -f1)
before=$(windows)
xdotool mousemove --window "$viewer" "${at%,*}" "$((${at#*,} - 2))"
xdotool mousemove_relative 1 0
if wait_until 50 more_windows "$before"; then
    pass "hovering a point shows a tooltip"
    shot viewer_verlauf_tooltip
else
    fail "no tooltip at $at"
fi

# Export through Qt's file dialog: the file name typed, Enter.
click "$viewer" $((WIDTH - 50)) $((HEIGHT - 50))
dialog=$(wait_window '^Exportieren$' 50) || fail "Exportieren … opened no file dialog"
if [ -n "${dialog:-}" ]; then
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    wait_until 25 focused_on "$dialog"
    xdotool key --delay 40 ctrl+a
    xdotool type --delay 20 "$work/verlauf.csv"
    xdotool key Return
    wait_gone '^Exportieren$' || fail "the file dialog stays open"
    # The file is complete once it has its 151 lines.
    wait_until 50 eval '[ "$(wc -l <"$work/verlauf.csv" 2>/dev/null || echo 0)" -ge 151 ]'
    if [ -f "$work/verlauf.csv" ]; then
        lines=$(wc -l <"$work/verlauf.csv")
        [ "$lines" -eq 151 ] && pass "the export holds the header and 150 runs" ||
            fail "the export has $lines lines, expected 151"
        head -c 3 "$work/verlauf.csv" | od -An -tx1 | grep -q 'ef bb bf' && pass "the export starts with a BOM" ||
            fail "no byte order mark"
        sed -n 1p "$work/verlauf.csv" | grep -q 'Datum;Uhrzeit;Übung;Level;Richtige;Falsche;Prozent;Bedenkzeit (s);Note' &&
            pass "the export's header" || fail "header: $(sed -n 1p "$work/verlauf.csv")"
    else
        fail "no file $work/verlauf.csv after the export"
    fi
fi

press "$viewer" Escape
wait_gone '^kommaflink\.log$' || fail "Escape does not close the viewer"
press "$title" alt+e

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; program output:"
    cat "$work/program.log"
    exit 1
fi
echo "all progress chart checks passed"
