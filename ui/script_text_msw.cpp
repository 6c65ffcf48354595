/*
 * Marks and scrolls the text through wxTextCtrl's own calls alone.
 */
#include "script_text.h"

#include <wx/textctrl.h>

bool CountsCrLfAsOne()
{
    // So in "a\r\nb" the b stands at position 2, not 3.
    return true;
}

void HighlightSpans(wxTextCtrl& box, const std::vector<TextSpan>& spans, const wxColour& background,
                    const wxColour& text)
{
    const wxTextAttr marked(text, background);
    for (const TextSpan& span : spans)
        box.SetStyle(span.from, span.to, marked);
}

void ScrollToFind(wxTextCtrl& box, TextSpan find, double)
{
    box.ShowPosition(find.from);
}
