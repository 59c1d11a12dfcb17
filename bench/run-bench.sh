#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints each figure with its goal and whether it is met. Run by `make bench`
# with the Release build directory as argument. BENCH_RUNS (15) runs of each
# program, interleaved, for every timing; BENCH_OPEN_RUNS (7) for each first
# opening of an exercise window.
#
# The timings run inside a session bus of their own, as on a desktop: without
# one, Qt starts dbus-launch at every start and adds tens of milliseconds of
# noise to both sides.
set -u
if [ -z "${BENCH_IN_SESSION_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
    BENCH_IN_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../tests/e2e/xvfb.sh
. "$src/tests/e2e/xvfb.sh"
RUNS=${BENCH_RUNS:-15}
# BENCH_ONLY names the sections to run, among startup, desktop, open, words,
# record, lookup and voice; all of them without it.
wanted() { [ -z "${BENCH_ONLY:-}" ] || [[ " $BENCH_ONLY " == *" $1 "* ]]; }
OPEN_RUNS=${BENCH_OPEN_RUNS:-7}
app=$build/bench/bench_startup
bare=$build/bench/bench_bare_window

start_xvfb 1024x768 || { echo "Xvfb did not start"; exit 1; }
unset QT_QPA_PLATFORM

mkdir -p "$work/data"
cp "$src"/data/*.bmp "$src"/data/Mot.txt "$src"/data/adresse.adr "$work/data/" 2>/dev/null

median() { sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f", m}'; }
spread() { sort -n | awk 'NR==1{min=$1} {max=$1} END {printf "%.1f-%.1f", min, max}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }
verdict() { awk -v v="$1" -v g="$2" 'BEGIN {print (v <= g) ? "met" : "MISSED"}'; }
# The value of one step in a run's output ("<step> <ms>").
at() { awk -v s="$2" '{v=$NF; $NF=""; sub(/ $/, ""); if ($0 == s) print v}' "$1"; }

start_wm() {
    openbox >/dev/null 2>&1 &
    wm=$!
    pids+=($wm)
    wait_for_wm || echo "openbox did not start"
}
stop_wm() {
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
}

# One run, from the moment of exec: its steps in $2.
run_once() {
    (cd "$work/data" && BENCH_T0=$EPOCHREALTIME exec "$1" >"$2" 2>/dev/null)
}

# Loads bench/first_paint_plugin.cpp into an unchanged program started from
# this shell: it prints "desktop first paint <ms>" and ends the program.
with_first_paint_plugin() {
    export QT_PLUGIN_PATH="$build/bench/plugins" QT_QPA_GENERIC_PLUGINS=benchfirstpaint
}

# Instructions of each step, from the callgrind dumps (one a step, in order):
# "<step>\t<instructions>" lines in $2.
count_steps() {
    rm -f "$work"/cg.out*
    (cd "$work/data" && valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
        "$1" >/dev/null 2>&1)
    for i in $(seq 1 999); do
        f=$work/cg.out.$i
        [ -e "$f" ] || break
        step=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
        total=$(sed -n 's/^summary: //p; s/^totals: //p' "$f" | head -n 1)
        [ -n "$step" ] && printf '%s\t%s\n' "$step" "$total"
    done >"$2"
}
# Instructions up to the end of the first paint.
to_paint() { awk -F'\t' '{s+=$2} $1=="first paint" {print s; exit}' "$1"; }

if wanted startup; then
    for wm_mode in nowm openbox; do
        if [ "$wm_mode" = openbox ]; then start_wm; label="Xvfb with openbox"; else label="Xvfb, no window manager"; fi
        echo "== Start-up on $label"
        count_steps "$app" "$work/app-$wm_mode.cg"
        count_steps "$bare" "$work/bare-$wm_mode.cg"
        app_i=$(to_paint "$work/app-$wm_mode.cg")
        bare_i=$(to_paint "$work/bare-$wm_mode.cg")
        if [ -n "$app_i" ] && [ -n "$bare_i" ]; then
            r=$(ratio "$app_i" "$bare_i")
            echo "instructions to the first paint (callgrind): program $app_i, bare window $bare_i, ratio $r (goal <= 1.2): $(verdict "$r" 1.2)"
        else
            echo "instructions to the first paint: could not count"
        fi

        rm -f "$work"/run-*
        run_once "$app" "$work/warm"
        run_once "$bare" "$work/warm"
        for i in $(seq "$RUNS"); do
            run_once "$app" "$work/run-app-$i"
            run_once "$bare" "$work/run-bare-$i"
        done
        for what in mapped "first paint"; do
            a=$(for i in $(seq "$RUNS"); do at "$work/run-app-$i" "$what"; done)
            b=$(for i in $(seq "$RUNS"); do at "$work/run-bare-$i" "$what"; done)
            am=$(median <<<"$a")
            bm=$(median <<<"$b")
            r=$(ratio "$am" "$bm")
            echo "exec to $what: program median $am ms ($(spread <<<"$a")), bare window $bm ms ($(spread <<<"$b")), ratio $r over $RUNS runs (goal <= 1.2): $(verdict "$r" 1.2)"
        done
        a=$(for i in $(seq "$RUNS"); do at "$work/run-app-$i" peak; done | median)
        b=$(for i in $(seq "$RUNS"); do at "$work/run-bare-$i" peak; done | median)
        extra=$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.1f", (a-b)/1024}')
        echo "peak resident memory, every window made: program $a KiB, bare window $b KiB: $extra MiB more (goal <= 8): $(verdict "$extra" 8)"

        echo "-- the program's steps: instructions (callgrind), and ms since exec at the step's end (median)"
        printf '%-24s %14s %10s\n' step instructions ms
        while IFS=$'\t' read -r step count; do
            ms=$(for i in $(seq "$RUNS"); do at "$work/run-app-$i" "$step"; done | median)
            printf '%-24s %14s %10s\n' "$step" "$count" "$ms"
        done <"$work/app-$wm_mode.cg"
        echo "-- the bare window's steps"
        while IFS=$'\t' read -r step count; do
            ms=$(for i in $(seq "$RUNS"); do at "$work/run-bare-$i" "$step"; done | median)
            printf '%-24s %14s %10s\n' "$step" "$count" "$ms"
        done <"$work/bare-$wm_mode.cg"
        [ "$wm_mode" = openbox ] && stop_wm
    done
fi

# ---- From the desktop entry's command, as installed ------------------------
# The build installed into a staging folder as the package installs it
# (prefix /usr, stripped); the entry's Exec line run as a desktop runs it, the
# command found on the PATH, in a folder without the files. A generic plugin
# (bench/first_paint_plugin.cpp) tells the first paint of the unchanged
# program; the bare window is measured through it too.
if wanted desktop; then
    echo "== From the desktop entry's command to the menu's first paint, Xvfb with openbox"
    stage=$work/stage
    if DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >"$work/install.log" 2>&1; then
        exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$stage/usr/share/applications/grandipeti.desktop")
        mkdir -p "$work/empty" "$work/desk-tmp"
        mkdir -m 700 "$work/desk-run"
        # desktop_once PROGRAM OUTPUT: one run from the moment of exec.
        desktop_once() {
            # shellcheck disable=SC2086 # the Exec line is split into words as a desktop splits it
            (cd "$work/empty" && with_first_paint_plugin && export PATH="$stage/usr/bin:$PATH" \
                TMPDIR="$work/desk-tmp" XDG_RUNTIME_DIR="$work/desk-run" &&
                BENCH_T0=$EPOCHREALTIME exec $1) >"$2" 2>/dev/null
        }
        start_wm
        for load in idle 2; do
            loaders=()
            if [ "$load" = 2 ]; then
                for _ in 1 2; do
                    yes >/dev/null &
                    loaders+=($!)
                done
            fi
            rm -f "$work"/desk-app-* "$work"/desk-bare-*
            desktop_once "$exec_line" "$work/warm"
            desktop_once "$bare" "$work/warm"
            for i in $(seq "$RUNS"); do
                desktop_once "$exec_line" "$work/desk-app-$i"
                desktop_once "$bare" "$work/desk-bare-$i"
            done
            if [ "${#loaders[@]}" -gt 0 ]; then
                kill "${loaders[@]}"
                wait "${loaders[@]}" 2>/dev/null
            fi
            a=$(for i in $(seq "$RUNS"); do at "$work/desk-app-$i" "desktop first paint"; done)
            b=$(for i in $(seq "$RUNS"); do at "$work/desk-bare-$i" "desktop first paint"; done)
            if [ "$(wc -w <<<"$a")" -eq "$RUNS" ] && [ "$(wc -w <<<"$b")" -eq "$RUNS" ]; then
                am=$(median <<<"$a")
                bm=$(median <<<"$b")
                r=$(ratio "$am" "$bm")
                [ "$load" = idle ] && what="idle" || what="under a load of 2"
                echo "'$exec_line' to the first paint, $what: program median $am ms ($(spread <<<"$a")), bare window $bm ms ($(spread <<<"$b")), ratio $r over $RUNS runs (goal <= 1.1): $(verdict "$r" 1.1)"
            else
                echo "'$exec_line': not every run painted ($(wc -w <<<"$a") and $(wc -w <<<"$b") of $RUNS)"
            fi
        done
        stop_wm
        # The session bus keeps its own dbus-1 in the runtime folder.
        left=$(find "$work/empty" "$work/desk-tmp" "$work/desk-run" -mindepth 1 \
            -not -path "$work/desk-run/dbus-1*")
        if [ -z "$left" ]; then
            echo "nothing left behind by the runs in their folder, temporary or runtime folder"
        else
            echo "left behind by the runs: $left"
        fi
    else
        echo "could not install into a staging folder: $(tail -n 5 "$work/install.log")"
    fi
fi

if wanted open; then
    echo "== First opening of each exercise window, Xvfb with openbox: click on its menu entry to its first paint"
    start_wm
    for form in Form1 Form2 Form111 Form1111; do
        count=$(cd "$work/data" && valgrind --tool=callgrind --collect-atstart=no \
            --callgrind-out-file=/dev/null "$build/bench/bench_scenarios" first-open "$form" 2>&1 |
            sed -n 's/.*Collected : //p')
        times=$(for _ in $(seq "$OPEN_RUNS"); do
            (cd "$work/data" && "$build/bench/bench_scenarios" first-open "$form" 2>/dev/null)
        done)
        m=$(median <<<"$times")
        echo "$form: ${count:-?} instructions, median $m ms ($(spread <<<"$times"), $OPEN_RUNS runs) (goal < 50): $(verdict "$m" 49.99)"
    done
    stop_wm
fi

if wanted words; then
    echo "== \"Nouveau mot\": 50 MiB Mot.txt against 151 lines"
    mkdir -p "$work/small" "$work/big"
    cp "$work"/data/*.bmp "$work/small/" 2>/dev/null
    cp "$work"/data/*.bmp "$work/big/" 2>/dev/null
    awk 'BEGIN {for (i = 0; i < 151; i++) printf "chat%d\r\n", i % 10}' >"$work/small/Mot.txt"
    # 50 MiB: 151 ordinary lines, then lines up to the size.
    awk 'BEGIN {for (i = 0; i < 151; i++) printf "chat%d\r\n", i % 10;
                line = sprintf("%0999d", 0); for (i = 0; i < 52429; i++) printf "%s\r\n", line}' \
        >"$work/big/Mot.txt"
    small=$(cd "$work/small" && QT_QPA_PLATFORM=offscreen "$build/bench/bench_scenarios" nouveau-mot 200 2>/dev/null)
    big=$(cd "$work/big" && QT_QPA_PLATFORM=offscreen "$build/bench/bench_scenarios" nouveau-mot 200 2>/dev/null)
    if [ -n "$small" ] && [ -n "$big" ]; then
        read -r small_ms small_kib <<<"$small"
        read -r big_ms big_kib <<<"$big"
        wratio=$(awk -v a="$big_ms" -v b="$small_ms" 'BEGIN {printf "%.2f", a/b}')
        echo "151 lines: ${small_ms} ms a click; 50 MiB: ${big_ms} ms a click"
        echo "time ratio ${wratio} (goal <= 1.5): $(verdict "$wratio" 1.5)"
        growth=$(awk -v k="$big_kib" 'BEGIN {printf "%.2f", k/1024}')
        echo "memory growth over 200 clicks with 50 MiB: ${growth} MiB (goal < 1): $(verdict "$growth" 0.99)"
    else
        echo "could not run the word scenario"
    fi
fi

if wanted record; then
    echo "== Instructions counted by callgrind (for the record)"
    for scenario in ex4-open ex1-round; do
        count=$(cd "$work/data" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind \
            --collect-atstart=no --callgrind-out-file=/dev/null \
            "$build/bench/bench_scenarios" "$scenario" 2>&1 | sed -n 's/.*Collected : //p')
        echo "$scenario: ${count:-?} instructions"
    done
fi

if wanted lookup; then
    echo "== Finding the seven files in four places (bench/lookup.cpp)"
    if read -r _ lm lmin lmax < <("$build/bench/bench_lookup"); then
        echo "one lookup of all seven: median $lm us ($lmin-$lmax) over 2000 (goal < 1000): $(verdict "$lm" 999.9)"
    else
        echo "could not run the lookup"
    fi
fi
if wanted voice; then
    echo "== The voice (--voix, a sound server of its own)"
    # The built program in a window system and with a sound server of their
    # own; the recording goes on while xdotool clicks (with no pause of its
    # own after the click): the figure is the program's, from the click to
    # its first sound, with xdotool's start and the way from the sound server
    # to the recorder (parec's 10 ms at most) on top.
    VOICE_RUNS=${VOICE_RUNS:-15}
    voice=$("$src/tests/e2e/with-desktop.sh" openbox 800x600 -- \
        "$src/tests/e2e/voice.sh" "$build/grandipeti" "$src/data" bench "$VOICE_RUNS" 2>&1)
    m=$(sed -n 's/^median \([0-9]*\) ms.*/\1/p' <<<"$voice")
    if [ -n "$m" ]; then
        spread=$(sed -n 's/^median [0-9]* ms over [0-9]* runs, \(.*\)/\1/p' <<<"$voice")
        echo "click to the first audible sample: median $m ms ($VOICE_RUNS runs; $spread) (goal <= 150): $(verdict "$m" 150)"
    else
        echo "could not measure the voice:"; echo "$voice" | tail -5
    fi
    # What the voice on costs: start-up to the menu's first paint (on this
    # 1024 x 768 screen, where the menu's own surface shows around its
    # content, for the first-paint plugin to see), and the peak memory once
    # exercise 1 has been opened and its draws said. No sound server here:
    # the voice finds none on its own thread, which the start-up never waits
    # for, and starts none.
    mkdir -m 700 -p "$work/voice-run"
    voice_once() { # switch output
        (cd "$work/data" && with_first_paint_plugin &&
            export XDG_RUNTIME_DIR="$work/voice-run" PULSE_SERVER="unix:$work/voice-run/none" &&
            BENCH_T0=$EPOCHREALTIME exec timeout 60 "$build/grandipeti" "$1") >"$2" 2>/dev/null
    }
    start_wm
    voice_once --voix "$work/warm"
    voice_once --sans-voix "$work/warm"
    for i in $(seq "$VOICE_RUNS"); do
        voice_once --voix "$work/up-on-$i"
        voice_once --sans-voix "$work/up-off-$i"
    done
    stop_wm
    on=$(for i in $(seq "$VOICE_RUNS"); do at "$work/up-on-$i" "desktop first paint"; done)
    off=$(for i in $(seq "$VOICE_RUNS"); do at "$work/up-off-$i" "desktop first paint"; done)
    if [ "$(wc -w <<<"$on")" -eq "$VOICE_RUNS" ] && [ "$(wc -w <<<"$off")" -eq "$VOICE_RUNS" ]; then
        om=$(median <<<"$on")
        fm=$(median <<<"$off")
        echo "exec to the menu's first paint: --voix median $om ms ($(spread <<<"$on")), --sans-voix $fm ms ($(spread <<<"$off")): $(awk -v a="$om" -v b="$fm" 'BEGIN {printf "%+.1f", a-b}') ms with the voice ($VOICE_RUNS runs each)"
    else
        echo "exec to the menu's first paint with and without the voice: not every run painted"
    fi
    pon=$(sed -n 's/^peak --voix \([0-9]*\)$/\1/p' <<<"$voice")
    poff=$(sed -n 's/^peak --sans-voix \([0-9]*\)$/\1/p' <<<"$voice")
    if [ -n "$pon" ] && [ -n "$poff" ]; then
        echo "peak resident memory after exercise 1's draws: --voix $pon KiB, --sans-voix $poff KiB: $(awk -v a="$pon" -v b="$poff" 'BEGIN {printf "%+.1f", (a-b)/1024}') MiB with the voice"
    else
        echo "peak resident memory with and without the voice: not measured"
    fi

fi
