#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program in a real X display with a window manager and
# plays it (play.sh) on a screen of the layout's own size, 800 x 600, where
# every window is drawn at that size (zoom.sh covers larger screens):
#   run-e2e.sh PROGRAM DATADIR [openbox|xfwm4|nowm]
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/with-desktop.sh" "${3:-openbox}" 800x600 -- "$here/play.sh" "$1" "$2"
