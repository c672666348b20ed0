#!/bin/bash
# Two accounts, one shared log folder: two uids of one group, each running the real program under
# Xvfb with umask 002, finish a run into a set-group-ID, group-writable folder; afterwards the log
# holds both lines, kommaflink-log --check passes, and the viewer shows both runs.
# Needs root to switch uids (setpriv from util-linux); as another user it is skipped.
# Usage: shared_log_test.sh <program> <build folder>
set -u

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: switching between two uids needs root (setpriv --reuid), and this runs as uid $(id -u)"
    exit 0
fi

# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"
start_xvfb
tool=$build/tools/logtool/kommaflink-log
group=4242
# The other accounts must reach the work folder, the program and the display; the display has no
# access control (no -auth), so any local client may connect.
chmod 0755 "$work"
mkdir "$work/shared"
chgrp "$group" "$work/shared"
chmod 2775 "$work/shared"
printf 'LogFilePath=%s\nMinimumLog=1\n' "$work/shared" >"$work/orbo.cfg"
chmod 0644 "$work/orbo.cfg"
log="$work/shared/kommaflink.log"
title_re='^Kommaflink v1\.0$'

log_lines() { [ -f "$log" ] && wc -l <"$log" || echo 0; }
logged_or_refused() { [ "$(log_lines)" -gt "$1" ] || [ -n "$(find_window '^Kommaflink$')" ]; }
running() { kill -0 "$pid" 2>/dev/null; }

# run_as <uid> <level option>: the program as that uid in the shared group, one run of
# "einfache Plus-Aufgaben" with one wrong answer, Escape (the run is logged), back and quit.
run_as() {
    local uid=$1 level=$2 home="$work/home-$1" before
    mkdir -m 0700 "$home" "$home/run"
    chown -R "$uid:$group" "$home"
    before=$(log_lines)
    sh -c 'umask 002; exec "$@"' sh setpriv --reuid="$uid" --regid="$group" --clear-groups \
        env HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/config" \
        "$prog" "$level" "cfg=$work/orbo.cfg" >"$work/program-$uid.log" 2>&1 &
    pid=$!
    local title ex k
    title=$(wait_window "$title_re") || { fail "uid $uid: no title window"; cat "$work/program-$uid.log"; return 1; }
    press "$title" ctrl+p
    ex=$(wait_window 'einfache Plus-Aufgaben.*gestartet im') || { fail "uid $uid: no exercise window"; return 1; }
    press "$ex" 9 8 7 6 5 Return
    k=$(wait_window '^Korrektur$' 50) && press "$k" Return && wait_gone '^Korrektur$'
    press "$ex" Escape
    # The line is written, or the error message shown.
    wait_until 50 logged_or_refused "$before"
    shot "shared_log_balance_$uid"
    if [ -n "$(find_window '^Kommaflink$')" ]; then
        fail "uid $uid: a message box after the run (Fehler beim Schreiben der Logdatei?)"
        import -window root "$shots/shared_log_error_$uid.png"
        press "$(find_window '^Kommaflink$')" Return
    fi
    [ "$(log_lines)" -eq $((before + 1)) ] && pass "uid $uid: the run was logged" ||
        fail "uid $uid: the log has $(log_lines) lines, expected $((before + 1))"
    press "$ex" alt+o
    title=$(wait_window "$title_re" 50) || { fail "uid $uid: no title window after the run"; return 1; }
    press "$title" alt+e
    wait_until 50 eval '! running'
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
}

run_as 4101 -l1
run_as 4102 -l3

[ "$(log_lines)" -eq 2 ] && pass "the shared log holds both runs" || fail "the shared log has $(log_lines) lines"
if "$tool" --check "$log" >"$work/check.txt"; then
    pass "kommaflink-log --check passes"
else
    fail "kommaflink-log --check: $(cat "$work/check.txt")"
fi
"$tool" --report "$log" >"$work/report.txt"
grep -q 'Anfänger-Level' "$work/report.txt" && grep -q 'Profi-Level' "$work/report.txt" &&
    pass "the report lists both runs" || fail "report: $(cat "$work/report.txt")"

# The viewer, opened by the second account: two groups (Anfänger and Profi), so two rows of text
# with a blank row between them in the text box.
home="$work/home-4102"
sh -c 'umask 002; exec "$@"' sh setpriv --reuid=4102 --regid="$group" --clear-groups \
    env HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/config" \
    "$prog" "cfg=$work/orbo.cfg" >"$work/program-viewer.log" 2>&1 &
pid=$!
if title=$(wait_window "$title_re"); then
    press "$title" alt+x p
    if viewer=$(wait_window '^kommaflink\.log$' 50); then
        eval "$(xdotool getwindowgeometry --shell "$viewer")"
        # Rows of the text box (at 7,7 in the window) that hold dark pixels, as runs of rows.
        text_rows() {
            convert "$1" -crop "440x150+$((X + 10))+$((Y + 10))" +repage \
                -colorspace gray -threshold 50% -negate -resize '1x150!' -threshold 1% txt:- |
                awk -F'[,:]' 'NR > 1 { dark = ($0 ~ /white|#FFFFFF|gray\(255\)/) } NR > 1 && dark && !was { n++ } NR > 1 { was = dark } END { print n + 0 }'
        }
        two_rows() {
            import -window root "$work/now.png"
            [ "$(text_rows "$work/now.png")" -eq 2 ]
        }
        wait_until 50 two_rows
        shot shared_log_viewer
        rows=$(text_rows "$shots/shared_log_viewer.png")
        [ "$rows" -eq 2 ] && pass "the viewer shows both runs in two groups" ||
            fail "the viewer shows $rows text rows, expected 2 (see $shots/shared_log_viewer.png)"
        press "$viewer" Escape
        wait_gone '^kommaflink\.log$'
    else
        fail "Protokoll ansehen opened no viewer"
    fi
    press "$title" alt+e
else
    fail "no title window for the viewer"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; program output:"
    cat "$work"/program-*.log
    ls -ln "$work/shared"
    exit 1
fi
echo "all shared log checks passed"
