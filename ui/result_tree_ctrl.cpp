/*
 * Raises the double-click on the tree itself; being a command event, it propagates to the parent
 * if unhandled.
 */
#include "result_tree_ctrl.h"

#include <wx/window.h>

wxDEFINE_EVENT(TREE_NM_DBLCLK, wxCommandEvent);

void SendTreeDoubleClick(wxWindow& tree)
{
    wxCommandEvent notify(TREE_NM_DBLCLK, tree.GetId());
    notify.SetEventObject(&tree);
    tree.HandleWindowEvent(notify);
}
