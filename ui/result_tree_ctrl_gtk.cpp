#include "result_tree_ctrl.h"

#include <wx/button.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <memory>
#include <vector>

struct CResultTreeCtrl::Node {
    wxString text;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    int IndexInParent() const
    {
        for (size_t i = 0; parent && i < parent->children.size(); ++i) {
            if (parent->children[i].get() == this)
                return static_cast<int>(i);
        }
        return -1;
    }
};

// The items as GTK's tree view asks for them: one text column. An item of
// the top level may get lines below it and a line never, and the view must
// know which when the item is added, so every top-level item is a container;
// one without children shows no expander.
class CResultTreeCtrl::CModel : public wxDataViewModel {
public:
    explicit CModel(Node* root) : m_root(root) {}
    void SetRoot(Node* root) { m_root = root; }

    unsigned GetColumnCount() const override { return 1; }
    wxString GetColumnType(unsigned) const override { return "string"; }
    void GetValue(wxVariant& value, const wxDataViewItem& item, unsigned) const override
    {
        value = item.IsOk() ? Of(item)->text : wxString();
    }
    bool SetValue(const wxVariant&, const wxDataViewItem&, unsigned) override { return false; }
    wxDataViewItem GetParent(const wxDataViewItem& item) const override
    {
        if (!item.IsOk())
            return wxDataViewItem();
        Node* parent = Of(item)->parent;
        return parent == m_root ? wxDataViewItem() : wxDataViewItem(parent);
    }
    bool IsContainer(const wxDataViewItem& item) const override
    {
        return !item.IsOk() || Of(item)->parent == m_root;
    }
    unsigned GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override
    {
        const Node* node = item.IsOk() ? Of(item) : m_root;
        for (const auto& child : node->children)
            children.push_back(wxDataViewItem(child.get()));
        return static_cast<unsigned>(node->children.size());
    }

private:
    static Node* Of(const wxDataViewItem& item) { return static_cast<Node*>(item.GetID()); }
    Node* m_root;
};

namespace {

// The view's tree path of `node`: its index at each level from the top.
std::vector<gint> PathIndices(const CResultTreeCtrl::Node* node)
{
    std::vector<gint> indices;
    for (; node && node->parent; node = node->parent)
        indices.insert(indices.begin(), node->IndexInParent());
    return indices;
}

struct TreePath {
    explicit TreePath(const std::vector<gint>& indices)
        : path(indices.empty() ? nullptr
                               : gtk_tree_path_new_from_indicesv(const_cast<gint*>(indices.data()), indices.size()))
    {
    }
    ~TreePath()
    {
        if (path)
            gtk_tree_path_free(path);
    }
    TreePath(const TreePath&) = delete;
    TreePath& operator=(const TreePath&) = delete;
    GtkTreePath* path;
};

// GTK's tree view measures new rows when it is idle, and until then knows
// no row below the first: a press that comes in the same batch of input as
// the key that refilled the list would miss its row. Asking for the view's
// width measures them at once, as the tree control measured on demand.
void MeasureRows(GtkTreeView* view)
{
    gint minimum = 0, natural = 0;
    gtk_widget_get_preferred_width(GTK_WIDGET(view), &minimum, &natural);
}

gboolean MeasureBeforePress(GtkWidget* widget, GdkEventButton*, gpointer)
{
    MeasureRows(GTK_TREE_VIEW(widget));
    return FALSE;  // the press is the view's
}

// GTK's view marks the focus on its cursor's row; an empty list has none and
// would show no sign of the focus. It gets a dotted line inside its edge, in
// the text's colour, as a focus rectangle is classically drawn.
gboolean MarkFocusWithNoRow(GtkWidget* widget, cairo_t* cr, gpointer)
{
    GtkTreeView* view = GTK_TREE_VIEW(widget);
    if (!gtk_widget_has_focus(widget))
        return FALSE;
    GtkTreePath* cursor = nullptr;
    gtk_tree_view_get_cursor(view, &cursor, nullptr);
    if (cursor) {
        gtk_tree_path_free(cursor);
        return FALSE;
    }
    GdkRGBA colour{};
    gtk_style_context_get_color(gtk_widget_get_style_context(widget), gtk_widget_get_state_flags(widget), &colour);
    const double dash = 1.0;
    cairo_save(cr);
    gdk_cairo_set_source_rgba(cr, &colour);
    cairo_set_line_width(cr, 1.0);
    cairo_set_dash(cr, &dash, 1, 0.0);
    cairo_rectangle(cr, 2.5, 2.5, gtk_widget_get_allocated_width(widget) - 5.0,
                    gtk_widget_get_allocated_height(widget) - 5.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    return FALSE;
}

} // namespace

CResultTreeCtrl::CResultTreeCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxDataViewCtrl(parent, id, pos, size, wxDV_NO_HEADER | wxDV_SINGLE | (style & wxBORDER_MASK)),
      m_root(std::make_unique<Node>())
{
    m_model = new CModel(m_root.get());
    AssociateModel(m_model);
    m_model->DecRef();  // the view holds it
    AppendTextColumn(wxString(), 0, wxDATAVIEW_CELL_INERT, -1, wxALIGN_LEFT, 0);
    GtkTreeView* view = TreeView();
    gtk_tree_view_set_enable_tree_lines(view, (style & wxTR_NO_LINES) == 0);
    gtk_tree_view_set_show_expanders(view, (style & wxTR_HAS_BUTTONS) != 0);
    // Typing in the list would open GTK's search box over the dialog.
    gtk_tree_view_set_enable_search(view, FALSE);

    g_signal_connect(view, "button-press-event", G_CALLBACK(MeasureBeforePress), nullptr);
    g_signal_connect_after(view, "draw", G_CALLBACK(MarkFocusWithNoRow), nullptr);
    Bind(wxEVT_LEFT_DCLICK, &CResultTreeCtrl::OnLeftDClick, this);
    Bind(wxEVT_KEY_DOWN, &CResultTreeCtrl::OnKeyDown, this);
    Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, &CResultTreeCtrl::OnItemContextMenu, this);
    Bind(wxEVT_CONTEXT_MENU, &CResultTreeCtrl::OnContextMenu, this);
    Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &CResultTreeCtrl::OnActivated, this);
}

