#!/bin/bash
# Every window inside the screen when the desktop is scaled or set to a higher resolution: the title
# window, the tips box, the exercise window, the correction dialog and the log viewer, each with its window
# manager's frame, at 1366 x 768 with QT_SCALE_FACTOR=1.25, at 1920 x 1080 with 2.0 and at
# 1024 x 768 with 144 dpi (Xft.dpi, as a desktop sets it).
# Usage: screen_fit_test.sh <program> <build folder>
set -u

# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"

# inside <window> <what> <screen WxH>: the frame of the window lies within the screen.
inside() {
    local pos size x y w h
    read -r pos size <<<"$(outer_geometry "$1")"
    x=${pos%,*} y=${pos#*,} w=${size%x*} h=${size#*x}
    if [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "${3%x*}" ] && [ $((y + h)) -le "${3#*x}" ]; then
        pass "$2 at $pos, $size: inside $3"
    else
        fail "$2 at $pos, $size: not inside $3"
    fi
}

stop_display() {
    local p
    kill "$pid" "${pids[@]}" 2>/dev/null
    wait "$pid" "${pids[@]}" 2>/dev/null
    pid="" pids=()
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=""
    rm -f "$work/display"
}

# check <screen WxH> <scale factor> <dpi> <name>
check() {
    local screen=$1 scale=$2 dpi=$3 name=$4 title ex k viewer
    echo "-- $screen, scale $scale, $dpi dpi"
    start_xvfb "$screen"
    # Qt reads Xft.dpi from the root window's resources, as a desktop session leaves it there.
    [ "$dpi" != 96 ] && xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi"
    start_wm
    export HOME="$work" XDG_CONFIG_HOME="$work/config-$name"
    rm -rf "$work/log-$name"
    mkdir -p "$work/log-$name"
    printf 'LogFilePath=%s\nMinimumLog=1\n' "$work/log-$name" >"$work/orbo.cfg"
    QT_SCALE_FACTOR=$scale "$prog" "cfg=$work/orbo.cfg" >"$work/program.log" 2>&1 &
    pid=$!
    title=$(wait_window '^Kommaflink v1\.0$') || { fail "$name: no title window"; stop_display; return; }
    inside "$title" "$name: title window" "$screen"
    shot "screen_fit_${name}_title"

    press "$title" alt+x t
    if box=$(wait_window '^Kommaflink$' 50); then
        settle "$box"
        inside "$box" "$name: tips box" "$screen"
        press "$box" Return
        wait_gone '^Kommaflink$' || fail "$name: the tips box did not close"
    else
        fail "$name: no tips box"
    fi

    press "$title" alt+p e
    ex=$(wait_window '^einfache Plus-Aufgaben - gestartet' 100) ||
        { fail "$name: no exercise window"; stop_display; return; }
    settle "$ex"
    inside "$ex" "$name: exercise window" "$screen"
    shot "screen_fit_${name}_exercise"
    press "$ex" 9 8 7 6 5 Return
    if k=$(wait_window '^Korrektur$' 50); then
        inside "$k" "$name: correction dialog" "$screen"
        shot "screen_fit_${name}_correction"
        press "$k" Return
        wait_gone '^Korrektur$' || fail "$name: the correction did not close"
    else
        fail "$name: no correction after a wrong answer"
    fi
    # The run ends with its balance and is logged, so that the viewer has a line to show.
    press "$ex" Escape
    settle "$ex"
    inside "$ex" "$name: exercise window with the balance" "$screen"
    press "$ex" alt+o
    title=$(wait_window '^Kommaflink v1\.0$' 50) || { fail "$name: no way back"; stop_display; return; }
    inside "$title" "$name: title window after the run" "$screen"

    press "$title" alt+x p
    if viewer=$(wait_window '^kommaflink\.log$' 50); then
        settle "$viewer"
        inside "$viewer" "$name: log viewer" "$screen"
        shot "screen_fit_${name}_viewer"
    else
        fail "$name: no log viewer"
    fi
    stop_display
}

check 1366x768 1.25 96 scale125
check 1920x1080 2 96 scale200
check 1024x768 1 144 dpi144
[ "$failures" -eq 0 ] || { cat "$work/program.log"; exit 1; }
echo "screen fit: every window inside the screen"
