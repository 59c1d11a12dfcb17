#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target for a bounded time, starting from the committed seed
# corpus (copied: the committed corpus is never changed). Any crash, leak,
# hang or runaway memory fails the run and leaves its input in the findings
# folder (FUZZ_OUT, by default BUILD/fuzz-findings), named in the log.
#   run-fuzz.sh BUILD            the fuzzing run
#   run-fuzz.sh BUILD --planted  the check that a crash's input is kept: each
#                                target is given an input that crashes it on
#                                purpose, and must leave that input where
#                                its log says
set -u
build=$1
planted=${2:-}
seconds=${FUZZ_SECONDS:-60}
src=$(cd "$(dirname "$0")" && pwd)
out=${FUZZ_OUT:-$build/fuzz-findings}
mkdir -p "$out"
# Absolute: the targets change into a folder of their own on their first
# input, and libFuzzer writes a crash's input where the path then leads.
out=$(cd "$out" && pwd -P)

# The file libFuzzer says it wrote a crash's input to, from a log.
written_to() {
    sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$1" | tail -n 1
}

status=0
found=0
for target in "$build"/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    found=$((found + 1))
    name=$(basename "$target"); name=${name#fuzz_}
    corpus=$(mktemp -d)
    if [ "$planted" = --planted ]; then
        bytes="GRANDIPETI-PLANTED-$name-$$"
        printf '%s' "$bytes" >"$corpus/planted"
        log="$out/$name-planted.log"
        rm -f "$out/$name-planted-"*
        echo "== $name: a planted crash"
        GRANDIPETI_FUZZ_PLANTED=$bytes QT_QPA_PLATFORM=offscreen "$target" "$corpus" -runs=10 \
            -artifact_prefix="$out/$name-planted-" >"$log" 2>&1
        kept=$(written_to "$log")
        if [ -z "$kept" ]; then
            echo "   FAIL: the planted crash was not reported (see $log)"; tail -n 20 "$log"; status=1
        elif [ ! -f "$kept" ] || [ "$(cat "$kept")" != "$bytes" ]; then
            echo "   FAIL: the log says $kept, which does not hold the crash's input"; status=1
        else
            echo "   kept in $kept"
        fi
        rm -rf "$corpus"
        continue
    fi
    cp -r "$src/corpus/$name/." "$corpus/" 2>/dev/null
    echo "== $name: $seconds s"
    if ! QT_QPA_PLATFORM=offscreen "$target" "$corpus" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$out/$name-" \
        -print_final_stats=1 >"$out/$name.log" 2>&1; then
        echo "   FINDING: see $out/$name.log; its input: $(written_to "$out/$name.log")"
        tail -n 30 "$out/$name.log"; status=1
    else
        grep -E 'stat::number_of_executed_units|cov:' "$out/$name.log" | tail -n 2
    fi
    rm -rf "$corpus"
done
if [ "$found" -eq 0 ]; then
    echo "run-fuzz: no fuzz target in $build/fuzz"; exit 1
fi
exit $status
