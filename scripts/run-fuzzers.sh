#!/bin/sh
# Runs every libFuzzer target of a fuzz build for a bounded time, each from its seed corpus.
set -eu
build=$1
seconds=$2
found=0
for bin in "$build"/fuzz/*_fuzz; do
    [ -f "$bin" ] && [ -x "$bin" ] || continue
    found=1
    name=$(basename "$bin")
    corpus="$build/fuzz/corpus-$name"
    mkdir -p "$corpus"
    seeds="fuzz/corpus/$name"
    echo "fuzz: $name for ${seconds}s"
    if [ -d "$seeds" ]; then
        "$bin" -max_total_time="$seconds" -print_final_stats=0 "$corpus" "$seeds" 2>"$build/fuzz/$name.log" \
            || { tail -n 60 "$build/fuzz/$name.log"; exit 1; }
    else
        "$bin" -max_total_time="$seconds" -print_final_stats=0 "$corpus" 2>"$build/fuzz/$name.log" \
            || { tail -n 60 "$build/fuzz/$name.log"; exit 1; }
    fi
done
[ "$found" = 1 ] || echo "fuzz: no targets built"
