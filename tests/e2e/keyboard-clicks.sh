#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays exercises 2, 3 and 4 with pointer clicks on the on-screen keyboard
# alone, in the X display it is given (with-desktop.sh):
#   keyboard-clicks.sh PROGRAM DATADIR
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/on-accessibility-bus.sh" /usr/bin/python3 "$here/keyboard-clicks.py" "$1" "$2"
