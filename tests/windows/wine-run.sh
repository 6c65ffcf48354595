#!/usr/bin/env bash
# Runs a Windows program under Wine, in a Wine prefix of its own that is
# removed afterwards, and exits with the program's status:
#   tests/windows/wine-run.sh PROGRAM.exe [ARG...]
# The Windows build names it as CMake's emulator, so CTest runs the cross-built
# test programs through it. Wine's own chatter is switched off: no debug
# channels, no sound driver (there is no sound card), and no offer to install
# .NET or a browser engine into the new prefix. Wine makes the prefix on the
# program's first start.
set -u
source "$(dirname "$0")/wine-session.sh"
wine "$@"
