#!/bin/bash
# Spelling check of every German text a user reads: the string literals of the files that hold the
# program's texts, the German manual pages, the desktop entry and the German AppStream text go through
# hunspell with Debian's German dictionary. Fails, naming file and word, on any word the dictionary
# does not know and the short list below does not allow.
#
# Usage: check-spelling.sh [SOURCE_DIR]     (default: the folder above this script)
# Extra files to check instead of the project's texts (used to try the check itself):
#        check-spelling.sh SOURCE_DIR FILE...
set -uo pipefail

src=$(cd "${1:-$(dirname "$0")/..}" && pwd)
shift || true

# Words the dictionary cannot know, each with the reason.
allowed_words=(
    Kommaflink          # the program's name
    Kommazahlen         # in the Duden, not in the dictionary
    EXIT-STATUS         # the section name of German manual pages
    OK Ok               # button captions
    Zehntausendstel     # a place value; the dictionary stops at Tausendstel
    Plusaufgaben        # a compound the dictionary lacks ("Plusaufgaben mit und ohne Lücke")
    Logdatei            # a compound the dictionary lacks ("Fehler beim Schreiben der Logdatei!")
    sec                 # the unit of the think times, as stored in the result log
    GNU GPL General Public License   # the licence's own English name
    man kommaflink      # the command "man kommaflink"
    kommaflink-worksheet .pdf  # the worksheet tool's name; the file ending in the save dialog's filter
    CR LF grep          # the line end of the log and the command in kommaflink-log's examples
    ok                  # the result log's column word, as stored
    hh nn ss            # the result log's time stamp format (dd.mm.yy hh:nn:ss) in its column table
    -Level              # the end of the exercise column, as stored in the result log
    FIFO KiB            # a file type and a unit, in kommaflink-log.s messages and manual page
    CSV-Datei XLSX-Dateien .csv .xlsx  # the export's file types and their patterns in the file dialog
    # The shared log folder's set-up: names of a call, services, commands, mount options, a protocol.
    fcntl lockd nolock nobrl mkdir chgrp chmod umask setgid SMB POSIX
    ssh sudo cron       # where the worksheet tool runs without a display, in its manual page
    # The Debian packages that "Vorlesen" needs, named in the tooltip of its disabled menu item.
    speech-dispatcher speech-dispatcher-espeak-ng qt6-speech-speechd-plugin
    .so                 # the ending of the speech plugin's file name (a literal, never shown)
    # Exclamations of the praise and regret words, lengthened or spoken as a child would.
    Juhuuu Jippie Wow Autsch Ne Stöhn Uuuuuh Ächz Aua
)

if ! command -v hunspell >/dev/null || [ ! -f /usr/share/hunspell/de_DE.dic ]; then
    echo "FAIL: hunspell with the German dictionary is missing (Debian packages hunspell, hunspell-de-de)" >&2
    exit 1
fi

# The string literals of a C++ file that read as text, one per line: those with a blank, an access key,
# punctuation or a German letter, and any literal of a window title, button or message box. Single
# plain words elsewhere are object, handler, file or font names. Comment lines and lines that only
# name objects, fonts or environment variables are skipped.
cpp_texts() {
    awk '
        /^[ \t]*(\/\/|\*|#)/ || /setObjectName|findChild|NamedFont|QFont[ (]|getenv|throw / { next }
        {
            shown = $0 ~ /setWindowTitle|QPushButton|QMessageBox/
            rest = $0
            while (match(rest, /"([^"\\]|\\.)*"/)) {
                lit = substr(rest, RSTART + 1, RLENGTH - 2)
                rest = substr(rest, RSTART + RLENGTH)
                gsub(/\\[rnt]/, " ", lit)
                gsub(/\\"/, "\"", lit)
                if (shown || lit ~ /[ &!?:,.]/ || lit ~ /[äöüÄÖÜß]/) print lit
            }
        }' "$1"
}

# A German manual page as it reads on the screen.
man_texts() {
    groff -Tutf8 -man -P -cbou "$1" 2>/dev/null
}

# Values of the desktop entry's text keys.
desktop_texts() {
    sed -n -E 's/^(Name|GenericName|Comment|Keywords)=//p' "$1" | tr ';' ' '
}

