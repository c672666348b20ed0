#!/bin/bash
# Without a mouse: every one of the 26 exercise kinds is opened with its access keys, one task is
# answered by keyboard (typed digits, a sign key in 520, the arrow-key marker in 602), the
# correction is closed with Enter, "&Ende" and "&Ok" end the run; then a whole run of 602 to its
# balance, the marker walked to each target. The result log proves each answer: one line per run.
# Usage: keyboard_only_test.sh <program> <build folder>
set -u

# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"
# Where the window draws what is looked for, from its own layout table (a 768-pixel screen).
eval "$("$build/tests/e2e_layout_numbers" 768)"
start_xvfb
start_wm

mkdir -p "$work/log"
printf 'LogFilePath=%s\nMinimumLog=1\n' "$work/log" >"$work/orbo.cfg"
log="$work/log/kommaflink.log"
log_lines() { [ -f "$log" ] && wc -l <"$log" || echo 0; }

# Dark pixels (every channel below 45 %) in a part of a screenshot.
dark() {
    convert "$1" -crop "$2" +repage -separate -evaluate-sequence max -threshold 45% \
        -format '%[fx:round((1-mean)*w*h)]' info:
}

title_re='^Kommaflink v1\.0$'
"$prog" "cfg=$work/orbo.cfg" >"$work/program.log" 2>&1 &
pid=$!
title=$(wait_window "$title_re") || { echo "FAIL: no title window"; cat "$work/program.log"; exit 1; }

# Each kind once, by its first menu item.
kinds=()
declare -A listed=()
for row in "${menu_items[@]}"; do
    code=${row%%|*}
    [ -n "${listed[$code]-}" ] && continue
    listed[$code]=1
    kinds+=("$row")
done

# Opens a kind from the title window and waits for its first task (text in the task area).
open_kind() { # open_kind <keys> <name>: prints the exercise window
    local ex
    # shellcheck disable=SC2086
    press "$title" $1
    ex=$(wait_window "^$2 - gestartet im Anfänger-Level\$" 100) || return 1
    info=$(xwininfo -id "$ex")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    for _ in $(seq 40); do
        import -window root "$work/now.png"
        [ "$(dark "$work/now.png" "$((group_width - 4))x190+$((X + group_left + 2))+$((Y + group_top + 20))")" -gt 100 ] && break
        sleep 0.1
    done
    echo "$ex"
}

# Something other than the window's silver in a part of a screenshot: the praise or regret word.
ink() {
    convert "$1" -crop "$2" +repage -fuzz 6% -fill black -opaque 'rgb(192,192,192)' -fill white +opaque black \
        -format '%[fx:round(mean*w*h)]' info:
}

# After an answer: a correction (closed with Enter) or, for a right answer, none. The answer is
# judged once its word shows in the answer group; a wrong answer's correction opens with it.
close_correction() { # close_correction <code> <exercise window>
    local k info
    info=$(xwininfo -id "$2")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    word_shown() {
        [ -n "$(find_window '^Korrektur$')" ] && return 0
        import -window root "$work/word.png"
        [ "$(ink "$work/word.png" "200x30+$((X + feedback_left))+$((Y + feedback_top))")" -gt 30 ]
    }
    wait_until 100 word_shown || fail "$1: no word after the answer"
    if k=$(wait_window '^Korrektur$' 15); then
        press "$k" Return
        wait_gone '^Korrektur$' || fail "$1: Korrektur still open after Enter"
    fi
}

