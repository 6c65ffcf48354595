#include "script_db_dlg.h"

#include "about_dialog.h"
#include "click_sound.h"
#include "cp1252.h"
#include "dialog_templates.h"
#include "message_box.h"
#include "picture_static.h"
#include "resource_ids.h"
#include "result_tree_ctrl.h"
#include "script_view_dlg.h"
#include "update_check.h"
#include "upper_case_edit.h"
#include "version.h"
#include "wx_update_ui.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>

wxBEGIN_EVENT_TABLE(CScriptDbDlg, CTemplateDialog)
    // Window menu: GTK offers no way into the window manager's menu, so its
    // entry lives in the dialog's context menu.
    EVT_MENU(wxID_ANY, CScriptDbDlg::OnSysCommand)
    EVT_CONTEXT_MENU(CScriptDbDlg::OnContextMenu)
    EVT_PAINT(CScriptDbDlg::OnPaint)

    // Search and the form
    EVT_BUTTON(IDC_SEARCH, CScriptDbDlg::OnSearch)
    EVT_CHECKBOX(IDC_PHRASE2_CHECK, CScriptDbDlg::OnPhrase2Check)
    EVT_CHECKBOX(IDC_PHRASE3_CHECK, CScriptDbDlg::OnPhrase3Check)
    EVT_BUTTON(IDC_ABOUT, CScriptDbDlg::OnAbout)
    EVT_CHECKBOX(IDC_OTHER, CScriptDbDlg::OnOtherCheck)
    EVT_CHECKBOX(IDC_KELVANE, CScriptDbDlg::OnCharacterCheck)
    EVT_CHECKBOX(IDC_BASTRO, CScriptDbDlg::OnCharacterCheck)
    EVT_CHECKBOX(IDC_LIMORA, CScriptDbDlg::OnCharacterCheck)
    EVT_CHECKBOX(IDC_IVELLE, CScriptDbDlg::OnCharacterCheck)
    EVT_CHECKBOX(IDC_HESTRA, CScriptDbDlg::OnCharacterCheck)
    EVT_CHECKBOX(IDC_GORVIN, CScriptDbDlg::OnCharacterCheck)

    // Portraits
    EVT_STATIC_CLICKED(IDC_KELVANE_PORTRAIT, CScriptDbDlg::OnKelvanePortrait)
    EVT_STATIC_CLICKED(IDC_BASTRO_PORTRAIT, CScriptDbDlg::OnBastroPortrait)
    EVT_STATIC_CLICKED(IDC_LIMORA_PORTRAIT, CScriptDbDlg::OnLimoraPortrait)
    EVT_STATIC_CLICKED(IDC_IVELLE_PORTRAIT, CScriptDbDlg::OnIvellePortrait)
    EVT_STATIC_CLICKED(IDC_HESTRA_PORTRAIT, CScriptDbDlg::OnHestraPortrait)
    EVT_STATIC_CLICKED(IDC_GORVIN_PORTRAIT, CScriptDbDlg::OnGorvinPortrait)

    // Update, results
    EVT_BUTTON(IDC_UPDATE, CScriptDbDlg::OnUpdateCheck)
    EVT_TREE_NM_DBLCLK(IDC_RESULT_TREE, CScriptDbDlg::OnDblclkResultTree)
    EVT_BUTTON(IDC_VIEW_SCRIPT, CScriptDbDlg::OnViewScript)
wxEND_EVENT_TABLE()

namespace {

// The check boxes of the data exchange, in its order, with their flags.
struct CheckBinding {
    int id;
    std::int32_t SearchFormState::*flag;
};

constexpr CheckBinding kCheckBindings[] = {
    {IDC_PHRASE2_CHECK, &SearchFormState::phrase2On},
    {IDC_KELVANE, &SearchFormState::kelvaneOn},
    {IDC_BASTRO, &SearchFormState::bastroOn},
    {IDC_LIMORA, &SearchFormState::limoraOn},
    {IDC_OTHER, &SearchFormState::otherOn},
    {IDC_HESTRA, &SearchFormState::hestraOn},
    {IDC_GORVIN, &SearchFormState::gorvinOn},
    {IDC_IVELLE, &SearchFormState::ivelleOn},
    {IDC_PHRASE3_CHECK, &SearchFormState::phrase3On},
};

wxString FromCp1252(const std::string& text)
{
    return wxString(Cp1252ToWide(text));
}

} // namespace

