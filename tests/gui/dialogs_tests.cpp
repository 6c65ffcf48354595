// The About box, the script viewer and the upper-case edit boxes.
#include "gui_test_support.h"

#include "about_dialog.h"
#include "cp1252.h"
#include "dialog_templates.h"
#include "find_box.h"
#include "find_text.h"
#include "picture_static.h"
#include "resource_ids.h"
#include "script_db_dlg.h"
#include "script_view_dlg.h"
#include "upper_case_edit.h"
#include "version.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/popupwin.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Empty lines are kept, so "a\n\nb" gives three entries and a count of lines also notices a blank
// one. Only \n separates: a \r would stay at the end of its line.
std::vector<std::string> Lines(const wxString& text)
{
    std::vector<std::string> lines;
    wxStringTokenizer t(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (t.HasMoreTokens())
        lines.push_back(Utf8(t.GetNextToken()));
    return lines;
}

// The pictures and text blocks of a dialog, in template order.
std::vector<CPictureStatic*> Statics(wxWindow& dialog)
{
    // Children of other classes, such as the button, are skipped, so an index into the result
    // counts the CPictureStatic controls only.
    std::vector<CPictureStatic*> statics;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* s = dynamic_cast<CPictureStatic*>(child))
            statics.push_back(s);
    return statics;
}

class DialogsTest : public testing::Test {
protected:
    // The member is constructed before this body runs and is destroyed after the test's own
    // locals. Dialogs that a test puts on the stack with m_parent as their parent are therefore
    // gone before it.
    DialogsTest() { m_parent.Show(); }
    CScriptDbDlg m_parent;
};

TEST_F(DialogsTest, AboutBoxContent)
{
    // The box is built twice, so anything that the first one used up or released would show as a
    // difference in the second.
    for (int showing = 0; showing < 2; ++showing) {
        CAboutDialog about(&m_parent);
        EXPECT_EQ(Utf8(about.GetTitle()), "About the Tarvoni Database");
        auto* great = about.Control<wxButton>(IDC_OK);
        ASSERT_NE(great, nullptr);
        EXPECT_EQ(Utf8(great->GetLabel()), "&Great");
        EXPECT_EQ(about.GetDefaultItem(), great);
        const auto statics = Statics(about);
        // An ASSERT and not an EXPECT, because the fixed indexes below would run past the end of a
        // shorter list. Indexes 0, 1 and 4 are pictures, 2 and 3 are text blocks.
        ASSERT_EQ(statics.size(), 5u);
        EXPECT_EQ(statics[0]->GetPicture().GetSize(), wxSize(280, 60));
        EXPECT_EQ(statics[1]->GetPicture().GetSize(), wxSize(70, 86));
        EXPECT_EQ(statics[4]->GetPicture().GetSize(), wxSize(32, 32));
        const auto a = Lines(statics[2]->GetText());
        ASSERT_EQ(a.size(), 3u);
        // The release as "v1.05" for 1.0.5.
        const std::string release = "Tarvoni Database v" + std::to_string(kVersionMajor) + "." +
                                    std::to_string(kVersionMinor) + std::to_string(kVersionPatch) + " (";
        // Only the start and the end of this line are fixed; whatever stands between " (" and "):"
        // is left open, so it can change without touching the test.
        EXPECT_EQ(a[0].rfind(release, 0), 0u) << a[0];
        EXPECT_EQ(a[0].substr(a[0].size() - 2), "):") << a[0];
        EXPECT_NE(a[1].find("2026"), std::string::npos) << a[1];
        EXPECT_NE(a[2].find("@"), std::string::npos) << a[2];
        const auto b = Lines(statics[3]->GetText());
        ASSERT_EQ(b.size(), 2u);
        EXPECT_NE(b[0].find("http://tarvoni-database.example.org/"), std::string::npos) << b[0];
        // The texts fit their blocks.
        for (CPictureStatic* block : {statics[2], statics[3]}) {
            // The width is measured in the font of the block itself, and each line has to leave at
            // least 4 pixels of the block's width free.
            wxClientDC dc(block);
            dc.SetFont(block->GetFont());
            for (const auto& line : Lines(block->GetText()))
                EXPECT_LE(dc.GetTextExtent(wxString::FromUTF8(line)).x, block->GetClientSize().x - 4) << line;
        }
    }
}

