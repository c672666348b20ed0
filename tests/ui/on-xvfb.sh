#!/bin/sh
# Runs a widget test on an own Xvfb display with the X11 platform plugin, for what only a real
# X server offers (the primary selection that the middle button pastes).
set -eu
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
done
[ -s "$dir/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$dir/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$dir"
chmod 0700 "$dir"
"$@"
