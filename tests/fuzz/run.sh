#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one for SECONDS (default 5),
# all at once, starting from the seeds in tests/fuzz/seeds/<target>/. Fails
# when any target finds a crash, a sanitizer report, a broken invariant, a
# leak, a time-out or runs out of memory; the input that did it is kept in
# the work directory and named in the output.
#   tests/fuzz/run.sh [SECONDS]
# Environment: FUZZ_BUILD (build directory, default build-fuzz),
#   FUZZ_WORK (where the grown corpora, findings and logs go and stay; by
#   default a fresh directory, removed again when nothing was found).
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-5}
build=${FUZZ_BUILD:-build-fuzz}
keep_work=${FUZZ_WORK:+yes}
work=${FUZZ_WORK:-$(mktemp -d /tmp/tarvoni-fuzz-XXXXXX)}

if ! command -v clang++ >/dev/null; then
  echo "run.sh: clang++ is missing (Debian packages clang, libclang-rt-14-dev)" >&2
  exit 1
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S tests/fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" >/dev/null
build=$(cd "$build" && pwd)
seeds=$(pwd)/tests/fuzz/seeds

mapfile -t targets < "$build/targets.txt"
mkdir -p "$work"
work=$(cd "$work" && pwd)
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus" "$work/$target/findings"
  # The grown corpus comes first: new inputs go there, never into the seeds.
  ( cd "$work/$target/findings" &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$work/$target/corpus" "$seeds/$target" \
      >"$work/$target.log" 2>&1 ) &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
    echo "$target: ok, ${runs:-?} runs in ${seconds} s"
  else
    failed=1
    echo "$target: FAILED (log: $work/$target.log)" >&2
    grep -E 'ERROR|invariant violated|SUMMARY|Test unit written' "$work/$target.log" >&2 || tail -20 "$work/$target.log" >&2
  fi
done
if [ "$failed" = 0 ] && [ -z "$keep_work" ]; then
  rm -rf "$work"
fi
exit "$failed"