TEST_F(DialogsTest, AboutAndViewerClosePaths)
{
    struct Case {
        const char* name;
        std::function<void(wxDialog&)> close;
        int result;
    };
    const Case cases[] = {
        {"Great", [](wxDialog& d) { ClickButton(d, IDC_OK); }, IDC_OK},
        {"Enter on the default button",
         [](wxDialog& d) {
             // The click is built by hand with the default item's own id, so this case follows
             // whichever button the dialog has made its default.
             wxCommandEvent click(wxEVT_BUTTON, d.GetDefaultItem()->GetId());
             d.GetDefaultItem()->ProcessWindowEvent(click);
         },
         IDC_OK},
        {"Esc", [](wxDialog& d) { PressEscape(d); }, IDC_CANCEL},
        {"close box", [](wxDialog& d) { d.Close(); }, IDC_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAboutDialog about(&m_parent);
        // Each case gets newly built dialogs, since running one modally ends with it closed. The
        // result must be the id that belongs to the way it was closed, the same for both classes.
        EXPECT_EQ(RunModal(about, [&] { c.close(about); }), c.result);
        CScriptViewDlg viewer("Line one\r\nLine two", &m_parent);
        EXPECT_EQ(RunModal(viewer, [&] { c.close(viewer); }), c.result);
        // The script is still there after the modal loop has ended, with its \r\n unchanged.
        EXPECT_EQ(Utf8(viewer.GetScript()), "Line one\r\nLine two");
    }
}

TEST_F(DialogsTest, ViewerOpensOnTheFirstLineWithTheFocusOnGreat)
{
    std::string script;
    // 0xE9, 0x93 and 0x94 are é and the two curly quotes in Windows-1252, which the box has to
    // show converted. The many long lines give the text box something to scroll, so that opening
    // on the first line means something.
    for (int i = 0; i < 200; ++i)
        script += "LINE " + std::to_string(i) + ": " + std::string(300, 'x') + " caf\xE9 \x93quoted\x94\r\n";
    CScriptViewDlg viewer(script, &m_parent);
    EXPECT_EQ(Utf8(viewer.GetTitle()), "Script");
    auto* text = viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->HasFlag(wxTE_DONTWRAP)) << "long lines scroll sideways";
    EXPECT_TRUE(text->HasFlag(wxTE_MULTILINE));
    const int result = RunModal(viewer, [&] {
        // The window's own focus widget: the X focus may be elsewhere without a window manager.
        EXPECT_TRUE(YieldUntil([&] {
            return gtk_window_get_focus(GTK_WINDOW(viewer.GetHandle())) == viewer.Control<wxWindow>(IDC_OK)->GetHandle();
        }));
        // The starting values of -1 are no valid position, so the check of the insertion point
        // below cannot pass on them by accident.
        long from = -1, to = -1;
        text->GetSelection(&from, &to);
        EXPECT_EQ(from, to) << "no selection";
        EXPECT_EQ(text->GetInsertionPoint(), 0);
        EXPECT_FALSE(text->IsEditable());
        // The value still holds each \r\n pair, and one Windows-1252 byte becomes one character.
        // Offsets into the script are therefore also positions in the text box, which the find and
        // highlight tests below build on.
        EXPECT_EQ(Utf8(text->GetValue()), Cp1252ToUtf8(script));
        EXPECT_EQ(Utf8(text->GetLineText(0)).substr(0, 8), "LINE 0: ");
        ClickButton(viewer, IDC_OK);
    });
    EXPECT_EQ(result, IDC_OK);
}

TEST(ViewerTest, EmptyScriptOpensAnEmptyBox)
{
    CScriptViewDlg viewer("", nullptr);
    EXPECT_EQ(RunModal(viewer, [&] {
                  EXPECT_TRUE(viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT)->IsEmpty());
                  PressEscape(viewer);
              }),
              IDC_CANCEL);
}

// ---- Finding in the viewer --------------------------------------------------------

// The ranges of the viewer's text box that carry the highlight, as offset and length.
std::vector<std::pair<long, long>> HighlightedRanges(wxTextCtrl& text)
{
    // Walks the text one position at a time and joins neighbouring marked positions. A needle at
    // 21 to 27 starts as {21, 1} and grows to {21, 7}. Two needles that touch would come out as
    // one range.
    std::vector<std::pair<long, long>> ranges;
    const long end = text.GetLastPosition();
    for (long pos = 0; pos < end; ++pos) {
        wxTextAttr attr;
        const bool marked = text.GetStyle(pos, attr) && attr.HasBackgroundColour() &&
                            attr.GetBackgroundColour() == CScriptViewDlg::HighlightColour();
        if (!marked)
            continue;
        // The last range ends just before first + second, so a marked position equal to that sum
        // continues it and any other starts a new range.
        if (!ranges.empty() && ranges.back().first + ranges.back().second == pos)
            ++ranges.back().second;
        else
            ranges.push_back({pos, 1});
    }
    return ranges;
}

// Gives the start and the end of the selection, unlike Occurrences, which gives a start and a
// length; equal values mean that only the caret is there.
std::pair<long, long> Selection(wxTextCtrl& text)
{
    long from = -1, to = -1;
    text.GetSelection(&from, &to);
    return {from, to};
}

// "Lantern" in three cases, once in a wrapped turn's second line, and a tag.
const std::string kLanternScript =
    "GORVIN: Where is the lantern?\r\n\r\n"
    "HESTRA: The LANTERN is in the caf\xE9.\r\n\r\n"
    "KELVANE: Lanterns, everywhere lanterns, and never\r\n"
    "          the right one. Ask Gorvin about the Lantern.\r\n";

// Where `needle` occurs in the script, as the search finds it: in capitals.
std::vector<std::pair<long, long>> Occurrences(const std::string& needle)
{
    // The offsets are used as text box positions without conversion, because each byte of the
    // script is one character there. For "LANTERN" they are 21, 45, 81, 102 and one in the last
    // line, each with length 7.
    std::vector<std::pair<long, long>> ranges;
    for (std::size_t at : FindOccurrences(kLanternScript, needle, false))
        ranges.push_back({static_cast<long>(at), static_cast<long>(needle.size())});
    return ranges;
}

