// A modeless window that opens while a modal dialog runs.
#pragma once

class wxTopLevelWindow;

// Lets `window` take input beside the modal dialog. GTK gives a modal
// window's group all input, so the window gets a group of its own; on
// Windows a window opened after the dialog takes input as it is.
void TakeInputBesideModal(wxTopLevelWindow& window);
