#!/usr/bin/env bash
# Sets everything up, builds, and starts The Tarvoni Database. Without a
# display it shows the command-line search instead.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/app/tarvonidb ]; then
  exec build/app/tarvonidb "$@"
fi
echo "No display found, so here is the command-line search (build/cli/tarvonidb-search):"
echo
exec build/cli/tarvonidb-search --help
