#!/usr/bin/env bash
# Runs a Windows program under Wine, in a Wine prefix of its own that is
# removed afterwards, and exits with the program's status:
#   tests/windows/wine-run.sh PROGRAM.exe [ARG...]
# The Windows build names it as CMake's emulator, so CTest runs the cross-built
# test programs through it. Wine's own chatter is switched off: no debug
# channels, no sound driver (there is no sound card), and no offer to install
# .NET or a browser engine into the new prefix.
set -u
prefix=$(mktemp -d "${TMPDIR:-/tmp}/tarvoni-wine.XXXXXX")
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="winealsa.drv=d;mscoree=;mshtml="
finish() {
  # The prefix's own server and services linger after the program: end them.
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  rm -rf "$prefix"
}
trap finish EXIT
trap 'exit 143' TERM INT
wine "$@"
