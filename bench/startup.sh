#!/bin/sh
# Start-up time (program start until its window is mapped) and peak memory of Kommaflink,
# side by side with a minimal Qt 6 program (600 x 400 window with a menu bar), under one Xvfb.
# Usage: sh bench/startup.sh <build folder> [runs]   (runs: default 15, or $STARTUP_RUNS)
set -eu

build=$(realpath "${1:-build}")
runs=${2:-${STARTUP_RUNS:-15}}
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
}'
