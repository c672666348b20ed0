#!/bin/bash
# Worksheets: the command-line tool (German usage line and exit code 2 on wrong arguments, a PDF without a
# display whose text holds the sampler's tasks and answers for the same seed, the same text for the same
# seed) and the dialog of the real program under Xvfb, opened through the menu "Extras" with the keyboard,
# which saves a PDF through its file dialog and opens the print dialog. Screenshots: worksheet_dialog.png,
# worksheet_file_dialog.png, worksheet_print_dialog.png.
# Usage: worksheet_test.sh <program> <build folder>
set -u

# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"
tool=$build/tools/worksheet/kommaflink-worksheet
sampler=$build/tools/sampler/kommaflink-tasks
[ -x "$tool" ] || { echo "FAIL: no worksheet tool at $tool"; exit 1; }
command -v pdftotext >/dev/null || { echo "FAIL: pdftotext is missing (Debian package poppler-utils)"; exit 1; }

# --- the command-line tool ---------------------------------------------------------------------------------
usage_case() { # usage_case <what> <arguments...>
    local what=$1
    shift
    "$tool" "$@" >"$work/out" 2>"$work/err"
    local code=$?
    if [ "$code" -ne 2 ]; then
        fail "$what: exit $code, expected 2"
    elif ! grep -q '^Aufruf: kommaflink-worksheet --kind K ' "$work/err"; then
        fail "$what: no German usage line: $(cat "$work/err")"
    fi
}
usage_case "no arguments"
usage_case "unknown kind" --kind 603 -o "$work/x.pdf"
usage_case "kind not a number" --kind plus -o "$work/x.pdf"
usage_case "count 5" --kind 101 --count 5 -o "$work/x.pdf"
usage_case "count 41" --kind 101 --count 41 -o "$work/x.pdf"
usage_case "level 0" --kind 101 --level 0 -o "$work/x.pdf"
usage_case "level 5" --kind 101 --level 5 -o "$work/x.pdf"
usage_case "seed not a number" --kind 101 --seed -3 -o "$work/x.pdf"
usage_case "no output" --kind 101
usage_case "output without name" --kind 101 -o
usage_case "unknown option" --kind 101 --farbe -o "$work/x.pdf"
[ ! -e "$work/x.pdf" ] || fail "a refused call wrote a file"
pass "wrong arguments end with exit 2 and the German usage line"

# Without any display: the tool picks the offscreen platform itself.
sheet() { # sheet <pdf> <arguments...>
    local pdf=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tool" "$@" -o "$pdf" 2>"$work/err" ||
        fail "kommaflink-worksheet $*: exit $? ($(cat "$work/err"))"
}
# A sheet's text as UTF-8, the same way for every comparison.
pdf_text() { pdftotext -raw -enc UTF-8 "$1" "$2"; }
for kind in 302 402 520 605 ; do
    sheet "$work/$kind.pdf" --kind "$kind" --level 2 --count 20 --seed 7
    pdf_text "$work/$kind.pdf" "$work/$kind.txt" || fail "$kind: pdftotext"
    "$sampler" --kind "$kind" --level 2 --count 20 --seed 7 >"$work/$kind.json"
    # Every task of the sampler in order on the sheet (the box between the texts around the answer), then
    # every answer in order in the key.
    python3 - "$work/$kind.txt" "$work/$kind.json" "$kind" <<'PY' || fail "$kind: the sheet is not the sampler's"
import json, re, sys
text = " ".join(open(sys.argv[1], encoding="utf-8").read().split())
tasks = [json.loads(line) for line in open(sys.argv[2], encoding="utf-8")]
kind = sys.argv[3]
def words(s):
    return " ".join(s.split())
def find(phrase, start):
    m = re.compile(r"(?:^| )" + re.escape(phrase) + r"(?= |$)").search(text, start)
    if not m:
        print(f"{kind}: missing '{phrase}' after position {start}", file=sys.stderr)
        sys.exit(1)
    return m.end()