TEST_F(DialogsTest, ViewerHighlightsEveryNeedleOfTheSearch)
{
    // The needles are in capitals and still have to match the script's "caf\xE9", whose last
    // letter has 0xC9 as its capital. The nullopt means that the viewer is opened without a place
    // in the script.
    CScriptViewDlg viewer(kLanternScript, &m_parent, {{"LANTERN", "KELVANE:", "CAF\xC9"}, std::nullopt});
    RunModal(viewer, [&] {
        auto& text = *viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT);
        std::vector<std::pair<long, long>> expected;
        for (const char* needle : {"LANTERN", "KELVANE:", "CAF\xC9"}) {
            const auto found = Occurrences(needle);
            expected.insert(expected.end(), found.begin(), found.end());
        }
        // The loop above collects the ranges needle by needle, while HighlightedRanges goes by
        // position, so they compare equal only after sorting.
        std::sort(expected.begin(), expected.end());
        // Five lanterns, one speaker and one café. "KELVANE:" covers 72 to 79 and the next lantern
        // starts at 81, so the unmarked space between keeps them two ranges.
        EXPECT_EQ(expected.size(), 7u);
        EXPECT_EQ(HighlightedRanges(text), expected);
        EXPECT_EQ(Selection(text).first, Selection(text).second) << "opens with nothing selected";
        EXPECT_EQ(text.GetInsertionPoint(), 0);
        PressEscape(viewer);
    });
}

// The contrast of two colours as the usual guidelines define it, from 1 to 21.
double Contrast(const GdkRGBA& a, const GdkRGBA& b)
{
    // Channel values are turned into linear light before they are weighted. White on black gives
    // (1 + 0.05) / (0 + 0.05) = 21 and two equal colours give 1. The larger luminance goes on top,
    // so the order of the arguments does not matter.
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto luminance = [&](const GdkRGBA& c) {
        return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// While alive, GTK draws with another theme.
class ScopedTheme {
public:
    ScopedTheme(const char* name, bool dark) : m_settings(gtk_settings_get_default())
    {
        // The old values must be read before the new ones are set. g_object_get hands out a copy
        // of the name, which this object owns until the destructor frees it.
        g_object_get(m_settings, "gtk-theme-name", &m_name, "gtk-application-prefer-dark-theme", &m_dark, nullptr);
        g_object_set(m_settings, "gtk-theme-name", name, "gtk-application-prefer-dark-theme", dark, nullptr);
    }
    ~ScopedTheme()
    {
        // Restoring comes before freeing, because the name is still needed for the call.
        g_object_set(m_settings, "gtk-theme-name", m_name, "gtk-application-prefer-dark-theme", m_dark, nullptr);
        g_free(m_name);
    }
    // A copy would share m_name, so both objects would free it, and the theme would be restored
    // twice.
    ScopedTheme(const ScopedTheme&) = delete;
    ScopedTheme& operator=(const ScopedTheme&) = delete;

private:
    GtkSettings* m_settings;
    gchar* m_name = nullptr;
    gboolean m_dark = FALSE;
};

TEST_F(DialogsTest, ViewerHighlightIsReadableUnderEveryTheme)
{
    // The colours GTK draws a highlighted needle with: the tags' where they
    // set one, the text view's own (the theme's) where they do not.
    const struct {
        const char* theme;
        bool dark;
    } kThemes[] = {{"Adwaita", false}, {"Adwaita", true}, {"HighContrast", false}, {"HighContrastInverse", false}};
    for (const auto& t : kThemes) {
        SCOPED_TRACE(std::string(t.theme) + (t.dark ? ", dark" : ""));
        // Made before the viewer and so destroyed after it: the dialog lives wholly under this
        // theme, and the old one is back before the next round saves its values.
        ScopedTheme theme(t.theme, t.dark);
        CScriptViewDlg viewer(kLanternScript, &m_parent, {{"LANTERN"}, std::nullopt});
        RunModal(viewer, [&] {
            // The handle of a multi-line wxTextCtrl is the scrolled window around the text view,
            // so the view is its child.
            auto* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT)->GetHandle())));
            GdkRGBA text{};
            gtk_style_context_get_color(gtk_widget_get_style_context(GTK_WIDGET(view)), GTK_STATE_FLAG_NORMAL, &text);
            // Starts with the view's own text colour, which stays in use where no tag at the
            // needle sets a foreground.
            GdkRGBA foreground = text, background{};
            bool marked = false;
            GtkTextIter at;
            gtk_text_buffer_get_iter_at_offset(gtk_text_view_get_buffer(view), &at,
                                               static_cast<gint>(Occurrences("LANTERN").front().first));
            GSList* tags = gtk_text_iter_get_tags(&at);
            // GTK returns the tags in ascending priority, so a later one overwrites the colours of
            // an earlier one here just as it does when the text is drawn.
            for (GSList* i = tags; i; i = i->next) {
                gboolean hasBackground = FALSE, hasForeground = FALSE;
                GdkRGBA* colour = nullptr;
                g_object_get(i->data, "background-set", &hasBackground, "foreground-set", &hasForeground, nullptr);
                if (hasBackground) {
                    // The colour comes back as a newly allocated copy, so it is freed in each
                    // branch after its value has been taken.
                    g_object_get(i->data, "background-rgba", &colour, nullptr);
                    background = *colour;
                    gdk_rgba_free(colour);
                    marked = true;
                }
                if (hasForeground) {
                    g_object_get(i->data, "foreground-rgba", &colour, nullptr);
                    foreground = *colour;
                    gdk_rgba_free(colour);
                }
            }
            // Only the list belongs to the caller; the tags in it stay with the buffer and must
            // not be released.
            g_slist_free(tags);
            EXPECT_TRUE(marked) << "no highlight on the needle";
            EXPECT_GE(Contrast(foreground, background), 4.5)
                << "text " << gdk_rgba_to_string(&foreground) << " on " << gdk_rgba_to_string(&background);
            PressEscape(viewer);
        });
    }
}

