// The result tree on GTK: GTK's own tree view (wx's data view) behind the
// tree control's calls.
#pragma once

#include <wx/dataview.h>
#include <wx/treebase.h>

#include <memory>

typedef struct _GtkTreeView GtkTreeView;

class CResultTreeCtrl : public wxDataViewCtrl {
public:
    // `style` takes the tree control's wxTR_HAS_BUTTONS and wxTR_NO_LINES,
    // and a border.
    CResultTreeCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    ~CResultTreeCtrl() override;

    // The tree control's calls, with its meaning.
    wxTreeItemId AddRoot(const wxString& text);
    wxTreeItemId GetRootItem() const;
    wxTreeItemId AppendItem(const wxTreeItemId& parent, const wxString& text);
    void DeleteAllItems();

    wxTreeItemId GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    wxTreeItemId GetNextChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    wxTreeItemId GetNextSibling(const wxTreeItemId& item) const;
    wxTreeItemId GetItemParent(const wxTreeItemId& item) const;
    size_t GetChildrenCount(const wxTreeItemId& item, bool recursively = true) const;
    bool ItemHasChildren(const wxTreeItemId& item) const;
    wxString GetItemText(const wxTreeItemId& item) const;

    wxTreeItemId GetSelection() const;
    void SelectItem(const wxTreeItemId& item, bool select = true);
    void Expand(const wxTreeItemId& item);
    void Collapse(const wxTreeItemId& item);
    bool IsExpanded(const wxTreeItemId& item) const;
    // Scrolls so that `item` is the first row in view, as far as the list goes.
    void ScrollTo(const wxTreeItemId& item);
    // Whether any of `item`'s row is in view (its parent expanded, if it has one).
    bool IsVisible(const wxTreeItemId& item) const;
    // The row of `item` in this window's client coordinates; false when it
    // is not laid out (below a collapsed item).
    bool GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool textOnly = false) const;
    // The item at `point` (client coordinates), or none; `flags` is
    // wxTREE_HITTEST_ONITEM or wxTREE_HITTEST_NOWHERE.
    wxTreeItemId HitTest(const wxPoint& point) const;
    wxTreeItemId HitTest(const wxPoint& point, int& flags) const;

    struct Node;

private:
    class CModel;

    Node* NodeOf(const wxTreeItemId& item) const;
    wxDataViewItem ViewItem(const wxTreeItemId& item) const;
    wxTreeItemId TreeItem(const wxDataViewItem& item) const;
    GtkTreeView* TreeView() const;
    // The row of `item` (its text's cell, or the whole row) in the tree
    // view's bin window, where y 0 is the top row in view; empty when the
    // row is not laid out.
    wxRect RowArea(const wxTreeItemId& item, bool cellOnly) const;
    void SendMenu(const wxTreeItemId& item, const wxPoint& point);
    // The dialog's context-menu request; `screen` is wxDefaultPosition from the keyboard.
    void SendContextMenu(const wxPoint& screen);

    void OnLeftDClick(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnItemContextMenu(wxDataViewEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnActivated(wxDataViewEvent& event);

    std::unique_ptr<Node> m_root;
    CModel* m_model = nullptr;  // owned by the view (reference counted)
};
