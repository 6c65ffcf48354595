#include "window_menu.h"

#include <wx/toplevel.h>

#include <wx/msw/wrapwin.h>

namespace {

// A command of the window menu that the system does not know (identifiers
// from 0xF000 up are its own: move, close, ...) becomes a wxEVT_MENU for the
// window's event table. wx reaches a handler registered for a message only
// when its own processing has left the message alone, which it does for
// these identifiers; registered once for all windows, it keeps the classes
// that add entries free of a window procedure of their own.
bool SendWindowMenuCommand(wxWindowMSW* window, WXUINT message, WXWPARAM wParam, WXLPARAM)
{
    if (message != WM_SYSCOMMAND || (wParam & 0xFFF0) >= 0xF000 || !window->IsTopLevel())
        return false;
    wxCommandEvent event(wxEVT_MENU, static_cast<int>(wParam));
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    return true;
}

// The window menu of `window`, ready to send the program's commands; nullptr
// when the window has none.
HMENU WindowMenuOf(wxTopLevelWindow& window)
{
    static const bool s_sending = wxWindow::MSWRegisterMessageHandler(WM_SYSCOMMAND, SendWindowMenuCommand);
    (void)s_sending;
    return ::GetSystemMenu(static_cast<HWND>(window.GetHWND()), FALSE);
}

} // namespace

bool AppendWindowMenuEntry(wxTopLevelWindow& window, unsigned id, const wxString& text)
{
    HMENU menu = WindowMenuOf(window);
    if (menu == nullptr || id >= 0xF000)
        return false;
    return ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr) && ::AppendMenuW(menu, MF_STRING, id, text.wc_str());
}

bool AppendWindowMenuCheckEntry(wxTopLevelWindow& window, unsigned id, const wxString& text, bool separator)
{
    HMENU menu = WindowMenuOf(window);
    if (menu == nullptr || id >= 0xF000)
        return false;
    if (separator && !::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr))
        return false;
    return ::AppendMenuW(menu, MF_STRING | MF_UNCHECKED, id, text.wc_str());
}

void CheckWindowMenuEntry(wxTopLevelWindow& window, unsigned id, bool checked)
{
    if (HMENU menu = WindowMenuOf(window))
        ::CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}