TEST_F(DialogsTest, ViewerFindsForwardBackAndAround)
{
    CScriptViewDlg viewer(kLanternScript, &m_parent, {{"LANTERN"}, std::nullopt});
    RunModal(viewer, [&] {
        auto& text = *viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT);
        const auto at = Occurrences("LANTERN");
        ASSERT_EQ(at.size(), 5u);
        // Turns an offset and a length into the start and end that Selection gives: {21, 7}
        // becomes (21, 28).
        const auto selected = [&](std::size_t i) { return std::pair(at[i].first, at[i].first + at[i].second); };
        EXPECT_EQ(Utf8(viewer.GetFindText()), "LANTERN") << "the search's first phrase";
        struct Step {
            bool forward;
            const char* status;
            std::size_t index;
        };
        // Starts from the caret at the top and goes 0, 1, back to 0, backwards past the start to
        // the last, 4, then forwards past the end to 0. Only the two steps that wrap add where
        // they came from, and each step depends on the selection left by the one before.
        const Step steps[] = {{true, "1 of 5", 0}, {true, "2 of 5", 1}, {false, "1 of 5", 0},
                              {false, "5 of 5, from the end", 4}, {true, "1 of 5, from the top", 0}};
        for (const Step& step : steps) {
            EXPECT_EQ(Utf8(viewer.Find(step.forward)), step.status);
            EXPECT_EQ(Selection(text), selected(step.index)) << step.status;
        }
        // F3 and Shift+F3 through the viewer's keys.
        PressKey(viewer, GDK_KEY_F3);
        EXPECT_EQ(Selection(text), selected(1));
        PressKey(viewer, GDK_KEY_F3, GDK_SHIFT_MASK);
        EXPECT_EQ(Selection(text), selected(0));
        PressEscape(viewer);
    });
}

// A find scrolls sideways only as far as it takes to show it: while it fits
// beside the start of its line, the lines' starts (the speakers) stay in view.
TEST_F(DialogsTest, FindScrollsSidewaysOnlyAsFarAsItTakes)
{
    // The order matters as well: after column 400 has scrolled the view far to the right, the find
    // at column 12 has to bring it all the way back.
    const std::size_t columns[] = {70, 400, 12, 130};  // where each line's MARK stands
    std::string script;
    for (int i = 0; i < 120; ++i) {
        std::string line = "HESTRA: " + std::string(500, '.');
        if (i % 30 == 10)
            line.replace(columns[i / 30], 4, "MARK");
        script += line + "\r\n";
    }
    CScriptViewDlg viewer(script, &m_parent, {{"MARK"}, std::nullopt});
    RunModal(viewer, [&] {
        auto& text = *viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT);
        GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(text.GetHandle())));
        // The condition never holds, so this waits the full time and lets the window lay out its
        // text before the first find.
        YieldUntil([] { return false; }, 0.2);
        for (const std::size_t column : columns) {
            SCOPED_TRACE(column);
            viewer.Find(true);
            YieldUntil([] { return false; }, 0.2);  // GTK scrolls once the lines are measured
            const auto [from, to] = Selection(text);
            GtkTextIter begin, end;
            gtk_text_buffer_get_iter_at_offset(gtk_text_view_get_buffer(view), &begin, static_cast<gint>(from));
            gtk_text_buffer_get_iter_at_offset(gtk_text_view_get_buffer(view), &end, static_cast<gint>(to));
            GdkRectangle first, last, visible;
            // The locations and the visible rectangle are all in the text view's buffer
            // coordinates, so they can be compared directly. The end position is the character
            // after the match, so last.x is the right edge of the match.
            gtk_text_view_get_iter_location(view, &begin, &first);
            gtk_text_view_get_iter_location(view, &end, &last);
            gtk_text_view_get_visible_rect(view, &visible);
            ASSERT_GT(visible.width, 100);
            EXPECT_GE(first.x, visible.x);
            EXPECT_LE(last.x, visible.x + visible.width);
            EXPECT_GE(first.y, visible.y);
            EXPECT_LE(first.y + first.height, visible.y + visible.height);
            // With a visible width of 800, a match that ends before 600 must leave the view at the
            // line's start. One that ends at 2900 needs visible.x from 2100 to 2299: any less
            // would cut it off, any more would scroll further than needed.
            if (last.x < visible.width * 3 / 4)
                EXPECT_EQ(visible.x, 0) << "fits beside the line's start";
            else
                EXPECT_GT(last.x - visible.x, visible.width * 3 / 4) << "no further than it takes";
        }
        PressEscape(viewer);
    });
}

