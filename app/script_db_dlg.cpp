#include "script_db_dlg.h"

#include "about_dialog.h"
#include "accessibility.h"
#include "app_texts.h"
#include "background_update_check.h"
#include "click_sound.h"
#include "cp1252.h"
#include "find_text.h"
#include "message_box.h"
#include "picture_static.h"
#include "principals.h"
#include "resource_images.h"
#include "resources.h"
#include "resource_ids.h"
#include "result_tree_ctrl.h"
#include "script.h"
#include "script_view_dlg.h"
#include "search_option_table.h"
#include "update_check.h"
#include "upper_case_edit.h"
#include "version.h"
#include "where_it_occurs_dlg.h"
#include "window_menu.h"
#include "wx_text.h"
#include "wx_update_ui.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/menu.h>

#include <vector>

wxBEGIN_EVENT_TABLE(CScriptDbDlg, CTemplateDialog)
    // Window menu: on Windows its entry is in the real window menu; GTK
    // offers no way into the window manager's, so there it lives in the
    // dialog's context menu.
    EVT_MENU(wxID_ANY, CScriptDbDlg::OnSysCommand)
    EVT_CONTEXT_MENU(CScriptDbDlg::OnContextMenu)
    EVT_CHILD_FOCUS(CScriptDbDlg::OnChildFocus)

    // Search and the form
    EVT_BUTTON(IDC_SEARCH, CScriptDbDlg::OnSearch)
    EVT_CHECKBOX(IDC_PHRASE2_CHECK, CScriptDbDlg::OnPhrase2Check)
    EVT_CHECKBOX(IDC_PHRASE3_CHECK, CScriptDbDlg::OnPhrase3Check)
    EVT_BUTTON(IDC_ABOUT, CScriptDbDlg::OnAbout)
    EVT_CHECKBOX(IDC_OTHER, CScriptDbDlg::OnOtherCheck)
    // The principals' check boxes and portraits are bound from their table
    // in the constructor: OnCharacterCheck, OnPortrait.

    // Update, results
    EVT_BUTTON(IDC_UPDATE, CScriptDbDlg::OnUpdateCheck)
    EVT_TREE_NM_DBLCLK(IDC_RESULT_TREE, CScriptDbDlg::OnDblclkResultTree)
    EVT_TREE_KEY_DOWN(IDC_RESULT_TREE, CScriptDbDlg::OnResultTreeKeyDown)
    EVT_TREE_ITEM_MENU(IDC_RESULT_TREE, CScriptDbDlg::OnResultTreeMenu)
    EVT_BUTTON(IDC_VIEW_SCRIPT, CScriptDbDlg::OnViewScript)

    // The result tree's menu
    EVT_MENU(IDM_COPY_RESULT, CScriptDbDlg::OnCopyResult)
    EVT_MENU(IDM_COPY_ALL_RESULTS, CScriptDbDlg::OnCopyAllResults)
    EVT_MENU(IDM_VIEW_SCRIPT, CScriptDbDlg::OnViewScript)
    EVT_MENU(IDM_WHERE_IT_OCCURS, CScriptDbDlg::OnWhereItOccurs)
wxEND_EVENT_TABLE()

namespace {

// A check box of the data exchange and its flag.
struct CheckBinding {
    int id;
    std::int32_t SearchFormState::*flag;
};

// The nine check boxes: the three of the form's other parts, then the principals'.
const std::vector<CheckBinding>& CheckBindings()
{
    static const std::vector<CheckBinding> bindings = [] {
        std::vector<CheckBinding> b{
            {IDC_PHRASE2_CHECK, &SearchFormState::phrase2On},
            {IDC_OTHER, &SearchFormState::otherOn},
            {IDC_PHRASE3_CHECK, &SearchFormState::phrase3On},
        };
        for (const Principal& principal : kPrincipals)
            b.push_back({principal.checkBox, principal.flag});
        return b;
    }();
    return bindings;
}


} // namespace

