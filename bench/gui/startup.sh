#!/usr/bin/env bash
# Runs the start-up benchmark on a virtual X server of its own with openbox,
# and prints tarvonidb's time to its visible main dialog against the least
# wx dialog's.
#   bench/gui/startup.sh [BENCHMARK_OPTION...]   (the build in build/; BUILD=dir for another)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
bench=$build/bench/gui/gui_startup_bench
[ -x "$bench" ] || { echo "no $bench: build first" >&2; exit 1; }

display=:$(( (RANDOM % 400) + 600 ))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=
cleanup() { [ -n "$wm" ] && kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT
export DISPLAY=$display NO_AT_BRIDGE=1
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
# The benchmark waits for the manager to claim the root window.
"$bench" "$@"
