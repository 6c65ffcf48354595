// The script viewer (template 140): one episode's transcript, read-only.
// After a search it highlights the search's needles, and it finds text:
// Ctrl+F opens the find box, F3 and Shift+F3 step forward and back.
#pragma once

#include "find_box.h"
#include "template_dialog.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the search behind the viewer gives it.
struct ScriptViewSearch {
    std::vector<std::string> needles;   // the search's needles (Windows-1252, capitals), in its order
    std::optional<std::size_t> place;   // where the result line it was opened from stands in the script
    bool ignoreAccents = false;         // the search's option: highlights and finding fold accents too
};

class CScriptViewDlg : public CTemplateDialog, private CFindBox::Finder {
public:
    // `text` is Windows-1252 with CR LF line ends.
    CScriptViewDlg(const std::string& text, wxWindow* parent, ScriptViewSearch search = {});

    const wxString& GetScript() const { return m_script; }
    // The episode shown ("Episode #104"), which a screen reader gives as the
    // viewer's description; the caption stays the template's.
    void SetEpisode(const wxString& label);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // Selects the next (or previous) occurrence of the find text, wrapping
    // around, scrolls it into view and returns where it is ("3 of 15", with
    // ", from the top" or ", from the end" when it wrapped), or "No matches".
    // The first find after opening from a result line goes to the occurrence
    // nearest that line.
    wxString Find(bool forward);
    void ShowFindBox();
    CFindBox* GetFindBox() const { return m_findBox; }
    const wxString& GetFindText() const { return m_findText; }

    // The highlight of the search's needles, and its text.
    static const wxColour& HighlightColour();
    static const wxColour& HighlightTextColour();

private:
    void OnFindBox(wxCommandEvent& event);
    enum class Step { Here, Next, Previous };  // Here: at or after the caret, as typed
    wxString Go(Step step);
    void FindFromBox(bool forward) override;
    void FindAsTyped() override;
    void TakeFromBox();
    void PlaceFindBox();
    void Highlight();
    // Where a find's line goes, from the text box's top (0) to its bottom (1).
    double FindLineDown() const;
    // Between offsets in m_text and positions in the text box. They are the
    // same where the box counts a CR LF as two characters; where it counts
    // the pair as one position (CountsCrLfAsOne), a position is its offset
    // less the pairs before it.
    long PositionOf(std::size_t offset) const;
    std::size_t OffsetOf(long position) const;

    wxString m_script;
    std::string m_text;          // the script in Windows-1252, what finding reads
    std::vector<std::size_t> m_crlf;  // where m_text's CR LF pairs start, where the box counts them as one
    ScriptViewSearch m_search;
    wxString m_findText;
    bool m_matchCase = false;
    CFindBox* m_findBox = nullptr;

    wxDECLARE_EVENT_TABLE();
};