CResultTreeCtrl::~CResultTreeCtrl()
{
    // The view lets go of the model only after this; it must find no items.
    m_root->children.clear();
    m_model->Cleared();
}

GtkTreeView* CResultTreeCtrl::TreeView() const
{
    return GTK_TREE_VIEW(const_cast<CResultTreeCtrl*>(this)->GtkGetTreeView());
}

// ---- Items -------------------------------------------------------------------------

// The root stands for the view's invisible top.
wxTreeItemId CResultTreeCtrl::AddRoot(const wxString&)
{
    return GetRootItem();
}

wxTreeItemId CResultTreeCtrl::GetRootItem() const
{
    return wxTreeItemId(m_root.get());
}

CResultTreeCtrl::Node* CResultTreeCtrl::NodeOf(const wxTreeItemId& item) const
{
    return item.IsOk() ? static_cast<Node*>(item.GetID()) : nullptr;
}

wxDataViewItem CResultTreeCtrl::ViewItem(const wxTreeItemId& item) const
{
    if (!item.IsOk() || item == GetRootItem())
        return wxDataViewItem();
    return wxDataViewItem(item.GetID());
}

wxTreeItemId CResultTreeCtrl::TreeItem(const wxDataViewItem& item) const
{
    return item.IsOk() ? wxTreeItemId(item.GetID()) : wxTreeItemId();
}

wxTreeItemId CResultTreeCtrl::AppendItem(const wxTreeItemId& parent, const wxString& text)
{
    Node* at = NodeOf(parent);
    if (at == nullptr)
        return wxTreeItemId();
    auto node = std::make_unique<Node>();
    node->text = text;
    node->parent = at;
    Node* added = node.get();
    at->children.push_back(std::move(node));
    m_model->ItemAdded(ViewItem(parent), wxDataViewItem(added));
    return wxTreeItemId(added);
}

void CResultTreeCtrl::DeleteAllItems()
{
    // The old items live until the view has let go of them.
    std::unique_ptr<Node> old = std::move(m_root);
    m_root = std::make_unique<Node>();
    m_model->SetRoot(m_root.get());
    m_model->Cleared();
}

