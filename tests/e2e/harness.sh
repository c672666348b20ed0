# Shared by the end-to-end scripts: an own Xvfb display, an own lock folder, result counting and
# the xdotool helpers. Source it with the program and the build folder as $1 and $2.
# shellcheck shell=bash disable=SC2034  # the sourcing scripts use these variables

prog=$(realpath "$1")
build=$(realpath "$2")
shots="$build/screenshots"
mkdir -p "$shots"
work=$(mktemp -d)
pid=""    # the program under test, for the scripts that run one
pids=()   # further programs to end at exit
failures=0

cleanup() {
    local p
    for p in "${pids[@]}" $pid; do
        kill "$p" 2>/dev/null
    done
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# An own display (1024 x 768: the large layout) and an own lock folder, so that other runs of the
# same program file do not interfere; the script then works in $work.
start_xvfb() {
    # -noreset: between two starts of the program no client is left, and a server that resets then
    # refuses the next start for a moment.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
    export XDG_RUNTIME_DIR="$work/run"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    cd "$work" || exit 1
}

# A real window manager (openbox) on the display, so that windows get a frame; waits until it
# has announced itself. Its own configuration folder keeps the user's settings out.
start_wm() {
    XDG_CONFIG_HOME="$work/wm-config" openbox --sm-disable >"$work/wm.log" 2>&1 &
    pids+=("$!")
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "FAIL: openbox did not start"
    exit 1
}

# outer_geometry <window>: "X,Y WIDTHxHEIGHT" of the window with its frame (no frame: the window).
outer_geometry() {
    local info x y w h l=0 r=0 t=0 b=0 extents
    info=$(xwininfo -id "$1")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
    [ -n "$extents" ] && read -r l r t b <<<"$extents"
    echo "$((x - l)),$((y - t)) $((w + l + r))x$((h + t + b))"
}

find_window() { # find_window <name regex>: the visible window of $pid, or nothing
    xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n1
}

wait_window() { # wait_window <name regex> [tries of 0.2 s]: prints the window
    local w=""
    for _ in $(seq "${2:-150}"); do
        w=$(find_window "$1")
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.2
    done
    return 1
}

wait_gone() { # wait_gone <name regex>
    for _ in $(seq 50); do
        [ -z "$(find_window "$1")" ] && return 0
        sleep 0.2
    done
    return 1
}

press() { # press <window> <keys...>
    local w=$1
    shift
    xdotool windowfocus --sync "$w" 2>/dev/null
    sleep 0.2
    xdotool key --delay 60 "$@"
}
