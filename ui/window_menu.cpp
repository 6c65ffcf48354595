#include "window_menu.h"

#include <wx/toplevel.h>

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

bool AppendWindowMenuEntry(wxTopLevelWindow& window, unsigned id, const wxString& text)
{
#ifdef __WXMSW__
    HMENU menu = ::GetSystemMenu(static_cast<HWND>(window.GetHWND()), FALSE);
    if (menu == nullptr || id >= 0xF000)
        return false;
    return ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr) && ::AppendMenuW(menu, MF_STRING, id, text.wc_str());
#else
    (void)window;
    (void)id;
    (void)text;
    return false;
#endif
}
