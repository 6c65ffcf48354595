/*
 * An empty body that satisfies the shared declaration and leaves the window untouched.
 */
#include "modeless_window.h"

void TakeInputBesideModal(wxTopLevelWindow&) {}