TEST_F(DialogsTest, FindBoxMatchCaseNothingFoundAndEsc)
{
    CScriptViewDlg viewer(kLanternScript, &m_parent, {{"GORVIN:", "LANTERN"}, std::nullopt});
    RunModal(viewer, [&] {
        auto& text = *viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT);
        PressKey(viewer, GDK_KEY_f, GDK_CONTROL_MASK);
        CFindBox* box = viewer.GetFindBox();
        ASSERT_NE(box, nullptr) << "Ctrl+F opens the find box";
        EXPECT_TRUE(box->IsShown());
        auto& what = *wxDynamicCast(box->FindWindow(IDC_FIND_TEXT), wxTextCtrl);
        auto& matchCase = *wxDynamicCast(box->FindWindow(IDC_FIND_MATCH_CASE), wxCheckBox);
        EXPECT_EQ(Utf8(what.GetValue()), "GORVIN:") << "the search's first needle";

        // Every control that takes a click has a mnemonic, and the text box's label too.
        for (wxWindow* child : box->GetChildren()) {
            // The text box itself and the status line are left out: neither has a label that needs
            // a key of its own.
            if (child != &what && child->GetId() != IDC_FIND_STATUS) {
                EXPECT_NE(child->GetLabel().Find('&'), wxNOT_FOUND) << Utf8(child->GetLabel());
            }
        }

        // Without regard to case all five are found. With it, "Lantern" matches the capitalised
        // word in KELVANE's first and second line, and "LANTERN" only HESTRA's. An empty text
        // gives an empty status and not "No matches".
        const struct {
            const char* find;
            bool matchCase;
            const char* status;
        } cases[] = {
            {"lantern", false, "1 of 5"}, {"Lantern", true, "1 of 2"}, {"LANTERN", true, "1 of 1"},
            {"lanterns!", false, "No matches"}, {"", false, ""},
        };
        for (const auto& c : cases) {
            // Back to the start of the text, so that each case counts from the top and its status
            // does not depend on the find before it.
            text.SetSelection(0, 0);
            // ChangeValue sends no text event, so what is tested is the find made by the button
            // and not the one made while typing.
            what.ChangeValue(wxString::FromUTF8(c.find));
            matchCase.SetValue(c.matchCase);
            ClickButton(*box, IDC_FIND_NEXT);
            EXPECT_EQ(Utf8(box->GetStatus()), c.status) << c.find;
        }
        // Found text stays selected when Esc closes the box.
        what.ChangeValue("gorvin");
        matchCase.SetValue(false);
        ClickButton(*box, IDC_FIND_NEXT);
        const auto found = Selection(text);
        EXPECT_NE(found.first, found.second);
        // The first Esc goes to the find box and closes only that, leaving the viewer open with
        // its selection; the second one, sent to the viewer, ends the modal loop.
        PressEscape(*box);
        EXPECT_FALSE(box->IsShown());
        EXPECT_TRUE(viewer.IsShown());
        EXPECT_EQ(Selection(text), found);
        PressEscape(viewer);
    });
}

// The box finds as the text is typed, says where the find is from the
// moment it opens, steps on with Enter, says when it wrapped, and gives the
// keys back to the text when it closes.
TEST_F(DialogsTest, FindBoxFindsAsTypedAndStepsOnWithEnter)
{
    CScriptViewDlg viewer(kLanternScript, &m_parent, {{"LANTERN"}, std::nullopt});
    RunModal(viewer, [&] {
        auto& text = *viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT);
        const auto lanterns = Occurrences("LANTERN");
        const auto selected = [&](const std::pair<long, long>& at) { return std::pair(at.first, at.first + at.second); };
        // The fourth lantern is at 102, so the caret goes to 99, past the start of the third at
        // 81. Opening the box must then find the fourth and not begin at the top.
        text.SetSelection(lanterns[3].first - 3, lanterns[3].first - 3);  // the caret just before the fourth
        PressKey(viewer, GDK_KEY_f, GDK_CONTROL_MASK);
        CFindBox& box = *viewer.GetFindBox();
        auto& what = *wxDynamicCast(box.FindWindow(IDC_FIND_TEXT), wxTextCtrl);
        EXPECT_EQ(Utf8(box.GetStatus()), "4 of 5") << "found on opening, at or after the caret";
        EXPECT_EQ(Selection(text), selected(lanterns[3]));
        PressKey(box, GDK_KEY_Return);
        // The effect of the key may come only after more events have been handled, so the status
        // is waited for. The selection is compared only once the status has changed.
        EXPECT_TRUE(YieldUntil([&] { return Utf8(box.GetStatus()) == "5 of 5"; })) << Utf8(box.GetStatus());
        EXPECT_EQ(Selection(text), selected(lanterns[4]));
        PressKey(box, GDK_KEY_Return);
        EXPECT_TRUE(YieldUntil([&] { return Utf8(box.GetStatus()) == "1 of 5, from the top"; }))
            << Utf8(box.GetStatus());
        PressKey(box, GDK_KEY_F3, GDK_SHIFT_MASK);
        EXPECT_TRUE(YieldUntil([&] { return Utf8(box.GetStatus()) == "5 of 5, from the end"; }))
            << Utf8(box.GetStatus());

        // A new text finds as it is typed, from where the last find stands.
        const auto gorvins = Occurrences("GORVIN");
        // SetValue sends a text event, as typing does, and that starts the find. The selection is
        // on the last lantern, which stands after both Gorvins, so the search wraps to the one at
        // offset 0.
        what.SetValue("gorv");
        EXPECT_EQ(Utf8(box.GetStatus()), "1 of 2, from the top");
        EXPECT_EQ(Selection(text).first, gorvins[0].first);
        // Only "Gorvin about" in the last line goes on with "ab", so the count drops to one, and
        // it lies ahead of the selection, hence no wrap. One more letter, and nothing is left to
        // find.
        what.SetValue("gorvin ab");
        EXPECT_EQ(Utf8(box.GetStatus()), "1 of 1");
        what.SetValue("gorvin abx");
        EXPECT_EQ(Utf8(box.GetStatus()), "No matches");
        what.SetValue("");
        EXPECT_EQ(Utf8(box.GetStatus()), "");

        PressEscape(box);
        EXPECT_FALSE(box.IsShown());
        // The focus has to be on the inner text view and not on the scrolled window around it,
        // since the view is what handles the scrolling keys.
        const GtkWidget* view = gtk_bin_get_child(GTK_BIN(text.GetHandle()));
        EXPECT_TRUE(YieldUntil([&] { return gtk_window_get_focus(GTK_WINDOW(viewer.GetHandle())) == view; }))
            << "PageDown scrolls the text";
        PressEscape(viewer);
    });
}

