// The script viewer's text box where the ports differ: how it counts a line
// end, how it marks text and how it brings a find into view. Positions are
// the box's own, as wxTextCtrl gives them.
#pragma once

#include <vector>

class wxColour;
class wxTextCtrl;

// The text of the box from position `from` up to `to`.
struct TextSpan {
    long from;
    long to;
};

// Whether the box counts a CR LF pair as one position (Windows' rich edit
// control) rather than as two characters (GTK's text view).
bool CountsCrLfAsOne();

// Gives every span of `spans` the colour `text` on `background`.
void HighlightSpans(wxTextCtrl& box, const std::vector<TextSpan>& spans, const wxColour& background,
                    const wxColour& text);

// Scrolls the box to show `find`. GTK's view puts its line `down` of the way
// from the view's top (0) to its bottom (1), and scrolls sideways only as far
// as it takes; Windows' control scrolls it into view its own way.
void ScrollToFind(wxTextCtrl& box, TextSpan find, double down);
