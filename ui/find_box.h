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

    const wxString& GetFindText() const { return m_strFind; }
    bool GetMatchCase() const { return m_bMatchCase; }
    void SetStatus(const wxString& status);
    wxString GetStatus() const;

private:
    void OnFindNext(wxCommandEvent& event);
    void OnFindPrevious(wxCommandEvent& event);
    void OnChanged(wxCommandEvent& event);

    Finder& m_finder;
    wxString m_strFind;
    bool m_bMatchCase = false;
    wxTextCtrl* m_pText = nullptr;
    wxCheckBox* m_pMatchCase = nullptr;
    wxStaticText* m_pStatus = nullptr;

    wxDECLARE_EVENT_TABLE();
};
