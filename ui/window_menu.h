// The window menu: the menu behind the title bar's icon and Alt+Space. What
// a program may do with it is the port's: window_menu_gtk.cpp and
// window_menu_msw.cpp; CMake builds the one for the target.
#pragma once

#include <wx/string.h>

class wxTopLevelWindow;

// Appends a separator and then an entry `text` with command `id` (below
// 0xF000) to the window menu of `window`. Choosing it sends the window a
// wxEVT_MENU with the system command's identifier; the low four bits are the
// system's, so handlers compare `id & 0xFFF0`. Returns false where a program
// cannot extend that menu: GTK leaves it to the window manager.
bool AppendWindowMenuEntry(wxTopLevelWindow& window, unsigned id, const wxString& text);

// The same for a check item, unchecked; `separator`: a separator first.
bool AppendWindowMenuCheckEntry(wxTopLevelWindow& window, unsigned id, const wxString& text, bool separator);
// Checks or unchecks an entry that AppendWindowMenuCheckEntry added.
void CheckWindowMenuEntry(wxTopLevelWindow& window, unsigned id, bool checked);
