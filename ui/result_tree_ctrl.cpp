#include "result_tree_ctrl.h"

#include <wx/dcclient.h>

wxDEFINE_EVENT(TREE_NM_DBLCLK, wxCommandEvent);

wxBEGIN_EVENT_TABLE(CResultTreeCtrl, wxTreeCtrl)
    EVT_LEFT_DCLICK(CResultTreeCtrl::OnLeftDClick)
#ifdef __WXGTK__
    EVT_PAINT(CResultTreeCtrl::OnPaint)
    EVT_SET_FOCUS(CResultTreeCtrl::OnFocusChange)
    EVT_KILL_FOCUS(CResultTreeCtrl::OnFocusChange)
#endif
wxEND_EVENT_TABLE()

CResultTreeCtrl::CResultTreeCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style)
{
}

void CResultTreeCtrl::OnLeftDClick(wxMouseEvent& event)
{
    wxCommandEvent notify(TREE_NM_DBLCLK, GetId());
    notify.SetEventObject(this);
    HandleWindowEvent(notify);
    event.Skip();  // the tree's default handling goes on
}

// wx's own tree (the GTK one) marks the focus only on its current line: tabbed
// into before a search, or with nothing selected, it would show no sign of it.
void CResultTreeCtrl::OnPaint(wxPaintEvent& event)
{
#ifdef __WXGTK__
    wxTreeCtrl::OnPaint(event);
    // The hidden root stands for no line.
    const wxTreeItemId current = GetFocusedItem();
    if (HasFocus() && (!current.IsOk() || current == GetRootItem())) {
        // A dotted line inside the edge, in the text's colour, as a focus
        // rectangle is classically drawn.
        wxPaintDC dc(this);
        dc.SetPen(wxPen(GetForegroundColour(), 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(GetClientSize()).Deflate(2));
    }
#else
    event.Skip();
#endif
}

void CResultTreeCtrl::OnFocusChange(wxFocusEvent& event)
{
    Refresh();
    event.Skip();
}
