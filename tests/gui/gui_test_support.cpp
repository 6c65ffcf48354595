/*
 * Gives GUI tests a small corpus, hands on the controls and a readable result. A FixtureResources
 * object swaps the program's resource table for one with a chosen corpus; the helpers then feed
 * events to a dialog's controls, found by id, and TreeContents and ExpectedTree yield the same
 * node type so the two can be compared. RunModal needs the scope counters kept here, because the
 * dialog hook of the test program asks them whether a dialog may really open. Wrong ids and
 * control types end in a std::runtime_error.
 */
#include "gui_test_support.h"

#include "corpus.h"
#include "cp1252.h"
#include "memory_result_view.h"
#include "resource_ids.h"
#include "result_tree_ctrl.h"
#include "search_commands.h"
#include "search.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <chrono>
#include <exception>
#include <thread>

std::string BuildCorpus(const std::vector<FixtureEpisode>& episodes)
{
    std::string text;
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        // Episode "104" becomes the header line "{Episode #104.TXT} " followed by its body. The
        // blank before the line break is part of the header.
        text += "{Episode #" + episodes[i].number + ".TXT} \r\n" + episodes[i].body;
    }
    return text + "\r\n";
}

namespace {

// Everything the program carries except the corpus, copied before the
// override hides it.
std::vector<ResourceEntry> BuiltInResourcesExceptCorpus()
{
    static const struct {
        const char* type;
        unsigned id;
    } kKept[] = {
        {kResTypeWave, IDR_CLICK},     {kResTypeIcon, IDR_MAINFRAME}, {kResTypeBitmap, IDB_LOGO},
        {kResTypeBitmap, IDB_SIDE},    {kResTypeBitmap, IDB_HESTRA},  {kResTypeBitmap, IDB_LIMORA},
        {kResTypeBitmap, IDB_IVELLE},  {kResTypeBitmap, IDB_BASTRO},  {kResTypeBitmap, IDB_KELVANE},
        {kResTypeBitmap, IDB_GORVIN},
    };
    // Filled once, on the first call, so that call has to come while the built-in table is still
    // visible. Ids that FindResource doesn't find are left out. The entries hold pointers to the
    // resource bytes, not copies.
    static const std::vector<ResourceEntry> s_entries = [] {
        std::vector<ResourceEntry> entries;
        for (const auto& k : kKept) {
            if (const auto bytes = FindResource(k.type, k.id))
                entries.push_back({k.type, k.id, bytes->data(), bytes->size()});
        }
        return entries;
    }();
    return s_entries;
}

// The corpus entry points into the caller's string, which must outlive the table and stay
// unchanged. With present false the table has no corpus entry at all, which differs from an empty
// corpus.
std::vector<ResourceEntry> FixtureTable(const std::string& corpus, bool present)
{
    std::vector<ResourceEntry> table = BuiltInResourcesExceptCorpus();
    if (present)
        table.push_back({kResTypeText, IDR_CORPUS, reinterpret_cast<const unsigned char*>(corpus.data()),
                         corpus.size()});
    return table;
}

wxWindow& Child(wxWindow& dialog, int id)
{
    wxWindow* child = dialog.FindWindow(id);
    if (!child)
        throw std::runtime_error("no control " + std::to_string(id));
    return *child;
}

} // namespace

// The table is built from m_corpus, not from the parameter, whose text has been moved away.
// Members are initialized in the order the class declares them, so it must declare the string,
// then the table, then the override.
FixtureResources::FixtureResources(std::string corpus, bool present)
    : m_corpus(std::move(corpus)), m_table(FixtureTable(m_corpus, present)), m_override(m_table)
{
}

