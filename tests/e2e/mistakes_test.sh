#!/bin/bash
# Mistakes in the real program under Xvfb: "5,4 + 6,13 = 11,17"-style answers to plus tasks bring
# the correction with the hint line and its table of places (the dialog grows by both); every answer
# becomes one row of the answer history in $XDG_DATA_HOME; then "Extras > Fehler-Training" starts a
# run whose tasks are ones the comma-separates idea gets wrong. The tasks are read back from the
# history, which records each task as shown; without a result log, "Extras > Fehlerbild ansehen" shows
# the page whose export names the pattern. Screenshots: mistakes_hint.png, mistakes_training.png,
# mistakes_fehlerbild.png.
# Usage: mistakes_test.sh <program> <build folder>
set -u

# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"
start_xvfb
start_wm

db="$XDG_DATA_HOME/kommaflink/history.sqlite"
# The history as the test reads it: rows, the last row, and for "a + b = __" the right sum and the
# answer of the comma-separates idea (whole parts and the digits after the comma added apart).
cat >"$work/history.py" <<'PY'
import sqlite3, sys
from decimal import Decimal
def rows():
    try:
        db = sqlite3.connect("file:" + sys.argv[2] + "?mode=ro", uri=True)
        return db.execute("SELECT task, answer, right, patterns, kind FROM answers ORDER BY id").fetchall()
    except sqlite3.Error:
        return []
def number(text):
    return Decimal(text.replace(" ", "").replace(",", "."))
def comma(d):
    s = format(d.normalize(), "f")
    return s.replace(".", ",")
what = sys.argv[1]
if what == "count":
    print(len(rows()))
elif what == "last":
    task, answer, right, patterns, kind = rows()[-1]
    print(f"{right}|{patterns}|{kind}|{task}")
elif what == "sum":
    a, rest = sys.argv[2].split(" + ")
    b = rest.split(" = ")[0]
    right = number(a) + number(b)
    wa, _, fa = a.partition(",")
    wb, _, fb = b.partition(",")
    frac = int(fa.replace(" ", "") or 0) + int(fb.replace(" ", "") or 0)
    separated = f"{int(wa) + int(wb)},{frac}"
    print(comma(right), separated, "same" if number(separated) == right else "differs")
PY
hist() { python3 "$work/history.py" "$1" "${2:-$db}"; }
rows_are() { [ "$(hist count)" = "$1" ]; }

answers=0
# answer <window> <text>: types the answer; waits for its row in the history.
answer() {
    # shellcheck disable=SC2046
    press "$1" ctrl+a $(sed -e 's/,/comma /g' -e 's/-/minus /g' -e 's/\([0-9]\)/\1 /g' <<<"$2") Return
    answers=$((answers + 1))
    wait_until 50 rows_are "$answers" || fail "answer $2: the history has $(hist count) rows, not $answers"
}
# The correction dialog is one window shown again for each correction: its height, once two
# readings in a row agree (right after it shows, the window manager may still report the size of
# the correction before).
dialog_height() {
    local last="" now
    for _ in $(seq 25); do
        now=$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p')
        [ -n "$now" ] && [ "$now" = "$last" ] && break
        last=$now
        sleep 0.2
    done
    echo "$now"
}

title_re='^Kommaflink v1\.0$'
"$prog" >"$work/program.log" 2>&1 &
pid=$!
title=$(wait_window "$title_re") || { echo "FAIL: no title window"; cat "$work/program.log"; exit 1; }

