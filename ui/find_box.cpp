/*
 * Collects the search text and letter case and passes each command on to the Finder, which does
 * the search. Buttons and Enter arrive through the event table, F3 and Shift+F3 through an
 * accelerator table that other windows can share. The controls and the stored values are separate:
 * the transfer methods copy between them, and the getters return the stored ones. The result comes
 * back through SetStatus.
 */
#include "find_box.h"

#include "accessibility.h"
#include "modeless_window.h"
#include "resource_ids.h"
#include "ui_texts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

// F3 and Shift+F3 are missing here because accelerators arrive as menu events, which SetFindKeys
// binds.
wxBEGIN_EVENT_TABLE(CFindBox, wxDialog)
    EVT_BUTTON(IDC_FIND_NEXT, CFindBox::OnFindNext)
    EVT_TEXT_ENTER(IDC_FIND_TEXT, CFindBox::OnFindNext)
    EVT_BUTTON(IDC_FIND_PREVIOUS, CFindBox::OnFindPrevious)
    EVT_TEXT(IDC_FIND_TEXT, CFindBox::OnChanged)
    EVT_CHECKBOX(IDC_FIND_MATCH_CASE, CFindBox::OnChanged)
wxEND_EVENT_TABLE()

CFindBox::CFindBox(wxWindow* viewer, Finder& finder, const wxString& text)
    : wxDialog(viewer, wxID_ANY, kFindTitle, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_finder(finder), m_findText(text)
{
    SetAccessibleRole(*this, AccessibleRole::Dialog);
    auto* label = new wxStaticText(this, wxID_ANY, kFindWhatLabel);
    // Without wxTE_PROCESS_ENTER the box would send no EVT_TEXT_ENTER, and the table's entry for
    // it would never run.
    m_text = new wxTextCtrl(this, IDC_FIND_TEXT, wxString(), wxDefaultPosition, wxSize(220, -1), wxTE_PROCESS_ENTER);
    m_matchCaseBox = new wxCheckBox(this, IDC_FIND_MATCH_CASE, kMatchCaseLabel);
    // Wide enough for the longest status without a relayout.
    m_status = new wxStaticText(this, IDC_FIND_STATUS, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxST_NO_AUTORESIZE);
    // wxST_NO_AUTORESIZE keeps the label's size when its text changes, so the room must be
    // reserved before SetSizerAndFit.
    m_status->SetMinSize(wxSize(m_status->GetTextExtent(kWidestFindStatus).x, -1));
    auto* next = new wxButton(this, IDC_FIND_NEXT, kFindNextLabel);
    auto* previous = new wxButton(this, IDC_FIND_PREVIOUS, kFindPreviousLabel);
    auto* close = new wxButton(this, wxID_CANCEL, kFindCloseLabel);  // also Esc
    next->SetDefault();

    auto* find = new wxBoxSizer(wxHORIZONTAL);
    find->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    find->Add(m_text, 1, wxALIGN_CENTER_VERTICAL);
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(m_matchCaseBox, 0, wxALIGN_CENTER_VERTICAL);
    options->AddStretchSpacer();
    options->Add(m_status, 0, wxALIGN_CENTER_VERTICAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(find, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(options, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(next, 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(previous, 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(close, 0, wxEXPAND);
    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(left, 1, wxALL, 10);
    all->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(all);

    // F3 and Shift+F3 work in the box as in the viewer.
    SetFindKeys(*this, m_finder);
    // Puts the initial text into the box and selects it, so that typing replaces it.
    TransferDataToWindow();
    // The viewer runs modally.
    TakeInputBesideModal(*this);
}

// Binds handlers that keep a reference to the finder, so it must outlive the window. The commands
// in more get no handler here; the window must handle them itself.
void CFindBox::SetFindKeys(wxWindow& window, Finder& finder, std::initializer_list<wxAcceleratorEntry> more)
{
    std::vector<wxAcceleratorEntry> keys = {
        {wxACCEL_NORMAL, WXK_F3, IDM_FIND_NEXT},
        {wxACCEL_SHIFT, WXK_F3, IDM_FIND_PREVIOUS},
    };
    keys.insert(keys.end(), more);
    // This replaces the window's whole accelerator table. A key the window had before is lost
    // unless it is passed in more.
    window.SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
    window.Bind(wxEVT_MENU, [&finder](wxCommandEvent&) { finder.FindFromBox(true); }, IDM_FIND_NEXT);
    window.Bind(wxEVT_MENU, [&finder](wxCommandEvent&) { finder.FindFromBox(false); }, IDM_FIND_PREVIOUS);
}

bool CFindBox::TransferDataToWindow()
{
    // ChangeValue sends no text event, so filling the box doesn't set off FindAsTyped through
    // OnChanged.
    m_text->ChangeValue(m_findText);
    m_text->SelectAll();
    m_matchCaseBox->SetValue(m_matchCase);
    return true;
}

// GetFindText and GetMatchCase return what was stored by the last call of this method, not what
// the controls show. The handlers below don't call it, so it must run before the getters can give
// newly typed text.
bool CFindBox::TransferDataFromWindow()
{
    m_findText = m_text->GetValue();
    m_matchCase = m_matchCaseBox->GetValue();
    return true;
}

void CFindBox::SetStatus(const wxString& status)
{
    // An empty status clears the label without an announcement.
    m_status->SetLabel(status);
    // Said at once: after Enter or F3 the focus stays in the text box.
    if (!status.empty())
        Announce(*this, status);
}

wxString CFindBox::GetStatus() const
{
    return m_status->GetLabel();
}

void CFindBox::OnFindNext(wxCommandEvent&)
{
    m_finder.FindFromBox(true);
}

void CFindBox::OnFindPrevious(wxCommandEvent&)
{
    m_finder.FindFromBox(false);
}

// Serves both the text box and the check box, so a change of letter case searches again just as
// typing does. The event carries nothing the finder needs.
void CFindBox::OnChanged(wxCommandEvent&)
{
    m_finder.FindAsTyped();
}
