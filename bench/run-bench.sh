#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints each figure with its goal and whether it is met. Run by `make bench`
# with the Release build directory as argument.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
RUNS=${BENCH_RUNS:-15}

display=:$((150 + RANDOM % 50))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
unset QT_QPA_PLATFORM

mkdir -p "$work/data"
cp "$src"/data/*.bmp "$src"/data/Mot.txt "$src"/data/adresse.adr "$work/data/" 2>/dev/null

median() { sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f", m}'; }
spread() { sort -n | awk 'NR==1{min=$1} {max=$1} END {printf "%.1f-%.1f", min, max}'; }
verdict() { awk -v v="$1" -v g="$2" 'BEGIN {print (v <= g) ? "met" : "MISSED"}'; }

# One run: wall milliseconds from start to the first paint (the process ends
# there) and peak resident KiB.
run_once() {
    local out=$1; shift
    local t0 t1
    t0=$(date +%s%N)
    (cd "$work/data" && /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1)
    t1=$(date +%s%N)
    echo "$(( (t1 - t0) / 1000 ))" >>"$out.ms"
    cat "$work/rss" >>"$out.kib"
}

echo "== Start-up to the main menu's first paint ($RUNS runs each, interleaved)"
rm -f "$work"/app.* "$work"/bare.*
run_once "$work/warm" "$build/bench/bench_startup"
run_once "$work/warm" "$build/bench/bench_bare_window"
for _ in $(seq "$RUNS"); do
    run_once "$work/app" "$build/bench/bench_startup"
    run_once "$work/bare" "$build/bench/bench_bare_window"
done
app_ms=$(awk '{print $1/1000}' "$work/app.ms" | median)
bare_ms=$(awk '{print $1/1000}' "$work/bare.ms" | median)
ratio=$(awk -v a="$app_ms" -v b="$bare_ms" 'BEGIN {printf "%.2f", a/b}')
echo "program: median ${app_ms} ms (spread $(awk '{print $1/1000}' "$work/app.ms" | spread))"
echo "bare Qt window: median ${bare_ms} ms (spread $(awk '{print $1/1000}' "$work/bare.ms" | spread))"
echo "ratio ${ratio} (goal <= 1.25): $(verdict "$ratio" 1.25)"

echo "== Peak resident memory after start-up"
app_kib=$(median <"$work/app.kib")
bare_kib=$(median <"$work/bare.kib")
extra=$(awk -v a="$app_kib" -v b="$bare_kib" 'BEGIN {printf "%.1f", (a-b)/1024}')
echo "program ${app_kib} KiB, bare window ${bare_kib} KiB: ${extra} MiB more (goal <= 10): $(verdict "$extra" 10)"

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

echo "== Instructions counted by callgrind (for the record)"
for scenario in ex4-open ex1-round; do
    count=$(cd "$work/data" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind \
        --collect-atstart=no --callgrind-out-file=/dev/null \
        "$build/bench/bench_scenarios" "$scenario" 2>&1 | sed -n 's/.*Collected : //p')
    echo "$scenario: ${count:-?} instructions"
done
