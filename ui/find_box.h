// The script viewer's find box: a small modeless box owned by the viewer.
// It holds what to look for and shows where the viewer's last find landed
// ("3 of 15"); the finding itself is the viewer's.
#pragma once

#include <wx/accel.h>
#include <wx/dialog.h>

#include <initializer_list>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class CFindBox : public wxDialog {
public:
    // What the box asks of the viewer: Find Next, Find Previous, Enter and
    // F3 step on; a new text or letter case finds as typed (the first
    // occurrence at or after the caret), and so does the box when it opens.
    class Finder {
    public:
        virtual ~Finder() = default;
        virtual void FindFromBox(bool forward) = 0;
        virtual void FindAsTyped() = 0;
    };

    CFindBox(wxWindow* viewer, Finder& finder, const wxString& text);

    // Gives `window` the keys of finding: F3 and Shift+F3 step on with
    // `finder`; `more` are the window's other keys.
    static void SetFindKeys(wxWindow& window, Finder& finder, std::initializer_list<wxAcceleratorEntry> more = {});

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    const wxString& GetFindText() const { return m_findText; }
    bool GetMatchCase() const { return m_matchCase; }
    void SetStatus(const wxString& status);
    wxString GetStatus() const;

private:
    void OnFindNext(wxCommandEvent& event);
    void OnFindPrevious(wxCommandEvent& event);
    void OnChanged(wxCommandEvent& event);

    Finder& m_finder;
    wxString m_findText;
    bool m_matchCase = false;
    wxTextCtrl* m_text = nullptr;
    wxCheckBox* m_matchCaseBox = nullptr;
    wxStaticText* m_status = nullptr;

    wxDECLARE_EVENT_TABLE();
};
