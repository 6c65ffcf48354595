#!/usr/bin/env bash
# The whole command line against `rg -c -F` on the same files, warm page cache:
# hyperfine runs both side by side on the transcripts, on them ten times over
# and on them a hundred times over, and this prints a table of medians, their
# ratios and the peak memory of each (median of five runs, GNU time).
#   bench/compare_with_rg.sh [TARVONIDB_SEARCH [TRANSCRIPTS]]
# Defaults: build/cli/tarvonidb-search and build/res/corpus.txt (the built-in
# transcripts as the build makes them from res/transcripts). The big files go to
# a temporary directory (BENCH_WORK to choose one), removed at the end.
# Environment: BENCH_RUNS (hyperfine runs per command, default 10).
# Installs hyperfine, ripgrep and time with apt-get when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

program=$(realpath "${1:-build/cli/tarvonidb-search}")
transcripts=$(realpath "${2:-build/res/corpus.txt}")
runs=${BENCH_RUNS:-10}

tools/install-packages.sh hyperfine ripgrep time
[ -x "$program" ] || { echo "compare_with_rg.sh: $program is not built" >&2; exit 1; }

work=${BENCH_WORK:-$(mktemp -d /tmp/tarvoni-compare-XXXXXX)}
mkdir -p "$work"
[ -n "${BENCH_WORK:-}" ] || trap 'rm -rf "$work"' EXIT

cp "$transcripts" "$work/x1.txt"
for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$work/x1.txt"; done >"$work/x10.txt"
for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$work/x10.txt"; done >"$work/x100.txt"

# Phrases that do not depend on what the transcripts say: one that never
# occurs, a principal's speaker tag, and the worst case for the scan (the tag
# as the anchor, with a phrase that never comes near it in every window).
never='ZQXJ NEVER HERE'
tag='GORVIN:'
queries=(never tag worst)
declare -A ours=(
  [never]="--corpus FILE '$never'"
  [tag]="--corpus FILE --gorvin"
  [worst]="--corpus FILE '$tag' '$never'"
)
declare -A theirs=(
  [never]="'$never'"
  [tag]="'$tag'"
  [worst]="'$tag'"
)

peak_kb() {  # the median peak resident size, in KiB, of five runs of a command line
  local kb=()
  for _ in 1 2 3 4 5; do
    eval "/usr/bin/time -f %M -o '$work/time.txt' $1" >/dev/null 2>&1 || true
    kb+=("$(tail -1 "$work/time.txt")")  # after a "Command exited with ..." line, if any
  done
  printf '%s\n' "${kb[@]}" | sort -n | sed -n 3p
}

rows=()
for size in x1 x10 x100; do
  file="$work/$size.txt"
  for q in "${queries[@]}"; do
    a="$program ${ours[$q]//FILE/$file}"
    b="rg -c -F ${theirs[$q]} $file"
    json="$work/$size-$q.json"
    # -N: no shell in between; -i: rg's status 1 (no line matched) is no failure.
    hyperfine -N -i -w 3 -r "$runs" --export-json "$json" "$a" "$b" >/dev/null 2>&1 ||
      hyperfine -N -i -w 3 -r "$runs" --export-json "$json" "$a" "$b"
    rows+=("$size|$q|$json|$(peak_kb "$a")|$(peak_kb "$b")")
  done
done

echo "Machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p' | head -1)"
echo "Files: $(basename "$transcripts") $(stat -c %s "$work/x1.txt") bytes, ten and a hundred times over;" \
  "median of $runs runs, warm page cache"
echo
python3 - "$transcripts" "${rows[@]}" <<'EOF'
import json, os, sys

describe = {
    "never": "a phrase that never occurs",
    "tag": "Gorvin, to the 101-match cap (rg counts every line)",
    "worst": "worst case: \"GORVIN:\" and a phrase never near it (rg: \"GORVIN:\")",
}
print("| file | query | tarvonidb-search | rg -c -F | ratio | peak memory, ours / rg |")
print("|---|---|---|---|---|---|")
for row in sys.argv[2:]:
    size, query, path, ours_kb, rg_kb = row.split("|")
    results = json.load(open(path))["results"]
    ours, rg = (r["median"] * 1000 for r in results)
    mb = os.path.getsize(path.rsplit("/", 1)[0] + f"/{size}.txt") / 1e6
    print(f"| {mb:,.1f} MB | {describe[query]} | {ours:,.1f} ms | {rg:,.1f} ms | {ours / rg:.2f} "
          f"| {int(ours_kb) / 1024:,.1f} / {int(rg_kb) / 1024:,.1f} MB |")
EOF
