#include "picture_static.h"

#include "accessibility.h"
#include "resource_images.h"

#include <wx/dcclient.h>
#include <wx/iconbndl.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

wxDEFINE_EVENT(STATIC_CLICKED, wxCommandEvent);

wxBEGIN_EVENT_TABLE(CPictureStatic, wxWindow)
    EVT_PAINT(CPictureStatic::OnPaint)
    EVT_LEFT_DOWN(CPictureStatic::OnLeftDown)
wxEND_EVENT_TABLE()

namespace {

// The client edge and the border of the template's pictures, in pixels.
constexpr int kEdge = 2;

} // namespace

CPictureStatic::CPictureStatic(wxWindow* parent, int id, Content content, unsigned resource, const wxString& text,
                               const wxRect& rect, bool notify)
    : wxWindow(parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      m_text(text), m_notify(notify)
{
    switch (content) {
    case Content::Bitmap:
        m_picture = LoadBitmapResource(resource);
        break;
    case Content::Icon: {
        const wxIconBundle icons = LoadIconResource(resource);
        if (!icons.IsEmpty())
            m_picture = wxBitmap(icons.GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NEAREST_LARGER));
        break;
    }
    case Content::Text:
        break;
    }
    // Like the classic picture control, the control takes the picture's size
    // plus its edge, keeping its top-left corner.
    if (m_picture.IsOk())
        SetSize(rect.x, rect.y, m_picture.GetWidth() + 2 * kEdge, m_picture.GetHeight() + 2 * kEdge);

    // Nothing here takes the focus, for the keyboard or a screen reader. A
    // text block is read as its text; the pictures only repeat what the
    // controls beside them say (a portrait its character's check box).
    SetCanFocus(false);
    if (content == Content::Text) {
        SetAccessibleRole(*this, AccessibleRole::Label);
        SetAccessibleName(*this, m_text);
    } else {
        SetAccessibleRole(*this, AccessibleRole::Redundant);
    }
}

void CPictureStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();

    // A sunken edge: the shadow along the top and left, the light along the
    // bottom and right, twice.
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT);
    const auto frame = [&dc](int inset, int w, int h, const wxColour& topLeft, const wxColour& bottomRight) {
        dc.SetPen(wxPen(topLeft));
        dc.DrawLine(inset, inset, w - inset - 1, inset);
        dc.DrawLine(inset, inset, inset, h - inset - 1);
        dc.SetPen(wxPen(bottomRight));
        dc.DrawLine(inset, h - inset - 1, w - inset, h - inset - 1);
        dc.DrawLine(w - inset - 1, inset, w - inset - 1, h - inset);
    };
    frame(0, size.x, size.y, shadow, highlight);
    frame(1, size.x, size.y, dark, light);

    const wxRect inner(kEdge, kEdge, size.x - 2 * kEdge, size.y - 2 * kEdge);
    dc.SetClippingRegion(inner);
    if (m_picture.IsOk()) {
        dc.DrawBitmap(m_picture, inner.x + (inner.width - m_picture.GetWidth()) / 2,
                      inner.y + (inner.height - m_picture.GetHeight()) / 2, true);
    } else if (!m_text.empty()) {
        dc.SetFont(GetFont());
        dc.SetTextForeground(GetForegroundColour());
        int y = inner.y + 1;
        wxStringTokenizer lines(m_text, "\n", wxTOKEN_RET_EMPTY_ALL);
        while (lines.HasMoreTokens()) {
            const wxString line = lines.GetNextToken();
            const wxSize extent = dc.GetTextExtent(line.empty() ? wxString(" ") : line);
            dc.DrawText(line, inner.x + (inner.width - extent.x) / 2, y);
            y += extent.y;
        }
    }
}

void CPictureStatic::OnLeftDown(wxMouseEvent& event)
{
    // A click is the press; the second press of a double-click arrives as a
    // double-click and is no click.
    if (m_notify) {
        wxCommandEvent clicked(STATIC_CLICKED, GetId());
        clicked.SetEventObject(this);
        HandleWindowEvent(clicked);
    }
    event.Skip();
}