wxTreeItemId CResultTreeCtrl::GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    cookie = nullptr;
    return GetNextChild(item, cookie);
}

wxTreeItemId CResultTreeCtrl::GetNextChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    // The cookie is the index of the child to give next.
    const auto index = reinterpret_cast<wxUIntPtr>(cookie);
    const Node* node = NodeOf(item);
    if (node == nullptr || index >= node->children.size())
        return wxTreeItemId();
    cookie = reinterpret_cast<wxTreeItemIdValue>(index + 1);
    return wxTreeItemId(node->children[index].get());
}

wxTreeItemId CResultTreeCtrl::GetNextSibling(const wxTreeItemId& item) const
{
    const Node* node = NodeOf(item);
    if (node == nullptr || node->parent == nullptr)
        return wxTreeItemId();
    const auto next = static_cast<size_t>(node->IndexInParent() + 1);
    return next < node->parent->children.size() ? wxTreeItemId(node->parent->children[next].get()) : wxTreeItemId();
}

wxTreeItemId CResultTreeCtrl::GetItemParent(const wxTreeItemId& item) const
{
    const Node* node = NodeOf(item);
    return node && node->parent ? wxTreeItemId(node->parent) : wxTreeItemId();
}

size_t CResultTreeCtrl::GetChildrenCount(const wxTreeItemId& item, bool recursively) const
{
    const Node* node = NodeOf(item);
    if (node == nullptr)
        return 0;
    size_t total = node->children.size();
    if (recursively) {
        for (const auto& child : node->children)
            total += GetChildrenCount(wxTreeItemId(child.get()), true);
    }
    return total;
}

bool CResultTreeCtrl::ItemHasChildren(const wxTreeItemId& item) const
{
    const Node* node = NodeOf(item);
    return node && !node->children.empty();
}

wxString CResultTreeCtrl::GetItemText(const wxTreeItemId& item) const
{
    const Node* node = NodeOf(item);
    return node ? node->text : wxString();
}

// ---- The view ----------------------------------------------------------------------

wxTreeItemId CResultTreeCtrl::GetSelection() const
{
    return TreeItem(wxDataViewCtrl::GetSelection());
}

void CResultTreeCtrl::SelectItem(const wxTreeItemId& item, bool select)
{
    const wxDataViewItem at = ViewItem(item);
    if (!at.IsOk())
        return;
    if (!select) {
        Unselect(at);
        return;
    }
    // The cursor goes with the selection, so that the keys go on from there.
    SetCurrentItem(at);
    Select(at);
}

void CResultTreeCtrl::Expand(const wxTreeItemId& item)
{
    if (ViewItem(item).IsOk())
        wxDataViewCtrl::Expand(ViewItem(item));
}

void CResultTreeCtrl::Collapse(const wxTreeItemId& item)
{
    if (ViewItem(item).IsOk())
        wxDataViewCtrl::Collapse(ViewItem(item));
}

bool CResultTreeCtrl::IsExpanded(const wxTreeItemId& item) const
{
    return ViewItem(item).IsOk() && wxDataViewCtrl::IsExpanded(ViewItem(item));
}

wxRect CResultTreeCtrl::RowArea(const wxTreeItemId& item, bool cellOnly) const
{
    const wxDataViewItem at = ViewItem(item);
    if (!at.IsOk())
        return wxRect();
    MeasureRows(TreeView());
    TreePath path(PathIndices(NodeOf(item)));
    GdkRectangle area{};
    GtkTreeViewColumn* column = gtk_tree_view_get_column(TreeView(), 0);
    if (cellOnly)
        gtk_tree_view_get_cell_area(TreeView(), path.path, column, &area);
    else
        gtk_tree_view_get_background_area(TreeView(), path.path, column, &area);
    return wxRect(area.x, area.y, area.width, area.height);
}

void CResultTreeCtrl::ScrollTo(const wxTreeItemId& item)
{
    const wxDataViewItem at = ViewItem(item);
    if (!at.IsOk())
        return;
    TreePath path(PathIndices(NodeOf(item)));
    gtk_tree_view_scroll_to_cell(TreeView(), path.path, nullptr, TRUE, 0.0f, 0.0f);
}