# 1. Plus tasks, each answered "0" (no pattern), then with the comma-separates answer where it is wrong.
press "$title" alt+p e
ex=$(wait_window '^einfache Plus-Aufgaben - gestartet im' 100) || { echo "FAIL: no exercise window"; exit 1; }
hinted=0
for _ in $(seq 8); do
    answer "$ex" 0
    IFS='|' read -r right _ _ task <<<"$(hist last)"
    [ "$right" = 1 ] && continue
    k=$(wait_window '^Korrektur$' 25) || { fail "no correction after a wrong answer"; break; }
    # The first plain correction's height: no hinted one has been shown before it.
    [ -n "${plain:-}" ] || plain=$(dialog_height "$k")
    press "$k" Return
    wait_gone '^Korrektur$'
    read -r sum separated same <<<"$(hist sum "$task")"
    if [ "$same" = differs ]; then
        answer "$ex" "$separated"
        IFS='|' read -r _ patterns _ _ <<<"$(hist last)"
        [ "$patterns" = comma-separates ] && pass "$task answered $separated: history names comma-separates" ||
            fail "$task answered $separated: history names '$patterns'"
        if k=$(wait_window '^Korrektur$' 25); then
            shot mistakes_hint
            hintedHeight=$(dialog_height "$k")
            # The line alone adds about 70 pixels, the table of places below it about 110 more.
            [ "$hintedHeight" -gt $((plain + 120)) ] &&
                pass "the correction grows by the hint line and its drawing ($plain -> $hintedHeight pixels)" ||
                fail "the correction lacks the hint line or its drawing ($plain -> $hintedHeight pixels)"
            press "$k" Return
            wait_gone '^Korrektur$'
            hinted=$((hinted + 1))
        else
            fail "no correction after $separated"
        fi
    fi
    answer "$ex" "$sum"
    [ "$hinted" -ge 2 ] && break
done
[ "$hinted" -ge 1 ] || fail "no task of the run gave a comma-separates answer"
press "$ex" alt+e # the balance; its "&Ok" has the focus
press "$ex" Return
title=$(wait_window "$title_re") || { fail "title window did not come back"; exit "$failures"; }

# 2. Fehler-Training: the tasks are those the comma-separates idea gets wrong.
press "$title" alt+x f
if tr=$(wait_window '^Fehler-Training: Komma trennt zwei Zahlen - gestartet im' 100); then
    pass "Fehler-Training starts for comma-separates"
    targeted=0
    for i in 1 2 3 4; do
        answer "$tr" 0
        IFS='|' read -r right _ kind task <<<"$(hist last)"
        if [ "$right" = 0 ]; then
            k=$(wait_window '^Korrektur$' 25) && press "$k" Return && wait_gone '^Korrektur$'
        fi
        read -r sum _ same <<<"$(hist sum "$task")"
        [ "$kind" = 101 ] && [ "$same" = differs ] && targeted=$((targeted + 1))
        [ "$i" = 4 ] && shot mistakes_training
        [ "$right" = 0 ] && answer "$tr" "$sum"
    done
    [ "$targeted" = 4 ] && pass "all 4 training tasks are sums that comma-separates gets wrong" ||
        fail "only $targeted of 4 training tasks challenge comma-separates"
    press "$tr" alt+e
    press "$tr" Return
    title=$(wait_window "$title_re") || fail "title window did not come back after the training"
else
    fail "Extras > Fehler-Training started no training run"
fi

# 3. No result log is configured here: "Extras > Fehlerbild ansehen" opens the viewer's page alone, and its
# "Exportieren …" (at the bottom right) writes the patterns the history holds.
press "$title" alt+x d
if fb=$(wait_window '^Fehlerbild$' 50); then
    shot mistakes_fehlerbild
    read -r w h < <(xdotool getwindowgeometry --shell "$fb" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | tr '\n' ' ')
    xdotool mousemove --window "$fb" $((w - 54)) $((h - 50)) click 1
    if fd=$(wait_window '^Fehlerbild exportieren$' 50); then
        press "$fd" ctrl+a
        xdotool type --delay 30 "$work/fehlerbild.csv"
        press "$fd" Return
        wait_gone '^Fehlerbild exportieren$'
        wait_until 25 test -s "$work/fehlerbild.csv"
        grep -q '"comma-separates"' "$work/fehlerbild.csv" 2>/dev/null &&
            pass "the Fehlerbild page exports the comma-separates answers" ||
            fail "the Fehlerbild export holds no comma-separates line"
    else
        fail "Exportieren on the Fehlerbild page opened no file dialog"
    fi
    press "$fb" Escape
    wait_gone '^Fehlerbild$'
else
    fail "Extras > Fehlerbild ansehen opened no window without a result log"
fi

# 4. One row per answer, in the account's data folder, private to it.
[ "$(hist count)" = "$answers" ] && pass "the history has one row per answer ($answers)" ||
    fail "the history has $(hist count) rows for $answers answers"
[ "$(stat -c %a "$db")" = 600 ] && pass "the history file has mode 600" || fail "history mode $(stat -c %a "$db")"

exit "$failures"