CScriptDbDlg::CScriptDbDlg(wxWindow* parent) : CTemplateDialog(IDD_SCRIPTDB_DIALOG, parent)
{
    ClickOnOk();
    m_icons = LoadIconResource(IDR_MAINFRAME);
    if (!GetHandle())
        return;
    m_viewScript = RequiredControl<wxButton>(IDC_VIEW_SCRIPT);
    m_resultTree = RequiredControl<CResultTreeCtrl>(IDC_RESULT_TREE);
    m_phrase3 = RequiredControl<CUpperCaseEdit>(IDC_PHRASE3);
    m_phrase2 = RequiredControl<CUpperCaseEdit>(IDC_PHRASE2);
    m_phrase1 = RequiredControl<CUpperCaseEdit>(IDC_PHRASE1);
    m_otherName = RequiredControl<CUpperCaseEdit>(IDC_OTHER_NAME);
    for (const CheckBinding& b : CheckBindings())
        RequiredControl<wxCheckBox>(b.id);
    for (const Principal& principal : kPrincipals) {
        Bind(wxEVT_CHECKBOX, &CScriptDbDlg::OnCharacterCheck, this, principal.checkBox);
        Bind(STATIC_CLICKED, &CScriptDbDlg::OnPortrait, this, principal.portrait);
    }
    m_resultTree->AddRoot(wxString());
    NameControls();
    TransferDataToWindow();
    // The options first, so that About stays the menu's last entry. A
    // missing or empty string 101 leaves About out.
    // The search options' items, then the About box's.
    for (const SearchOptionRow& row : kSearchOptionRows)
        m_hasWindowMenuEntry =
            AppendWindowMenuCheckEntry(*this, row.menuId, FromCp1252(row.menuText), &row == kSearchOptionRows);
    if (const std::string_view text = LoadStringResource(IDS_ABOUTBOX); !text.empty())
        m_hasWindowMenuEntry = AppendWindowMenuEntry(*this, IDM_ABOUTBOX, FromCp1252(text)) || m_hasWindowMenuEntry;
    if (!m_icons.IsEmpty())
        SetIcons(m_icons);
}

void CScriptDbDlg::NameControls()
{
    // The check boxes that enable the optional boxes are their labels; the two
    // "And" boxes say which phrase they hold.
    auto& and2 = *RequiredControl<wxCheckBox>(IDC_PHRASE2_CHECK);
    auto& and3 = *RequiredControl<wxCheckBox>(IDC_PHRASE3_CHECK);
    auto& other = *RequiredControl<wxCheckBox>(IDC_OTHER);
    SetAccessibleLabel(and2, *m_phrase2, kSecondPhraseNames.name);
    SetAccessibleLabel(and3, *m_phrase3, kThirdPhraseNames.name);
    SetAccessibleLabel(other, *m_otherName);
    SetAccessibleDescription(and2, kSecondPhraseNames.description);
    SetAccessibleDescription(and3, kThirdPhraseNames.description);
    SetAccessibleDescription(*m_otherName, kOtherNameDescription);
    for (const Principal& principal : kPrincipals) {
        if (wxWindow* picture = FindWindow(principal.portrait))
            SetAccessibleName(*picture,
                              wxControl::RemoveMnemonics(RequiredControl<wxCheckBox>(principal.checkBox)->GetLabel()));
    }
}

// ---- Data exchange -----------------------------------------------------------

bool CScriptDbDlg::TransferDataToWindow()
{
    for (const CheckBinding& b : CheckBindings()) {
        std::int32_t& flag = m_form.*b.flag;
        if (flag < 0 || flag > 2)
            flag = 0;
        // A two-state box cannot show "indeterminate" (2); it shows it checked.
        RequiredControl<wxCheckBox>(b.id)->SetValue(flag != 0);
    }
    return true;
}

