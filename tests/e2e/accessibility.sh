#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the built program through the desktop's accessibility bus, as a
# screen reader (Orca) does, in the X display it is given (with-desktop.sh):
#   accessibility.sh PROGRAM DATADIR
# accessibility.py walks every window and plays the exercises through it, on
# a bus of its own (on-accessibility-bus.sh).
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/on-accessibility-bus.sh" /usr/bin/python3 "$here/accessibility.py" "$1" "$2"
