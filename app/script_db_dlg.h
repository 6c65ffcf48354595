// The main search dialog (template 102): the search form, the result tree
// and the commands. The search itself is the core's; this class gives it the
// form's contents and shows its results through ResultView.
#pragma once

#include "search_commands.h"
#include "template_dialog.h"

#include <wx/iconbndl.h>
#include <wx/treebase.h>
#include <wx/weakref.h>

#include <cstdint>
#include <memory>

class CUpperCaseEdit;
class CResultTreeCtrl;
class wxButton;
class wxMenu;

class CScriptDbDlg : public CTemplateDialog, public ResultView {
public:
    explicit CScriptDbDlg(wxWindow* parent = nullptr);

    // The one data exchange: the nine check boxes to and from the flags.
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The result tree's own menu: Copy, Copy All Results, View Script, each
    // enabled when it has something to act on.
    std::unique_ptr<wxMenu> CreateResultTreeMenu() const;
    // The dialog's own menu where the window menu cannot take its entries
    // (GTK): About and the search options' check items.
    std::unique_ptr<wxMenu> CreateDialogMenu() const;
    // The viewer on episode `label` with the last search's highlights, as
    // View Script shows it (for the Where It Occurs window).
    void ShowEpisode(const std::string& label);

    const SearchFormState& GetFormState() const { return m_form; }
    SearchFormState& GetFormState() { return m_form; }
    const Corpus& GetCorpus() const { return m_corpus; }
    const wxIconBundle& GetIcons() const { return m_icons; }

    // ResultView, on the tree, the View Script button, message boxes and the viewer.
    void DeleteAllItems() override;
    ResultItem InsertItem(const std::string& text, ResultItem parent) override;
    void EnableViewScript(bool enable) override;
    ResultItem GetSelectedItem() override;
    ResultItem GetParentItem(ResultItem item) override;
    bool ItemHasChildren(ResultItem item) override;
    std::string GetItemText(ResultItem item) override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    void ShowScript(const std::string& text) override;

protected:
    void OnCancel() override;

private:
    // Names and descriptions a screen reader needs beyond the template's captions.
    void NameControls();

    void OnSysCommand(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnSearch(wxCommandEvent& event);
    void OnPhrase2Check(wxCommandEvent& event);
    void OnPhrase3Check(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnOtherCheck(wxCommandEvent& event);
    void OnCharacterCheck(wxCommandEvent& event);
    void OnPortrait(wxCommandEvent& event);
    void OnUpdateCheck(wxCommandEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnDblclkResultTree(wxCommandEvent& event);
    void OnResultTreeKeyDown(wxTreeEvent& event);
    void OnViewScript(wxCommandEvent& event);
    void OnCopyResult(wxCommandEvent& event);
    void OnCopyAllResults(wxCommandEvent& event);
    void OnWhereItOccurs(wxCommandEvent& event);

    void OnResultTreeMenu(wxTreeEvent& event);
    // The tree's menu for a context-menu request (`screen` is wxDefaultPosition from the keyboard).
    void ShowResultTreeMenu(const wxPoint& screen);
    // An item as the command line prints it: its text, then each child after a tab.
    wxString PlainText(const wxTreeItemId& item) const;

    // Enables `box` as its check box, whose flag is `flag`, now says.
    void ToggleOptionalBox(CUpperCaseEdit& box, std::int32_t SearchFormState::*flag);
    void TogglePortrait(std::int32_t SearchFormState::*flag);
    wxTreeItemId ItemId(ResultItem item) const;
    static ResultItem ToResultItem(const wxTreeItemId& id);
    // The text of `item` as the search core holds it, in Windows-1252.
    std::string Cp1252Text(const wxTreeItemId& item) const;

    wxButton* m_viewScript = nullptr;
    CResultTreeCtrl* m_resultTree = nullptr;
    CUpperCaseEdit* m_phrase3 = nullptr;
    CUpperCaseEdit* m_phrase2 = nullptr;
    CUpperCaseEdit* m_phrase1 = nullptr;
    CUpperCaseEdit* m_otherName = nullptr;
    SearchFormState m_form;  // the nine flags; the texts are read when a search needs them
    SearchCriteria m_lastCriteria;  // of the search the tree shows, for the viewer's highlights
    wxIconBundle m_icons;
    wxWeakRef<wxWindow> m_lastFocus;  // the control that had the focus last
    bool m_hasWindowMenuEntry = false;  // About is in the real window menu (Windows)
    Corpus m_corpus;         // empty until the first search with criteria

    wxDECLARE_EVENT_TABLE();
};
