#!/bin/bash
# The info and tips boxes in the real program under Xvfb: each opens from the menu "Extras" at 50,50,
# and the tips box is wider than the 500 pixels at which a plain message box wraps its text, so its
# long lines stay whole. Screenshots: info_box.png, tips_box.png.
# Usage: texts_test.sh <program> <build folder>
set -u

# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"
start_xvfb

"$prog" >"$work/program.log" 2>&1 &
pid=$!
title=$(wait_window '^Kommaflink v1\.0$') || { echo "FAIL: no title window"; cat "$work/program.log"; exit 1; }
pass "title window shown"

# open_box <access key of the Extras item> <screenshot name> <least width>
open_box() {
    local box
    press "$title" alt+x "$1"
    if ! box=$(wait_window '^Kommaflink$' 50); then
        fail "Extras > $1 opens no box"
        return
    fi
    shot "$2"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    [ "$X,$Y" = "50,50" ] && pass "$2 at 50,50" || fail "$2 at $X,$Y"
    [ "$WIDTH" -gt "$3" ] && pass "$2 is $WIDTH pixels wide" || fail "$2 is only $WIDTH pixels wide, lines wrap"
    press "$box" Return
    wait_gone '^Kommaflink$' || fail "$2 does not close with Enter"
}

open_box i info_box 300
# Tips line 20 alone is about 680 pixels wide.
open_box t tips_box 600

exit "$failures"
