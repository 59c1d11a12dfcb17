#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target for a bounded time, starting from the committed seed
# corpus (copied: the committed corpus is never changed). Any crash, leak,
# hang or runaway memory fails the run and leaves its input in the log folder.
set -u
build=$1
seconds=${FUZZ_SECONDS:-60}
src=$(cd "$(dirname "$0")" && pwd)
out=${FUZZ_OUT:-$build/fuzz-findings}
mkdir -p "$out"
status=0
for target in "$build"/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=$(basename "$target"); name=${name#fuzz_}
    corpus=$(mktemp -d)
    cp -r "$src/corpus/$name/." "$corpus/" 2>/dev/null
    echo "== $name: $seconds s"
    if ! QT_QPA_PLATFORM=offscreen "$target" "$corpus" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$out/$name-" \
        -print_final_stats=1 >"$out/$name.log" 2>&1; then
        echo "   FINDING: see $out/$name.log"; tail -n 30 "$out/$name.log"; status=1
    else
        grep -E 'stat::number_of_executed_units|cov:' "$out/$name.log" | tail -n 2
    fi
    rm -rf "$corpus"
done
exit $status
