#!/usr/bin/env bash
# Installs the Debian packages that are missing, configures and builds.
#   tools/setup.sh [BUILD_DIR [CMAKE_OPTION...]]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
shift || true

mapfile -t packages < <(grep -v -e '^#' -e '^$' tools/debian-packages.txt)
tools/install-packages.sh "${packages[@]}"

if [ ! -f "$build/CMakeCache.txt" ] || [ $# -gt 0 ]; then
  cmake -S . -B "$build" "$@" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
