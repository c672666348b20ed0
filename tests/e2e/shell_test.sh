#!/bin/bash
# The real program under Xvfb: title window, single instance per program file, a copy elsewhere,
# an exercise window, the background mode, "&Ende", Qt's options ignored, and the outer sizes of
# the windows under a real window manager.
# Usage: shell_test.sh <program> <build folder>
set -u

# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"

# The program's own dynamic symbols are exactly the four reward functions (symbols with a
# library version, such as copy-relocated data of libstdc++, are not the program's own).
own=$(nm -D --defined-only "$prog" | awk '$3 !~ /@/ { print $3 }' | LC_ALL=C sort | tr '\n' ' ')
[ "$own" = "GetAnimInfo GetThePicture start stop " ] && pass "exports exactly the four reward functions" ||
    fail "exported symbols: $own"

start_xvfb

start() { # start <program> [args...]; sets $started
    "$@" >>"$work/program.log" 2>&1 &
    started=$!
    pids+=("$started")
}

# These take the process explicitly: the script runs several copies.
# find_window <pid> <name regex>: the visible window, or nothing
find_window() {
    xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n1
}

window_of() { # window_of <pid> <name regex>: prints the window, fails when there is none
    local w
    w=$(find_window "$1" "$2")
    [ -n "$w" ] && echo "$w"
}

# wait_window <pid> <name regex>: waits up to 30 s and prints the window
wait_window() {
    wait_until 150 window_of "$1" "$2"
}

exited() { ! kill -0 "$1" 2>/dev/null; }

# wait_exit <pid>: waits up to 20 s; sets $code to the exit code, 255 when still running
wait_exit() {
    code=255
    wait_until 100 exited "$1" || return 1
    wait "$1"
    code=$?
}

at_outer_geometry() { [ "$(outer_geometry "$1")" = "$2" ]; } # at_outer_geometry <window> <X,Y WxH>

geometry() { # geometry <window>: "X,Y WIDTHxHEIGHT"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X,$Y ${WIDTH}x$HEIGHT"
}

title_re='^Kommaflink v1\.0$'

# 1. The title window, 600 x 400 in the middle of the screen.
start "$prog"
first=$started
if title=$(wait_window "$first" "$title_re"); then
    pass "title window shown"
    shot shell_title
    [ "$(geometry "$title")" = "212,184 600x400" ] && pass "title window centred" ||
        fail "title window geometry $(geometry "$title")"
    xprop -id "$title" _NET_WM_ICON | grep -q 'Icon (' && pass "title window has the program icon" ||
        fail "title window has no icon"
else
    fail "no window \"Kommaflink v1.0\""
fi

# 2. A second start of the same file: the message, exit code 0 after Enter, no title window.
start "$prog"
second=$started
if box=$(wait_window "$second" '^Kommaflink$'); then
    pass "second start shows a message box"
    shot shell_already_running
    [ -z "$(find_window "$second" "$title_re")" ] || fail "second instance opened a title window"
    press "$box" Return
    if wait_exit "$second"; then
        [ "$code" -eq 0 ] && pass "second start ends with 0" || fail "second start ended with $code"
    else
        fail "second start still running after Enter"
    fi
else
    fail "second start showed no message box"
fi
kill -0 "$first" 2>/dev/null && [ -n "$(find_window "$first" "$title_re")" ] &&
    pass "first instance keeps running" || fail "first instance gone"

# 3. A copy in another folder runs beside it, and "&Ende" (Alt+E) ends it.
mkdir "$work/copy"
cp "$prog" "$work/copy/kommaflink"
start "$work/copy/kommaflink"
copy=$started
if w=$(wait_window "$copy" "$title_re"); then
    pass "copy in another folder runs beside the first"
    press "$w" alt+e
    wait_exit "$copy" && [ "$code" -eq 0 ] && pass "Ende ends the copy" || fail "copy did not end (code $code)"
else
    fail "copy in another folder did not start"
fi

# 4. Ctrl+P opens the exercise window over the hidden title window.
if [ -n "${title:-}" ]; then
    press "$title" ctrl+p
    if ex=$(wait_window "$first" 'einfache Plus-Aufgaben.*gestartet im'); then
        pass "Ctrl+P opens the exercise window"
        shot shell_exercise
        [ -z "$(find_window "$first" "$title_re")" ] && pass "title window hidden during the run" ||
            fail "title window visible during the run"
        # Leaving a run without answers brings the title window back where the exercise window was.
        press "$ex" Escape
        if title=$(wait_window "$first" "$title_re"); then
            [ "$(geometry "$title" | cut -d' ' -f1)" = "30,30" ] && pass "title window back at 30,30" ||
                fail "title window back at $(geometry "$title")"
        else
            fail "title window did not come back"
        fi
    else
        fail "Ctrl+P opened no exercise window"
    fi
    # 5. "&Ende" ends the program; then a new start succeeds.
    press "$title" alt+e
    wait_exit "$first" && [ "$code" -eq 0 ] && pass "Ende ends the program" || fail "program did not end (code $code)"
    start "$prog"
    again=$started
    if w=$(wait_window "$again" "$title_re"); then
        pass "a new start after the end succeeds"
        press "$w" alt+e
        wait_exit "$again"
    else
        fail "no new start after the end"
    fi