for row in "${kinds[@]}"; do
    IFS='|' read -r code keys name <<<"$row"
    before=$(log_lines)
    if ! ex=$(open_kind "$keys" "$name"); then
        fail "$code: no exercise window by $keys"
        continue
    fi
    case "$code" in
        520) press "$ex" less ;;                     # the sign key answers at once
        602) press "$ex" Right Right Right Return ;; # the marker on tick 2
        *) press "$ex" 9 8 7 6 5 Return ;;           # typed into the focused answer field
    esac
    close_correction "$code" "$ex"
    press "$ex" alt+e # the balance; its "&Ok" has the focus
    press "$ex" Return
    if ! title=$(wait_window "$title_re" 50); then
        fail "$code: no way back to the title window by keyboard"
        import -window root "$shots/keyboard_no_way_back.png"
        break
    fi
    if [ "$(log_lines)" -eq $((before + 1)) ]; then
        pass "$code: one task answered by keyboard"
    else
        fail "$code: the run logged no answer"
    fi
done

# A whole run of 602 without a mouse, as a child who reads the line would play it: Home and Enter
# miss (tick 0 is never the target), the correction shows the yellow arrow on the target, the
# marker is walked there with the arrow keys and Enter answers. A task is counted wrong once, so
# the 25th task missed ends the run with its balance.
column_of() { # column_of <screenshot> <colour> <band> <fuzz>: middle column of the colour in the band
    convert "$1" -crop "$3" +repage -fuzz "$4" -fill black +opaque "$2" -trim -format '%w %X' info: 2>/dev/null |
        awk '$1 < 40 && $2 >= 0 { print $2 + int($1 / 2) }'
}
before=$(log_lines)
if ex=$(open_kind "alt+g z" "Am Zahlenstrahl zeigen"); then
    # The window's own area on the screen (under a window manager xdotool would give the frame's).
    info=$(xwininfo -id "$ex")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    px=$((X + canvas_left))
    py=$((Y + canvas_top))
    arrows="${canvas_width}x$((axis_y - arrow_top))+$px+$((py + arrow_top))"
    markers="${canvas_width}x8+$px+$((py + marker_top))"
    right=0
    for i in $(seq 25); do
        press "$ex" Home Return
        k=$(wait_window '^Korrektur$' 25) || { fail "602 run: miss $i opened no correction"; break; }
        # The arrow appears on the number line once the window has painted the miss.
        target=""
        for _ in $(seq 30); do
            import -window root "$work/miss.png"
            target=$(column_of "$work/miss.png" "$arrow_colour" "$arrows" 30%)
            [ -n "$target" ] && break
            sleep 0.1
        done
        [ "$i" -eq 1 ] && cp "$work/miss.png" "$shots/keyboard_602_first_miss.png"
        press "$k" Return
        wait_gone '^Korrektur$' || { fail "602 run: Korrektur still open after Enter"; break; }
        [ "$i" -eq 25 ] && break # the run has ended
        import -window root "$work/at0.png"
        press "$ex" Right
        import -window root "$work/at1.png"
        x0=$(column_of "$work/at0.png" "$marker_colour" "$markers" 12%)
        x1=$(column_of "$work/at1.png" "$marker_colour" "$markers" 12%)
        if [ -z "$target" ] || [ -z "$x0" ] || [ -z "$x1" ] || [ "$x1" -le "$x0" ]; then
            fail "602 run: task $i: arrow ${target:-?}, marker ${x0:-?} then ${x1:-?}"
            break
        fi
        ticks=$(((target - x0 + (x1 - x0) / 2) / (x1 - x0)))
        steps=()
        for _ in $(seq $((ticks - 1))); do steps+=(Right); done
        press "$ex" "${steps[@]}" Return
        right=$((right + 1))
    done
    import -window root "$shots/keyboard_602_balance.png"
    press "$ex" Return # "&Ok" of the balance
    if title=$(wait_window "$title_re" 50) && [ "$(log_lines)" -eq $((before + 1)) ]; then
        pass "602: a whole run of 25 tasks played by keyboard to its balance ($right found by the marker)"
    else
        fail "602: the keyboard run did not end with a balance and a log line"
    fi
else
    fail "602 run: no exercise window"
fi

press "$title" alt+e
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; program output:"
    cat "$work/program.log"
    exit 1
fi
echo "all keyboard checks passed"
