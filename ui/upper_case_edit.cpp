#include "upper_case_edit.h"

#include "balloon_tip.h"
#include "cp1252.h"
#include "ui_texts.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(CUpperCaseEdit, wxTextCtrl)
    EVT_CHAR(CUpperCaseEdit::OnChar)
    EVT_TEXT_PASTE(wxID_ANY, CUpperCaseEdit::OnPaste)
    EVT_TEXT(wxID_ANY, CUpperCaseEdit::OnText)
    EVT_KILL_FOCUS(CUpperCaseEdit::OnKillFocus)
wxEND_EVENT_TABLE()

namespace {

// The capital of `ch` by the corpus's mapping, or -1 when the box must refuse it.
long CapitalOf(wxUniChar ch)
{
    const int byte = UnicodeToCp1252(static_cast<char32_t>(ch.GetValue()));
    if (byte < 0 || byte == '\r' || byte == '\n')
        return -1;
    return static_cast<long>(Cp1252ToUnicode(UpperCp1252(static_cast<unsigned char>(byte))));
}

} // namespace

CUpperCaseEdit::CUpperCaseEdit(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxTextCtrl(parent, id, wxString(), pos, size)
{
}

wxString CUpperCaseEdit::Normalize(const wxString& text, wxUniChar* refused)
{
    wxString result;
    bool leftOut = false;  // since the last character kept
    for (wxUniChar ch : text) {
        // A single-line box keeps the first line of a pasted text, as the
        // classic edit box does.
        if (ch == '\r' || ch == '\n')
            break;
        const long capital = CapitalOf(ch);
        if (capital < 0) {
            leftOut = true;
            if (refused != nullptr && *refused == wxUniChar())
                *refused = ch;
            continue;
        }
        // What is left out between two spaces takes one of them with it, so
        // that the rest can be found: a pasted "café 😀 bar" becomes "CAFÉ BAR".
        const bool doubledSpace = leftOut && ch == ' ' && result.EndsWith(" ");
        leftOut = false;
        if (doubledSpace)
            continue;
        result += wxUniChar(capital);
    }
    return result;
}

void CUpperCaseEdit::ReportRefused(wxUniChar ch)
{
    m_refusal = RefusedCharacterText(ch);
    wxBell();
    // The balloon leaves the keyboard to the box: what is typed after the
    // refused character goes on into it, Enter included.
    if (m_balloon) {
        m_balloon->Destroy();
        m_balloon = nullptr;
    }
    m_balloon = new CBalloonTip(this, kRefusedCharacterTitle, m_refusal, 5000);
}

void CUpperCaseEdit::OnKillFocus(wxFocusEvent& event)
{
    if (m_balloon) {
        m_balloon->Destroy();
        m_balloon = nullptr;
    }
    event.Skip();
}

std::string CUpperCaseEdit::GetCp1252Value() const
{
    const std::wstring wide = Normalize(GetValue()).ToStdWstring();
    return WideToCp1252(wide).value_or(std::string());
}

void CUpperCaseEdit::OnChar(wxKeyEvent& event)
{
    const wxChar ch = event.GetUnicodeKey();
    // Shortcuts, navigation and control characters are the box's own business.
    if (ch == WXK_NONE || ch < ' ' || ch == WXK_DELETE || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    const long capital = CapitalOf(ch);
    if (capital < 0) {
        ReportRefused(ch);  // Windows-1252 has no such character
        return;
    }
    WriteText(wxString(wxUniChar(capital)));
}

void CUpperCaseEdit::OnPaste(wxClipboardTextEvent&)
{
    wxString text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    wxUniChar refused;
    WriteText(Normalize(text, &refused));
    if (refused != wxUniChar())
        ReportRefused(refused);
}

void CUpperCaseEdit::OnText(wxCommandEvent& event)
{
    // Typed and pasted text arrive normalised already; this catches what
    // comes another way (the primary selection, drag and drop, an input
    // method), once GTK has finished the change and moved the caret.
    if (Normalize(GetValue()) != GetValue())
        CallAfter(&CUpperCaseEdit::NormalizeInPlace);
    event.Skip();
}

void CUpperCaseEdit::NormalizeInPlace()
{
    const wxString value = GetValue();
    wxUniChar refused;
    const wxString normal = Normalize(value, &refused);
    if (normal == value)
        return;
    // Keep the caret after the same kept character.
    const long caret = GetInsertionPoint();
    const long kept = static_cast<long>(Normalize(value.Left(static_cast<size_t>(caret))).length());
    ChangeValue(normal);
    SetInsertionPoint(kept);
    if (refused != wxUniChar())
        ReportRefused(refused);
}
