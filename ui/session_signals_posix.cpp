/*
 * Routes SIGTERM, SIGHUP and SIGINT to one handler, with SA_RESTART so that restartable system
 * calls resume after it.
 */
#include "session_signals.h"

#include <signal.h>

#include <initializer_list>

void InstallSessionSignalHandlers(SessionSignalHandler* handler)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
}