const std::vector<FixtureEpisode>& SmallEpisodes()
{
    // Long enough that every episode is a scene window of its own.
#define TARVONI_FILLER "\r\n\r\n(A long silence. The clock ticks. Nobody moves. The kettle sings once and stops.)"

    // The bodies are Windows-1252 bytes: \xE9 is é, \xDF is ß and \xB5 is µ. The literal is split
    // after \xDF because a hex escape swallows all hex digits that follow, and the "e" is one. The
    // episode numbers are deliberately not in ascending order in the text: 104, 017, 230.
    static const std::vector<FixtureEpisode> s_episodes = {
        {"104",
         "      ------------------------------\r\n"
         "      The Lantern Affair\r\n"
         "      ------------------------------\r\n"
         "\r\n"
         "GORVIN: Where is the lantern?\r\n"
         "\r\n"
         "HESTRA: In the caf\xE9, where you left it.\r\n"
         "\r\n"
         "KELVANE: I never touch lanterns.\r\n"
         "\r\n"
         "(They all look at Bastro.)" TARVONI_FILLER TARVONI_FILLER TARVONI_FILLER TARVONI_FILLER TARVONI_FILLER
             TARVONI_FILLER TARVONI_FILLER TARVONI_FILLER TARVONI_FILLER TARVONI_FILLER},
        {"017",
         "LIMORA: The tide is late again.\r\n"
         "\r\n"
         "BASTRO: Tides are never late, only people.\r\n"
         "\r\n"
         "IVELLE: Stra\xDF" "e or street, the lantern goes home.\r\n"
         "\r\n"
         "MARNO: \xB5-metal keeps it quiet." TARVONI_FILLER TARVONI_FILLER TARVONI_FILLER TARVONI_FILLER
             TARVONI_FILLER TARVONI_FILLER TARVONI_FILLER TARVONI_FILLER TARVONI_FILLER TARVONI_FILLER},
        {"230",
         "GORVIN: Another day, another lantern.\r\n"
         "\r\n"
         "IVELLE: Say that again and I scream."},
    };
#undef TARVONI_FILLER
    return s_episodes;
}

// Handlers have run by the time this returns, since the event bypasses the queue. A command event
// also travels up to the parents, so a handler bound on the dialog gets it.
void ClickButton(wxWindow& dialog, int id)
{
    wxWindow& button = Child(dialog, id);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(&button);
    button.ProcessWindowEvent(event);
}

void ClickCheckBox(wxWindow& dialog, int id)
{
    auto* box = dynamic_cast<wxCheckBox*>(&Child(dialog, id));
    if (!box)
        throw std::runtime_error("control " + std::to_string(id) + " is no check box");
    // SetValue sends no event, so the box is flipped first and the event then carries the new
    // state, as after a real click.
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetInt(box->GetValue() ? 1 : 0);
    event.SetEventObject(box);
    box->ProcessWindowEvent(event);
}

// Mouse events don't travel up to parents, so both go to the picture itself, press before release.
void ClickPicture(wxWindow& dialog, int id)
{
    wxWindow& picture = Child(dialog, id);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(&picture);
    down.m_x = 5;
    down.m_y = 5;
    picture.ProcessWindowEvent(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(&picture);
    picture.ProcessWindowEvent(up);
}

void PressEscape(wxWindow& window)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&window);
    window.ProcessWindowEvent(key);
}

// Sends one event per code point. For "a" both fields are 97; for "é" m_uniChar is 233 and the key
// code is WXK_NONE, as it is for anything from 128 up.
void TypeChars(wxWindow& window, const std::string& text)
{
    for (wxUniChar ch : wxString::FromUTF8(text)) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_uniChar = static_cast<wxChar>(ch.GetValue());
        key.m_keyCode = ch.GetValue() < 128 ? static_cast<int>(ch.GetValue()) : WXK_NONE;
        key.SetEventObject(&window);
        window.ProcessWindowEvent(key);
    }
}

void DoubleClickTree(CResultTreeCtrl& tree)
{
    const wxSize size = tree.GetClientSize();
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    // Three pixels in from the bottom right corner: (197, 97) in a client area of 200 by 100.
    click.m_x = size.x - 3;
    click.m_y = size.y - 3;
    click.SetEventObject(&tree);
    tree.ProcessWindowEvent(click);
}

void SetText(wxWindow& dialog, int id, const std::string& text)
{
    auto* box = dynamic_cast<wxTextCtrl*>(&Child(dialog, id));
    if (!box)
        throw std::runtime_error("control " + std::to_string(id) + " is no edit box");
    // ChangeValue, unlike SetValue, sends no text event, so handlers that watch the box don't run.
    box->ChangeValue(wxString::FromUTF8(text));
}

