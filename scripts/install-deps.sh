#!/bin/sh
# Installs the Debian packages of the named sets; only missing ones, and nothing is printed when
# all are there. Sets: build (building and running; the default), test (make test), package
# (make package and the package test).
set -eu

# Compiler, Qt, the libraries the main build links (its unit tests and benchmarks included), the
# fonts the windows use and Qt's German translations (its dialogs and buttons); Qt TextToSpeech
# for the speech plugin (its Debian 12 headers include one of qt6-declarative-dev's), with
# speech-dispatcher and espeak-ng's German voice to hear it.
BUILD="
build-essential
cmake
ninja-build
pkg-config
qt6-base-dev
qt6-base-dev-tools
qt6-speech-dev
qt6-declarative-dev
qt6-speech-speechd-plugin
speech-dispatcher
speech-dispatcher-espeak-ng
qt6-translations-l10n
libgl-dev
libjpeg62-turbo-dev
libsqlite3-dev
libxlsxwriter-dev
libgtest-dev
libgmock-dev
libbenchmark-dev
fonts-liberation
fonts-comic-neue
fonts-dejavu-core
"

# The virtual display and its tools for the end-to-end tests, clang for the fuzz build, the
# spelling check, the manual page rendering and the worksheet PDF checks (pdftotext); the
# accessibility tree read through AT-SPI on a private session bus; LibreOffice without a window,
# which reads the log's spreadsheet exports back cell by cell.
TEST="
xvfb
xauth
xdotool
x11-utils
openbox
imagemagick
clang
clang-format
libclang-rt-14-dev
hunspell
hunspell-de-de
groff-base
poppler-utils
dbus
at-spi2-core
python3-pyatspi
libreoffice-calc-nogui
"

# Building and validating the Debian package.
PACKAGE="
dpkg-dev
desktop-file-utils
appstream
file
man-db
"

[ $# -gt 0 ] || set -- build
PACKAGES=""
for set in "$@"; do
    case "$set" in
        build) PACKAGES="$PACKAGES $BUILD" ;;
        test) PACKAGES="$PACKAGES $TEST" ;;
        package) PACKAGES="$PACKAGES $PACKAGE" ;;
        *) echo "install-deps.sh: unknown set '$set' (build, test, package)" >&2; exit 2 ;;
    esac
done

missing=""
for p in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Kommaflink needs these Debian packages:$missing" >&2
    echo "Run as root: apt-get install -y --no-install-recommends$missing" >&2
    exit 1
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing >/dev/null
