#!/bin/bash
# What the window manager (openbox) offers for each window: no fixed-size window can be maximised, the
# modal correction dialog can neither be resized nor stay minimised (minimised, it would leave the
# program looking frozen).
# Usage: window_actions_test.sh <program> <build folder>
set -u

# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"
start_xvfb
start_wm
export HOME="$work" XDG_CONFIG_HOME="$work/config"
: >"$work/orbo.cfg"

actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null; }
no_maximise() { # no_maximise <window> <name>
    if actions "$1" | grep -q '_NET_WM_ACTION_MAXIMIZE'; then
        fail "$2 offers maximising: $(actions "$1")"
    else
        pass "$2: no maximising"
    fi
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

"$prog" "cfg=$work/orbo.cfg" >"$work/program.log" 2>&1 &
pid=$!
title=$(wait_window '^Kommaflink v1\.0$') || { echo "FAIL: no title window"; exit 1; }
no_maximise "$title" "title window"

press "$title" alt+p e
ex=$(wait_window '^einfache Plus-Aufgaben - gestartet' 100) || { echo "FAIL: no exercise window"; exit 1; }
no_maximise "$ex" "exercise window"

press "$ex" 9 8 7 6 5 Return
k=$(wait_window '^Korrektur$' 50) || { echo "FAIL: no correction"; exit 1; }
no_maximise "$k" "correction dialog"
actions "$k" | grep -q '_NET_WM_ACTION_RESIZE' && fail "the correction dialog can be resized"
# --sync waits until the dialog has gone (and gives up after 5 s when it came back too fast to see).
timeout 5 xdotool windowminimize --sync "$k"
if wait_until 25 viewable "$k"; then
    pass "a minimised correction dialog comes back"
else
    fail "the correction dialog stays minimised"
fi
shot window_actions_correction_back
press "$k" Return
wait_gone '^Korrektur$' || fail "the correction did not close after coming back"

press "$ex" alt+e
press "$ex" Return
wait_window '^Kommaflink v1\.0$' 50 >/dev/null || fail "no way back to the title window"
[ "$failures" -eq 0 ] || { cat "$work/program.log"; exit 1; }
echo "window actions: all checks passed"
