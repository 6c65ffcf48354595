// SIGTERM, SIGHUP and SIGINT end the desktop program at any time, with no
// question asked: a signal is not a cancel by the user. The handlers only
// note the signal; a timer on the user-interface thread then ends the modal
// runs one by one, innermost first, and refuses any new dialog, so that the
// main dialog's run returns and the program can close its windows and sound.
#pragma once

// Installs the handlers and the timer. Call once wx is up.
void InstallSessionSignals();

// The signal that is ending the program, or 0.
int SessionEndSignal();

// While alive, a nested event loop of the caller's own runs (not a dialog's):
// the modal runs around it are left alone until it has ended, and those
// opened inside it are ended as usual. The caller's loop must watch
// SessionEndSignal() itself.
class CSessionOwnLoop {
public:
    CSessionOwnLoop();
    ~CSessionOwnLoop();
    CSessionOwnLoop(const CSessionOwnLoop&) = delete;
    CSessionOwnLoop& operator=(const CSessionOwnLoop&) = delete;
};
