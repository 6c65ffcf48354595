/*
 * Hands each left double click to SendTreeDoubleClick before the native tree control acts on it;
 * everything else is wxTreeCtrl's own behaviour.
 */
#include "result_tree_ctrl.h"

wxBEGIN_EVENT_TABLE(CResultTreeCtrl, wxTreeCtrl)
    EVT_LEFT_DCLICK(CResultTreeCtrl::OnLeftDClick)
wxEND_EVENT_TABLE()

CResultTreeCtrl::CResultTreeCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style)
{
}

void CResultTreeCtrl::OnLeftDClick(wxMouseEvent& event)
{
    SendTreeDoubleClick(*this);
    event.Skip();  // the tree's default handling goes on
}