// Where nothing beside, below or above the viewer has room, the box goes
// over the lower part of the text, below a find, and not over the title bar.
TEST_F(DialogsTest, FindBoxThatCannotGoBesideTheViewerHidesItsLowerPart)
{
    std::string script;
    for (int i = 0; i < 300; ++i)
        script += "LIMORA: The revue opens on the pier at " + std::to_string(i) + ".\r\n";
    CScriptViewDlg viewer(script, &m_parent, {{"PIER"}, std::nullopt});
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // A viewer as large as the usable part of the screen leaves the box no room on any side, which
    // forces the placement over the text.
    viewer.SetSize(screen);
    RunModal(viewer, [&] {
        auto& text = *viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT);
        // The text box is stretched over the whole client area, so there is no strip of the dialog
        // beside it where the box could go.
        text.SetSize(viewer.GetClientSize());
        PressKey(viewer, GDK_KEY_f, GDK_CONTROL_MASK);
        CFindBox& box = *viewer.GetFindBox();
        const wxRect place = box.GetScreenRect();
        const wxRect area = text.GetScreenRect();
        EXPECT_TRUE(area.Contains(place)) << "on the screen, over the text";
        EXPECT_GT(place.GetTop(), area.GetTop() + area.height / 2) << "below the find in the middle";
        // Measured from the top of the viewer's window, with at least 32 pixels kept free, scaled
        // to the display's resolution.
        EXPECT_GE(place.GetTop(), viewer.GetScreenRect().GetTop() + viewer.FromDIP(32)) << "the title bar shows";
        PressEscape(box);
        PressEscape(viewer);
    });
}

TEST_F(DialogsTest, FirstFindFromAResultLineGoesToItsPlace)
{
    const auto at = Occurrences("LANTERN");
    // Opened from the line "KELVANE: ...": the first find lands on the
    // occurrence nearest it, the next goes on from there.
    const std::size_t place = kLanternScript.find("KELVANE:");
    CScriptViewDlg viewer(kLanternScript, &m_parent, {{"LANTERN"}, place});
    RunModal(viewer, [&] {
        auto& text = *viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT);
        PressKey(viewer, GDK_KEY_F3);
        // The place is offset 72. The lantern at 45 is 27 away and the one at 81 only 9, so the
        // third is selected, although it is not the first in the script. The find after it goes on
        // in order to the fourth.
        EXPECT_EQ(Selection(text).first, at[2].first);
        EXPECT_EQ(Utf8(viewer.Find(true)), "4 of 5");
        PressEscape(viewer);
    });
}

// ---- Upper-case edit boxes -----------------------------------------------------