# The German elements of the AppStream text and the German screenshot captions.
metainfo_texts() {
    sed -n -E 's/.*xml:lang="de"[^>]*>([^<]*)(<.*)?$/\1/p' "$1"
    # A German paragraph runs over several lines up to its </p>.
    awk '/<p xml:lang="de">/ {p = 1; next} /<\/p>/ {p = 0} p' "$1"
}
metainfo_cmake_texts() {
    sed -n -E 's/.*CAPTIONS_DE (.*)\)$/\1/p' "$1" | tr -d '"'
}

# Keeps the words of a text: drops the access-key "&" and every token that is a name in the code, a
# path, an option, a number or an address (digits, "_", "/", "=", "%", "@", "+", "<", ">", a capital
# after a small letter, a leading "-", a dot inside, or a file ending such as ".lock"). German letters
# are bytes to mawk, so the patterns stay ASCII.
words() {
    tr -d '&' | sed -e 's/[−‐]/-/g' -e 's/[„“”]/ /g' | awk '
        {
            out = ""
            for (i = 1; i <= NF; i++) {
                t = $i
                if (t ~ /^\.[a-z]+$/) continue
                gsub(/^[][()"'\''.,;:!?]+|[][()"'\''.,;:!?]+$/, "", t)
                if (t ~ /[0-9_\/=%@+<>]/ || t ~ /[a-z][A-Z]/ || t ~ /^-/ || t ~ /[A-Za-z]\.[A-Za-z]/) continue
                out = out " " t
            }
            print out
        }'
}

# The C++ files of the program and the tools that hold user texts: those with a string literal that
# reads as German (a German letter or a common German word) or with a window title, button or message
# box. The English messages of the sampler and of the artwork's file list, and the core's exception
# texts, hold neither and are not looked at.
code_files() {
    local f
    for f in $(cd "$src" && find src tools -name '*.cpp' -o -name '*.h' | LC_ALL=C sort); do
        if cpp_texts "$src/$f" | grep -qE '[äöüÄÖÜß]|(^|[^[:alnum:]%])(der|die|das|und|mit|ist|nicht|ein|eine|du|auf|im|den|dem|für|wird|sind|oder)([^[:alnum:]]|$)' ||
            grep -v -E '^\s*(//|\*)' "$src/$f" | grep -q -E '(setWindowTitle|QPushButton|QMessageBox)[^"]*"'; then
            echo "$f"
        fi
    done
}

project_texts() {
    local f
    for f in $(code_files); do
        cpp_texts "$src/$f" | words | sed "s|^|$f:|"
    done
    for f in "$src"/packaging/man/de/*.1; do
        man_texts "$f" | words | sed "s|^|packaging/man/de/${f##*/}:|"
    done
    desktop_texts "$src/packaging/de.kommaflink.Kommaflink.desktop" | words |
        sed 's|^|packaging/de.kommaflink.Kommaflink.desktop:|'
    metainfo_texts "$src/packaging/de.kommaflink.Kommaflink.metainfo.xml.in" | words |
        sed 's|^|packaging/de.kommaflink.Kommaflink.metainfo.xml.in:|'
    metainfo_cmake_texts "$src/packaging/metainfo.cmake" | words | sed 's|^|packaging/metainfo.cmake:|'
}

given_texts() {
    local f
    for f in "$@"; do
        cpp_texts "$f" | words | sed "s|^|$f:|"
    done
}

if [ $# -gt 0 ]; then
    texts=$(given_texts "$@")
else
    texts=$(project_texts)
fi

if [ -z "$texts" ]; then
    echo "FAIL: no texts found under $src" >&2
    exit 1
fi

dictionary=$(mktemp)
trap 'rm -f "$dictionary"' EXIT
printf '%s\n' "${allowed_words[@]}" >"$dictionary"
unknown=0
# One hunspell run per file; the dictionary takes a while to load. The allowed words form a personal
# dictionary, so that compounds such as "Kommaflink-Entwickler" pass too.
for file in $(cut -d: -f1 <<<"$texts" | uniq); do
    while IFS= read -r word; do
        [ -z "$word" ] && continue
        echo "unknown word in $file: $word"
        unknown=$((unknown + 1))
    done < <(grep -aF -- "$file:" <<<"$texts" | cut -d: -f2- | hunspell -d de_DE -p "$dictionary" -i UTF-8 -l |
        sort -u)
done

checked=$(wc -l <<<"$texts")
if [ "$unknown" -gt 0 ]; then
    echo "FAIL: $unknown unknown word(s) in $checked text lines" >&2
    exit 1
fi
echo "spelling: $checked text lines, no unknown word"
