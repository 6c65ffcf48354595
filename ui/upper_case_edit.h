// A single-line edit box that holds only what the corpus can hold: every
// character is one Windows-1252 can represent, and small letters become
// capitals by the corpus's own mapping (micro sign and sharp s stay).
#pragma once

#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <string>

class CUpperCaseEdit : public wxTextCtrl {
public:
    CUpperCaseEdit(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    // The box's text in Windows-1252.
    std::string GetCp1252Value() const;

    // `text` with small letters capitalised and every character that
    // Windows-1252 cannot hold, or that a single line cannot hold, removed
    // (with one of the two spaces around a word so removed); `refused` gets
    // the first character of the first kind.
    static wxString Normalize(const wxString& text, wxUniChar* refused = nullptr);

    // What the box last told the user about a character it refused, or empty.
    const wxString& GetRefusal() const { return m_refusal; }
    // The balloon that says so, while it shows.
    wxWindow* GetRefusalBalloon() const { return m_balloon.get(); }

private:
    void OnChar(wxKeyEvent& event);
    void OnPaste(wxClipboardTextEvent& event);
    void OnText(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void NormalizeInPlace();
    // The error bell and a balloon on the box that names the character.
    void ReportRefused(wxUniChar ch);

    wxString m_refusal;
    wxWeakRef<wxWindow> m_balloon;

    wxDECLARE_EVENT_TABLE();
};
