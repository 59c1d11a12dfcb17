#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the title-bar hints the champion dialogs give the window manager
# (run inside with-desktop.sh, with a window manager):
#   title-bars.sh SHOW-DIALOGS-PROGRAM
# - all four dialogs show (none missing, none left unchecked);
# - every dialog: a close action, never a maximise one (fixed size);
# - the first three: a minimise button in their Motif hints;
# - exercise 4's "Dialogue": only the close box, no minimise in its Motif
#   hints (and, where the window manager follows them, no minimise action).
set -u
out=$(mktemp)
"$1" >"$out" 2>/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null; rm -f "$out"' EXIT
# A loaded machine may take its time to start it.
for _ in $(seq 300); do [ "$(wc -l <"$out")" -ge 4 ] && break; sleep 0.1; done
sleep 1
wm=$(xprop -id "$(xprop -root _NET_SUPPORTING_WM_CHECK | awk '{ print $NF }')" _NET_WM_NAME |
    sed 's/.*= //')
status=0
seen=""
while read -r name id; do
    seen="$seen $name"
    motif=$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //')
    actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS | sed 's/.*= //')
    IFS=', ' read -r flags functions decorations _ <<<"$motif"
    echo "$name ($wm): motif $motif; actions $actions"
    minimise_decor=$((decorations & 0x20)) # MWM_DECOR_MINIMIZE
    maximise_decor=$((decorations & 0x40)) # MWM_DECOR_MAXIMIZE
    close_func=$((functions & 0x20))       # MWM_FUNC_CLOSE
    check() { "$@" || { echo "FAIL: $name: $check_what"; status=1; }; }
    check_what="no close" check [ "$close_func" -ne 0 ]
    check_what="a maximise button" check [ "$maximise_decor" -eq 0 ]
    check_what="a maximise action" check [ "${actions/MAXIMIZE/}" = "$actions" ]
    check_what="no close action" check [ "${actions/ACTION_CLOSE/}" != "$actions" ]
    if [ "$name" = OKBottomDlg4 ]; then
        check_what="a minimise button" check [ "$minimise_decor" -eq 0 ]
        # openbox keeps its iconify button whatever the Motif hints say.
        if [ "$wm" != '"Openbox"' ]; then
            check_what="a minimise action" check [ "${actions/MINIMIZE/}" = "$actions" ]
        fi
    else
        check_what="no minimise button" check [ "$minimise_decor" -ne 0 ]
    fi
done <"$out"
# A dialog that never showed is no dialog with the right hints.
if [ "$seen" != " OKBottomDlg OKBottomDlg2 OKBottomDlg3 OKBottomDlg4" ]; then
    echo "FAIL: dialogs shown:${seen:- none}"
    status=1
fi
exit $status
