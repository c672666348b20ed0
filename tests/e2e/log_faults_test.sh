#!/bin/bash
# What a school's log folder can do to the end of a run, in the real program: a reader that holds
# its lock and is then stopped, a full disk, an unscrambled log planted beside an old one. Each
# time the run ends and the child is told; the line reaches the log later, once and in order.
# The full disk needs root (a small tmpfs); without it that part is skipped.
# Usage: log_faults_test.sh <program> <build folder>
set -u

# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"
start_xvfb
tool=$build/tools/logtool/kommaflink-log
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"
title_re='^Kommaflink v1\.0$'
message_re='^Kommaflink$'

kept_lines() { cat "$XDG_STATE_HOME"/kommaflink/* 2>/dev/null | grep -c . || true; }
log_lines() { [ -f "$1/kommaflink.log" ] && wc -l <"$1/kommaflink.log" || echo 0; }
log_sum() { cksum "$1/kommaflink.log" 2>/dev/null; }
logged_or_told() { [ "$(log_sum "$1")" != "$2" ] || [ -n "$(find_window "$message_re")" ]; }

# one_run <log folder> <name>: one run of "einfache Plus-Aufgaben" with one wrong answer, ended by
# Escape (so it is logged), then back and quit. Sets $told when a message box came at the end.
one_run() {
    local folder=$1 name=$2 title ex k before
    printf 'LogFilePath=%s\nMinimumLog=1\n' "$folder" >"$work/log.cfg"
    before=$(log_sum "$folder")
    "$prog" -l1 "cfg=$work/log.cfg" >>"$work/program.log" 2>&1 &
    pid=$!
    told=""
    title=$(wait_window "$title_re") || { fail "$name: no title window"; return 1; }
    press "$title" ctrl+p
    ex=$(wait_window 'einfache Plus-Aufgaben.*gestartet im') || { fail "$name: no exercise window"; return 1; }
    press "$ex" 9 8 7 6 5 Return
    k=$(wait_window '^Korrektur$' 50) && press "$k" Return && wait_gone '^Korrektur$'
    local ended
    ended=$(date +%s%N)
    press "$ex" Escape
    # The review saw the window freeze for 70 s here; the program gives up waiting after 3 s.
    wait_until 50 logged_or_told "$folder" "$before" || fail "$name: neither a line nor a message 10 s after the run"
    echo "$name: line or message $(((($(date +%s%N) - ended) / 1000000))) ms after Escape"
    if k=$(find_window "$message_re") && [ -n "$k" ]; then
        told=yes
        shot "log_faults_$name"
        press "$k" Return
        wait_gone "$message_re"
    fi
    press "$ex" alt+o
    title=$(wait_window "$title_re" 50) && press "$title" alt+e
    wait_until 50 eval '! kill -0 "$pid" 2>/dev/null'
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
}

# 1. A reader holds a shared lock on the log and is stopped: the run ends with the message, the
# line is kept, and the next run after the reader is gone writes both.
folder="$work/locked"
mkdir "$folder"
one_run "$folder" first
[ "$(log_lines "$folder")" -eq 1 ] || fail "a free log: $(log_lines "$folder") lines after one run"
python3 -c '
import fcntl, sys, time
log = open(sys.argv[1], "rb")
fcntl.lockf(log, fcntl.LOCK_SH)
open(sys.argv[2], "w").close()
time.sleep(600)' "$folder/kommaflink.log" "$work/locked.flag" &
holder=$!
pids+=("$holder")
wait_until 50 test -e "$work/locked.flag"
kill -STOP "$holder"
one_run "$folder" held_lock
[ -n "$told" ] && pass "held lock: the run ended with a message" || fail "held lock: no message"
[ "$(log_lines "$folder")" -eq 1 ] && [ "$(kept_lines)" -eq 1 ] && pass "held lock: the line is kept" ||
    fail "held lock: log $(log_lines "$folder") lines, kept $(kept_lines)"
{
    kill -KILL "$holder"
    wait "$holder"
} 2>/dev/null
one_run "$folder" after_lock
[ -z "$told" ] || fail "after the lock: a message although the log is free"
[ "$(log_lines "$folder")" -eq 3 ] && [ "$(kept_lines)" -eq 0 ] &&
    pass "after the lock: the kept line and the new one are in the log" ||
    fail "after the lock: log $(log_lines "$folder") lines, kept $(kept_lines)"
"$tool" --check "$folder/kommaflink.log" >"$work/check.txt" && pass "the log passes --check" ||
    fail "--check: $(cat "$work/check.txt")"
# In order: the kept run's time (line 2) is not after the new run's (line 3); one day, so the
# texts compare as the times do.
"$tool" "$folder/kommaflink.log" | cut -c1-14 >"$work/times.txt"
kept_time=$(sed -n 2p "$work/times.txt")
new_time=$(sed -n 3p "$work/times.txt")
[[ ! "$kept_time" > "$new_time" ]] && pass "the kept line comes first" ||
    fail "the kept line came after the new one: $(cat "$work/times.txt")"

# 2. A full disk: the message, the line kept; once there is room again, the next run writes both.
folder="$work/full"
mkdir "$folder"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=64k tmpfs "$folder" 2>/dev/null; then
    dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null
    one_run "$folder" full_disk
    [ -n "$told" ] && [ "$(log_lines "$folder")" -eq 0 ] && [ "$(kept_lines)" -eq 1 ] &&
        pass "full disk: the message, the line kept" ||
        fail "full disk: message '$told', log $(log_lines "$folder") lines, kept $(kept_lines)"
    rm "$folder/filler"
    one_run "$folder" room_again
    [ "$(log_lines "$folder")" -eq 2 ] && [ "$(kept_lines)" -eq 0 ] &&
        pass "room again: both lines in the log" ||
        fail "room again: log $(log_lines "$folder") lines, kept $(kept_lines)"
    umount "$folder"
else
    echo "skipped: the full disk needs root to mount a small tmpfs"
fi

# 3. An unscrambled log planted where an old one was already moved aside: the log is moved aside
# under the next free name and the run's line lands in a new log.
folder="$work/planted"
mkdir "$folder"
printf '01.02.25 10:00 nicht verschlüsselt\r\n' >"$folder/kommaflink.log"
printf 'alt\r\n' >"$folder/Oldkommaflink.log"
one_run "$folder" planted
[ "$(log_lines "$folder")" -eq 1 ] && "$tool" --check "$folder/kommaflink.log" >/dev/null &&
    pass "planted: the line landed in a new log" || fail "planted: log $(log_lines "$folder") lines"
[ "$(cat "$folder/Oldkommaflink.log")" = "$(printf 'alt\r')" ] &&
    grep -qs 'nicht verschlüsselt' "$folder"/Oldkommaflink-*.log &&
    pass "planted: both old logs kept" || fail "planted: $(ls "$folder")"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; program output:"
    cat "$work/program.log"
    exit 1
fi
echo "all log fault checks passed"
