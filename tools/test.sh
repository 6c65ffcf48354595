#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the full build, the
# Windows build under Wine (compared with the full build's programs), then the
# core, command line and update tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

tools/setup.sh build
ctest --test-dir build --output-on-failure --parallel "$jobs"

# --- Windows (tools/build-windows.sh) ----------------------------------------
# The first run builds wxWidgets, SDL2 and curl into ~/.cache/tarvoni-windows.
tools/build-windows.sh build-windows -DTARVONI_LINUX_BUILD="$PWD/build"
ctest --test-dir build-windows --output-on-failure --parallel "$jobs"

tools/setup.sh build-asan -DTARVONI_SANITIZE=ON -DTARVONI_GUI=OFF -DTARVONI_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" -L 'core|cli|update'

# --- Fuzz targets (tests/fuzz) -----------------------------------------------
# Each libFuzzer target builds with clang and runs for a few seconds from its
# seeds, so that the targets keep building and known inputs keep passing.
tests/fuzz/run.sh 3
