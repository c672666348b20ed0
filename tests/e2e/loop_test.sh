#!/bin/bash
# The practice loop in the real program under Xvfb: a task, a wrong answer and its correction,
# the balance after Escape with its log line, "&Ok" back to the title window; then a comparison
# run answered by clicking the sign buttons until a reward animation plays.
# Usage: loop_test.sh <program> <build folder>
set -u

# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"
start_xvfb
mkdir "$work/log"
printf 'LogFilePath=%s\nMinimumLog=1\n' "$work/log" >"$work/orbo.cfg"
log="$work/log/kommaflink.log"

position() { # position <window>: "X,Y"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X,$Y"
}

log_lines() { [ -f "$log" ] && wc -l <"$log" || echo 0; }
logged() { [ "$(log_lines)" -eq "$1" ]; }

# Distinct colours in a part of the screen: 1 means a plain area.
colours() { # colours <picture> <width>x<height>+<x>+<y>
    convert "$1" -crop "$2" +repage -format %k info:
}
# more_colours <width>x<height>+<x>+<y> <count>: the part of the screen now shows more colours.
more_colours() {
    import -window root "$work/now.png"
    [ "$(colours "$work/now.png" "$1")" -gt "$2" ]
}

title_re='^Kommaflink v1\.0$'
"$prog" "cfg=$work/orbo.cfg" >"$work/program.log" 2>&1 &
pid=$!
title=$(wait_window "$title_re") || { echo "FAIL: no title window"; cat "$work/program.log"; exit 1; }
pass "title window shown"

# 1. Ctrl+P: "einfache Plus-Aufgaben" with the first task.
press "$title" ctrl+p
if ex=$(wait_window 'einfache Plus-Aufgaben.*gestartet im Anf'); then
    pass "Ctrl+P opens einfache Plus-Aufgaben"
    [ "$(position "$ex")" = "30,30" ] && pass "exercise window at 30,30" || fail "exercise window at $(position "$ex")"
    # The task row: the answer field is a white box in the middle of the task area.
    wait_until 50 more_colours 500x60+60+180 2 && pass "task row drawn" || fail "task area is empty"
    shot loop_task
else
    echo "FAIL: Ctrl+P opened no exercise window"
    exit 1
fi

# 2. A wrong answer opens "Korrektur"; Enter closes it.
press "$ex" 9 8 7 6 5 Return
if k=$(wait_window '^Korrektur$' 50); then
    pass "a wrong answer opens Korrektur"
    shot loop_correction
    press "$k" Return
    wait_gone '^Korrektur$' && pass "Enter closes Korrektur" || fail "Korrektur still open after Enter"
else
    fail "no Korrektur after a wrong answer"
fi

# 3. Escape shows the balance (the window stays, the run is logged); "&Ok" returns to the title window.
before=$(picture_sum "$ex")
press "$ex" Escape
wait_until 50 logged 1 && pass "the run was logged once" || fail "log has $(log_lines) lines"
settle "$ex" "$before" || fail "the exercise window did not change on Escape"
shot loop_balance
[ -n "$(find_window 'einfache Plus-Aufgaben')" ] && pass "balance shown in the exercise window" ||
    fail "exercise window closed on Escape after an answer"
logged 1 || fail "log has $(log_lines) lines after the balance"
press "$ex" alt+o
if title=$(wait_window "$title_re" 50); then
    [ "$(position "$title")" = "30,30" ] && pass "&Ok returns to the title window at 30,30" ||
        fail "title window back at $(position "$title")"
else
    fail "&Ok did not return to the title window"
fi
[ -z "$(find_window 'einfache Plus-Aufgaben')" ] || fail "exercise window still open after &Ok"

# 3b. Extras > Protokoll ansehen shows the logged run as a graded line; Escape closes the viewer.
press "$title" alt+x p
if viewer=$(wait_window '^kommaflink\.log$' 50); then
    pass "Protokoll ansehen opens the viewer"
    # The one line: 0 right, 1 wrong, 0 % and grade 6, then the exercise and level.
    at=$(position "$viewer")
    wait_until 50 more_colours "400x12+$((${at%,*} + 10))+$((${at#*,} + 10))" 1 &&
        pass "the viewer shows text" || fail "the viewer is empty"
    shot loop_viewer
    press "$viewer" Escape
    wait_gone '^kommaflink\.log$' && pass "Escape closes the viewer" || fail "viewer still open after Escape"
else
    fail "Protokoll ansehen opened no viewer"
fi

# 4. "Zahlen vergleichen" from the Spezial menu; the sign buttons are tried in turn until one is
# right, and the reward animation then plays in the answer area.
press "$title" alt+s g
if ex=$(wait_window 'Zahlen vergleichen.*gestartet im'); then
    pass "Spezial > größer - kleiner - gleich opens Zahlen vergleichen"
    # The task: the two numbers over the sign buttons (large layout: the task group box at 5,4).
    wait_until 50 more_colours "500x120+$((30 + 5 + 40))+$((30 + 4 + 60))" 2 || fail "no comparison task"
    shot loop_compare
    rewarded=0
    # Large layout: buttons at left 271, tops 218, 269, 320, 40 x 35, in a window at 30,30; the
    # answer area (group box at 594,4, picture at 8,72 in it) shows the reward after a right click.
    area="233x201+$((30 + 594 + 8))+$((30 + 4 + 72))"
    for top in 218 269 320; do
        xdotool mousemove $((30 + 271 + 20)) $((30 + top + 17)) click 1
        outcome=""
        judged() {
            if k=$(find_window '^Korrektur$') && [ -n "$k" ]; then
                outcome=wrong
            elif more_colours "$area" 4; then
                outcome=right
                cp "$work/now.png" "$shots/loop_reward.png"
            fi
            [ -n "$outcome" ]
        }
        wait_until 50 judged
        if [ "$outcome" = wrong ]; then
            press "$k" Return
            wait_gone '^Korrektur$'
        elif [ "$outcome" = right ]; then
            rewarded=1
            break
        fi
    done
    [ "$rewarded" -eq 1 ] && pass "a right click plays the reward animation" ||
        fail "no reward picture after trying all three signs"
    before=$(picture_sum "$ex")
    press "$ex" alt+e
    settle "$ex" "$before" || fail "no balance after &Ende"
    press "$ex" alt+o
    wait_window "$title_re" 50 >/dev/null && pass "back to the title window" || fail "no title window after the run"
else
    fail "the Spezial menu opened no comparison run"
fi

press "$title" alt+e
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; program output:"
    cat "$work/program.log"
    exit 1
fi
echo "all loop checks passed"
