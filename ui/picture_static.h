// A static picture, icon or text block with a sunken edge. One that notifies
// reports a click to its parent as STATIC_CLICKED, as the portraits need.
#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/window.h>

wxDECLARE_EVENT(STATIC_CLICKED, wxCommandEvent);
#define EVT_STATIC_CLICKED(id, fn) wx__DECLARE_EVT1(STATIC_CLICKED, id, wxCommandEventHandler(fn))

class CPictureStatic : public wxWindow {
public:
    enum class Content { Bitmap, Icon, Text };

    // `resource` names the bitmap or icon; `text` is the text block's lines.
    CPictureStatic(wxWindow* parent, int id, Content content, unsigned resource, const wxString& text,
                   const wxRect& rect, bool notify);

    // Pictures are no tab stops and have no keyboard access.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    const wxBitmap& GetPicture() const { return m_picture; }
    const wxString& GetText() const { return m_text; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    wxBitmap m_picture;
    wxString m_text;
    bool m_notify;

    wxDECLARE_EVENT_TABLE();
};
