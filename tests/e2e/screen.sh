# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced after program-run.sh by the scripts that look at the screen
# (zoom.sh, voice.sh): its size, screenshots and where the layout lies on it.
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')

# The screen as the windows show it. ImageMagick's import reads each window's
# own picture (xwd -root under Xvfb shows windows opened after the first black).
shot() {
    xdotool mousemove "$screen_w" "$screen_h"
    sleep 1.5
    import -silent -window root "$work/$1.png" || fail "no screenshot"
}

# Left, top, width and height of the box around every pixel of one colour.
box_of() { # shot colour
    convert "$work/$1.png" -fill white +opaque "$2" -fill black -opaque "$2" -negate \
        -format '%@' info: | sed 's/[x+]/ /g' | awk '{ print $3, $4, $1, $2 }'
}

# factor_of MEASURED LAYOUT: the factor and the layout's origin on screen.
factor_of() {
    awk -v m="$1" -v l="$2" 'BEGIN {
        split(m, a, " "); split(l, b, " ")
        f = a[3] / b[3]
        printf "%.4f %.1f %.1f\n", f, a[1] - f * b[1], a[2] - f * b[2] }'
}
# screen_at FACTOR_LINE X Y: where a point of the layout appears on screen.
screen_at() {
    awk -v line="$1" -v x="$2" -v y="$3" 'BEGIN {
        split(line, f, " "); printf "%d %d\n", f[2] + f[1] * x, f[3] + f[1] * y }'
}
