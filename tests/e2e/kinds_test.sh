#!/bin/bash
# Every exercise kind of the menu in the real program under Xvfb: each menu item is opened with
# its access keys, the exercise window must carry the item's caption and show a task that a child
# can answer (text in the task area, an answer box or the sign buttons, the number line with or
# without its arrow, the fraction bar), and "&Ende" must bring the title window back.
# A screenshot of every kind stays in <build>/screenshots/kind_<code>.png.
# Usage: kinds_test.sh <program> <build folder>
set -u

# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"
# Where the window draws what the checks look for, from its own layout table (a 768-pixel screen).
eval "$("$build/tests/e2e_layout_numbers" 768)"
start_xvfb

# Pixel counts in a part of a screenshot; the part is <width>x<height>+<x>+<y> on the screen.
# Dark: every channel below 45 % (text, ticks, bars; not the blue frame of the answer box).
dark() {
    convert "$1" -crop "$2" +repage -separate -evaluate-sequence max -threshold 45% \
        -format '%[fx:round((1-mean)*w*h)]' info:
}
# White: every channel above 97 % (the inside of an answer box).
white() {
    convert "$1" -crop "$2" +repage -separate -evaluate-sequence min -threshold 97% \
        -format '%[fx:round(mean*w*h)]' info:
}
# Yellow: the number-line arrow.
yellow() {
    convert "$1" -crop "$2" +repage -fuzz 30% -fill black +opaque "$arrow_colour" -fill white -opaque "$arrow_colour" \
        -format '%[fx:round(mean*w*h)]' info:
}

title_re='^Kommaflink v1\.0$'
"$prog" >"$work/program.log" 2>&1 &
pid=$!
title=$(wait_window "$title_re") || { echo "FAIL: no title window"; cat "$work/program.log"; exit 1; }
pass "title window shown"

# Every menu item, from menu_items of harness.sh; kind 520 has two and both are opened.
kinds=("${menu_items[@]}")

