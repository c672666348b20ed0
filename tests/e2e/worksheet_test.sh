#!/bin/bash
# Worksheets: the command-line tool (German usage line and exit code 2 on wrong arguments, German --help, a
# PDF without a display whose text holds the sampler's tasks and answers for the same seed, the same text
# for the same seed, a sheet written silently with a display named but out of reach, a failed write that
# keeps the old file and names its reason) and the dialog of the real program under Xvfb, opened through the menu "Extras" with the keyboard,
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
usage_case "seed of 19 digits" --kind 101 --seed 1000000000000000000 -o "$work/x.pdf"
usage_case "no output" --kind 101
usage_case "output without name" --kind 101 -o
usage_case "unknown option" --kind 101 --farbe -o "$work/x.pdf"
[ ! -e "$work/x.pdf" ] || fail "a refused call wrote a file"
pass "wrong arguments end with exit 2 and the German usage line"
"$tool" --help >"$work/help" 2>&1 && grep -q '^  --no-name-field   ohne die Felder „Name“ und „Datum“$' "$work/help" &&
    grep -q '^Rückgabewert: 0 geschrieben' "$work/help" && pass "--help explains the options in German" ||
    fail "--help: $(cat "$work/help")"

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
# The key shows each task whole, the answer in place of the box.
for n, t in enumerate(tasks, 1):
    answer = t["correctAnswer"]
    if kind == "520":
        left, right = (words(part) for part in t["leftText"].split("?"))
        phrase = f"{n}. {left} {answer} {right}"
    elif kind == "605":
        phrase = f"{n}. {words(t['leftText'])} ≈ {answer}"
    else:
        phrase = words(f"{n}. {t['leftText']} {answer} {t['rightText']}")
    at = find(phrase, at)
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
sheet "$work/noname.pdf" --kind 101 --count 6 --seed 1 --no-name-field --title ""
pdf_text "$work/noname.pdf" "$work/noname.txt"
head -n1 "$work/noname.txt" | grep -q '^einfache Plus-Aufgaben$' || fail "--title \"\": $(head -n1 "$work/noname.txt")"
grep -q 'Name:' "$work/noname.txt" && fail "--no-name-field printed the name field"

# A display that is named but out of reach (ssh, sudo, cron): the tool still writes the sheet, and a
# run that works prints nothing, not even Qt's note about a missing runtime folder.
for display in "DISPLAY=:99" "WAYLAND_DISPLAY=wayland-9"; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "$display" "$tool" --kind 101 --seed 1 \
        -o "$work/display.pdf" >"$work/out" 2>"$work/err"
    code=$?
    if [ "$code" -ne 0 ] || [ ! -s "$work/display.pdf" ]; then
        fail "$display: exit $code ($(cat "$work/err"))"
    elif [ -s "$work/out" ] || [ -s "$work/err" ]; then
        fail "$display: a run that worked printed: $(cat "$work/out" "$work/err")"
    else
        pass "$display: the sheet is written and nothing printed"
    fi
    rm -f "$work/display.pdf"
done

# A failed write keeps the sheet that was there and leaves no half file; the message names the reason.
cant_write() { # cant_write <what> <pdf> <reason>
    "$tool" --kind 101 --count 40 --seed 2 -o "$2" 2>"$work/err"
    local code=$?
    [ "$code" -eq 1 ] || fail "$1: exit $code, expected 1"
    grep -q "kann nicht geschrieben werden: $3\$" "$work/err" || fail "$1: $(cat "$work/err")"
}
cant_write "missing folder" "$work/gibt-es-nicht/blatt.pdf" "Ordner fehlt"
[ ! -e "$work/gibt-es-nicht" ] || fail "missing folder: it was made"
if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$work/voll" "$work/nur-lesen"
    # A small file system, filled up to the last block, with yesterday's sheet on it.
    if mount -t tmpfs -o size=256k tmpfs "$work/voll" 2>/dev/null; then
        cp "$work/302.pdf" "$work/voll/blatt.pdf"
        dd if=/dev/zero of="$work/voll/fill" bs=4k 2>/dev/null
        cant_write "full disk over an old sheet" "$work/voll/blatt.pdf" "Kein Platz auf dem Datenträger"
        cmp -s "$work/302.pdf" "$work/voll/blatt.pdf" || fail "full disk: the old sheet was changed"
        cant_write "full disk, new file" "$work/voll/neu.pdf" "Kein Platz auf dem Datenträger"
        [ ! -e "$work/voll/neu.pdf" ] || fail "full disk: a file of $(stat -c %s "$work/voll/neu.pdf") bytes was left"
        leftovers=$(find "$work/voll" -mindepth 1 -not -name blatt.pdf -not -name fill)
        [ -z "$leftovers" ] || fail "full disk: left behind: $leftovers"
        umount "$work/voll"
        pass "a full disk keeps the old sheet and says why"
    else
        echo "note: no tmpfs mount here; the full-disk case is left out"
    fi
    if mount -t tmpfs -o size=256k,ro tmpfs "$work/nur-lesen" 2>/dev/null; then
        cant_write "read-only folder" "$work/nur-lesen/blatt.pdf" "Keine Schreibrechte"
        umount "$work/nur-lesen"
    fi
else
    chmod a-w "$work" && cant_write "folder without write permission" "$work/blatt.pdf" "Keine Schreibrechte"
    chmod u+w "$work"
    echo "note: not root, so no small file system to fill; the full-disk case is left out"
fi

# --- the dialog in the program ------------------------------------------------------------------------------
start_xvfb
start_wm
# A home of its own: without CUPS the print dialog prints into a PDF file there.
mkdir -p "$work/home"
HOME="$work/home" "$prog" >"$work/program.log" 2>&1 &
pid=$!
title=$(wait_window '^Kommaflink v1\.0$') || { echo "FAIL: no title window"; cat "$work/program.log"; exit 1; }
# "Arbeits&blatt erstellen …" by its access key in Extras.
press "$title" alt+x b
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
    # "Drucken …" loads the print module and opens the system's print dialog; without CUPS it prints into
    # a PDF file in the home folder, named after the sheet.
    press "$dialog" alt+d
    if printing=$(wait_window '^(Print|Drucken)' 50); then
        shot worksheet_print_dialog
        press "$printing" Return
        wait_gone '^(Print|Drucken)' || fail "the print dialog does not close with Enter"
        printed="$work/home/einfache Plus-Aufgaben.pdf"
        wait_until 50 test -s "$printed"
        if pdf_text "$printed" "$work/printed.txt" 2>/dev/null &&
            head -n1 "$work/printed.txt" | grep -q '^einfache Plus-Aufgaben$'; then
            pass "Drucken prints the sheet through the print module"
        else
            fail "Drucken printed no sheet: $(ls "$work/home") $(tail -n 5 "$work/program.log")"
        fi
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
