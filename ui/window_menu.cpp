/*
 * Adds entries to a top-level window's system menu through Win32 calls; on other platforms adding
 * returns false and checking does nothing.
 */
#include "window_menu.h"

#include <wx/toplevel.h>

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

bool AppendWindowMenuEntry(wxTopLevelWindow& window, unsigned id, const wxString& text)
{
#ifdef __WXMSW__
    HMENU menu = ::GetSystemMenu(static_cast<HWND>(window.GetHWND()), FALSE);
    // Identifiers from 0xF000 up belong to the system's own commands, so they are refused before
    // anything is appended.
    if (menu == nullptr || id >= 0xF000)
        return false;
    // The separator stays in the menu even if appending the entry then fails.
    return ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr) && ::AppendMenuW(menu, MF_STRING, id, text.wc_str());
#else
    (void)window;
    (void)id;
    (void)text;
    return false;
#endif
}

bool AppendWindowMenuCheckEntry(wxTopLevelWindow& window, unsigned id, const wxString& text, bool separator)
{
#ifdef __WXMSW__
    // FALSE asks for the window's own menu to change; TRUE would reset it.
    HMENU menu = ::GetSystemMenu(static_cast<HWND>(window.GetHWND()), FALSE);
    if (menu == nullptr || id >= 0xF000)
        return false;
    if (separator && !::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr))
        return false;
    return ::AppendMenuW(menu, MF_STRING | MF_UNCHECKED, id, text.wc_str());
#else
    (void)window;
    (void)id;
    (void)text;
    (void)separator;
    return false;
#endif
}

void CheckWindowMenuEntry(wxTopLevelWindow& window, unsigned id, bool checked)
{
#ifdef __WXMSW__
    // MF_BYCOMMAND finds the entry by `id`, not by its position.
    if (HMENU menu = ::GetSystemMenu(static_cast<HWND>(window.GetHWND()), FALSE))
        ::CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
#else
    (void)window;
    (void)id;
    (void)checked;
#endif
}