bool CScriptDbDlg::TransferDataFromWindow()
{
    for (const CheckBinding& b : CheckBindings())
        m_form.*b.flag = RequiredControl<wxCheckBox>(b.id)->GetValue() ? 1 : 0;
    return true;
}

// ---- Window menu ---------------------------------------------------------------

void CScriptDbDlg::OnSysCommand(wxCommandEvent& event)
{
    const unsigned command = static_cast<unsigned>(event.GetId()) & 0xFFF0u;
    if (command == IDM_ABOUTBOX) {
        CAboutDialog about(this);
        about.ShowModal();
        return;
    }
    for (const SearchOptionRow& row : kSearchOptionRows) {
        if (command == row.menuId) {
            // Every later search uses it, until it is chosen again.
            bool& on = m_form.options.*row.flag;
            on = !on;
            if (m_hasWindowMenuEntry)
                CheckWindowMenuEntry(*this, row.menuId, on);
            return;
        }
    }
    event.Skip();
}

void CScriptDbDlg::OnContextMenu(wxContextMenuEvent& event)
{
    // Edit boxes keep their own menu (cut, copy, paste); the tree has its
    // own; where the window menu has the entry, there is no stand-in.
    if (m_hasWindowMenuEntry || dynamic_cast<wxTextCtrl*>(event.GetEventObject())) {
        event.Skip();
        return;
    }
    if (event.GetEventObject() == m_resultTree) {
        ShowResultTreeMenu(event.GetPosition());
        return;
    }
    PopupMenu(CreateDialogMenu().get());
}

// ---- Commands ------------------------------------------------------------------

void CScriptDbDlg::OnSearch(wxCommandEvent&)
{
    PlayClickSound();
    TransferDataFromWindow();
    m_form.phrase1 = m_phrase1->GetCp1252Value();
    m_form.phrase2 = m_phrase2->GetCp1252Value();
    m_form.phrase3 = m_phrase3->GetCp1252Value();
    m_form.otherName = m_otherName->GetCp1252Value();
    if (RunSearch(m_form, m_corpus, *this) != SearchOutcome::Shown)
        return;
    // The summary is the first item; a screen reader would not hear of the
    // new result otherwise, since the focus stays where it was.
    {
        wxTreeItemIdValue cookie;
        const wxTreeItemId summary = m_resultTree->GetFirstChild(m_resultTree->GetRootItem(), cookie);
        if (summary.IsOk())
            Announce(*this, m_resultTree->GetItemText(summary));
    }
    m_lastCriteria = {};
    BuildSearchCriteria(m_form, m_lastCriteria);
    // A new result is shown from its first item, wherever the last one was scrolled.
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = m_resultTree->GetFirstChild(m_resultTree->GetRootItem(), cookie);
    if (first.IsOk())
        m_resultTree->ScrollTo(first);
}

void CScriptDbDlg::ToggleOptionalBox(CUpperCaseEdit& box, std::int32_t SearchFormState::*flag)
{
    TransferDataFromWindow();
    box.Enable(m_form.*flag != 0);
    box.Refresh();
    box.Update();
    PlayClickSound();
}

void CScriptDbDlg::OnPhrase2Check(wxCommandEvent&)
{
    ToggleOptionalBox(*m_phrase2, &SearchFormState::phrase2On);
}

void CScriptDbDlg::OnPhrase3Check(wxCommandEvent&)
{
    ToggleOptionalBox(*m_phrase3, &SearchFormState::phrase3On);
}

void CScriptDbDlg::OnAbout(wxCommandEvent&)
{
    PlayClickSound();
    CAboutDialog about(this);
    about.ShowModal();
}

void CScriptDbDlg::OnOtherCheck(wxCommandEvent&)
{
    ToggleOptionalBox(*m_otherName, &SearchFormState::otherOn);
}

void CScriptDbDlg::OnCharacterCheck(wxCommandEvent&)
{
    PlayClickSound();
}

