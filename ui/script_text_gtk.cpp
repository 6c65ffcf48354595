#include "script_text.h"

#include <wx/textctrl.h>

#include <gtk/gtk.h>

namespace {

// The GTK text view inside a multi-line wxTextCtrl (its scrolled window's child).
GtkTextView* TextViewOf(wxTextCtrl& box)
{
    return GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(box.GetHandle())));
}

} // namespace

bool CountsCrLfAsOne()
{
    return false;
}

// One tag for every span: wx's SetStyle makes and looks up a tag per call,
// which costs a frame's time on a long episode.
void HighlightSpans(wxTextCtrl& box, const std::vector<TextSpan>& spans, const wxColour& background,
                    const wxColour& text)
{
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(TextViewOf(box));
    const auto rgba = [](const wxColour& c) { return GdkRGBA{c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0, 1.0}; };
    const GdkRGBA back = rgba(background);
    const GdkRGBA fore = rgba(text);
    GtkTextTag* tag =
        gtk_text_buffer_create_tag(buffer, nullptr, "background-rgba", &back, "foreground-rgba", &fore, nullptr);
    for (const TextSpan& span : spans) {
        GtkTextIter from, to;
        gtk_text_buffer_get_iter_at_offset(buffer, &from, static_cast<gint>(span.from));
        to = from;
        gtk_text_iter_forward_chars(&to, static_cast<gint>(span.to - span.from));
        gtk_text_buffer_apply_tag(buffer, tag, &from, &to);
    }
}

// Sideways only as far as it takes, as editors do: the start of the lines
// stays in view while the find fits beside it, and a find already in view
// does not move.
void ScrollToFind(wxTextCtrl& box, TextSpan find, double down)
{
    GtkTextView* view = TextViewOf(box);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
    GtkTextIter from, to;
    gtk_text_buffer_get_iter_at_offset(buffer, &from, static_cast<gint>(find.from));
    gtk_text_buffer_get_iter_at_offset(buffer, &to, static_cast<gint>(find.to));
    GdkRectangle first, last, visible;
    gtk_text_view_get_iter_location(view, &from, &first);
    gtk_text_view_get_iter_location(view, &to, &last);
    gtk_text_view_get_visible_rect(view, &visible);
    const int margin = box.FromDIP(24);  // a few characters beside a find at the edge

    GtkTextIter anchor = from;  // the place that goes at `across` of the view's width
    double across = 0.0;
    if (visible.width <= 2 * margin || last.x + margin <= visible.width) {
        gtk_text_iter_set_line_offset(&anchor, 0);
    } else if (first.x >= visible.x && last.x <= visible.x + visible.width) {
        across = static_cast<double>(first.x - visible.x) / visible.width;
    } else if (last.x - first.x + 2 * margin <= visible.width) {
        anchor = to;
        across = static_cast<double>(visible.width - margin) / visible.width;
    } else {
        across = static_cast<double>(margin) / visible.width;
    }
    GtkTextMark* mark = gtk_text_buffer_get_mark(buffer, "find-place");
    if (mark == nullptr)
        mark = gtk_text_buffer_create_mark(buffer, "find-place", &anchor, TRUE);
    else
        gtk_text_buffer_move_mark(buffer, mark, &anchor);
    gtk_text_view_scroll_to_mark(view, mark, 0.0, TRUE, across, down);
}
