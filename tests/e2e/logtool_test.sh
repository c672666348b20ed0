#!/bin/bash
# The admin's log tool: unscrambled output, the viewer's text, the check with its line numbers and
# exit codes, and finding the log through orbo.cfg. Arguments: the program (unused), the build folder.
set -u
build=$2
tool=$build/tools/logtool/kommaflink-log
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect_code() { # expect_code <code> <what> <command...>
    local want=$1 what=$2
    shift 2
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" -eq "$want" ] || fail "$what: exit $got, expected $want ($(cat "$work/err"))"
}

[ -x "$tool" ] || { echo "FAIL: no log tool at $tool"; exit 1; }

# scramble: every byte XOR 0x15 (the program's key), CR LF after each line, in Windows-1252.
scramble() {
    python3 -c '
import sys
for line in sys.stdin.read().split("\n")[:-1]:
    sys.stdout.buffer.write(bytes(b ^ 0x15 for b in line.encode("cp1252")) + b"\r\n")'
}

mkdir "$work/log"
log=$work/log/kommaflink.log
cat >"$work/plain" <<'TXT'
14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  einfache Plus-Aufgaben - gestartet im Anfänger-Level
15.12.24 08:00:01  0 ok   1 falsch    0%  3,00 sec  Runden - gestartet im Profi-Level
13.12.24 11:00:00 10 ok   0 falsch  100%  2,50 sec  einfache Plus-Aufgaben - gestartet im Anfänger-Level
TXT
scramble <"$work/plain" >"$log"

# 1. Unscrambled, in file order, in UTF-8; a folder stands for its kommaflink.log.
expect_code 0 "print" "$tool" "$log"
cmp -s "$work/out" "$work/plain" || fail "print: $(diff "$work/plain" "$work/out")"
expect_code 0 "print of the folder" "$tool" "$work/log"
cmp -s "$work/out" "$work/plain" || fail "the folder does not stand for its log"

# 2. --report: the viewer's text, grouped, in date order, graded, without the time of day.
expect_code 0 "--report" "$tool" --report "$log"
cat >"$work/want" <<'TXT'
13.12.24  10 ok   0 falsch  100% Note: 1+  2,50 sec  einfache Plus-Aufgaben - gestartet im Anfänger-Level
14.12.24  50 ok   3 falsch   94% Note: 1  12,34 sec  einfache Plus-Aufgaben - gestartet im Anfänger-Level

15.12.24   0 ok   1 falsch    0% Note: 6  3,00 sec  Runden - gestartet im Profi-Level
TXT
cmp -s "$work/out" "$work/want" || fail "--report: $(diff "$work/want" "$work/out")"

# 3. --check of a sound log: the count, exit 0.
expect_code 0 "--check of a sound log" "$tool" --check "$log"
grep -qx "$log: 3 Zeilen, 0 fehlerhaft" "$work/out" || fail "--check summary: $(cat "$work/out")"

# 4. --check of a damaged log: an unscrambled line, a wrong share, a torn last line; exit 1 and
# each bad line by its number.
{
    cat "$log"
    printf '%s\r\n' "$(head -n1 "$work/plain")"
    sed -n 2p "$work/plain" | sed 's/  0%/ 10%/' | scramble
    head -c 30 "$log"
} >"$work/bad.log"
expect_code 1 "--check of a damaged log" "$tool" --check "$work/bad.log"
grep -qx "$work/bad.log:4: nicht verschlüsselt" "$work/out" || fail "line 4 (not scrambled) not named: $(cat "$work/out")"
grep -q "^$work/bad.log:5: Anteil \" 10% \" ist nicht 0%" "$work/out" || fail "line 5 (share) not named"
grep -q "^$work/bad.log:6: kein Zeilenende" "$work/out" || fail "line 6 (torn) not named"
grep -qx "$work/bad.log: 6 Zeilen, 3 fehlerhaft" "$work/out" || fail "damaged summary: $(tail -n1 "$work/out")"

# 4b. Lines the layout allows but no run can write: too many answers, a day that never was, no level.
printf '%s\n' "14.12.24 10:05:33 99 ok   3 falsch   97% 12,34 sec  Runden - gestartet im Profi-Level" \
    "14.12.24 10:05:33 10 ok  30 falsch   25% 12,34 sec  Runden - gestartet im Profi-Level" \
    "29.02.25 10:05:33 10 ok   0 falsch  100% 12,34 sec  Runden - gestartet im Profi-Level" \
    "14.12.24 10:05:33 10 ok   0 falsch  100% 12,34 sec  Runden" | scramble >"$work/impossible.log"
