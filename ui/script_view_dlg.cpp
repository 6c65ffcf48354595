#include "script_view_dlg.h"

#include "accessibility.h"
#include "cp1252.h"
#include "find_text.h"
#include "resource_ids.h"
#include "script_text.h"
#include "ui_texts.h"
#include "wx_text.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(CScriptViewDlg, CTemplateDialog)
    EVT_MENU(IDM_FIND_BOX, CScriptViewDlg::OnFindBox)
wxEND_EVENT_TABLE()

CScriptViewDlg::CScriptViewDlg(const std::string& text, wxWindow* parent, ScriptViewSearch search)
    : CTemplateDialog(IDD_SCRIPT_VIEW, parent), m_script(FromCp1252(text)), m_text(text),
      m_search(std::move(search))
{
    ClickOnOk();
    if (!m_search.needles.empty())
        m_findText = FromCp1252(m_search.needles.front());
    if (CountsCrLfAsOne()) {
        for (std::size_t at = m_text.find("\r\n"); at != std::string::npos; at = m_text.find("\r\n", at + 2))
            m_crlf.push_back(at);
    }
    CFindBox::SetFindKeys(*this, *this, {{wxACCEL_CTRL, 'F', IDM_FIND_BOX}});
}

void CScriptViewDlg::SetEpisode(const wxString& label)
{
    SetAccessibleDescription(*this, label);
}

const wxColour& CScriptViewDlg::HighlightColour()
{
    static const wxColour colour(255, 226, 128);
    return colour;
}

const wxColour& CScriptViewDlg::HighlightTextColour()
{
    // The highlight is light whatever the theme; its text is dark with it
    // (16:1), where a dark theme's own light text would all but vanish.
    static const wxColour colour(0, 0, 0);
    return colour;
}

bool CScriptViewDlg::TransferDataToWindow()
{
    if (auto* box = Control<wxTextCtrl>(IDC_SCRIPT_TEXT)) {
        box->ChangeValue(m_script);
        Highlight();
        box->SetInsertionPoint(0);
        box->ShowPosition(0);
    }
    return true;
}

bool CScriptViewDlg::TransferDataFromWindow()
{
    if (auto* box = Control<wxTextCtrl>(IDC_SCRIPT_TEXT))
        m_script = box->GetValue();
    return true;
}

long CScriptViewDlg::PositionOf(std::size_t offset) const
{
    const auto before = std::lower_bound(m_crlf.begin(), m_crlf.end(), offset) - m_crlf.begin();
    return static_cast<long>(offset) - static_cast<long>(before);
}

std::size_t CScriptViewDlg::OffsetOf(long position) const
{
    // The pairs before `position`: those whose own position lies before it.
    std::size_t lo = 0, hi = m_crlf.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (static_cast<long>(m_crlf[mid] - mid) < position)
            lo = mid + 1;
        else
            hi = mid;
    }
    return static_cast<std::size_t>(position) + lo;
}

// Into the middle of the view from top to bottom, of the part the find box
// leaves uncovered when it lies over the text.
double CScriptViewDlg::FindLineDown() const
{
    double down = 0.5;
    if (m_findBox != nullptr && m_findBox->IsShown()) {
        const wxRect text = Control<wxTextCtrl>(IDC_SCRIPT_TEXT)->GetScreenRect();
        wxRect over = m_findBox->GetScreenRect();
        const int titleBar = FromDIP(32);
        over.y -= titleBar, over.height += titleBar;
        if (over.Intersects(text) && over.GetTop() > text.GetTop() && text.height > 0)
            down = 0.5 * (over.GetTop() - text.GetTop()) / text.height;
    }
    return down;
}

// Each byte of the Windows-1252 script is one character of the text box, but
// for the CR LF pairs that a box may count as one: PositionOf turns the
// occurrences' offsets into the box's positions.
void CScriptViewDlg::Highlight()
{
    std::vector<TextSpan> spans;
    for (const std::string& needle : m_search.needles) {
        for (std::size_t at : FindOccurrences(m_text, needle, false, m_search.ignoreAccents))
            spans.push_back({PositionOf(at), PositionOf(at + needle.size())});
    }
    HighlightSpans(*Control<wxTextCtrl>(IDC_SCRIPT_TEXT), spans, HighlightColour(), HighlightTextColour());
}

wxString CScriptViewDlg::Find(bool forward)
{
    return Go(forward ? Step::Next : Step::Previous);
}

