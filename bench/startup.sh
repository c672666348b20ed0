#!/bin/sh
# Start-up time (program start until its window is mapped), CPU time and peak memory of Kommaflink,
# side by side with a minimal Qt 6 program (600 x 400 window with a menu bar), under one Xvfb;
# then the CPU time Kommaflink uses while it waits for input, with the title window and with an
# exercise window open.
# Usage: sh bench/startup.sh <build folder> [rounds]   (rounds: default 21, or $STARTUP_RUNS;
# idle seconds: $IDLE_SECONDS, default 10)
set -eu

build=$(realpath "${1:-build}")
runs=${2:-${STARTUP_RUNS:-21}}
idle=${IDLE_SECONDS:-10}
prog="$build/src/app/kommaflink"
minimal="$build/bench/minimal_qt"
watch="$build/bench/startup_watch"
for f in "$prog" "$minimal" "$watch"; do
    if [ ! -x "$f" ]; then
        echo "startup: $f is missing; build first (make build)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
xvfb=""
pid=""
cleanup() {
    # Under set -e a failed kill (the program already gone) would end the script here and
    # leave Xvfb running, holding the caller's pipe open.
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do
    sleep 0.1
    i=$((i + 1))
done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
# A lock folder of our own, and no configuration file: nothing else runs or is logged.
XDG_RUNTIME_DIR="$work/run"
export XDG_RUNTIME_DIR
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cd "$work"

# One warm-up start each (page cache, font cache), then the two programs in turn.
"$watch" "Kommaflink v1.0" "$prog" >/dev/null
"$watch" "Minimal Qt" "$minimal" >/dev/null
n=0
while [ $n -lt "$runs" ]; do
    "$watch" "Kommaflink v1.0" "$prog" >>"$work/kommaflink"
    "$watch" "Minimal Qt" "$minimal" >>"$work/minimal"
    n=$((n + 1))
done

median() { # median of the numbers on stdin
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
column() { cut -d' ' -f"$2" "$work/$1" | median; }
# The two programs of one round ran back to back under the same load: the median of the
# per-round ratios is steadier than the ratio of the medians on a shared machine.
paired() { paste -d' ' "$work/kommaflink" "$work/minimal" | awk -v c="$1" '{ print $c / $(c + 3) }' | median; }

awk -v runs="$runs" \
    -v kt="$(column kommaflink 1)" -v mt="$(column minimal 1)" -v rt="$(paired 1)" \
    -v kr="$(column kommaflink 2)" -v mr="$(column minimal 2)" -v rr="$(paired 2)" \
    -v kc="$(column kommaflink 3)" -v mc="$(column minimal 3)" -v rc="$(paired 3)" 'BEGIN {
    printf "Start-up until the window is mapped; medians of %d rounds under Xvfb 1024x768x24\n", runs
    printf "%-12s %16s %16s %14s\n", "program", "to mapped [ms]", "CPU time [ms]", "peak RSS [MiB]"
    printf "%-12s %16.1f %16.1f %14.1f\n", "kommaflink", kt, kc, kr / 1024
    printf "%-12s %16.1f %16.1f %14.1f\n", "minimal_qt", mt, mc, mr / 1024
    printf "%-12s %16.2f %16.2f %14.2f\n", "ratio", rt, rc, rr
    printf "%-12s %16s %16s %14s\n", "goal", "<= 1.10", "<= 1.10", "<= 1.15"
    printf "%-12s %16s %16s %14s\n", "", rt <= 1.10 ? "met" : "MISSED", rc <= 1.10 ? "met" : "MISSED", \
        rr <= 1.15 ? "met" : "MISSED"
}'

# Idle: CPU time of all the program's threads (schedstat, in nanoseconds) over $idle seconds
# without input, once with the title window and once with the first task of a run shown.
if ! command -v xdotool >/dev/null; then
    echo "idle: xdotool is missing (scripts/install-deps.sh test); idle CPU not measured" >&2
    exit 0
fi
cpu_ns() { # all threads of process $1
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'
}
idle_cpu() { # process, seconds: CPU milliseconds used meanwhile
    before=$(cpu_ns "$1")
    sleep "$2"
    after=$(cpu_ns "$1")
    awk -v a="$after" -v b="$before" 'BEGIN { printf "%.2f", (a - b) / 1e6 }'
}
"$prog" &
pid=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Kommaflink v1.0$' >/dev/null
sleep 1 # the first paint and the window manager's answers
title_ms=$(idle_cpu "$pid" "$idle")
window=$(xdotool search --onlyvisible --name '^Kommaflink v1.0$' | head -n1)
xdotool windowfocus --sync "$window" key ctrl+p
timeout 30 xdotool search --sync --onlyvisible --name 'einfache Plus-Aufgaben' >/dev/null
sleep 1 # the first task, and the worker that finds the praise fonts ends
# The answer field's cursor blinks for 10 s after the last input, then rests (lit, no timer).
blinking_ms=$(idle_cpu "$pid" 10)
# Then Qt's font cache lets go of the praise fonts opened for the run, in ticks 10 s apart,
# and stops its timer; the worker threads of Qt's pool end after 30 s unused. Once.
settling_ms=$(idle_cpu "$pid" 30)
exercise_ms=$(idle_cpu "$pid" "$idle")
kill "$pid" 2>/dev/null || echo "startup.sh: the program had already ended" >&2
wait "$pid" 2>/dev/null || true
pid=""
awk -v s="$idle" -v t="$title_ms" -v e="$exercise_ms" -v b="$blinking_ms" -v h="$settling_ms" 'BEGIN {
    printf "\nIdle, no input for %d s: CPU time of the program (all threads)\n", s
    printf "%-34s %10s %8s   %s\n", "window open", "CPU [ms]", "CPU [%]", "goal 0 % (below 0.01 %)"
    printf "%-34s %10.2f %8.3f   %s\n", "title window", t, t / (s * 10), t / (s * 10) < 0.01 ? "met" : "MISSED"
    printf "%-34s %10.2f %8.3f   %s\n", "exercise window, cursor blinking", b, b / 100, "(1-11 s after input)"
    printf "%-34s %10.2f %8.3f   %s\n", "exercise window, fonts let go", h, h / 300, "(11-41 s after input, once)"
    printf "%-34s %10.2f %8.3f   %s\n", "exercise window, at rest", e, e / (s * 10), e / (s * 10) < 0.01 ? "met" : "MISSED"
}'
