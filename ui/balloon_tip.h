// A small note that points at a control for a few seconds: a warning icon, a
// title and a text. It never takes the keyboard or the pointer, so what the
// user types goes on into the control while the note shows.
#pragma once

#include <wx/popupwin.h>
#include <wx/timer.h>

class CBalloonTip : public wxPopupWindow {
public:
    // Shows the note under `owner` (which owns it) for `milliseconds`.
    CBalloonTip(wxWindow* owner, const wxString& title, const wxString& text, int milliseconds);

    const wxString& GetText() const { return m_text; }

    // The note's colours: the theme's tooltip colours where they can be read
    // against each other (a contrast of 4.5:1 or more), dark text on pale
    // yellow otherwise.
    static void PickColours(wxColour& text, wxColour& background);
    // The contrast ratio of two colours, 1 to 21.
    static double Contrast(const wxColour& a, const wxColour& b);

private:
    wxString m_text;
    wxTimer m_timer;
};
