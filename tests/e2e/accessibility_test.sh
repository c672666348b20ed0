#!/bin/bash
# The accessibility tree of the real program through AT-SPI (accessibility_tree.py) on a private
# session bus, under Xvfb and openbox. Usage: accessibility_test.sh <program> <build folder>
set -u
here=$(dirname "$(realpath "$0")")

# shellcheck source=harness.sh
source "$here/harness.sh"
start_xvfb
start_wm
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }
dbus-run-session -- /usr/bin/python3 "$here/accessibility_tree.py" "$prog" "$work" "$shots"
