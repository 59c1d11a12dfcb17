#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the built program in the X display it is given (see with-desktop.sh):
#   play.sh PROGRAM DATADIR
# - the main window shows, paints and fills the work area;
# - each exercise opens from its menu entry, lies inside the screen, and
#   "Sommaire" takes it away again;
# - "Non" in the quit box gives the keyboard focus back to the main window;
# - "Oui" ends the program, and so does the window manager's close command
#   where there is a window manager: exit status 0 both ways.
set -u
program=$1
datadir=$2
# shellcheck source=program-run.sh
. "$(dirname "$0")/program-run.sh"

wm=no
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && wm=yes
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')

start() {
    cp -r "$datadir"/. "$work/" 2>/dev/null
    (cd "$work" && exec "$program") >"$work/program.log" 2>&1 &
    pid=$!
    main=""
    # A loaded machine (CI, the sanitizers) may take its time to start it.
    for _ in $(seq 300); do
        main=$(xdotool search --onlyvisible --name '^Grandipeti$' 2>/dev/null | head -n 1)
        [ -n "$main" ] && break
        sleep 0.1
    done
    [ -n "$main" ] || fail "no window titled Grandipeti"
    sleep 1.5
}

# Left, top, right and bottom of a window's frame on the screen.
frame_of() {
    local id=$1 x y w h l=0 r=0 t=0 b=0
    # xwininfo, not xdotool: xdotool counts a reparented window's offset twice.
    read -r x y w h < <(xwininfo -id "$id" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')
    local extents
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    if [ -n "$extents" ]; then IFS=, read -r l r t b <<<"$extents"; fi
    echo $((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))
}

inside_screen() {
    local name=$1 id=$2
    read -r left top right bottom < <(frame_of "$id")
    echo "$name frame: $left,$top to $right,$bottom on ${screen_w}x$screen_h"
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$screen_w" ] &&
        [ "$bottom" -le "$screen_h" ] || fail "$name hangs off the screen"
}

click_at() { # window, x, y within its client area
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The windows titled Grandipeti on screen, other than the main window.
other_window() {
    for _ in $(seq 50); do
        for id in $(xdotool search --onlyvisible --name '^Grandipeti$' 2>/dev/null); do
            [ "$id" != "$main" ] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# The window of that title once it is on screen (and given time to settle).
shown_window() {
    local id
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            sleep 0.5
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

focus_is() { # the window that has the keyboard focus is $1 or one of its children
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
    [ "$focused" = "$1" ] && return 0
    xwininfo -children -id "$1" 2>/dev/null | grep -q "^ *0x0*$(printf '%x' "$focused") "
}

start
xwd -silent -root -out "$work/shot.xwd"
colours=$(convert "$work/shot.xwd" -format '%k' info:)
echo "screenshot colours: $colours"
[ "${colours:-1}" -gt 1 ] || fail "the screen is one flat colour"
[ -n "${E2E_SCREENSHOT:-}" ] && convert "$work/shot.xwd" "$E2E_SCREENSHOT"

# The main window is maximised, by the window manager or by the program.
inside_screen "main window" "$main"
read -r left top right bottom < <(frame_of "$main")
[ $((right - left)) -ge $((screen_w - 8)) ] && [ $((bottom - top)) -ge $((screen_h - 40)) ] ||
    fail "the main window does not fill the screen"

# Each exercise from its entry, then "Sommaire" (the right third of the top strip).
for at in "180 196" "332 252" "476 308" "628 364"; do
    # shellcheck disable=SC2086
    click_at "$main" $at
    exercise=$(other_window) || fail "no exercise window after a click at $at"
    sleep 0.7
    inside_screen "exercise at $at" "$exercise"
    click_at "$exercise" 670 16
    for _ in $(seq 30); do
        xdotool search --onlyvisible --name '^Grandipeti$' | grep -qx "$exercise" || break
        sleep 0.1
    done
    xdotool search --onlyvisible --name '^Grandipeti$' | grep -qx "$exercise" &&
        fail "Sommaire left the exercise on screen"
done

# "AIDE" from the keyboard: the menu opens with the focus on it, and keeps
# it through the clicks, so Enter clicks it; Tab goes round every control
# and back to it; Enter again on the help window's own default button "OK"
# closes it.
xdotool windowfocus --sync "$main" 2>/dev/null
xdotool key --clearmodifiers Tab Tab Tab Tab Tab Tab Return
help=$(shown_window '^AIDE$') || fail "Tab and Enter in the menu did not open the help window"
inside_screen "help window" "$help"
xdotool windowfocus --sync "$help" 2>/dev/null
xdotool key --clearmodifiers Return
sleep 0.5
xdotool search --onlyvisible --name '^AIDE$' >/dev/null 2>&1 && fail "Enter left the help window open"

if [ "$wm" = yes ]; then
    # Un-maximised, the menu takes its restored bounds as its outer size.
    wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
    for _ in $(seq 50); do
        sleep 0.2
        read -r left top right bottom < <(frame_of "$main")
        [ "$left,$top,$((right - left)),$((bottom - top))" = "210,57,544,459" ] && break
    done
    echo "restored main window frame: $left,$top to $right,$bottom"
    [ "$left,$top,$((right - left)),$((bottom - top))" = "210,57,544,459" ] ||
        fail "the restored main window is not 544 x 459 at 210, 57 with its frame"
    wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
    sleep 1
fi

# The quit box: "Non" (its escape button) keeps the program, with the focus on the menu.
quit_box() {
    click_at "$main" 431 457
    box=$(shown_window '^Confirmation$') || fail "no quit box"
    inside_screen "quit box" "$box"
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key --clearmodifiers "$1"
}
quit_box Escape
sleep 1
kill -0 "$pid" 2>/dev/null || fail "Non ended the program"
focus_is "$main" || fail "after the quit box the keyboard focus is not on the main window"

if [ "$wm" = yes ]; then
    # The window manager's close command (the title bar's close button).
    wmctrl -i -c "$main"
else
    quit_box Return
fi
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end"
wait "$pid"
status=$?
pid=""
echo "exit status: $status"
[ "$status" -eq 0 ]
