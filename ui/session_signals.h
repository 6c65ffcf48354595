// The signals that end the desktop program, as each system delivers them:
// session_signals_posix.cpp and session_signals_windows.cpp; CMake builds the
// one for the target.
#pragma once

extern "C" {
// Runs in signal context (or on a thread of the C runtime's): it may only
// note the signal it is given.
typedef void SessionSignalHandler(int signal);
}

// Points every signal that ends the program at `handler`: SIGTERM, SIGHUP and
// SIGINT on POSIX systems, where a read or wait the signal interrupts is
// restarted; SIGTERM and SIGINT on Windows.
void InstallSessionSignalHandlers(SessionSignalHandler* handler);