# Large layout, relative to the exercise window: the task group box at 5,4 (582 x 507), the paint
# box at 6,48 in it. The task texts all lie in the group box between y 20 and 210 (the sign
# buttons of kind 520 start at 218) and the answer boxes above y 260; the number line's axis is
# at y 70 of the paint box, the arrow between y 35 and 65, a fraction's bar at y 150. The sign
# buttons sit on the window itself: 40 x 35 at x 271, tops 218, 269 and 320.
seen520=0
for row in "${kinds[@]}"; do
    IFS='|' read -r code keys name <<<"$row"
    shot="$shots/kind_$code.png"
    if [ "$code" = 520 ]; then
        seen520=$((seen520 + 1))
        [ "$seen520" -eq 1 ] && shot="$shots/kind_520_grundlagen.png"
    fi
    label="$code ($keys)"

    # shellcheck disable=SC2086
    press "$title" $keys
    if ! ex=$(wait_window "^$name - gestartet im Anfänger-Level\$" 100); then
        fail "$label: no exercise window \"$name\""
        # Whatever opened instead, back to the title window for the next kind.
        other=$(find_window 'gestartet im')
        [ -n "$other" ] && press "$other" alt+e
        title=$(wait_window "$title_re" 50) || break
        continue
    fi
    [ -z "$(find_window "$title_re")" ] || fail "$label: title window still shown during the run"
    eval "$(xdotool getwindowgeometry --shell "$ex")"
    gx=$((X + group_left))
    gy=$((Y + group_top))
    px=$((X + canvas_left))
    py=$((Y + canvas_top))
    arrows="${canvas_width}x$((axis_y - arrow_top))+$px+$((py + arrow_top))"
    # Inside the task group's frame and below its title.
    task="$((group_width - 4))x190+$((gx + 2))+$((gy + 20))"
    answer="$((group_width - 4))x240+$((gx + 2))+$((gy + 20))" # the answer box of kind 604 lies lower, at 200

    # The first task is made by the first repaint: wait until the task area carries text (an
    # empty task area has at most the answer box's cursor, about 20 dark pixels; the shortest
    # task, such as "1,5 : 5 =", about 170).
    task_shown() {
        import -window root "$work/now.png"
        [ "$(dark "$work/now.png" "$task")" -gt 100 ]
    }
    shown=0
    wait_until 40 task_shown && shown=1
    settle "$ex" || echo "note: $label: the window did not settle"
    import -window root "$shot"
    if [ "$shown" -eq 0 ]; then
        fail "$label: the task area stays empty"
    else
        pass "$label: \"$name\" shows a task"
    fi

    # What the child answers with: an answer box, the sign buttons, or a click on the line.
    boxes=$(white "$shot" "$answer")
    case "$code" in
        520)
            [ "$(white "$shot" "$task")" -lt 50 ] || fail "$label: an answer box next to the sign buttons"
            for top in "$sign_top_1" "$sign_top_2" "$sign_top_3"; do
                # The button's inside, without its frame.
                [ "$(dark "$shot" "$((sign_width - 4))x$((sign_height - 4))+$((X + sign_left + 2))+$((Y + top + 2))")" -gt 15 ] ||
                    fail "$label: no sign on the button at top $top"
            done
            ;;
        602)
            [ "$boxes" -lt 50 ] || fail "$label: an answer box where a click answers"
            ;;
        *)
            [ "$boxes" -gt 400 ] || fail "$label: no answer box ($boxes white pixels)"
            ;;
    esac

    # The picture of the Grundlagen kinds.
    case "$code" in
        601 | 602)
            axis=$(dark "$shot" "$((canvas_width - tick0_x))x1+$px+$((py + axis_y))")
            [ "$axis" -gt 500 ] || fail "$label: no number line axis ($axis pixels)"
            arrow=$(yellow "$shot" "$arrows")
            if [ "$code" = 601 ]; then
                [ "$arrow" -gt 8 ] || fail "$label: no arrow over the line"
            else
                [ "$arrow" -eq 0 ] || fail "$label: the arrow gives the answer away"
            fi
            ;;
        609)
            bar=$(dark "$shot" "300x1+$((px + fraction_bar_left))+$((py + fraction_bar_y))")
            [ "$bar" -ge 10 ] || fail "$label: no fraction bar ($bar pixels)"
            ;;
    esac

    # Kind 602: a click on tick 0 is always wrong (the target lies at least one step right of
    # it); the correction then shows the arrow at the target, and a click there is right: the
    # reward plays in the answer area, right of the task group box.
    if [ "$code" = 602 ]; then
        xdotool mousemove $((px + tick0_x)) $((py + click_y)) click 1
        if k=$(wait_window '^Korrektur$' 50); then
            shot kind_602_miss
            band="$arrows"
            if [ "$(yellow "$shots/kind_602_miss.png" "$band")" -gt 8 ]; then
                pass "$label: a missed click shows the arrow"
                # The arrow's middle column in the paint box.
                read -r aw ax < <(convert "$shots/kind_602_miss.png" -crop "$band" +repage -fuzz 30% \
                    -fill black +opaque "$arrow_colour" -trim -format '%w %X' info:)
                target=$((ax + aw / 2))
            else
                fail "$label: no arrow after a missed click"
                target=""
            fi
            press "$k" Return
            wait_gone '^Korrektur$' || fail "$label: Korrektur still open after Enter"
            if [ -n "$target" ]; then
                xdotool mousemove $((px + target)) $((py + click_y)) click 1
                reward="${reward_width}x${reward_height}+$((X + reward_left))+$((Y + reward_top))"
                outcome=""
                judged() {
                    if [ -n "$(find_window '^Korrektur$')" ]; then
                        outcome=wrong
                    else
                        import -window root "$work/now.png"
                        [ "$(convert "$work/now.png" -crop "$reward" +repage -format %k info:)" -gt 4 ] &&
                            outcome=right
                    fi
                    [ -n "$outcome" ]
                }
                wait_until 30 judged
                if [ "$outcome" = right ]; then
                    pass "$label: a click under the arrow is right"
                else
                    fail "$label: a click under the arrow (column $target) gave ${outcome:-nothing}"
                    k=$(find_window '^Korrektur$') && [ -n "$k" ] && press "$k" Return
                fi
            fi
        else
            fail "$label: a click on the line beside the target opened no correction"
        fi
    fi

    # The run before (602) ended with a balance: Enter in the answer field must still answer.
    if [ "$code" = 609 ]; then
        press "$ex" 9 8 7 6 5 Return
        if k=$(wait_window '^Korrektur$' 30); then
            pass "$label: Enter answers in the run after a balance"
            press "$k" Return
            wait_gone '^Korrektur$' || fail "$label: Korrektur still open after Enter"
        else
            fail "$label: Enter in the answer field did not answer"
        fi
    fi

    # "&Ende" ends the run; after an answer the balance comes first and "&Ok" closes it.
    if [ "$code" = 602 ] || [ "$code" = 609 ]; then
        before=$(picture_sum "$ex")
        press "$ex" alt+e
        settle "$ex" "$before" || fail "$label: no balance after &Ende"
        press "$ex" alt+o
    else
        press "$ex" alt+e
    fi
    if title=$(wait_window "$title_re" 50); then
        [ -z "$(find_window 'gestartet im')" ] || fail "$label: exercise window still open after the run"
    else
        fail "$label: &Ende did not return to the title window"
        break
    fi
done

press "$title" alt+e
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; program output:"
    cat "$work/program.log"
    exit 1
fi
echo "all kinds checks passed"
