/*
 * Shows a short-lived note beside a control. The constructor does all the work: it picks readable
 * colours, lays out icon, title and text, finds a place on the owner's screen, and starts the
 * timer that ends the note. The colour functions are static and can be used without a note.
 */
#include "balloon_tip.h"

#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white: each channel is made
// linear before the weighted sum.
double Luminance(const wxColour& c)
{
    const auto channel = [](unsigned char v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.Red()) + 0.7152 * channel(c.Green()) + 0.0722 * channel(c.Blue());
}

} // namespace

double CBalloonTip::Contrast(const wxColour& a, const wxColour& b)
{
    // The order of the colours doesn't matter. Black and white give 1.05 / 0.05 = 21, and equal
    // colours give 1.
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void CBalloonTip::PickColours(wxColour& text, wxColour& background)
{
    text = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
    background = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    // Both colours are replaced together, since one theme colour against one fixed colour could be
    // unreadable again. The fixed pair has a contrast of about 15.
    if (!text.IsOk() || !background.IsOk() || Contrast(text, background) < 4.5) {
        text = wxColour(0x20, 0x20, 0x20);
        background = wxColour(0xFF, 0xF8, 0xC8);
    }
}

CBalloonTip::CBalloonTip(wxWindow* owner, const wxString& title, const wxString& text, int milliseconds)
    : wxPopupWindow(owner, wxBORDER_SIMPLE), m_text(text), m_timer(this)
{
    wxColour fg, bg;
    PickColours(fg, bg);
    SetBackgroundColour(bg);
    SetForegroundColour(fg);

    auto* heading = new wxStaticText(this, wxID_ANY, title);
    heading->SetFont(heading->GetFont().Bold());
    auto* body = new wxStaticText(this, wxID_ANY, text);
    body->Wrap(FromDIP(300));
    for (wxWindow* label : {static_cast<wxWindow*>(heading), static_cast<wxWindow*>(body)}) {
        label->SetForegroundColour(fg);
        label->SetBackgroundColour(bg);
    }
    auto* icon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmapBundle(wxART_WARNING, wxART_MESSAGE_BOX,
                                                                                    FromDIP(wxSize(24, 24))));
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(heading, 0, wxBOTTOM, FromDIP(3));
    texts->Add(body);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(icon, 0, wxALL, FromDIP(6));
    row->Add(texts, 0, wxTOP | wxRIGHT | wxBOTTOM, FromDIP(6));
    SetSizerAndFit(row);

    // Under the control's left edge, kept on its screen.
    wxPoint at = owner->ClientToScreen(wxPoint(0, owner->GetClientSize().y + FromDIP(2)));
    const int screen = wxDisplay::GetFromWindow(owner);
    const wxRect area = wxDisplay(screen == wxNOT_FOUND ? 0u : static_cast<unsigned>(screen)).GetClientArea();
    const wxSize size = GetSize();
    // On a screen from 0 to 1919, a note 300 wide gets a left edge from 0 to 1619. The inner max
    // keeps the upper bound from falling below the lower one when the note is wider than the
    // screen, which std::clamp doesn't allow.
    at.x = std::clamp(at.x, area.GetLeft(), std::max(area.GetLeft(), area.GetRight() - size.x));
    if (at.y + size.y > area.GetBottom())
        at.y = owner->ClientToScreen(wxPoint(0, 0)).y - size.y - FromDIP(2);
    // The point is already the note's corner, so the size to keep clear of is zero.
    Position(at, wxSize(0, 0));

    // The note destroys itself, so it must be created with new, and a pointer to it must not be
    // used after its time is up.
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Destroy(); });
    m_timer.StartOnce(milliseconds);
    Show();
}