// Reads two levels below the root, leaving out the root's own text; a tree without a root gives an
// empty list. The nested loops need separate cookies, as each holds the position of its own walk.
std::vector<TreeNode> TreeContents(CResultTreeCtrl& tree)
{
    std::vector<TreeNode> nodes;
    const wxTreeItemId root = tree.GetRootItem();
    if (!root.IsOk())
        return nodes;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree.GetFirstChild(root, cookie); item.IsOk(); item = tree.GetNextChild(root, cookie)) {
        TreeNode node{Utf8(tree.GetItemText(item)), {}};
        wxTreeItemIdValue inner;
        for (wxTreeItemId child = tree.GetFirstChild(item, inner); child.IsOk();
             child = tree.GetNextChild(item, inner))
            node.children.push_back(Utf8(tree.GetItemText(child)));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Runs the program's own search and tree filling on the text, with a view in memory instead of the
// control.
std::vector<TreeNode> ExpectedTree(const std::string& corpusText, const SearchFormState& form)
{
    Corpus corpus;
    AssignCorpusText(corpus, corpusText);
    SearchCriteria criteria;
    BuildSearchCriteria(form, criteria);
    MatchList matches;
    SearchScenes(corpus, criteria, matches, kSearchCap);
    CMemoryResultView view;
    FillResultTree(matches, view);
    std::vector<TreeNode> nodes;
    // For a parent, its child, a second parent and its child, handles 1 to 4, this holds 0, 0, 1,
    // 1.
    std::vector<std::size_t> nodeOf;  // top-level node of each item, by handle - 1
    for (const CMemoryResultView::Item& item : view.Items()) {
        if (item.parent == kNoItem) {
            nodeOf.push_back(nodes.size());
            nodes.push_back({Cp1252ToUtf8(item.text), {}});
        } else {
            // An item takes over its parent's top-level node, so deeper levels would be flattened
            // into that node's children. Parents must precede their children; otherwise at()
            // throws.
            nodeOf.push_back(nodeOf.at(item.parent - 1));
            nodes[nodeOf.back()].children.push_back(Cp1252ToUtf8(item.text));
        }
    }
    return nodes;
}

namespace {
// Counters rather than flags, so scopes can nest: when an inner one ends, the count falls from 2
// to 1 and the outer one still holds.
int s_realModal = 0;
int s_realMessageBoxes = 0;
} // namespace

ScopedRealModal::ScopedRealModal()
{
    ++s_realModal;
}

ScopedRealModal::~ScopedRealModal()
{
    --s_realModal;
}

bool ScopedRealModal::Active()
{
    return s_realModal > 0;
}

ScopedRealMessageBoxes::ScopedRealMessageBoxes()
{
    ++s_realMessageBoxes;
}

ScopedRealMessageBoxes::~ScopedRealMessageBoxes()
{
    --s_realMessageBoxes;
}

bool ScopedRealMessageBoxes::Active()
{
    return s_realMessageBoxes > 0;
}

// ShowModal blocks, so whileOpen runs from a timer inside the dialog's own event loop. It has to
// close the dialog itself; if it merely returns, the dialog stays open.
int RunModal(wxDialog& dialog, const std::function<void()>& whileOpen)
{
    ScopedRealModal real;
    std::exception_ptr failure;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        try {
            whileOpen();
        } catch (...) {
            // An exception must not unwind through GTK's C code, so it is kept here and thrown
            // again once ShowModal has returned. The dialog may already have been closed before
            // the throw, hence the IsModal check.
            failure = std::current_exception();
            if (dialog.IsModal())
                dialog.EndModal(-2);
        }
    });
    timer.StartOnce(150);
    const int result = dialog.ShowModal();
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

bool YieldUntil(const std::function<bool()>& done, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds succeeds even with zero
    // seconds, and one met during the last yield still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Hands the event directly to the widget, so neither the X server nor the keyboard focus takes
// part. The widget must be realized, because the event needs its GDK window.
void SendKey(GtkWidget* widget, unsigned keyval, unsigned gdkModifiers)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    // gdk_event_free drops a reference to the window, so the event needs one of its own.
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
    event->key.send_event = TRUE;
    event->key.keyval = keyval;
    event->key.state = gdkModifiers;
    event->key.time = GDK_CURRENT_TIME;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    // Takes the first key that yields this keyval; without one in the keymap the hardware code
    // stays 0.
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) && count > 0)
        event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    // GTK warns about key events that carry no device, and GtkWarnings() would then report it.
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
    gtk_widget_event(widget, event);
    gdk_event_free(event);
}

// Unlike TypeChars this passes through GTK's own key handling, and keyval is a GDK key value, not
// a wx key code. The yield lets events queued by the key press run before the caller looks at the
// result.
void PressKey(wxWindow& window, unsigned keyval, unsigned gdkModifiers)
{
    SendKey(window.GetHandle(), keyval, gdkModifiers);
    wxYield();
}
