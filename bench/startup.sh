#!/bin/sh
# Start-up time (program start until its window is mapped) and peak memory of Kommaflink,
# side by side with a minimal Qt 6 program (600 x 400 window with a menu bar), under one Xvfb.
# Usage: sh bench/startup.sh <build folder> [runs]   (runs: default 15, or $STARTUP_RUNS)
set -eu

build=$(realpath "${1:-build}")
runs=${2:-${STARTUP_RUNS:-15}}
prog="$build/shell/kommaflink"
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
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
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

median() { # median <file> <column>
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
k_ms=$(median "$work/kommaflink" 1)
m_ms=$(median "$work/minimal" 1)
k_kb=$(median "$work/kommaflink" 2)
m_kb=$(median "$work/minimal" 2)

awk -v runs="$runs" -v km="$k_ms" -v mm="$m_ms" -v kk="$k_kb" -v mk="$m_kb" 'BEGIN {
    printf "Start-up until the window is mapped, median of %d runs under Xvfb 1024x768x24:\n", runs
    printf "%-12s %10s %14s\n", "program", "time [ms]", "peak RSS [MiB]"
    printf "%-12s %10.1f %14.1f\n", "kommaflink", km, kk / 1024
    printf "%-12s %10.1f %14.1f\n", "minimal_qt", mm, mk / 1024
    printf "%-12s %10.2f %14.2f\n", "ratio", km / mm, kk / mk
}'
