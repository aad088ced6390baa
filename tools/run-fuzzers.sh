#!/bin/sh
# Builds the fuzz targets (the fuzz preset, clang with libFuzzer) and runs each
# for SECONDS seconds (default 60) from its seed corpus under tools/fuzz/corpus.
# Exits non-zero when a target finds a crash; the input is kept under
# build/fuzz/artifacts.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target fuzzers

out=build/fuzz/runs
artifacts=build/fuzz/artifacts
mkdir -p "$out" "$artifacts"
status=0
for binary in build/fuzz/tools/*_fuzz; do
  [ -x "$binary" ] || continue
  name=$(basename "$binary" _fuzz)
  seeds="tools/fuzz/corpus/$name"
  work="$out/$name"
  mkdir -p "$work"
  echo "== $name: $seconds s"
  # New inputs go to the work corpus; the committed seeds are only read.
  if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" "$work" "$seeds" >"$out/$name.log" 2>&1; then
    tail -n 12 "$out/$name.log" | grep -E "stat::number_of_executed_units|Done" || true
  else
    status=1
    echo "!! $name found a failure (log: $out/$name.log)"
    tail -n 40 "$out/$name.log"
  fi
done
exit "$status"
