#!/bin/sh
# Runs every benchmark program of a build, then the bench scripts that need a display.
set -eu
build=$1
for bin in "$build"/bench/*_bench "$build"/bench/*_uibench; do
    [ -x "$bin" ] || continue
    echo "== $(basename "$bin")"
    case "$bin" in
        *_uibench) QT_QPA_PLATFORM=offscreen "$bin" ;;
        *) "$bin" ;;
    esac
done
for script in bench/*.sh; do
    [ -f "$script" ] || continue
    echo "== $script"
    sh "$script" "$build"
done