void CScriptDbDlg::TogglePortrait(std::int32_t SearchFormState::*flag)
{
    TransferDataFromWindow();
    m_form.*flag = (m_form.*flag == 0) ? 1 : 0;
    TransferDataToWindow();
    Update();  // the box shows its new state before the click
    PlayClickSound();
}

void CScriptDbDlg::OnPortrait(wxCommandEvent& event)
{
    for (const Principal& principal : kPrincipals) {
        if (principal.portrait == event.GetId())
            TogglePortrait(principal.flag);
    }
}

void CScriptDbDlg::OnUpdateCheck(wxCommandEvent&)
{
    PlayClickSound();
    // While the check waits the dialog is disabled, and its focused control
    // loses the focus for good: without one the dialog sees no Esc.
    struct FocusBack {
        CScriptDbDlg& dialog;
        ~FocusBack()
        {
            if (dialog.m_lastFocus && dialog.m_lastFocus->IsEnabled())
                dialog.m_lastFocus->SetFocus();
        }
    } focusBack{*this};
    CWxUpdateUi ui(this);
    CBackgroundUpdateCheck(this, ui).Run(kUpdateUrl);
}

void CScriptDbDlg::OnChildFocus(wxChildFocusEvent& event)
{
    m_lastFocus = event.GetWindow();
    event.Skip();
}

void CScriptDbDlg::OnDblclkResultTree(wxCommandEvent& event)
{
    // Acts on the selection, wherever the double-click landed; an episode
    // item with lines is left to the tree, which expands or collapses it.
    if (DoubleClickViewsScript(*this))
        OnViewScript(event);
}

void CScriptDbDlg::OnViewScript(wxCommandEvent&)
{
    PlayClickSound();
    RunViewScript(m_corpus, *this);
}

void CScriptDbDlg::OnWhereItOccurs(wxCommandEvent&)
{
    if (m_lastCriteria.empty())
        return;
    PlayClickSound();
    CWhereItOccursDlg where(WhereItOccurs(m_corpus, m_lastCriteria), SearchOptionsNote(m_lastCriteria.options), this,
                            [this](const std::string& label) { ShowEpisode(label); });
    where.ShowModal();
}

void CScriptDbDlg::ShowEpisode(const std::string& label)
{
    const auto script = ExtractScript(m_corpus.storedText, label);
    if (!script)
        return;
    PlayClickSound();
    wxWindow* parent = wxGetTopLevelParent(wxWindow::FindFocus());
    CScriptViewDlg viewer(*script, parent ? parent : this,
                          {m_lastCriteria.needles, std::nullopt, m_lastCriteria.options.ignoreAccents});
    viewer.SetEpisode(FromCp1252(label));
    viewer.ShowModal();
}

void CScriptDbDlg::OnResultTreeKeyDown(wxTreeEvent& event)
{
    const wxKeyEvent& key = event.GetKeyEvent();
    if (key.GetKeyCode() == 'C' && key.GetModifiers() == wxMOD_CONTROL) {
        wxCommandEvent copy(wxEVT_MENU, IDM_COPY_RESULT);
        OnCopyResult(copy);
    } else {
        event.Skip();
    }
}

void CScriptDbDlg::OnResultTreeMenu(wxTreeEvent& event)
{
    // A right-click acts on the item under the pointer, the Menu key on the selection.
    if (event.GetItem().IsOk())
        m_resultTree->SelectItem(event.GetItem());
    const std::unique_ptr<wxMenu> menu = CreateResultTreeMenu();
    m_resultTree->PopupMenu(menu.get(), event.GetPoint());
}