TEST(UpperCaseEditTest, NormalizeUsesTheCorpusMapping)
{
    // Normalize is called without a window here. One space goes with a refused character only when
    // there is a space on both sides: "a 😀  b" keeps two of its three, while "rum ☕" and "😀 rum"
    // keep the one they have. Text from the first line break on is dropped, but a tab stays.
    const struct {
        const char* in;
        const char* out;
    } kCases[] = {
        {"abc xyz", "ABC XYZ"},
        {"café déjà", "CAFÉ DÉJÀ"},
        {"µß", "µß"},              // no capital in Windows-1252: stays
        {"ÿšœž", "ŸŠŒŽ"},          // capitals in 0x80-0x9F
        {"€ „quotes“", "€ „QUOTES“"},
        {"aΩbЖc😀", "ABC"},        // Windows-1252 cannot hold them
        {"café 😀 bar", "CAFÉ BAR"},  // and a space goes with a word left out between two
        {"rum ☕", "RUM "},
        {"😀 rum", " RUM"},
        {"a 😀  b", "A  B"},
        {"a  b", "A  B"},
        {"first\r\nsecond", "FIRST"},
        {"tab\there", "TAB\tHERE"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Utf8(CUpperCaseEdit::Normalize(wxString::FromUTF8(c.in))), c.out) << c.in;
}

class EditTest : public DialogsTest {
protected:
    CUpperCaseEdit& Phrase() { return *m_parent.Control<CUpperCaseEdit>(IDC_PHRASE1); }
};

TEST_F(EditTest, TypedCharactersBecomeCapitalsWithTheCaretAfterThem)
{
    auto& edit = Phrase();
    // Six characters are typed and Ω is refused, so five remain and the caret stands at 5. ß and µ
    // have no capital in Windows-1252 and stay as they are.
    TypeChars(edit, "aéßµΩz");
    EXPECT_EQ(Utf8(edit.GetValue()), "AÉßµZ");
    EXPECT_EQ(edit.GetInsertionPoint(), 5);
    // In the middle, and over a selection.
    edit.SetInsertionPoint(1);
    TypeChars(edit, "x");
    EXPECT_EQ(Utf8(edit.GetValue()), "AXÉßµZ");
    EXPECT_EQ(edit.GetInsertionPoint(), 2);
    // Positions 1 to 4 hold X, É and ß, which the typed letter replaces; the caret ends up behind
    // the new Y, at 2.
    edit.SetSelection(1, 4);
    TypeChars(edit, "y");
    EXPECT_EQ(Utf8(edit.GetValue()), "AYµZ");
    EXPECT_EQ(edit.GetInsertionPoint(), 2);
    // The value for the search is in Windows-1252, one byte a character, where µ is 0xB5.
    EXPECT_EQ(edit.GetCp1252Value(), "AY\xB5Z");
}

TEST_F(EditTest, PastedTextIsNormalized)
{
    auto& edit = Phrase();
    edit.ChangeValue("XY");
    edit.SetInsertionPoint(1);
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here. The text
    // combines a refused character, lower case and a line break, and only "ABÉ" may arrive.
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("aΩbé\r\nnext line")));
    wxTheClipboard->Close();
    edit.Paste();
    // The paste may take effect only after further events, so the value is waited for. Three
    // characters go in after the X, which moves the caret from 1 to 4.
    EXPECT_TRUE(YieldUntil([&] { return Utf8(edit.GetValue()) == "XABÉY"; })) << Utf8(edit.GetValue());
    EXPECT_EQ(edit.GetInsertionPoint(), 4);
}

TEST_F(EditTest, ARefusedCharacterIsNamedToTheUser)
{
    // Typed, pasted or arriving another way: the box says which character it left out.
    const auto refusal = [](const char* ch) {
        // Both the sentence and the character go through FromUTF8, since each holds characters
        // outside ASCII. The character is expected exactly as it was entered, not put into
        // capitals.
        return Utf8(wxString::Format(wxString::FromUTF8("The transcripts hold no \u201c%s\u201d, so it cannot be searched "
                                                        "for and was left out."),
                                     wxString::FromUTF8(ch)));
    };
    auto& edit = Phrase();
    EXPECT_EQ(Utf8(edit.GetRefusal()), "") << "nothing refused yet";
    TypeChars(edit, "tea");
    EXPECT_EQ(Utf8(edit.GetRefusal()), "");
    TypeChars(edit, "Ω");
    EXPECT_EQ(Utf8(edit.GetRefusal()), refusal("Ω"));

    edit.ChangeValue("");
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("tea 茶 brandy")));
    wxTheClipboard->Close();
    edit.Paste();
    // The refused character stands between two spaces, and one of them goes with it, so the words
    // stay one space apart. In the SetValue case below, the only space is at the end and is kept.
    EXPECT_TRUE(YieldUntil([&] { return Utf8(edit.GetValue()) == "TEA BRANDY"; })) << Utf8(edit.GetValue());
    EXPECT_EQ(Utf8(edit.GetRefusal()), refusal("茶"));

    edit.SetValue(wxString::FromUTF8("rum ☕"));
    EXPECT_TRUE(YieldUntil([&] { return Utf8(edit.GetValue()) == "RUM "; })) << Utf8(edit.GetValue());
    EXPECT_EQ(Utf8(edit.GetRefusal()), refusal("☕"));
}