at = 0
for n, t in enumerate(tasks, 1):
    if kind == "520":
        left, right = (words(part) for part in t["leftText"].split("?"))
        phrase = f"{n}. {left} {right}"
    elif kind == "605":
        phrase = f"{n}. {words(t['leftText'])} ≈"
    else:
        phrase = words(f"{n}. {t['leftText']} {t['rightText']}")
    at = find(phrase, at)
at = find("Lösungsblatt:", at)
for n, t in enumerate(tasks, 1):
    at = find(f"{n}. {t['correctAnswer']}", at)
PY
done
pass "the sheets hold the sampler's tasks and answers for the seed"

sheet "$work/again.pdf" --kind 302 --level 2 --count 20 --seed 7
pdf_text "$work/again.pdf" "$work/again.txt"
cmp -s "$work/302.txt" "$work/again.txt" && pass "the same seed gives the same sheet" ||
    fail "the same seed gave another sheet"
sheet "$work/other.pdf" --kind 302 --level 2 --count 20 --seed 8
pdf_text "$work/other.pdf" "$work/other.txt"
cmp -s "$work/302.txt" "$work/other.txt" && fail "another seed gave the same sheet"
sheet "$work/nokey.pdf" --kind 601 --count 6 --seed 1 --no-key --title "Klasse 5b"
pdf_text "$work/nokey.pdf" "$work/nokey.txt"
head -n1 "$work/nokey.txt" | grep -q '^Klasse 5b$' || fail "--title: $(head -n1 "$work/nokey.txt")"
grep -q 'Lösungsblatt' "$work/nokey.txt" && fail "--no-key printed the key"

# --- the dialog in the program ------------------------------------------------------------------------------
start_xvfb
start_wm
"$prog" >"$work/program.log" 2>&1 &
pid=$!
title=$(wait_window '^Kommaflink v1\.0$') || { echo "FAIL: no title window"; cat "$work/program.log"; exit 1; }
# "&Arbeitsblatt erstellen …" is the last item of Extras: Up from the first item wraps to it.
press "$title" alt+x Up Return
if dialog=$(wait_window '^Arbeitsblatt erstellen$' 50); then
    pass "Extras opens the worksheet dialog"
    shot worksheet_dialog
    # The default button saves; its file dialog takes the path in its name field.
    press "$dialog" Return
    if files=$(wait_window '^Arbeitsblatt speichern$' 50); then
        shot worksheet_file_dialog
        press "$files" ctrl+a
        xdotool type --delay 20 "$work/aus-dem-programm.pdf"
        xdotool key Return
        wait_until 50 test -s "$work/aus-dem-programm.pdf"
        if pdf_text "$work/aus-dem-programm.pdf" "$work/program.txt" 2>/dev/null; then
            head -n1 "$work/program.txt" | grep -q '^einfache Plus-Aufgaben$' &&
                grep -q 'Lösungsblatt: einfache Plus-Aufgaben$' "$work/program.txt" &&
                pass "the dialog saved the sheet as PDF" ||
                fail "the saved PDF reads: $(head -c 300 "$work/program.txt")"
        else
            fail "the dialog saved no PDF"
        fi
    else
        fail "Als PDF speichern opens no file dialog"
    fi
    # "Drucken …" opens the system's print dialog (without CUPS Qt offers printing into a file); cancel it.
    press "$dialog" alt+d
    if printing=$(wait_window '^(Print|Drucken)' 50); then
        shot worksheet_print_dialog
        press "$printing" Escape
        wait_gone '^(Print|Drucken)' || fail "the print dialog does not close with Escape"
        pass "Drucken opens the print dialog"
    else
        import -window root "$shots/worksheet_print_failed.png"
        fail "Drucken opens no print dialog: $(tail -n 5 "$work/program.log")"
    fi
    press "$dialog" Escape
    wait_gone '^Arbeitsblatt erstellen$' || fail "the dialog does not close with Escape"
else
    fail "Extras > Arbeitsblatt erstellen opened no dialog"
fi

exit "$failures"
