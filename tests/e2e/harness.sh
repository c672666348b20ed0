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

# An own display (1024 x 768: the large layout, unless a size such as 1366x768 is given) and an own
# lock folder, so that other runs of the same program file do not interfere; the script then works
# in $work.
start_xvfb() {
    # -noreset: between two starts of the program no client is left, and a server that resets then
    # refuses the next start for a moment.
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
    export XDG_RUNTIME_DIR="$work/run"
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
    # The answer history of the runs stays in the test's folder.
    export XDG_DATA_HOME="$work/data"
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

# Every wait below is for a condition (a window, a file, a picture that has settled), polled every
# 0.2 s with an upper bound, never a fixed time: the scripts run as fast as the program answers and
# still pass on a busy machine.

# wait_until <tries of 0.2 s> <command...>: runs the command until it succeeds.
wait_until() {
    local tries=$1
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

window_shown() { # window_shown <name regex>: prints the window, fails when there is none
    local w
    w=$(find_window "$1")
    [ -n "$w" ] && echo "$w"
}

wait_window() { # wait_window <name regex> [tries of 0.2 s]: prints the window
    wait_until "${2:-150}" window_shown "$1"
}

window_gone() { [ -z "$(find_window "$1")" ]; }

wait_gone() { # wait_gone <name regex>
    wait_until 50 window_gone "$1"
}

# A checksum of what a window (default: the whole screen) shows now.
picture_sum() {
    import -window "${1:-root}" rgb:- 2>/dev/null | md5sum
}

picture_settled() { # picture_settled <window>: the picture is the same as at the last call
    local now
    now=$(picture_sum "$1")
    [ "$now" = "${last_picture_sum:-}" ] && return 0
    last_picture_sum=$now
    return 1
}

picture_changed() { # picture_changed <window> <checksum>: the picture is no longer that one
    [ "$(picture_sum "$1")" != "$2" ]
}

# settle [window] [checksum before]: waits until the picture of the window (default: the screen)
# is the same twice in a row, so that a screenshot shows what the program has drawn; with a
# checksum taken before an action, first until the picture differs from it.
settle() {
    local window=${1:-root}
    if [ -n "${2:-}" ]; then
        wait_until 50 picture_changed "$window" "$2" || return 1
    fi
    last_picture_sum=""
    wait_until 75 picture_settled "$window"
}

# shot <name> [checksum before]: the screen, once it has settled, as $shots/<name>.png.
shot() {
    settle root "${2:-}" || echo "note: the screen did not settle for $1"
    import -window root "$shots/$1.png"
}

focused_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

press() { # press <window> <keys...>: the keys, once the window has the keyboard focus
    local w=$1
    shift
    xdotool windowfocus --sync "$w" 2>/dev/null
    wait_until 25 focused_on "$w"
    xdotool key --delay 60 "$@"
}

# Every exercise item of the title window's menu, from the kind table (kommaflink-tasks --list-kinds):
# code, keys from the title window, title passed to the exercise window. Kind 520 stands in two menus.
mapfile -t menu_items < <("$build/tools/sampler/kommaflink-tasks" --list-kinds | python3 -c '
import json, sys
for line in sys.stdin:
    kind = json.loads(line)
    for keys in kind["menuKeys"]:
        print("%d|%s|%s" % (kind["code"], keys, kind["title"]))')
[ "${#menu_items[@]}" -gt 0 ] || { echo "FAIL: no exercise kinds from kommaflink-tasks --list-kinds"; exit 1; }
