#include "window_menu.h"

// GTK leaves the window menu to the window manager: nothing can go into it.

bool AppendWindowMenuEntry(wxTopLevelWindow&, unsigned, const wxString&)
{
    return false;
}

bool AppendWindowMenuCheckEntry(wxTopLevelWindow&, unsigned, const wxString&, bool)
{
    return false;
}

void CheckWindowMenuEntry(wxTopLevelWindow&, unsigned, bool)
{
}