bool CResultTreeCtrl::IsVisible(const wxTreeItemId& item) const
{
    const wxRect row = RowArea(item, false);
    if (row.IsEmpty())
        return false;
    GdkRectangle visible{};
    gtk_tree_view_get_visible_rect(TreeView(), &visible);
    return row.GetBottom() >= 0 && row.y < visible.height;
}

bool CResultTreeCtrl::GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool textOnly) const
{
    const wxRect row = RowArea(item, textOnly);
    if (row.IsEmpty())
        return false;
    // From the bin window to the tree view, then to this window's own widget,
    // whose origin is where the window's client coordinates start.
    GtkWidget* view = GTK_WIDGET(TreeView());
    int x = 0, y = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(TreeView(), row.x, row.y, &x, &y);
    int wx = x, wy = y;
    gtk_widget_translate_coordinates(view, m_widget, x, y, &wx, &wy);
    rect = wxRect(wx, wy, row.width, row.height);
    return true;
}

wxTreeItemId CResultTreeCtrl::HitTest(const wxPoint& point, int& flags) const
{
    const wxTreeItemId item = HitTest(point);
    flags = item.IsOk() ? wxTREE_HITTEST_ONITEM : wxTREE_HITTEST_NOWHERE;
    return item;
}

wxTreeItemId CResultTreeCtrl::HitTest(const wxPoint& point) const
{
    wxDataViewItem item;
    wxDataViewColumn* column = nullptr;
    wxDataViewCtrl::HitTest(point, item, column);
    return TreeItem(item);
}

// ---- Events ------------------------------------------------------------------------

void CResultTreeCtrl::OnLeftDClick(wxMouseEvent& event)
{
    SendTreeDoubleClick(*this);
    // The tree's own part: a double-click on an item with lines opens or
    // closes it.
    const wxTreeItemId item = HitTest(event.GetPosition());
    if (item.IsOk() && ItemHasChildren(item)) {
        if (IsExpanded(item))
            Collapse(item);
        else
            Expand(item);
    }
}

void CResultTreeCtrl::OnActivated(wxDataViewEvent&)
{
    // Double-clicks and Enter have their own handling above and below; GTK's
    // activation of the row adds nothing.
}

void CResultTreeCtrl::OnKeyDown(wxKeyEvent& event)
{
    // Enter is the dialog's: its default button, as wherever the focus is
    // not on a push button.
    if ((event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) &&
        event.GetModifiers() == wxMOD_NONE) {
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this))) {
            if (auto* button = dynamic_cast<wxButton*>(top->GetDefaultItem()); button && button->IsEnabled()) {
                wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                click.SetEventObject(button);
                button->HandleWindowEvent(click);
                return;
            }
        }
    }
    wxTreeEvent key(wxEVT_TREE_KEY_DOWN, GetId());
    key.SetEventObject(this);
    key.SetKeyEvent(event);
    if (!HandleWindowEvent(key) || key.GetSkipped())
        event.Skip();
}

void CResultTreeCtrl::SendMenu(const wxTreeItemId& item, const wxPoint& point)
{
    wxTreeEvent menu(wxEVT_TREE_ITEM_MENU, GetId());
    menu.SetEventObject(this);
    menu.SetItem(item);
    menu.SetPoint(point);
    HandleWindowEvent(menu);
}

void CResultTreeCtrl::SendContextMenu(const wxPoint& screen)
{
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, GetId(), screen);
    menu.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(menu);
}

void CResultTreeCtrl::OnItemContextMenu(wxDataViewEvent& event)
{
    // A right-click on a line is the tree control's item menu; one on the
    // empty part a context-menu request at the pointer, as there.
    const wxTreeItemId item = TreeItem(event.GetItem());
    if (item.IsOk())
        SendMenu(item, ScreenToClient(wxGetMousePosition()));
    else
        SendContextMenu(wxGetMousePosition());
}

void CResultTreeCtrl::OnContextMenu(wxContextMenuEvent&)
{
    // Only the keyboard asks here (the Menu key, Shift+F10): a request from
    // no position, as the tree control makes it.
    SendContextMenu(wxDefaultPosition);
}
