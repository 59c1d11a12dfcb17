#!/bin/bash
# Starts the built program in a real X display with a window manager, waits
# for its main window, checks that it paints, closes it through the window
# manager and expects a clean exit.
set -u
program=$1
datadir=$2
work=$(mktemp -d)
trap 'kill $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
wm=$!
sleep 0.5

cp -r "$datadir"/. "$work/" 2>/dev/null
cd "$work" || exit 1
unset QT_QPA_PLATFORM
"$program" >"$work/program.log" 2>&1 &
pid=$!

window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Grandipeti$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "no window titled Grandipeti"; cat "$work/program.log"; kill "$pid"; exit 1
fi
sleep 1

xwd -silent -root -out "$work/shot.xwd"
colours=$(convert "$work/shot.xwd" -format '%k' info:)
echo "screenshot colours: $colours"
if [ "${colours:-1}" -le 1 ]; then
    echo "the screen is one flat colour"; kill "$pid"; exit 1
fi
[ -n "${E2E_SCREENSHOT:-}" ] && convert "$work/shot.xwd" "$E2E_SCREENSHOT"

# The window manager's close command (the title bar's close button).
wmctrl -i -c "$window"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end"; kill "$pid"; exit 1
fi
wait "$pid"
status=$?
echo "exit status: $status"
[ "$status" -eq 0 ]
