// The result tree. Tells its parent about every double-click in it, wherever
// the pointer is, as TREE_NM_DBLCLK; the tree's own handling of the
// double-click (expanding) follows.
//
// On Windows it is the system's tree control. On GTK it is GTK's own tree
// view (wx's data view), which screen readers can read item by item, behind
// the part of the tree control's interface that the program uses: items are
// wxTreeItemIds, the top level hangs below a root that is never shown, and
// the tree's keys (EVT_TREE_KEY_DOWN) and menu requests (EVT_TREE_ITEM_MENU
// for a line, EVT_CONTEXT_MENU for the empty part and from the keyboard)
// come as the tree control's events. Enter goes to the dialog's default
// button.
// With the focus and no line to mark, it marks its whole area.
#pragma once

#include <wx/event.h>

class wxWindow;

wxDECLARE_EVENT(TREE_NM_DBLCLK, wxCommandEvent);
#define EVT_TREE_NM_DBLCLK(id, fn) wx__DECLARE_EVT1(TREE_NM_DBLCLK, id, wxCommandEventHandler(fn))

// Tells the parent of `tree` of a double-click in it.
void SendTreeDoubleClick(wxWindow& tree);

// The port's class CResultTreeCtrl: result_tree_ctrl_gtk.h or
// result_tree_ctrl_msw.h, as the build names it.
#include TARVONI_RESULT_TREE_CTRL_H