wxString CScriptViewDlg::Go(Step step)
{
    auto* box = Control<wxTextCtrl>(IDC_SCRIPT_TEXT);
    const std::optional<std::string> needle = WideToCp1252(m_findText.ToStdWstring());
    const std::vector<std::size_t> found =
        needle ? FindOccurrences(m_text, *needle, m_matchCase, m_search.ignoreAccents) : std::vector<std::size_t>();
    if (found.empty() || box == nullptr)
        return m_findText.empty() ? wxString() : wxString(kNoMatchesStatus);

    std::size_t index;
    bool wrapped = false;
    if (m_search.place) {
        index = NearestOccurrence(found, *m_search.place);
    } else {
        long from = 0, to = 0;
        box->GetSelection(&from, &to);
        // What is found as typed may stay where it is; a step moves on.
        const bool selected = from != to && step != Step::Here;
        const std::size_t start = OffsetOf(from != to ? from : box->GetInsertionPoint());
        const bool forward = step != Step::Previous;
        index = StepOccurrence(found, start, selected, forward);
        wrapped = forward ? (selected ? found[index] <= start : found[index] < start) : found[index] >= start;
    }
    m_search.place.reset();  // only the first find starts from the result line
    const TextSpan find{PositionOf(found[index]), PositionOf(found[index] + needle->size())};
    box->SetSelection(find.from, find.to);
    ScrollToFind(*box, find, FindLineDown());
    wxString status = FindStatus(index + 1, found.size());
    if (wrapped)
        status += step == Step::Previous ? kWrappedFromEnd : kWrappedFromTop;
    return status;
}

void CScriptViewDlg::ShowFindBox()
{
    const bool opening = m_findBox == nullptr || !m_findBox->IsShown();
    if (m_findBox == nullptr) {
        m_findBox = new CFindBox(this, *this, m_findText);
        // Closed, it gives the keys back to the text, where PageDown scrolls.
        m_findBox->Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
            if (!event.IsShown()) {
                if (auto* text = Control<wxTextCtrl>(IDC_SCRIPT_TEXT))
                    text->SetFocus();
            }
            event.Skip();
        });
        PlaceFindBox();
    }
    m_findBox->Show();
    m_findBox->Raise();
    m_findBox->FindWindow(IDC_FIND_TEXT)->SetFocus();
    if (opening)
        FindAsTyped();
}

// Beside the viewer, or below or above it, where the screen has room: over
// the text it would hide what it finds. Where none of them fits, over the
// lower part of the text, below a find (which goes to the middle of the
// view), and never over the viewer's title bar.
void CScriptViewDlg::PlaceFindBox()
{
    const wxRect viewer = GetScreenRect();
    const wxSize box = m_findBox->GetSize();
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const int gap = FromDIP(8);
    const int titleBar = FromDIP(32);  // the window manager's, which the size leaves out
    const wxPoint places[] = {
        {viewer.GetRight() + gap, viewer.GetTop()},
        {viewer.GetRight() - box.x, viewer.GetBottom() + gap + titleBar},
        {viewer.GetRight() - box.x, viewer.GetTop() - box.y - gap - titleBar},
    };
    for (const wxPoint& p : places) {
        if (screen.Contains(wxRect(p.x, p.y - titleBar, box.x, box.y + titleBar))) {
            m_findBox->Move(p);
            return;
        }
    }
    wxRect text = viewer;
    if (auto* script = Control<wxTextCtrl>(IDC_SCRIPT_TEXT))
        text = script->GetScreenRect();
    wxPoint place(text.GetRight() - box.x, text.GetBottom() - box.y);
    place.y = std::max(place.y, viewer.GetTop() + titleBar);
    // On the screen, whatever the viewer's own place.
    place.x = std::clamp(place.x, screen.GetLeft(), std::max(screen.GetLeft(), screen.GetRight() - box.x));
    place.y = std::clamp(place.y, screen.GetTop() + titleBar, std::max(screen.GetTop() + titleBar,
                                                                       screen.GetBottom() - box.y));
    m_findBox->Move(place);
}

void CScriptViewDlg::TakeFromBox()
{
    if (m_findBox != nullptr) {
        m_findBox->TransferDataFromWindow();
        m_findText = m_findBox->GetFindText();
        m_matchCase = m_findBox->GetMatchCase();
    }
}

void CScriptViewDlg::FindFromBox(bool forward)
{
    TakeFromBox();
    const wxString status = Find(forward);
    if (m_findBox != nullptr)
        m_findBox->SetStatus(status);
}

void CScriptViewDlg::FindAsTyped()
{
    TakeFromBox();
    const wxString status = Go(Step::Here);
    if (m_findBox != nullptr)
        m_findBox->SetStatus(status);
}

void CScriptViewDlg::OnFindBox(wxCommandEvent&)
{
    ShowFindBox();
}
