#include "session_signals.h"

#include <signal.h>

#include <initializer_list>

void InstallSessionSignalHandlers(SessionSignalHandler* handler)
{
    // The C runtime's signals: SIGINT for Ctrl+C and Ctrl+Break in a console
    // the program was started from (delivered on a thread of its own, which
    // only notes it), SIGTERM for raise(). Windows has no SIGHUP.
    for (const int signal : {SIGTERM, SIGINT})
        ::signal(signal, handler);
}