CScriptDbDlg::CScriptDbDlg(wxWindow* parent) : CTemplateDialog(IDD_SCRIPTDB_DIALOG, parent)
{
    m_icons = LoadIconResource(IDR_MAINFRAME);
    if (!GetHandle())
        return;
    m_pViewScript = Control<wxButton>(IDC_VIEW_SCRIPT);
    m_pResultTree = Control<CResultTreeCtrl>(IDC_RESULT_TREE);
    m_pPhrase3 = Control<CUpperCaseEdit>(IDC_PHRASE3);
    m_pPhrase2 = Control<CUpperCaseEdit>(IDC_PHRASE2);
    m_pPhrase1 = Control<CUpperCaseEdit>(IDC_PHRASE1);
    m_pOtherName = Control<CUpperCaseEdit>(IDC_OTHER_NAME);
    m_pResultTree->AddRoot(wxString());
    TransferDataToWindow();
    if (!m_icons.IsEmpty())
        SetIcons(m_icons);
}

// ---- Data exchange -----------------------------------------------------------

bool CScriptDbDlg::TransferDataToWindow()
{
    for (const CheckBinding& b : kCheckBindings) {
        std::int32_t& flag = m_form.*b.flag;
        if (flag < 0 || flag > 2)
            flag = 0;
        // A two-state box cannot show "indeterminate" (2); it shows it checked.
        if (auto* box = Control<wxCheckBox>(b.id))
            box->SetValue(flag != 0);
    }
    return true;
}

bool CScriptDbDlg::TransferDataFromWindow()
{
    for (const CheckBinding& b : kCheckBindings) {
        if (auto* box = Control<wxCheckBox>(b.id))
            m_form.*b.flag = box->GetValue() ? 1 : 0;
    }
    return true;
}

// ---- Window menu, painting -----------------------------------------------------

void CScriptDbDlg::OnSysCommand(wxCommandEvent& event)
{
    if ((static_cast<unsigned>(event.GetId()) & 0xFFF0u) == IDM_ABOUTBOX) {
        CAboutDialog about(this);
        about.ShowModal();
    } else {
        event.Skip();
    }
}

void CScriptDbDlg::OnContextMenu(wxContextMenuEvent& event)
{
    // Edit boxes keep their own menu (cut, copy, paste).
    if (dynamic_cast<wxTextCtrl*>(event.GetEventObject())) {
        event.Skip();
        return;
    }
    const std::string_view text = LoadStringResource(IDS_ABOUTBOX);
    if (text.empty())
        return;
    wxMenu menu;
    menu.AppendSeparator();
    menu.Append(IDM_ABOUTBOX, FromCp1252(std::string(text)));
    PopupMenu(&menu);
}

void CScriptDbDlg::OnPaint(wxPaintEvent& event)
{
    // On X11 a minimised window is unmapped and never painted, so this branch
    // serves only toolkits that paint minimised windows (previews).
    if (!IsIconized()) {
        event.Skip();
        return;
    }
    wxPaintDC dc(this);
    const wxIcon icon = m_icons.GetIcon(wxSize(wxSystemSettings::GetMetric(wxSYS_ICON_X, this),
                                               wxSystemSettings::GetMetric(wxSYS_ICON_Y, this)),
                                        wxIconBundle::FALLBACK_NEAREST_LARGER);
    if (!icon.IsOk())
        return;
    const wxSize client = GetClientSize();
    dc.DrawIcon(icon, (client.x - icon.GetWidth() + 1) / 2, (client.y - icon.GetHeight() + 1) / 2);
}

// ---- Commands ------------------------------------------------------------------

void CScriptDbDlg::OnSearch(wxCommandEvent&)
{
    PlayClickSound();
    TransferDataFromWindow();
    m_form.phrase1 = m_pPhrase1->GetCp1252Value();
    m_form.phrase2 = m_pPhrase2->GetCp1252Value();
    m_form.phrase3 = m_pPhrase3->GetCp1252Value();
    m_form.otherName = m_pOtherName->GetCp1252Value();
    RunSearch(m_form, m_corpus, *this);
}

void CScriptDbDlg::ToggleOptionalBox(CUpperCaseEdit* box, const std::int32_t& flag)
{
    TransferDataFromWindow();
    box->Enable(flag != 0);
    box->Refresh();
    box->Update();
    PlayClickSound();
}

void CScriptDbDlg::OnPhrase2Check(wxCommandEvent&)
{
    ToggleOptionalBox(m_pPhrase2, m_form.phrase2On);
}

