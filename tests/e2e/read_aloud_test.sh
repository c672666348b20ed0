#!/bin/bash
# Reading aloud with the real engine: Qt TextToSpeech through speech-dispatcher and espeak-ng. The
# speech module stays unloaded at start and after "E&xtras" → "&Vorlesen" is switched on, until the
# first task is said; then speech-dispatcher's own log (it receives every text even where no sound
# card plays it) shows what was said, in order: the task, the regret word, the correction, the task
# again (F5), the balance. Exits 77 (skipped) where no engine is installed.
# Usage: read_aloud_test.sh <program> <build folder>
set -u

# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"

engines=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)/texttospeech
if ! command -v speech-dispatcher >/dev/null || ! ls "$engines"/*speechd* >/dev/null 2>&1 ||
    [ ! -f "$(dirname "$prog")/libkommaflink_speech.so" ]; then
    echo "skip: no speech engine here (speech-dispatcher, qt6-speech-speechd-plugin, the speech plugin)"
    exit 77
fi

start_xvfb
start_wm

# The account's settings and speech-dispatcher's configuration in the test's own folders; the daemon
# logs every message it queues. Its sound goes to ALSA's null device, which plays in real time, so
# the engine reports the end of each text as it would with a sound card (without one it never does).
export HOME="$work" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$work/speechd-log"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
LogLevel 5
LogDir "$work/speechd-log"
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "de"
CONF
: >"$work/orbo.cfg"
settings="$XDG_CONFIG_HOME/kommaflink/kommaflink.conf"
speechd_log="$work/speechd-log/speech-dispatcher.log"
# The texts speech-dispatcher queued, one a line.
said() { sed -n 's/.*Queueing message |\(.*\)| with priority.*/\1/p' "$speechd_log" 2>/dev/null; }
said_count() { [ "$(said | wc -l)" -ge "$1" ]; }
loaded() { grep -q "$1" "/proc/$pid/maps"; }
saved_on() { grep -q '^Vorlesen=true$' "$settings" 2>/dev/null; }

"$prog" "cfg=$work/orbo.cfg" >"$work/program.log" 2>&1 &
pid=$!
title=$(wait_window '^Kommaflink v1\.0$') || { echo "FAIL: no title window"; cat "$work/program.log"; exit 1; }
# The daemon that the speech plug-in starts belongs to this test.
stop_daemon() {
    local f daemon
    for f in "$XDG_RUNTIME_DIR"/speech-dispatcher/pid/*; do
        [ -f "$f" ] || continue
        daemon=$(cat "$f")
        pkill -TERM -P "$daemon" 2>/dev/null # its output modules
        kill "$daemon" 2>/dev/null
        # A daemon stuck on a sound output does not end on TERM.
        wait_until 10 test ! -e "/proc/$daemon" || { pkill -KILL -P "$daemon"; kill -9 "$daemon"; } 2>/dev/null
    done
}
trap 'stop_daemon; cleanup' EXIT

if loaded libQt6TextToSpeech || loaded libkommaflink_speech; then
    fail "the speech module is loaded at start with Vorlesen off"
else
    pass "start without the speech module"
fi

press "$title" alt+x v
if wait_until 25 saved_on; then pass "Vorlesen switched on and remembered"; else fail "Vorlesen not saved in $settings"; fi
loaded libQt6TextToSpeech && fail "switching on loaded the speech module before anything was said"

press "$title" alt+p e
ex=$(wait_window '^einfache Plus-Aufgaben - gestartet im Anfänger-Level$' 100) || { echo "FAIL: no exercise window"; exit 1; }
if wait_until 50 loaded libQt6TextToSpeech; then pass "speech module loaded with the first task"; else fail "no speech module after the first task"; fi
wait_until 100 said_count 1 || fail "speech-dispatcher received no text"
task=$(said | head -n1)
[[ "$task" =~ ^.+\ plus\ .+\ gleich\ wie\ viel\?$ ]] && pass "the task was said: $task" || fail "first text is no plus task: $task"

press "$ex" 9 8 7 6 5 Return # wrong: the regret word and the correction
k=$(wait_window '^Korrektur$' 50) || fail "no correction"
wait_until 100 said_count 3 || fail "the regret word and the correction were not said: $(said)"
press "$k" Return
wait_gone '^Korrektur$'
press "$ex" F5 # the same task again
wait_until 100 said_count 4 || fail "F5 said nothing"
press "$ex" alt+e # the balance
wait_until 100 said_count 5 || fail "the balance was not said"

mapfile -t texts < <(said)
word_re='^(Schade!|Oh nein!|Autsch!|Ne! Ne!|Pech!|Nochmal!|Daneben!|Stöhn!|Nein!|Uuuuuh!|So nicht!|Ächz!|Oh je!|Au Backe!|Oh Jammer!|Aua! Aua!)$'
[[ "${texts[1]-}" =~ $word_re ]] || fail "second text is no regret word: ${texts[1]-}"
[[ "${texts[2]-}" == "So wird die Aufgabe richtig gelöst: "*" plus "*" gleich "* ]] ||
    fail "third text is no correction: ${texts[2]-}"
[ "${texts[3]-}" = "$task" ] || fail "F5 said '${texts[3]-}', not the task"
balance_re='^So hast du gerechnet: null richtig gelöste Aufgaben, eine falsch gelöste Aufgabe, durchschnittliche Bedenkzeit [a-zäöüß]+ Komma [a-zäöüß]+ [a-zäöüß]+ Sekunden\.$'
[[ "${texts[4]-}" =~ $balance_re ]] ||
    fail "fifth text is not the balance: ${texts[4]-}"
[ "${#texts[@]}" -eq 5 ] || fail "expected 5 texts, speech-dispatcher received ${#texts[@]}"
[ "$failures" -eq 0 ] && pass "heard in order: ${texts[*]}"
shot read_aloud_balance
press "$ex" Return
wait_window '^Kommaflink v1\.0$' 50 >/dev/null || fail "no way back to the title window"

[ "$failures" -eq 0 ] || {
    cat "$work/program.log"
    cp "$speechd_log" "$shots/read_aloud_speechd.log" 2>/dev/null
    exit 1
}
echo "read aloud: all checks passed"
