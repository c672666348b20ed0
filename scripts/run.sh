#!/bin/sh
# Starts the program; says how to get a display when there is none.
set -eu
program=$1
shift
if [ ! -x "$program" ]; then
    echo "The program is not built yet ($program is missing)." >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found. Start it under a virtual display: xvfb-run -a make run" >&2
    exit 1
fi
exec "$program" "$@"