std::unique_ptr<wxMenu> CScriptDbDlg::CreateDialogMenu() const
{
    // As the window menu has them on Windows.
    auto menu = std::make_unique<wxMenu>();
    menu->AppendSeparator();
    for (const SearchOptionRow& row : kSearchOptionRows)
        menu->AppendCheckItem(row.menuId, FromCp1252(row.menuText))->Check(m_form.options.*row.flag);
    if (const std::string_view text = LoadStringResource(IDS_ABOUTBOX); !text.empty()) {
        menu->AppendSeparator();
        menu->Append(IDM_ABOUTBOX, FromCp1252(text));
    }
    return menu;
}

void CScriptDbDlg::ShowResultTreeMenu(const wxPoint& screen)
{
    wxPoint at;
    if (screen == wxDefaultPosition) {
        // From the keyboard (Shift+F10, or the Menu key where the tree lets
        // it through): beside the selected line, or at the top of the tree.
        const wxTreeItemId selected = m_resultTree->GetSelection();
        wxRect line;
        if (selected.IsOk() && selected != m_resultTree->GetRootItem() &&
            m_resultTree->GetBoundingRect(selected, line, true))
            at = wxPoint(line.GetX(), line.GetY() + line.GetHeight() / 2);
    } else {
        // A right-click on a line came as EVT_TREE_ITEM_MENU already; this
        // one is on the empty part of the tree, where the menu acts on the
        // selection (and Copy All Results on everything).
        at = m_resultTree->ScreenToClient(screen);
        int flags = 0;
        if (m_resultTree->HitTest(at, flags).IsOk())
            return;
    }
    const std::unique_ptr<wxMenu> menu = CreateResultTreeMenu();
    m_resultTree->PopupMenu(menu.get(), at);
}

std::unique_ptr<wxMenu> CScriptDbDlg::CreateResultTreeMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(IDM_COPY_RESULT, kCopyItem);
    menu->Append(IDM_COPY_ALL_RESULTS, kCopyAllResultsItem);
    menu->AppendSeparator();
    menu->Append(IDM_VIEW_SCRIPT, kViewScriptItem);
    menu->Append(IDM_WHERE_IT_OCCURS, kWhereItOccursItem);
    const wxTreeItemId selected = m_resultTree->GetSelection();
    menu->Enable(IDM_COPY_RESULT, selected.IsOk() && selected != m_resultTree->GetRootItem());
    menu->Enable(IDM_COPY_ALL_RESULTS, m_resultTree->GetChildrenCount(m_resultTree->GetRootItem(), false) > 0);
    menu->Enable(IDM_VIEW_SCRIPT, m_viewScript->IsEnabled());
    menu->Enable(IDM_WHERE_IT_OCCURS, !m_lastCriteria.empty());
    return menu;
}

wxString CScriptDbDlg::PlainText(const wxTreeItemId& item) const
{
    std::vector<std::string> children;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_resultTree->GetFirstChild(item, cookie); child.IsOk();
         child = m_resultTree->GetNextChild(item, cookie))
        children.push_back(Cp1252Text(child));
    return FromCp1252(PlainItemText(Cp1252Text(item), children));
}

namespace {

void PutOnClipboard(const wxString& text)
{
    wxClipboardLocker clipboard;
    if (!!clipboard)
        wxTheClipboard->SetData(new wxTextDataObject(text));
}

} // namespace

void CScriptDbDlg::OnCopyResult(wxCommandEvent&)
{
    // A line or the summary as its text; an episode with its lines.
    const wxTreeItemId item = m_resultTree->GetSelection();
    if (!item.IsOk() || item == m_resultTree->GetRootItem())
        return;
    PutOnClipboard(m_resultTree->ItemHasChildren(item) ? PlainText(item) : m_resultTree->GetItemText(item));
}

void CScriptDbDlg::OnCopyAllResults(wxCommandEvent&)
{
    const wxTreeItemId root = m_resultTree->GetRootItem();
    wxString text;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = m_resultTree->GetFirstChild(root, cookie); item.IsOk();
         item = m_resultTree->GetNextChild(root, cookie))
        text += PlainText(item);
    if (!text.empty())
        PutOnClipboard(text);
}