void CScriptDbDlg::OnPhrase3Check(wxCommandEvent&)
{
    ToggleOptionalBox(m_pPhrase3, m_form.phrase3On);
}

void CScriptDbDlg::OnAbout(wxCommandEvent&)
{
    PlayClickSound();
    CAboutDialog about(this);
    about.ShowModal();
}

void CScriptDbDlg::OnOtherCheck(wxCommandEvent&)
{
    ToggleOptionalBox(m_pOtherName, m_form.otherOn);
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

void CScriptDbDlg::OnKelvanePortrait(wxCommandEvent&)
{
    TogglePortrait(&SearchFormState::kelvaneOn);
}

void CScriptDbDlg::OnBastroPortrait(wxCommandEvent&)
{
    TogglePortrait(&SearchFormState::bastroOn);
}

void CScriptDbDlg::OnLimoraPortrait(wxCommandEvent&)
{
    TogglePortrait(&SearchFormState::limoraOn);
}

void CScriptDbDlg::OnIvellePortrait(wxCommandEvent&)
{
    TogglePortrait(&SearchFormState::ivelleOn);
}

void CScriptDbDlg::OnHestraPortrait(wxCommandEvent&)
{
    TogglePortrait(&SearchFormState::hestraOn);
}

void CScriptDbDlg::OnGorvinPortrait(wxCommandEvent&)
{
    TogglePortrait(&SearchFormState::gorvinOn);
}

void CScriptDbDlg::OnUpdateCheck(wxCommandEvent&)
{
    PlayClickSound();
    CWxUpdateUi ui(this);
    RunUpdateCheck(ui, kUpdateUrl);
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

// ---- Closing -------------------------------------------------------------------

void CScriptDbDlg::OnOK()
{
    PlayClickSound();
    CTemplateDialog::OnOK();
}

void CScriptDbDlg::OnCancel()
{
    if (ShowMessageBox(this, "Do you wish to exit the Tarvoni Database?", "Exit?", wxYES_NO | wxICON_QUESTION) ==
        wxID_YES)
        CTemplateDialog::OnCancel();
}

// ---- ResultView ----------------------------------------------------------------

wxTreeItemId CScriptDbDlg::ItemId(ResultItem item) const
{
    if (item == kRootItem)
        return m_pResultTree->GetRootItem();
    return wxTreeItemId(reinterpret_cast<void*>(item));
}

void CScriptDbDlg::DeleteAllItems()
{
    m_pResultTree->DeleteAllItems();
    m_pResultTree->AddRoot(wxString());  // hidden: stands for the top level
}

ResultItem CScriptDbDlg::InsertItem(const std::string& text, ResultItem parent)
{
    const wxTreeItemId id = m_pResultTree->AppendItem(ItemId(parent), FromCp1252(text));
    return reinterpret_cast<ResultItem>(id.GetID());
}

void CScriptDbDlg::EnableViewScript(bool enable)
{
    m_pViewScript->Enable(enable);
}

ResultItem CScriptDbDlg::GetSelectedItem()
{
    // The hidden root comes back as the selection of an empty tree.
    const wxTreeItemId selected = m_pResultTree->GetSelection();
    if (!selected.IsOk() || selected == m_pResultTree->GetRootItem())
        return kNoItem;
    return reinterpret_cast<ResultItem>(selected.GetID());
}

ResultItem CScriptDbDlg::GetParentItem(ResultItem item)
{
    const wxTreeItemId parent = m_pResultTree->GetItemParent(ItemId(item));
    if (!parent.IsOk() || parent == m_pResultTree->GetRootItem())
        return kNoItem;
    return reinterpret_cast<ResultItem>(parent.GetID());
}

bool CScriptDbDlg::ItemHasChildren(ResultItem item)
{
    return m_pResultTree->GetChildrenCount(ItemId(item), false) > 0;
}

std::string CScriptDbDlg::GetItemText(ResultItem item)
{
    const std::wstring text = m_pResultTree->GetItemText(ItemId(item)).ToStdWstring();
    return WideToCp1252(text).value_or(std::string());
}

void CScriptDbDlg::ShowMessage(const std::string& text, const std::string& caption)
{
    ShowMessageBox(this, FromCp1252(text), FromCp1252(caption), wxOK | wxICON_ERROR);
}

void CScriptDbDlg::ShowScript(const std::string& text)
{
    CScriptViewDlg viewer(text, this);
    viewer.ShowModal();
}