// The balloon's words can be read: on screen, the darkest and the lightest
// pixel where its text is drawn differ as ordinary text does from its
// background (a contrast ratio of 4.5 or more).
TEST(UpperCaseEditBalloon, ItsTextCanBeRead)
{
    // A window no larger than the box, so that nothing can lie over the
    // balloon below it (there is no window manager to stack them).
    wxDialog window(nullptr, wxID_ANY, "", wxPoint(40, 40));
    // Made with new because the parent window owns its child controls and deletes them when it is
    // destroyed.
    auto& edit = *new CUpperCaseEdit(&window, IDC_PHRASE1, wxPoint(0, 0), wxSize(200, 30));
    window.SetClientSize(edit.GetSize());
    window.Show();
    edit.SetFocus();
    TypeChars(edit, "Ω");
    wxWindow* balloon = nullptr;
    ASSERT_TRUE(YieldUntil([&] {
        // The balloon is found as a popup window among the edit box's children, and must be shown
        // to count. The condition stores it in the outer variable, so the ASSERT guarantees that
        // it is not null below.
        for (wxWindow* child : edit.GetChildren())
            if (child->IsShown() && dynamic_cast<wxPopupWindow*>(child) != nullptr)
                balloon = child;
        return balloon != nullptr;
    }));
    wxStaticText* words = nullptr;
    // The label is recognised by the start of its sentence, so any other static text in the
    // balloon is passed over.
    for (wxWindow* child : balloon->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel().StartsWith("The transcripts"))
            words = text;
    ASSERT_NE(words, nullptr);
    YieldUntil([] { return false; }, 0.5);  // drawn, and faded in where the balloon fades
    const wxRect area = words->GetScreenRect();
    wxBitmap shot(area.GetSize());
    {
        wxScreenDC screen;
        // The memory DC holds the bitmap while it exists. The inner block destroys it, so the
        // bitmap is released and complete before ConvertToImage reads it.
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    const wxImage image = shot.ConvertToImage();
    // The same weighting as in Contrast, but from bytes: each is first divided by 255 to bring it
    // into the range 0 to 1.
    const auto luminance = [](unsigned char r, unsigned char g, unsigned char b) {
        const auto linear = [](unsigned char c) {
            const double v = c / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    // Each starts at the opposite end of the range, so the first pixel replaces both. If the text
    // could not be told from its background, the two would stay close together and the ratio below
    // near 1.
    double darkest = 1.0;
    double lightest = 0.0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const double l = luminance(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
    }
    EXPECT_GE((lightest + 0.05) / (darkest + 0.05), 4.5);
}

TEST_F(EditTest, TextThatArrivesAnotherWayIsNormalizedToo)
{
    auto& edit = Phrase();
    edit.ChangeValue("AB");
    edit.SetInsertionPoint(2);
    // Nothing is typed or pasted here; the text is inserted directly after "AB". Ω is left out,
    // the other two become capitals, and the caret ends behind them at 4.
    edit.WriteText(wxString::FromUTF8("cΩd"));  // as a drop or an input method would
    EXPECT_TRUE(YieldUntil([&] { return Utf8(edit.GetValue()) == "ABCD"; })) << Utf8(edit.GetValue());
    EXPECT_EQ(edit.GetInsertionPoint(), 4);
}

} // namespace

namespace {

// The name desktops show for the program is the version block's.
TEST(AppDisplayNameTest, IsTheVersionBlocksProductName)
{
    EXPECT_EQ(Utf8(wxTheApp->GetAppDisplayName()), "TarvoniDB Application");
}

} // namespace

namespace {

TEST(TemplateDialogTest, MissingTemplateFailsAtOnce)
{
    CTemplateDialog missing(999, nullptr);
    EXPECT_EQ(missing.ShowModal(), -1);  // the guard would fail a shown dialog
}

// Programming errors in a template are caught where they happen, naming the
// template and the control, instead of leaving a null control for later.
TEST(TemplateDialogTest, UnknownControlClassIsReportedWithTemplateAndControl)
{
    // The first control is valid, so building the dialog gets past it and fails at the second. The
    // message must therefore name 1077 and not just the template.
    const DialogControl controls[] = {
        {IDC_OK, ControlClass::Button, "&Great", 0, {10, 10, 50, 14}, kButtonDefPush | kStyleTabStop},
        {1077, static_cast<ControlClass>(42), "", 0, {10, 30, 50, 14}, 0},
    };
    const DialogTemplate tmpl{777, "Broken", {0, 0, 100, 60}, "MS Sans Serif", 8, kDialogCaption, controls};
    try {
        CTemplateDialog dialog(tmpl, nullptr);
        // Reached only when the constructor did not throw. An exception of another type is not
        // caught below and fails the test by itself.
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "dialog template 777: control 1077 has the unknown control class 42");
    }
}

TEST(TemplateDialogTest, MissingControlIsReportedWithTemplateAndControl)
{
    CTemplateDialog about(IDD_ABOUTBOX, nullptr);
    EXPECT_NE(about.RequiredControl<wxButton>(IDC_OK), nullptr);
    // The first id belongs to the main dialog and the second is missing from the About box. Both
    // numbers appear in the expected text, so changing a template or control id means changing
    // these strings too.
    const struct {
        int id;
        const char* what;
    } cases[] = {
        {IDC_SEARCH, "dialog template 100 has no control 1013 of the class the dialog needs"},
        {IDC_CANCEL, "dialog template 100 has no control 2 of the class the dialog needs"},
    };
    for (const auto& c : cases) {
        try {
            about.RequiredControl<wxButton>(c.id);
            ADD_FAILURE() << "no exception for " << c.id;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.what);
        }
    }
    // A control of another class than the code needs counts as missing.
    EXPECT_THROW(about.RequiredControl<wxTextCtrl>(IDC_OK), std::logic_error);
}

TEST(TemplateDialogTest, DialogsShowWithoutGtkWarnings)
{
    CScriptDbDlg main;
    main.Show();
    // The main dialog is declared first and so destroyed last; the two dialogs that have it as
    // their parent are gone by then and are not deleted a second time by it.
    CAboutDialog about(&main);
    about.Show();
    CScriptViewDlg viewer("One line\r\nAnother line", &main);
    viewer.Show();
    // GTK can raise warnings while it lays out and draws, after Show has returned, so events are
    // handled for a while before the list is read.
    YieldUntil([] { return false; }, 0.3);
    const auto warnings = GtkWarnings();
    // What is streamed after the macro is evaluated only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

} // namespace
