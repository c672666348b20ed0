#!/bin/bash
# The Debian package: builds it with cpack from the build folder, unpacks it into a temporary root, checks that
# every file is where a desktop expects it and that the validators accept the menu entry and the AppStream data,
# then starts the unpacked program under Xvfb until its title window shows.
# Arguments: the program (unused: the packaged copy is started), the build folder.
set -uo pipefail

build=$(cd "${2:?usage: package_test.sh PROGRAM BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
app_id=de.kommaflink.Kommaflink
title="Kommaflink v1.0"
screenshots="$build/screenshots"
mkdir -p "$screenshots"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
checked() { echo "checked: $*"; }

tmp=$(mktemp -d)
program_pid=""
xvfb_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
# A timeout of ctest sends TERM; exiting through it runs the cleanup too.
trap 'exit 1' INT TERM

# --- build the package --------------------------------------------------------------------------------------
if [ ! -f "$build/CPackConfig.cmake" ]; then
    echo "FAIL: $build/CPackConfig.cmake is missing (packaging/ not configured)" >&2
    exit 1
fi
# Output into the temporary folder, so that the test leaves no package behind in the build folder.
if ! timeout 180 cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
fi
debs=("$tmp"/package/kommaflink_*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL: expected one kommaflink_*.deb, found: ${debs[*]}" >&2
    exit 1
fi
deb=${debs[0]}
checked "package built: $(basename "$deb")"

# --- control fields -----------------------------------------------------------------------------------------
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kommaflink ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 1.0.0 ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
depends=$(field Depends)
# Qt and libjpeg come from the program's own linking; the window plug-in, Qt's German translations and the fonts
# are only loaded at run time.
for dependency in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libjpeg62-turbo qt6-qpa-plugins qt6-translations-l10n \
    fonts-liberation fonts-comic-neue fonts-dejavu-core; do
    [[ ", $depends," == *", $dependency"[\ ,]* ]] || fail "Depends lacks $dependency: $depends"
done
checked "control fields"

# --- unpack and check the file tree -------------------------------------------------------------------------
root="$tmp/root"
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x" >&2; exit 1; }
share="$root/usr/share"
desktop="$share/applications/$app_id.desktop"
metainfo="$share/metainfo/$app_id.metainfo.xml"

[ -x "$root/usr/bin/kommaflink" ] || fail "usr/bin/kommaflink missing or not executable"
# The admin's log tool runs from the package without a window system: Qt Core only, for the
# viewer's German collation in --report and --export.
if [ -x "$root/usr/bin/kommaflink-log" ]; then
    ldd "$root/usr/bin/kommaflink-log" | grep -E 'libQt6(Gui|Widgets|PrintSupport|DBus)' &&
        fail "usr/bin/kommaflink-log links a window-system part of Qt"
else
    fail "usr/bin/kommaflink-log missing or not executable"
fi
# Printing is a module of its own, loaded from ../lib/kommaflink beside the program on the first print;
# the program itself must not load Qt Print Support at every start.
[ -f "$root/usr/lib/kommaflink/libkommaflink_print.so" ] || fail "usr/lib/kommaflink/libkommaflink_print.so missing"
objdump -p "$root/usr/bin/kommaflink" | grep -q 'NEEDED.*libQt6PrintSupport' &&
    fail "usr/bin/kommaflink needs Qt Print Support at start"
# The teachers' worksheet tool writes a PDF from the package, without a display.
if [ -x "$root/usr/bin/kommaflink-worksheet" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/kommaflink-worksheet" --kind 609 --seed 3 \
        -o "$tmp/blatt.pdf" >"$tmp/worksheet.log" 2>&1 || fail "kommaflink-worksheet: $(cat "$tmp/worksheet.log")"
    [ "$(head -c 5 "$tmp/blatt.pdf" 2>/dev/null)" = "%PDF-" ] || fail "kommaflink-worksheet wrote no PDF"
else
    fail "usr/bin/kommaflink-worksheet missing or not executable"
fi
# Qt and the C++ library come from the system: no program carries a run path, which would make it
# look for libraries beside itself (or, when empty, in the current folder) before the system's.
for program in "$root"/usr/bin/*; do
    runpath=$(readelf -d "$program" 2>/dev/null | grep -E '\((RPATH|RUNPATH)\)')
    [ -z "$runpath" ] || fail "usr/bin/$(basename "$program") has a run path: $runpath"
done
# The package strips the program; its exported reward functions must survive that.
exported=$(nm -D --defined-only "$root/usr/bin/kommaflink" 2>/dev/null | awk '$2 == "T" { print $3 }')
for symbol in GetAnimInfo stop start GetThePicture; do
    grep -qx "$symbol" <<<"$exported" || fail "the packaged program does not export $symbol"
done
[ -f "$desktop" ] || fail "desktop file missing"
[ -f "$metainfo" ] || fail "metainfo file missing"
[ -f "$share/doc/kommaflink/copyright" ] || fail "usr/share/doc/kommaflink/copyright missing"
# The info box and the manual page send the reader here for the source: it must be there, whole.
archive="$share/doc/kommaflink/kommaflink-1.0.0-source.tar.xz"
if [ ! -f "$archive" ]; then
    fail "usr/share/doc/kommaflink/$(basename "$archive") missing"
else
    mkdir -p "$tmp/source"
    tar -xJf "$archive" -C "$tmp/source" || fail "the source archive does not unpack"
    for file in CMakeLists.txt src/ui/TitleWindow.cpp packaging/copyright resources/title.jpg; do
        cmp -s "$source_dir/$file" "$tmp/source/$file" || fail "source archive: $file missing or different"
    done
    [ ! -e "$tmp/source/build" ] || fail "source archive holds the build folder"
fi
for size in 16 32 48 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    if [ ! -f "$icon" ]; then
        fail "icon ${size}x${size} missing"
    elif [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" != "${size}x${size}" ]; then
        fail "icon in ${size}x${size} is $(identify -format '%wx%h' "$icon" 2>/dev/null)"
    fi
done
if compgen -G "$source_dir/resources/icons/*.svg" >/dev/null; then
    [ -f "$share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "scalable icon missing"
fi
# Nothing may land outside /usr: a package that writes into /usr/local or /home is broken.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"
checked "file tree"

# Manual pages: present, compressed, and rendered by man without a single warning.
command -v man >/dev/null || fail "man is not installed (Debian package man-db)"
for page in man/man1/kommaflink.1.gz man/de/man1/kommaflink.1.gz man/man1/kommaflink-log.1.gz man/de/man1/kommaflink-log.1.gz; do
    if [ ! -f "$share/$page" ]; then
        fail "$page missing"
        continue
    fi
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/$page" 2>&1 >"$tmp/page.txt")
    [ -z "$warnings" ] || fail "$page: $warnings"
    grep -q 'LogFilePath' "$tmp/page.txt" || fail "$page does not describe LogFilePath"
    grep -q 'Kommaflink 1\.0\.0' "$tmp/page.txt" || fail "$page does not show the version 1.0.0"
done
for page in man/man1/kommaflink-worksheet.1.gz man/de/man1/kommaflink-worksheet.1.gz; do
    if [ ! -f "$share/$page" ]; then
        fail "$page missing"
        continue
    fi
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/$page" 2>&1 >"$tmp/page.txt")
    [ -z "$warnings" ] || fail "$page: $warnings"
    grep -q -- '--seed' "$tmp/page.txt" || fail "$page does not describe --seed"
    # The kind list is written from the program's table at build time: first and last kind.
    grep -Eq '^ +101 +einfache Plus-Aufgaben$' "$tmp/page.txt" || fail "$page does not list kind 101"
    grep -Eq '^ +609 +Brüche in Dezimalzahlen wandeln$' "$tmp/page.txt" || fail "$page does not list kind 609"
    grep -q 'Kommaflink 1\.0\.0' "$tmp/page.txt" || fail "$page does not show the version 1.0.0"
done
checked "manual pages"

# --- validators and the links between the files -------------------------------------------------------------
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
# validate-tree also checks that the metainfo's launchable names a desktop file in the tree.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

desktop_value() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
exec_program=$(desktop_value Exec | cut -d' ' -f1)
[ -x "$root/usr/bin/$exec_program" ] || fail "Exec=$exec_program is not in usr/bin"
[ "$(desktop_value Icon)" = "$app_id" ] || fail "Icon=$(desktop_value Icon), expected $app_id"
[ "$(desktop_value Categories)" = "Qt;Education;Math;" ] || fail "Categories=$(desktop_value Categories)"
while read -r binary; do
    [ -x "$root/usr/bin/$binary" ] || fail "metainfo provides $binary, the package does not"
done < <(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "metainfo has no OARS content rating"
grep -q '<release version="1.0.0"' "$metainfo" || fail "metainfo has no release 1.0.0"

# The variant with screenshots (made when the publishing address is known) must be valid too, and its pictures
# must exist in docs/screenshots/.
cmake -DKOMMAFLINK_METAINFO_IN="$source_dir/packaging/$app_id.metainfo.xml.in" \
    -DKOMMAFLINK_METAINFO_OUT="$tmp/with-screenshots.xml" -DKOMMAFLINK_APP_ID="$app_id" \
    -DPROJECT_VERSION=1.0.0 -DKOMMAFLINK_SCREENSHOT_URL=https://screenshots.example/kommaflink/ \
    -P "$source_dir/packaging/metainfo.cmake" || fail "metainfo.cmake with a screenshot address"
if [ -f "$tmp/with-screenshots.xml" ]; then
    appstreamcli validate --no-net "$tmp/with-screenshots.xml" >"$tmp/validate.log" 2>&1 ||
        { cat "$tmp/validate.log" >&2; fail "metainfo with screenshots is not valid"; }
    pictures=$(sed -n 's:.*<image>https\://screenshots.example/kommaflink/\(.*\)</image>.*:\1:p' "$tmp/with-screenshots.xml")
    [ -n "$pictures" ] || fail "metainfo with a screenshot address lists no screenshots"
    for picture in $pictures; do
        [ -f "$source_dir/docs/screenshots/$picture" ] || fail "docs/screenshots/$picture missing"
    done
fi
checked "validators"

# --- start the unpacked program -----------------------------------------------------------------------------
# A display of its own: -displayfd lets Xvfb choose a free number, so parallel runs cannot collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
if [ ! -s "$tmp/display" ]; then
    cat "$tmp/xvfb.log" >&2
    echo "FAIL: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=":$(head -n 1 "$tmp/display")"
export DISPLAY
unset WAYLAND_DISPLAY

# An empty home and configuration, and a working folder far from the source tree: the program must find
# everything it needs inside itself and the system.
mkdir -p "$tmp/home" "$tmp/config" "$tmp/runtime" "$tmp/cwd"
chmod 700 "$tmp/runtime"
(cd "$tmp/cwd" && HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" \
    QT_QPA_PLATFORM=xcb exec "$root/usr/bin/kommaflink") >"$tmp/program.log" 2>&1 &
program_pid=$!

window=""
for _ in $(seq 150); do
    window=$(xdotool search --name "$title" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.2
done
if [ -z "$window" ]; then
    cat "$tmp/program.log" >&2
    echo "FAIL: the installed program showed no window '$title'" >&2
    exit 1
fi
checked "installed program shows '$title'"
# The screenshot once the window shows the same picture twice in a row.
last=""
for _ in $(seq 75); do
    now=$(import -display "$DISPLAY" -window "$window" rgb:- 2>/dev/null | md5sum)
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.2
done
import -display "$DISPLAY" -window "$window" "$screenshots/package_title.png" 2>/dev/null ||
    echo "note: no screenshot taken" >&2

# Close it the way a child does, with the menu bar's "&Ende".
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --clearmodifiers alt+e
for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "the program did not end after Alt+E (Ende)"
else
    wait "$program_pid"
    status=$?
    program_pid=""
    [ "$status" -eq 0 ] || { cat "$tmp/program.log" >&2; fail "the program ended with status $status"; }
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package test passed"