// ---- Closing -------------------------------------------------------------------

void CScriptDbDlg::OnCancel()
{
    if (ShowMessageBox(this, kExitQuestion, kExitCaption, wxYES_NO | wxICON_QUESTION) == wxID_YES)
        CTemplateDialog::OnCancel();
}

// ---- ResultView ----------------------------------------------------------------

wxTreeItemId CScriptDbDlg::ItemId(ResultItem item) const
{
    if (item == kRootItem)
        return m_resultTree->GetRootItem();
    return wxTreeItemId(reinterpret_cast<void*>(item));
}

// The tree's own item identifier is what the search commands hold.
ResultItem CScriptDbDlg::ToResultItem(const wxTreeItemId& id)
{
    return reinterpret_cast<ResultItem>(id.GetID());
}

void CScriptDbDlg::DeleteAllItems()
{
    m_resultTree->DeleteAllItems();
    m_resultTree->AddRoot(wxString());  // hidden: stands for the top level
}

ResultItem CScriptDbDlg::InsertItem(const std::string& text, ResultItem parent)
{
    const wxTreeItemId id = m_resultTree->AppendItem(ItemId(parent), FromCp1252(text));
    return ToResultItem(id);
}

void CScriptDbDlg::EnableViewScript(bool enable)
{
    m_viewScript->Enable(enable);
}

ResultItem CScriptDbDlg::GetSelectedItem()
{
    // The hidden root comes back as the selection of an empty tree.
    const wxTreeItemId selected = m_resultTree->GetSelection();
    if (!selected.IsOk() || selected == m_resultTree->GetRootItem())
        return kNoItem;
    return ToResultItem(selected);
}

ResultItem CScriptDbDlg::GetParentItem(ResultItem item)
{
    const wxTreeItemId parent = m_resultTree->GetItemParent(ItemId(item));
    if (!parent.IsOk() || parent == m_resultTree->GetRootItem())
        return kNoItem;
    return ToResultItem(parent);
}

bool CScriptDbDlg::ItemHasChildren(ResultItem item)
{
    return m_resultTree->GetChildrenCount(ItemId(item), false) > 0;
}

std::string CScriptDbDlg::GetItemText(ResultItem item)
{
    return Cp1252Text(ItemId(item));
}

std::string CScriptDbDlg::Cp1252Text(const wxTreeItemId& item) const
{
    // Every item was inserted from Windows-1252 (InsertItem), so it goes back unchanged.
    return WideToCp1252(m_resultTree->GetItemText(item).ToStdWstring()).value_or(std::string());
}

void CScriptDbDlg::ShowMessage(const std::string& text, const std::string& caption)
{
    ShowMessageBox(this, FromCp1252(text), FromCp1252(caption), wxOK | wxICON_ERROR);
}

void CScriptDbDlg::ShowScript(const std::string& text)
{
    // Opened from a line, the viewer's first F3 goes to that line's place.
    ScriptViewSearch search{m_lastCriteria.needles, std::nullopt, m_lastCriteria.options.ignoreAccents};
    const wxTreeItemId selected = m_resultTree->GetSelection();
    if (selected.IsOk() && !m_resultTree->ItemHasChildren(selected) &&
        m_resultTree->GetItemParent(selected) != m_resultTree->GetRootItem()) {
        const wxTreeItemId next = m_resultTree->GetNextSibling(selected);
        search.place = FindResultLine(text, GetItemText(ToResultItem(selected)),
                                      next.IsOk() ? GetItemText(ToResultItem(next)) : "");
    }
    CScriptViewDlg viewer(text, this, std::move(search));
    const ResultItem item = GetSelectedItem();
    const ResultItem episode = GetParentItem(item) != kNoItem ? GetParentItem(item) : item;
    if (episode != kNoItem)
        viewer.SetEpisode(m_resultTree->GetItemText(ItemId(episode)));
    viewer.ShowModal();
}