expect_code 1 "--check of impossible lines" "$tool" --check "$work/impossible.log"
grep -q ":1: 99 richtige Antworten" "$work/out" || fail "99 right answers passed: $(cat "$work/out")"
grep -q ":2: 30 falsche Antworten" "$work/out" || fail "30 wrong answers passed"
grep -q ":3: Datum und Uhrzeit \"29.02.25" "$work/out" || fail "29.02.25 passed"
grep -q ":4: die Übung endet nicht mit ihrem Level" "$work/out" || fail "a caption without level passed"

# 4c. A byte of a bad field never reaches the terminal raw; a FIFO and a device are named; a file
# far larger than memory (sparse, no line end) ends with a message, not an abort.
python3 -c '
import sys
line = b"1\x9b.12.24 10:05:33 10 ok   0 falsch  100% 12,34 sec  Runden - gestartet im Profi-Level"
sys.stdout.buffer.write(bytes(b ^ 0x15 for b in line) + b"\r\n")' >"$work/csi.log"
expect_code 1 "--check of a line with a CSI byte" "$tool" --check "$work/csi.log"
grep -q 'x9B' "$work/out" || fail "the bad byte is not shown as \\x9B: $(cat "$work/out")"
LC_ALL=C grep -q $'\x9b' "$work/out" && fail "a raw 0x9B byte reached the output"
mkfifo "$work/fifo.log"
expect_code 2 "--check of a FIFO" timeout 10 "$tool" --check "$work/fifo.log"
grep -q "FIFO" "$work/err" || fail "a FIFO is not named: $(cat "$work/err")"
expect_code 2 "--check of /dev/zero" timeout 10 "$tool" --check /dev/zero
grep -q "ein Gerät" "$work/err" || fail "/dev/zero is not named: $(cat "$work/err")"
truncate -s 1T "$work/huge.log"
expect_code 2 "printing a 1 TiB file" timeout 60 bash -c "ulimit -v 1000000; \"$tool\" \"$work/huge.log\""
grep -q "länger als" "$work/err" || fail "1 TiB print: $(cat "$work/err")"
expect_code 2 "--check of a 1 TiB file" timeout 60 bash -c "ulimit -v 1000000; \"$tool\" --check \"$work/huge.log\""
grep -q "länger als .* Prüfung abgebrochen" "$work/err" || fail "1 TiB check: $(cat "$work/err")"
[ "$(grep -c ':[1-3]: ' "$work/out")" -eq 0 ] || fail "sound lines reported as bad"

# 4d. The tool reads under a shared lock: it waits for an append that holds the log a moment, and
# names a lock that does not end.
hold_lock() { # hold_lock <seconds>: an exclusive lock on $log, as a writer holds it; returns once held
    rm -f "$work/locked"
    python3 -c '
import fcntl, sys, time
f = open(sys.argv[1], "r+b")
fcntl.lockf(f, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(float(sys.argv[3]))' "$log" "$work/locked" "$1" &
    while [ ! -e "$work/locked" ]; do sleep 0.05; done
}
chmod u+w "$log"
hold_lock 0.5
expect_code 0 "--check while an append holds the lock a moment" "$tool" --check "$log"
wait
hold_lock 10
expect_code 2 "--check while the log stays locked" "$tool" --check "$log"
grep -q "gesperrt" "$work/err" || fail "a lasting lock is not named: $(cat "$work/err")"
wait

# 5. The log the configuration names, as the program finds it.
printf 'LogFilePath=%s\nMinimumLog=1\n' "$work/log" >"$work/orbo.cfg"
expect_code 0 "--config" "$tool" --check --config "$work/orbo.cfg"
grep -q ": 3 Zeilen, 0 fehlerhaft" "$work/out" || fail "--config did not find the log"

# 6. Errors: exit 2 with a message on standard error, nothing on standard output.
expect_code 2 "missing log" "$tool" "$work/none.log"
grep -q "keine Protokolldatei" "$work/err" || fail "missing log: $(cat "$work/err")"
expect_code 2 "unknown option" "$tool" --tail "$log"
expect_code 2 "two modes" "$tool" --check --report "$log"
printf 'MinimumLog=1\n' >"$work/nolog.cfg"
expect_code 2 "configuration without LogFilePath" "$tool" --config "$work/nolog.cfg"
grep -q "kein LogFilePath" "$work/err" || fail "no LogFilePath: $(cat "$work/err")"
[ -s "$work/out" ] && fail "an error wrote to standard output"
expect_code 0 "--help" "$tool" --help
grep -q "^Aufruf: kommaflink-log" "$work/out" && grep -q "Rückgabewert" "$work/out" || fail "--help is not German"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all log tool checks passed"