fi

# 6. "-bkg" as argument 1 covers the screen; "&Ende" ends the program.
start "$prog" -bkg -l2
bkg=$started
if back=$(wait_window "$bkg" '^BackGround$') && w=$(wait_window "$bkg" "$title_re"); then
    [ "$(geometry "$back")" = "0,0 1024x768" ] && pass "-bkg covers the screen" ||
        fail "background geometry $(geometry "$back")"
    shot shell_background
    # A run from the modal title window opens over the background and returns to it.
    press "$w" ctrl+m
    if ex=$(wait_window "$bkg" 'einfache Minus-Aufgaben.*gestartet im'); then
        pass "a run starts in front of the background"
        press "$ex" Escape
        w=$(wait_window "$bkg" "$title_re") || fail "title window did not come back over the background"
    else
        fail "Ctrl+M opened no exercise window in front of the background"
    fi
    press "$w" alt+e
    wait_exit "$bkg" && [ "$code" -eq 0 ] && pass "Ende ends the program with background" ||
        fail "program with background did not end (code $code)"
else
    fail "-bkg showed no background with the title window"
fi

# 7. Not argument 1, or in capitals: no background.
for args in "-l2 -bkg" "-BKG"; do
    # shellcheck disable=SC2086
    start "$prog" $args
    p=$started
    if w=$(wait_window "$p" "$title_re"); then
        [ -z "$(xdotool search --all --pid "$p" --name '^BackGround$' 2>/dev/null)" ] &&
            pass "no background for \"$args\"" || fail "background for \"$args\""
        press "$w" alt+e
        wait_exit "$p"
    else
        fail "no title window for \"$args\""
    fi
done

# 8. Qt's own options on the command line do nothing: the window shows on this display, with its
# own caption, size and place; -l2 beside them still counts.
start "$prog" -platform offscreen -title Fremd -geometry 300x200+5+5 -reverse -style windows -l2
p=$started
if w=$(wait_window "$p" "$title_re"); then
    pass "-platform offscreen and -title are ignored"
    [ "$(geometry "$w")" = "212,184 600x400" ] && pass "-geometry is ignored" ||
        fail "title window geometry with -geometry: $(geometry "$w")"
    shot shell_qt_options
    press "$w" alt+e
    wait_exit "$p"
else
    fail "no title window on the display with Qt's options on the command line"
    kill "$p" 2>/dev/null
fi

# 9. Under a real window manager the frame counts: the title window is 600 x 400 with its frame,
# centred by that size; the exercise window 952 x 655 at 30,30; the title window comes back there.
start_wm
start "$prog"
p=$started
if w=$(wait_window "$p" "$title_re"); then
    wait_until 50 at_outer_geometry "$w" "212,184 600x400"
    shot shell_title_openbox
    read -r _ _ top _ <<<"$(xprop -id "$w" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)"
    [ "${top:-0}" -gt 0 ] && pass "openbox frames the title window" || fail "title window has no frame"
    [ "$(outer_geometry "$w")" = "212,184 600x400" ] && pass "title window with frame 600x400, centred" ||
        fail "title window outer geometry $(outer_geometry "$w")"
    press "$w" ctrl+p
    if ex=$(wait_window "$p" 'einfache Plus-Aufgaben.*gestartet im'); then
        wait_until 50 at_outer_geometry "$ex" "30,30 952x655"
        shot shell_exercise_openbox
        [ "$(outer_geometry "$ex")" = "30,30 952x655" ] && pass "exercise window with frame 952x655 at 30,30" ||
            fail "exercise window outer geometry $(outer_geometry "$ex")"
        press "$ex" Escape
        if w=$(wait_window "$p" "$title_re"); then
            wait_until 50 at_outer_geometry "$w" "30,30 600x400"
            [ "$(outer_geometry "$w")" = "30,30 600x400" ] && pass "title window back at 30,30 with its frame" ||
                fail "title window back at $(outer_geometry "$w")"
        else
            fail "title window did not come back under openbox"
        fi
    else
        fail "Ctrl+P opened no exercise window under openbox"
    fi
    press "$w" alt+e
    wait_exit "$p" && [ "$code" -eq 0 ] && pass "Ende ends the program under openbox" ||
        fail "program did not end under openbox (code $code)"
else
    fail "no title window under openbox"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; program output:"
    cat "$work/program.log"
    exit 1
fi
echo "all shell checks passed"
