#!/bin/sh
# Installs the Debian packages that building, testing and running need.
# Only missing packages are installed; nothing is printed when all are there.
set -eu

PACKAGES="
build-essential
cmake
ninja-build
pkg-config
qt6-base-dev
qt6-base-dev-tools
libgl-dev
libjpeg62-turbo-dev
libgtest-dev
libgmock-dev
libbenchmark-dev
clang
libclang-rt-14-dev
xvfb
xauth
xdotool
x11-utils
openbox
imagemagick
fonts-liberation
fonts-comic-neue
fonts-dejavu-core
desktop-file-utils
appstream
dpkg-dev
file
man-db
groff-base
hunspell
hunspell-de-de
"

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
