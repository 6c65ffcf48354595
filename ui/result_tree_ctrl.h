// The result tree. Tells its parent about every double-click in it, wherever
// the pointer is, as TREE_NM_DBLCLK; the tree's own handling of the
// double-click (expanding, activation) follows. With the focus and no line
// to mark, it marks its whole area.
#pragma once

#include <wx/treectrl.h>

wxDECLARE_EVENT(TREE_NM_DBLCLK, wxCommandEvent);
#define EVT_TREE_NM_DBLCLK(id, fn) wx__DECLARE_EVT1(TREE_NM_DBLCLK, id, wxCommandEventHandler(fn))

class CResultTreeCtrl : public wxTreeCtrl {
public:
    CResultTreeCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

private:
    void OnLeftDClick(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnFocusChange(wxFocusEvent& event);

    wxDECLARE_EVENT_TABLE();
};
