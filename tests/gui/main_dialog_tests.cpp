// The main dialog driven through its event table: the commands, the form,
// the result tree and the ways of closing it.
#include "gui_test_support.h"

#include "about_dialog.h"
#include "cp1252.h"
#include "message_box.h"
#include "picture_static.h"
#include "resource_ids.h"
#include "result_tree_ctrl.h"
#include "script_db_dlg.h"
#include "script_view_dlg.h"
#include "search.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

// Each test gets a fresh dialog over the small corpus. The dialog is shown modelessly, so a test
// drives it by clicking controls and then reads the tree, the form state and the return code
// directly. A box that should open is caught by an expectation around the click; a box nobody
// expects fails the test.
class MainDialogTest : public testing::Test {
protected:
    MainDialogTest()
    {
        // The members are already built when this body runs, so the dialog comes up with the
        // fixture corpus in place. The yield lets the events raised by showing it run before the
        // first check.
        m_dialog.Show();
        wxYield();
    }

    // Looks a control up by identifier and throws when there is none of type T. A wrong identifier
    // or class thus ends the test with the number in its message instead of a null dereference.
    // Without a type argument the control comes back as a plain wxWindow, enough for IsEnabled or
    // SetFocus.
    template <class T = wxWindow>
    T& Get(int id)
    {
        T* control = m_dialog.Control<T>(id);
        if (!control)
            throw std::runtime_error("no control " + std::to_string(id));
        return *control;
    }
    CResultTreeCtrl& Tree() { return Get<CResultTreeCtrl>(IDC_RESULT_TREE); }
    bool ViewScriptEnabled() { return Get<wxButton>(IDC_VIEW_SCRIPT).IsEnabled(); }

    // Runs Search with phrase `phrase` (UTF-8) and nothing else set.
    void SearchPhrase(const std::string& phrase)
    {
        // Writes the first phrase box and nothing more. Check boxes and the other edit boxes keep
        // what earlier steps left in them, so a test that has changed them must reset them itself
        // if it wants a search for the phrase alone.
        SetText(m_dialog, IDC_PHRASE1, phrase);
        ClickButton(m_dialog, IDC_SEARCH);
    }

    // The top-level item `index` of the tree.
    wxTreeItemId TopItem(std::size_t index)
    {
        // The cookie holds the position of the enumeration and has to be the same variable in both
        // calls. After a search index 0 is the summary line and index 1 the first episode. Running
        // off the end leaves an invalid item, which stops the loop and is turned into an exception
        // below.
        wxTreeItemIdValue cookie;
        wxTreeItemId item = Tree().GetFirstChild(Tree().GetRootItem(), cookie);
        for (std::size_t i = 0; i < index && item.IsOk(); ++i)
            item = Tree().GetNextChild(Tree().GetRootItem(), cookie);
        if (!item.IsOk())
            throw std::runtime_error("no top-level item " + std::to_string(index));
        return item;
    }
    // The loop has no bound of its own: when no label matches, TopItem throws once the index
    // passes the last item, and that ends the search. The first match wins if two items share a
    // label.
    wxTreeItemId TopItemLabelled(const std::string& label)
    {
        for (std::size_t i = 0;; ++i) {
            const wxTreeItemId item = TopItem(i);
            if (Utf8(Tree().GetItemText(item)) == label)
                return item;
        }
    }

    // The order of these three members matters. The corpus must exist before the resources are
    // built from it, and the resources must be replaced before the dialog is constructed.
    // Destruction runs the other way round, so the dialog goes while its resources are still in
    // place.
    const std::string m_corpus = BuildCorpus(SmallEpisodes());
    FixtureResources m_resources{m_corpus};
    CScriptDbDlg m_dialog;
};

// The transcript that the viewer shows for episode `index` of SmallEpisodes().
std::string ScriptOf(std::size_t index)
{
    // The result is UTF-8, because the viewer's text is compared in that form while the fixture
    // bodies are Windows-1252. An episode followed by another yields exactly its body; the last
    // one yields its body plus CR LF.
    const auto& episodes = SmallEpisodes();
    std::string script = episodes[index].body;
    if (index + 1 == episodes.size())
        script += "\r\n";  // the last one runs to the end of the corpus
    return Cp1252ToUtf8(script);
}

// The lambda takes its own copy of the script, since it runs later, when the viewer is about to
// open, and the reference passed in may be gone by then. The viewer is compared and answered
// without being shown.
ExpectDialog<CScriptViewDlg> ExpectScript(const std::string& script)
{
    return ExpectDialog<CScriptViewDlg>([script](CScriptViewDlg& viewer) { EXPECT_EQ(Utf8(viewer.GetScript()), script); })
        .Describe("script viewer");
}

// No check function is passed, so the expectation is met by any modal dialog of class
// CAboutDialog, whatever it contains.
ExpectDialog<CAboutDialog> ExpectAbout()
{
    return ExpectDialog<CAboutDialog>().Describe("About box");
}

// ---- Start ---------------------------------------------------------------------

TEST_F(MainDialogTest, StartsWithTheTemplatesStates)
{
    EXPECT_EQ(Utf8(m_dialog.GetTitle()), "The Tarvoni Database");
    // A stray initial value in the form state would show up here as a checked box, since the nine
    // boxes are expected to start empty.
    for (int id : {IDC_GORVIN, IDC_KELVANE, IDC_BASTRO, IDC_HESTRA, IDC_LIMORA, IDC_IVELLE, IDC_OTHER,
                   IDC_PHRASE2_CHECK, IDC_PHRASE3_CHECK})
        EXPECT_FALSE(Get<wxCheckBox>(id).GetValue()) << id;
    // The three edit boxes that belong to a check box start disabled, matching the unchecked boxes
    // above. View Script is disabled as well because there is no result yet to view.
    const struct {
        int id;
        bool enabled;
    } kEnabled[] = {
        {IDC_PHRASE1, true},  {IDC_OTHER_NAME, false}, {IDC_PHRASE2, false}, {IDC_PHRASE3, false},
        {IDC_VIEW_SCRIPT, false}, {IDC_ABOUT, true},   {IDC_UPDATE, true},   {IDC_SEARCH, true},
        {IDC_OK, true},
    };
    for (const auto& e : kEnabled)
        EXPECT_EQ(Get(e.id).IsEnabled(), e.enabled) << e.id;
    EXPECT_TRUE(TreeContents(Tree()).empty());
    // The default item is the button that Enter activates, which is what lets a user search
    // straight from a phrase box.
    EXPECT_EQ(m_dialog.GetDefaultItem(), &Get(IDC_SEARCH));
    EXPECT_TRUE(YieldUntil([&] { return wxWindow::FindFocus() == &Get(IDC_GORVIN); }))
        << "the first tab stop has the focus";
    // The corpus waits for the first search.
    EXPECT_TRUE(m_dialog.GetCorpus().storedText.empty());
    // Both icon sizes are set on the window.
    EXPECT_TRUE(m_dialog.GetIcons().GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NONE).IsOk());
    // With FALLBACK_NONE a bundle returns an icon only if it holds that exact size. Any other
    // fallback could hand back the system size or a nearby one, and the check would pass with one
    // of the two sizes absent.
    EXPECT_TRUE(m_dialog.GetIcons().GetIcon(wxSize(16, 16), wxIconBundle::FALLBACK_NONE).IsOk());
    EXPECT_EQ(m_dialog.GetIcons().GetIconCount(), 2u);
}

// ---- Search --------------------------------------------------------------------

TEST_F(MainDialogTest, SearchWithoutCriteriaLeavesEverythingAsItWas)
{
    // wxTEST_DIALOG runs the click and fails unless precisely this box comes up during it. The
    // expectation pins text, caption, style and parent, and answers with wxID_OK.
    wxTEST_DIALOG(ClickButton(m_dialog, IDC_SEARCH),
                  ExpectMessage(kNoCriteriaText, "Error", kErrorBox, wxID_OK, &m_dialog));
    EXPECT_TRUE(TreeContents(Tree()).empty());
    EXPECT_FALSE(ViewScriptEnabled());
    EXPECT_TRUE(m_dialog.GetCorpus().storedText.empty()) << "no criteria, no corpus load";

    // The second half repeats the refusal with results on display. It needs a real search first,
    // because with an empty tree one could not tell a tree left alone from one that was cleared.
    SearchPhrase("lantern");
    const auto shown = TreeContents(Tree());
    ASSERT_GT(shown.size(), 1u);
    // A checked "And" with an empty box and a blank phrase give no criterion either.
    SetText(m_dialog, IDC_PHRASE1, "");
    // Checking the And box turns its criterion on while its text is still empty. The search must
    // treat that as no criterion rather than as a phrase that matches everything.
    ClickCheckBox(m_dialog, IDC_PHRASE2_CHECK);
    wxTEST_DIALOG(ClickButton(m_dialog, IDC_SEARCH),
                  ExpectMessage(kNoCriteriaText, "Error", kErrorBox, wxID_OK, &m_dialog));
    EXPECT_EQ(TreeContents(Tree()), shown);
    EXPECT_TRUE(ViewScriptEnabled());
}

// A failed load must leave the dialog able to try again. The same dialog meets a missing corpus
// twice, then an empty one, and finally the fixture's own, and only the last search may fill the
// tree.
TEST_F(MainDialogTest, MissingCorpusIsReportedOnEverySearchUntilItLoads)
{
    {
        // This override lies on top of the fixture's for the length of the block. The second
        // attempt shows that the failure is not remembered silently: the message has to come
        // again.
        FixtureResources missing("", false);
        for (int attempt = 0; attempt < 2; ++attempt) {
            wxTEST_DIALOG(SearchPhrase("lantern"),
                          ExpectMessage(kLoadErrorText, "Error", kErrorBox, wxID_OK, &m_dialog));
            EXPECT_TRUE(TreeContents(Tree()).empty());
            EXPECT_FALSE(ViewScriptEnabled());
        }
        // A corpus that is present but has no bytes gives the same load error as a missing one.
        // This override is nested in the one above and ends before it, at the closing brace.
        FixtureResources empty("", true);
        wxTEST_DIALOG(SearchPhrase("lantern"), ExpectMessage(kLoadErrorText, "Error", kErrorBox, wxID_OK, &m_dialog));
    }
    // The block has ended, so the fixture corpus is visible again. The dialog still holds no text
    // from the failed loads and therefore reads it now, byte for byte.
    SearchPhrase("lantern");
    EXPECT_EQ(m_dialog.GetCorpus().storedText, m_corpus);
    EXPECT_GT(TreeContents(Tree()).size(), 1u);
}

// Each case is described twice, once as actions on the controls and once as the form state the
// core should receive. Comparing the dialog's tree with ExpectedTree for the second description
// checks the way from controls to core, including upper-casing and conversion from UTF-8 to
// Windows-1252.
TEST_F(MainDialogTest, SearchFillsTheTreeAsTheCoreDoes)
{
    struct Case {
        const char* name;
        std::function<void()> fill;  // sets the form through the controls
        SearchFormState form;        // what the core is given
        bool anyMatch;
    };
    // The expected forms hold what the core works on: capitals in Windows-1252. The controls are
    // fed small letters in UTF-8, so "café" typed into the box has to arrive as CAF followed by
    // the single byte C9.
    SearchFormState lantern;
    lantern.phrase1 = "LANTERN";
    SearchFormState gorvin;
    gorvin.gorvinOn = 1;
    SearchFormState twoPhrases;
    twoPhrases.phrase1 = "LANTERN";
    twoPhrases.phrase2On = 1;
    twoPhrases.phrase2 = "CAF\xC9";
    SearchFormState other;
    other.otherOn = 1;
    other.otherName = "MARNO";
    SearchFormState sharpS;
    // The literal is split in two because a hex escape takes as many hex digits as follow it.
    // Written in one piece, the E would be read as part of the escape. The byte DF has no single
    // capital in Windows-1252, so it stays while the letters around it are raised.
    sharpS.phrase1 = "STRA\xDF" "E";
    SearchFormState nothing;
    nothing.phrase1 = "NOWHERE";
    const Case cases[] = {
        {"phrase typed in small letters", [&] { SetText(m_dialog, IDC_PHRASE1, "lantern"); }, lantern, true},
        {"character", [&] { ClickCheckBox(m_dialog, IDC_GORVIN); }, gorvin, true},
        {"phrase and And-phrase",
         [&] {
             SetText(m_dialog, IDC_PHRASE1, "lantern");
             ClickCheckBox(m_dialog, IDC_PHRASE2_CHECK);
             SetText(m_dialog, IDC_PHRASE2, "café");
         },
         twoPhrases, true},
        {"other speaker",
         [&] {
             ClickCheckBox(m_dialog, IDC_OTHER);
             SetText(m_dialog, IDC_OTHER_NAME, "marno");
         },
         other, true},
        {"sharp s stays", [&] { SetText(m_dialog, IDC_PHRASE1, "straße"); }, sharpS, true},
        {"no hits", [&] { SetText(m_dialog, IDC_PHRASE1, "nowhere"); }, nothing, false},
    };
    // The cases share one dialog, so leftovers from the case before must go first. Without this a
    // phrase or a checked character would narrow the next search and its tree would no longer
    // match the form in the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form for each case.
        for (int id : {IDC_GORVIN, IDC_OTHER, IDC_PHRASE2_CHECK})
            if (Get<wxCheckBox>(id).GetValue())
                ClickCheckBox(m_dialog, id);
        for (int id : {IDC_PHRASE1, IDC_PHRASE2, IDC_OTHER_NAME})
            SetText(m_dialog, id, "");
        c.fill();
        ClickButton(m_dialog, IDC_SEARCH);
        const auto expected = ExpectedTree(m_corpus, c.form);
        EXPECT_EQ(TreeContents(Tree()), expected);
        // View Script follows whether anything was found. The next check turns to the table
        // itself: a tree of more than one item means a summary plus at least one episode, so a
        // wrong anyMatch cannot slip through.
        EXPECT_EQ(ViewScriptEnabled(), c.anyMatch);
        EXPECT_EQ(expected.size() > 1, c.anyMatch);
        // A tree with no selected line may report either an invalid item or its root, depending on
        // how the control treats the root. Both count as no selection here.
        EXPECT_FALSE(Tree().GetSelection().IsOk() && Tree().GetSelection() != Tree().GetRootItem())
            << "the search selects nothing";
    }
    // The corpus was loaded once and kept.
    EXPECT_EQ(m_dialog.GetCorpus().storedText, m_corpus);
}

// The core's tests pin every count and the cut at 100; this one shows that
// the dialog puts the search's summary and its items into the tree.
TEST(SummaryTest, TheTruncatedSummaryHeadsTheTree)
{
    // One hit per episode in 120 of 130, each far enough from the next to be
    // a scene of its own.
    std::vector<FixtureEpisode> episodes;
    // Episodes 000 to 119 contain the searched word and 120 to 129 do not. The 900 dots after each
    // line keep neighbouring hits apart, so 120 separate matches stand against the cut at 100.
    for (int i = 0; i < 130; ++i) {
        // Room for three digits and the terminating zero, which is enough as i stays below 130.
        char number[4];
        std::snprintf(number, sizeof number, "%03d", i);
        episodes.push_back({number, std::string(i < 120 ? "GORVIN: Zap.\r\n" : "GORVIN: Hm.\r\n") +
                                        std::string(900, '.')});
    }
    // The resources must be replaced before the search, and must outlive the dialog declared after
    // them. The dialog is never shown here; its event table and controls work without that.
    FixtureResources resources(BuildCorpus(episodes));
    CScriptDbDlg dialog;
    SetText(dialog, IDC_PHRASE1, "zap");
    ClickButton(dialog, IDC_SEARCH);
    const auto shown = TreeContents(*dialog.Control<CResultTreeCtrl>(IDC_RESULT_TREE));
    // The summary line plus the 100 episodes kept from 120 hits make 101 items. The first kept is
    // #000, so the cut falls at the end of the list and not at its start.
    ASSERT_EQ(shown.size(), 101u);
    EXPECT_EQ(shown[0].text, "More than 100 matches found. Truncating result list.");
    EXPECT_TRUE(shown[0].children.empty());
    EXPECT_EQ(shown[1].text, "Episode #000");
    EXPECT_TRUE(dialog.Control<wxButton>(IDC_VIEW_SCRIPT)->IsEnabled());
}

// ---- View Script and the double-click ------------------------------------------

TEST_F(MainDialogTest, ViewScriptShowsTheSelectedEpisode)
{
    // The items are fetched once and used for all cases, which is possible because viewing a
    // script does not refill the tree. They are not used again after the second search further
    // down, since that one builds new items.
    SearchPhrase("lantern");
    const wxTreeItemId episode = TopItemLabelled("Episode #104");
    wxTreeItemIdValue cookie;
    const wxTreeItemId line = Tree().GetFirstChild(episode, cookie);
    const wxTreeItemId last = TopItemLabelled("Episode #230");
    struct Case {
        const char* name;
        wxTreeItemId select;
        std::string script;  // empty: the message
    };
    // Both an episode and a line below it lead to the same transcript. The summary belongs to no
    // episode, so it gets the message, although the button itself is enabled.
    const Case cases[] = {
        {"line item", line, ScriptOf(0)},
        {"episode item", episode, ScriptOf(0)},
        {"last episode", last, ScriptOf(2)},
        {"summary item", TopItem(0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree().SelectItem(c.select);
        if (c.script.empty()) {
            wxTEST_DIALOG(ClickButton(m_dialog, IDC_VIEW_SCRIPT),
                          ExpectMessage(kSelectScriptText, "Message", kErrorBox, wxID_OK, &m_dialog));
        } else {
            wxTEST_DIALOG(ClickButton(m_dialog, IDC_VIEW_SCRIPT), ExpectScript(c.script));
        }
        // The selection is checked after either outcome, because the user should be able to go on
        // from the same place once the viewer or the message is closed.
        EXPECT_EQ(Tree().GetSelection(), c.select) << "the selection stays";
    }
    // Nothing selected: the tree of a new search has no selection.
    SearchPhrase("lantern");
    // View Script stays enabled after a search with hits even though nothing is selected, so the
    // click gets through and has to be answered with the message.
    wxTEST_DIALOG(ClickButton(m_dialog, IDC_VIEW_SCRIPT),
                  ExpectMessage(kSelectScriptText, "Message", kErrorBox, wxID_OK, &m_dialog));
}

TEST_F(MainDialogTest, ViewScriptWithAnEmptyTree)
{
    wxTEST_DIALOG(ClickButton(m_dialog, IDC_VIEW_SCRIPT),
                  ExpectMessage(kSelectScriptText, "Message", kErrorBox, wxID_OK, &m_dialog));
}

TEST_F(MainDialogTest, DoubleClickActsOnTheSelection)
{
    // DoubleClickTree hits empty space, so what happens depends on the selected item and not on
    // what lies under the pointer. That lets the test go through summary, line, episode and no
    // selection with one and the same click.
    SearchPhrase("lantern");
    const wxTreeItemId episode = TopItemLabelled("Episode #104");
    wxTreeItemIdValue cookie;
    const wxTreeItemId line = Tree().GetFirstChild(episode, cookie);

    // On the summary item: View Script's message.
    Tree().SelectItem(TopItem(0));
    wxTEST_DIALOG(DoubleClickTree(Tree()),
                  ExpectMessage(kSelectScriptText, "Message", kErrorBox, wxID_OK, &m_dialog));
    // On a line item: the viewer for its episode.
    Tree().SelectItem(line);
    wxTEST_DIALOG(DoubleClickTree(Tree()), ExpectScript(ScriptOf(0)));
    // On an episode item with lines: nothing of ours (the guard fails any box).
    Tree().SelectItem(episode);
    DoubleClickTree(Tree());
    // With nothing selected: nothing.
    SearchPhrase("lantern");
    DoubleClickTree(Tree());
}

// ---- The form ------------------------------------------------------------------

TEST_F(MainDialogTest, AndAndOtherBoxesFollowTheirCheckBoxesAndKeepTheirText)
{
    // Each row ties a check box to its edit box and, through a pointer to member, to its flag in
    // the form state. One loop can then check the screen and the stored form together.
    const struct {
        int check;
        int edit;
        std::int32_t SearchFormState::*flag;
    } kPairs[] = {
        {IDC_PHRASE2_CHECK, IDC_PHRASE2, &SearchFormState::phrase2On},
        {IDC_PHRASE3_CHECK, IDC_PHRASE3, &SearchFormState::phrase3On},
        {IDC_OTHER, IDC_OTHER_NAME, &SearchFormState::otherOn},
    };
    for (const auto& p : kPairs) {
        SCOPED_TRACE(p.check);
        auto& edit = Get<wxTextCtrl>(p.edit);
        // Three clicks take the box on, off and on again. The text is written during the first on
        // phase, must survive while the edit box is disabled, and must still be there when it is
        // enabled again.
        ClickCheckBox(m_dialog, p.check);
        EXPECT_TRUE(edit.IsEnabled());
        EXPECT_EQ(m_dialog.GetFormState().*p.flag, 1);
        SetText(m_dialog, p.edit, "KEPT");
        ClickCheckBox(m_dialog, p.check);
        EXPECT_FALSE(edit.IsEnabled());
        EXPECT_EQ(m_dialog.GetFormState().*p.flag, 0);
        EXPECT_EQ(Utf8(edit.GetValue()), "KEPT");
        ClickCheckBox(m_dialog, p.check);
        EXPECT_TRUE(edit.IsEnabled());
        EXPECT_EQ(Utf8(edit.GetValue()), "KEPT");
        EXPECT_TRUE(Get(IDC_PHRASE1).IsEnabled());
    }
    // The second And works without the first.
    ClickCheckBox(m_dialog, IDC_PHRASE2_CHECK);
    // The loop leaves the three boxes checked, so one more click turns off the first And alone.
    // The second And must not depend on it.
    EXPECT_FALSE(Get(IDC_PHRASE2).IsEnabled());
    EXPECT_TRUE(Get(IDC_PHRASE3).IsEnabled());
}

TEST_F(MainDialogTest, PortraitsToggleTheirCharacter)
{
    const struct {
        int portrait;
        int check;
        std::int32_t SearchFormState::*flag;
    } kPortraits[] = {
        {IDC_GORVIN_PORTRAIT, IDC_GORVIN, &SearchFormState::gorvinOn},
        {IDC_KELVANE_PORTRAIT, IDC_KELVANE, &SearchFormState::kelvaneOn},
        {IDC_BASTRO_PORTRAIT, IDC_BASTRO, &SearchFormState::bastroOn},
        {IDC_HESTRA_PORTRAIT, IDC_HESTRA, &SearchFormState::hestraOn},
        {IDC_LIMORA_PORTRAIT, IDC_LIMORA, &SearchFormState::limoraOn},
        {IDC_IVELLE_PORTRAIT, IDC_IVELLE, &SearchFormState::ivelleOn},
    };
    for (const auto& p : kPortraits) {
        SCOPED_TRACE(p.portrait);
        auto& box = Get<wxCheckBox>(p.check);
        // Two clicks on the picture bring its box on and off again, and the form flag has to keep
        // step with what is on screen after both.
        ClickPicture(m_dialog, p.portrait);
        EXPECT_TRUE(box.GetValue());
        EXPECT_EQ(m_dialog.GetFormState().*p.flag, 1);
        ClickPicture(m_dialog, p.portrait);
        EXPECT_FALSE(box.GetValue());
        EXPECT_EQ(m_dialog.GetFormState().*p.flag, 0);
        // Checked by its box, then the portrait: the portrait toggles what the user sees.
        ClickCheckBox(m_dialog, p.check);
        // If the portrait kept a toggle state of its own, it would be at off by now and this click
        // would switch the box on. The expected result is off, because the box was checked by hand
        // just before.
        ClickPicture(m_dialog, p.portrait);
        EXPECT_FALSE(box.GetValue());
        EXPECT_EQ(m_dialog.GetFormState().*p.flag, 0);
        EXPECT_FALSE(Get(p.portrait).AcceptsFocus());
    }
    // Only its own character; no box is enabled or disabled by a portrait.
    ClickPicture(m_dialog, IDC_HESTRA_PORTRAIT);
    // The loop ends with the six characters off, so after one click on the Hestra picture any
    // other box found checked must have been set by that click.
    for (int id : {IDC_GORVIN, IDC_KELVANE, IDC_BASTRO, IDC_LIMORA, IDC_IVELLE})
        EXPECT_FALSE(Get<wxCheckBox>(id).GetValue()) << id;
    EXPECT_FALSE(Get(IDC_OTHER_NAME).IsEnabled());
    // A double-click is one click: the second press is no click.
    wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
    // wx reports the second press of a double-click as wxEVT_LEFT_DCLICK. The box is on from the
    // click above, and must stay on; a handler that toggled here would undo the user's first
    // press.
    Get(IDC_HESTRA_PORTRAIT).ProcessWindowEvent(dclick);
    EXPECT_TRUE(Get<wxCheckBox>(IDC_HESTRA).GetValue());
}

// Loading accepts 0, 1 and 2 and resets anything else to 0, while saving knows only 0 and 1. So a
// stored 2 shows as checked and is still 2 after loading, but becomes 1 after saving. A stored 7
// shows unchecked and is 0 at once.
TEST_F(MainDialogTest, DataExchangeSavesZeroOrOneAndLoadsClamped)
{
    struct Case {
        std::int32_t stored;
        bool shown;
        std::int32_t after;
    };
    const Case cases[] = {{0, false, 0}, {1, true, 1}, {2, true, 2}, {3, false, 0}, {-1, false, 0}, {7, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        m_dialog.GetFormState().ivelleOn = c.stored;
        m_dialog.TransferDataToWindow();
        EXPECT_EQ(Get<wxCheckBox>(IDC_IVELLE).GetValue(), c.shown);
        EXPECT_EQ(m_dialog.GetFormState().ivelleOn, c.after);
        m_dialog.TransferDataFromWindow();
        EXPECT_EQ(m_dialog.GetFormState().ivelleOn, c.shown ? 1 : 0);
    }
}

// ---- Closing -------------------------------------------------------------------

TEST_F(MainDialogTest, CancelPathsAskFirst)
{
    // Results and a checked character are set up first so that there is something to lose. After
    // an answer of No the tree, the check box and the loaded corpus must be as before.
    SearchPhrase("lantern");
    ClickCheckBox(m_dialog, IDC_KELVANE);
    const auto tree = TreeContents(Tree());
    const struct {
        const char* name;
        std::function<void()> cancel;
    } kPaths[] = {
        {"Esc", [&] { PressEscape(m_dialog); }},
        {"close box", [&] { m_dialog.Close(); }},
    };
    // The refusals for both paths come first, since they need the dialog to stay open. The Yes
    // answers follow in a second loop, as each of them hides the dialog.
    for (const auto& p : kPaths) {
        SCOPED_TRACE(p.name);
        wxTEST_DIALOG(p.cancel(), ExpectMessage(kExitText, "Exit?", kQuestionBox, wxID_NO, &m_dialog));
        EXPECT_TRUE(m_dialog.IsShown());
        EXPECT_EQ(TreeContents(Tree()), tree);
        EXPECT_TRUE(Get<wxCheckBox>(IDC_KELVANE).GetValue());
        EXPECT_EQ(m_dialog.GetCorpus().storedText, m_corpus);
        // Closing the question box without an answer is no Yes.
        wxTEST_DIALOG(p.cancel(), ExpectMessage(kExitText, "Exit?", kQuestionBox, wxID_CANCEL, &m_dialog));
        EXPECT_TRUE(m_dialog.IsShown());
    }
    for (const auto& p : kPaths) {
        SCOPED_TRACE(p.name);
        // The return code is cleared and the dialog shown again before each path. Otherwise the
        // second path would find the dialog already hidden and the code already set by the first,
        // and would pass without doing anything.
        m_dialog.SetReturnCode(0);
        m_dialog.Show();
        wxTEST_DIALOG(p.cancel(), ExpectMessage(kExitText, "Exit?", kQuestionBox, wxID_YES, &m_dialog));
        EXPECT_FALSE(m_dialog.IsShown());
        EXPECT_EQ(m_dialog.GetReturnCode(), IDC_CANCEL);
    }
}

TEST_F(MainDialogTest, ExitEndsWithoutAQuestion)
{
    // Leaving by this button hides the dialog with its own return code, which differs from the
    // IDC_CANCEL left by a confirmed Esc or close box.
    ClickButton(m_dialog, IDC_OK);  // any box would fail the test
    EXPECT_FALSE(m_dialog.IsShown());
    EXPECT_EQ(m_dialog.GetReturnCode(), IDC_OK);
}

// ---- About, window menu ----------------------------------------------------------

TEST_F(MainDialogTest, AboutOpensFromTheButtonAndTheWindowMenuCommands)
{
    wxTEST_DIALOG(ClickButton(m_dialog, IDC_ABOUT), ExpectAbout());
    // Every command whose identifier masked with 0xFFF0 is 0x0010.
    for (int id = 0x10; id <= 0x1F; ++id) {
        // The sixteen commands 0x10 to 0x1F differ only in their low four bits, which the mask
        // drops. Checking just the first would not show that the low bits are ignored.
        SCOPED_TRACE(id);
        wxCommandEvent command(wxEVT_MENU, id);
        wxTEST_DIALOG(m_dialog.ProcessWindowEvent(command), ExpectAbout());
    }
    // These miss the range on both sides: masked with 0xFFF0 they give 0x00, 0x20 and 0xF060. An
    // About box opened by one of them would be unexpected and fail the test.
    for (int id : {0x0F, 0x20, 0xF060}) {
        wxCommandEvent command(wxEVT_MENU, id);
        m_dialog.ProcessWindowEvent(command);  // nothing opens
    }
}

TEST_F(MainDialogTest, ContextMenuOffersTheAboutEntry)
{
    // Collected while the menu is open, because the menu may be gone once the command returns. The
    // list grows with each opening, so a menu that opened twice would also fail the comparison at
    // the end.
    std::vector<std::pair<int, std::string>> items;
    m_dialog.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        if (wxMenu* menu = event.GetMenu()) {
            for (wxMenuItem* item : menu->GetMenuItems())
                items.emplace_back(item->IsSeparator() ? -1 : item->GetId(), Utf8(item->GetItemLabel()));
        }
        // Choose the entry as a user would: past the two options to About.
        wxUIActionSimulator sim;
        // The popup runs its own event loop, so the keys have to be sent from inside the open
        // event; code after the popup would be reached only once it had closed. The separators
        // take no selection, so the third Down lands on About.
        sim.Char(WXK_DOWN);
        sim.Char(WXK_DOWN);
        sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
    });
    // The real pointer is moved to the spot named in the event, so the menu opens where the mouse
    // is. The half second of yielding afterwards gives the chosen command time to arrive while the
    // expectation is still in force.
    const wxPoint inside = m_dialog.ClientToScreen(wxPoint(4, 4));
    wxUIActionSimulator mouse;
    mouse.MouseMove(inside);
    wxYield();
    wxContextMenuEvent menuEvent(wxEVT_CONTEXT_MENU, m_dialog.GetId(), inside);
    menuEvent.SetEventObject(&m_dialog);
    wxTEST_DIALOG(
        {
            m_dialog.ProcessWindowEvent(menuEvent);
            YieldUntil([] { return false; }, 0.5);
        },
        ExpectAbout());
    // The labels are compared with their ampersands, which pins the access keys too. Separators
    // are recorded as -1 with an empty label.
    const std::vector<std::pair<int, std::string>> expected = {{-1, ""},
                                                               {IDM_ACROSS_LINES, "Search &Across Line Breaks"},
                                                               {IDM_IGNORE_ACCENTS, "&Ignore Accents"},
                                                               {-1, ""},
                                                               {IDM_ABOUTBOX, "&About The Tarvoni Database..."}};
    EXPECT_EQ(items, expected);
}

// ---- Layout --------------------------------------------------------------------

TEST_F(MainDialogTest, LayoutHasNoOverlapsNoSquashedControlsAndNoGtkWarnings)
{
    std::vector<wxWindow*> controls;
    // Group boxes are left out because they surround other controls and would overlap them by
    // design.
    for (wxWindow* child : m_dialog.GetChildren()) {
        if (!dynamic_cast<wxStaticBox*>(child))
            controls.push_back(child);
    }
    // A fixed count makes sure that the loop below really sees the controls. Adding or removing
    // one in the dialog means changing this number.
    ASSERT_EQ(controls.size(), 26u);
    const wxRect client(m_dialog.GetClientSize());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const wxRect r = controls[i]->GetRect();
        EXPECT_TRUE(client.Contains(r)) << Utf8(controls[i]->GetLabel());
        // Starting at i + 1 compares each pair once and never a control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(r.Intersects(controls[j]->GetRect()))
                << Utf8(controls[i]->GetLabel()) << " / " << Utf8(controls[j]->GetLabel());
        // What GTK needs at the least: less would squash the control or clip its caption.
        if (dynamic_cast<wxButton*>(controls[i]) || dynamic_cast<wxCheckBox*>(controls[i]) ||
            dynamic_cast<wxTextCtrl*>(controls[i])) {
            GtkWidget* widget = controls[i]->GetHandle();
            // GTK's minimum size depends on the font and theme in use, so it is asked for at run
            // time rather than written down. Only controls with a caption or text of their own are
            // measured.
            int minWidth = 0, minHeight = 0;
            gtk_widget_get_preferred_width(widget, &minWidth, nullptr);
            gtk_widget_get_preferred_height(widget, &minHeight, nullptr);
            EXPECT_LE(minHeight, r.height) << Utf8(controls[i]->GetLabel()) << " #" << controls[i]->GetId();
            EXPECT_LE(minWidth, r.width) << Utf8(controls[i]->GetLabel()) << " #" << controls[i]->GetId();
        }
    }
    // Each portrait stands below its character's box, left edges aligned.
    EXPECT_EQ(Get(IDC_GORVIN).GetPosition().x, Get(IDC_GORVIN_PORTRAIT).GetPosition().x);
    // The list covers the whole run of the program so far, so a warning raised by an earlier test
    // in the same process also shows up here. front() is reached only when the check fails, that
    // is, when the list has an entry.
    EXPECT_TRUE(GtkWarnings().empty()) << GtkWarnings().front();
}

// ---- Real input ----------------------------------------------------------------

TEST_F(MainDialogTest, TypedSmallLettersAndEnterSearch)
{
    auto& phrase = Get<wxTextCtrl>(IDC_PHRASE1);
    wxUIActionSimulator sim;
    m_dialog.Raise();
    ASSERT_TRUE(YieldUntil([&] { return phrase.IsShownOnScreen(); }));
    // The click goes ten pixels in from the left edge at half height, well inside the box. Text
    // sent by the simulator goes to whatever has the focus, so the test waits for the box to get
    // it before typing.
    sim.MouseMove(phrase.ClientToScreen(wxPoint(10, phrase.GetClientSize().y / 2)));
    sim.MouseClick();
    ASSERT_TRUE(YieldUntil([&] { return wxWindow::FindFocus() == &phrase; }));
    sim.Text("gorvin");
    ASSERT_TRUE(YieldUntil([&] { return phrase.GetValue() == "GORVIN"; })) << Utf8(phrase.GetValue());
    // The letters are turned into capitals as they arrive, which means the text is changed under
    // the caret. The caret must still end up behind the sixth letter, or further typing would land
    // in the wrong place.
    EXPECT_EQ(phrase.GetInsertionPoint(), 6);
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(YieldUntil([&] { return TreeContents(Tree()).size() > 1; }));
    SearchFormState form;
    form.phrase1 = "GORVIN";
    EXPECT_EQ(TreeContents(Tree()), ExpectedTree(m_corpus, form));

    // A real double-click on an episode item with lines only expands it.
    const wxTreeItemId episode = TopItem(1);
    // Holds the place of the episode first and of one of its lines later. The pointer goes three
    // pixels into the label at half height, so it hits the text and not the expander beside it.
    wxRect rect;
    ASSERT_TRUE(Tree().GetBoundingRect(episode, rect, true));
    sim.MouseMove(Tree().ClientToScreen(rect.GetPosition() + wxPoint(3, rect.height / 2)));
    sim.MouseDblClick();
    EXPECT_TRUE(YieldUntil([&] { return Tree().IsExpanded(episode); }));
    // On one of its lines: the viewer.
    wxTreeItemIdValue cookie;
    const wxTreeItemId line = Tree().GetFirstChild(episode, cookie);
    // A line has no rectangle while its episode is collapsed, so this waits until the expanded
    // tree has been laid out.
    ASSERT_TRUE(YieldUntil([&] { return Tree().GetBoundingRect(line, rect, true); }));
    // Set when the viewer would open. Real clicks are only queued by the simulator, so the block
    // below must keep yielding until this turns true; leaving earlier would end the expectation
    // before the double-click was handled.
    bool shown = false;
    wxTEST_DIALOG(
        {
            sim.MouseMove(Tree().ClientToScreen(rect.GetPosition() + wxPoint(3, rect.height / 2)));
            sim.MouseDblClick();
            YieldUntil([&] { return shown; });
        },
        ExpectDialog<CScriptViewDlg>([&](CScriptViewDlg&) { shown = true; }).Describe("script viewer"));
    EXPECT_TRUE(shown);
}

// ---- Message boxes on screen ------------------------------------------------------

// What the screen got of a message box. wx's GetTitle only repeats the
// caption the box was made with; these come from the GTK window and from the
// X window's property that window managers draw in the title bar.
struct ShownBox {
    // Stays false if no message box was seen before the deadline. The other members then keep
    // their empty values and say nothing about a box.
    bool appeared = false;
    std::string gtkTitle;
    std::string windowManagerTitle;  // _NET_WM_NAME
    // Kept only to be compared with the dialog's own window. It is not owned, and no reference is
    // taken on it.
    GtkWindow* transientFor = nullptr;
    std::string iconName;            // of the box's image, empty for none
};

std::string Utf8Property(GdkWindow* window, const char* name)
{
    // GDK refuses the property when it is absent or has another type than UTF8_STRING, and the
    // result is then an empty string. At most 4096 bytes are read. GDK allocates the buffer and
    // leaves it to the caller, so it is freed here after copying.
    GdkAtom type = GDK_NONE;
    gint format = 0;
    gint length = 0;
    guchar* data = nullptr;
    if (!gdk_property_get(window, gdk_atom_intern(name, FALSE), gdk_atom_intern("UTF8_STRING", FALSE), 0, 4096,
                          FALSE, &type, &format, &length, &data))
        return {};
    std::string value(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    g_free(data);
    return value;
}

// Shared between RunShowingBox, which owns it on its stack, and the timer callback, which gets a
// pointer to it. It must therefore not go out of scope while the timer is running.
struct BoxWatch {
    ShownBox box;
    gint64 deadline;  // monotonic microseconds
    guint key = 0;    // pressed in the box to answer it; 0: its window's close button
    // Identifier of the running timer. The callback sets it to 0 when it ends itself, which tells
    // RunShowingBox that there is nothing left to remove.
    guint source = 0;
};

// Every 20 ms while a command runs: reads the first mapped GTK message box and
// closes it as its window's close button would. Past the deadline it closes
// every GTK dialog instead, so that a box it could not read still ends.
gboolean WatchForBox(gpointer data)
{
    auto* watch = static_cast<BoxWatch*>(data);
    // The list itself belongs to the caller and is freed below, while the windows in it are only
    // borrowed. Being mapped is required of a box because one that is built but not yet on screen
    // has no title bar to read.
    GList* toplevels = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* l = toplevels; l && !found; l = l->next) {
        if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
            found = GTK_WIDGET(l->data);
    }
    // Taken once, so that the clean-up and the decision to stop rest on the same answer. A box
    // found after the deadline is still read and closed in the normal way.
    const bool late = g_get_monotonic_time() > watch->deadline;
    if (found) {
        watch->box.appeared = true;
        // Everything is copied out of the box before it is answered, since the answer lets the
        // waiting command go on and destroy it. GTK returns null for a window without a title.
        const gchar* title = gtk_window_get_title(GTK_WINDOW(found));
        watch->box.gtkTitle = title ? title : "";
        watch->box.windowManagerTitle = Utf8Property(gtk_widget_get_window(found), "_NET_WM_NAME");
        watch->box.transientFor = gtk_window_get_transient_for(GTK_WINDOW(found));
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        GtkWidget* image = gtk_message_dialog_get_image(GTK_MESSAGE_DIALOG(found));
        G_GNUC_END_IGNORE_DEPRECATIONS
        const gchar* icon = nullptr;
        // The image may be missing or hold a pixbuf instead of a named icon; asking for the name
        // is valid only for the icon-name storage type. Otherwise the recorded name is empty.
        if (GTK_IS_IMAGE(image) && gtk_image_get_storage_type(GTK_IMAGE(image)) == GTK_IMAGE_ICON_NAME)
            gtk_image_get_icon_name(GTK_IMAGE(image), &icon, nullptr);
        watch->box.iconName = icon ? icon : "";
        if (watch->key != 0)
            SendKey(found, watch->key);
        else
            gtk_dialog_response(GTK_DIALOG(found), GTK_RESPONSE_DELETE_EVENT);
    } else if (late) {
        for (GList* l = toplevels; l; l = l->next) {
            if (GTK_IS_DIALOG(l->data))
                gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_DELETE_EVENT);
        }
    }
    g_list_free(toplevels);
    if (found || late) {
        // Returning G_SOURCE_REMOVE already drops the timer. Clearing the identifier keeps
        // RunShowingBox from removing it a second time, for which GLib would log a critical.
        watch->source = 0;
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

// Runs `command`, which opens one message box, and lets the box really show
// until WatchForBox has read and closed it (or `seconds` have passed).
ShownBox RunShowingBox(const std::function<void()>& command, guint key = 0, double seconds = 5.0)
{
    ScopedRealMessageBoxes real;
    // The deadline is an absolute time: with the default of 5.0 seconds it lies 5,000,000
    // microseconds ahead on the monotonic clock, which is not moved by changes of the system time.
    BoxWatch watch{{}, g_get_monotonic_time() + static_cast<gint64>(seconds * G_USEC_PER_SEC), key};
    watch.source = g_timeout_add(20, WatchForBox, &watch);
    // This call blocks in the box's own modal loop. The timer fires within that loop, which is how
    // the box gets read and closed while the command is still waiting for its answer.
    command();
    if (watch.source != 0)
        g_source_remove(watch.source);  // the command showed no box
    return watch.box;
}

// ---- Copying results, the tree's menu, the viewer after a search ---------------

std::string ClipboardText()
{
    // The locker opens the clipboard and closes it again when the function returns. A clipboard
    // that cannot be opened or holds no text gives a marker, so a failure is not mistaken for an
    // empty copy.
    wxClipboardLocker clipboard;
    wxTextDataObject data;
    if (!clipboard || !wxTheClipboard->GetData(data))
        return "(no text)";
    return Utf8(data.GetText());
}

// Ctrl+C in the tree, as the tree gets it.
void PressCtrlC(CResultTreeCtrl& tree)
{
    // The event is handed directly to the tree's event table, so neither focus nor a real keyboard
    // is involved.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'C';
    key.m_controlDown = true;
    key.SetEventObject(&tree);
    tree.ProcessWindowEvent(key);
}

TEST_F(MainDialogTest, CtrlCAndCopyAllPutTheResultsOnTheClipboard)
{
    SearchPhrase("lantern");
    const wxTreeItemId episode = TopItemLabelled("Episode #104");
    wxTreeItemIdValue cookie;
    const wxTreeItemId line = Tree().GetFirstChild(episode, cookie);

    // An episode is copied as its label followed by its lines, each indented by a tab and each
    // ended by a newline. A single line or the summary is copied bare, with no newline after it.
    std::string episodeText = Utf8(Tree().GetItemText(episode)) + "\n";
    for (wxTreeItemId child = Tree().GetFirstChild(episode, cookie); child.IsOk();
         child = Tree().GetNextChild(episode, cookie))
        episodeText += "\t" + Utf8(Tree().GetItemText(child)) + "\n";
    const struct {
        const char* what;
        wxTreeItemId item;
        std::string copied;
    } cases[] = {
        {"a line", line, Utf8(Tree().GetItemText(line))},
        {"an episode", episode, episodeText},
        {"the summary", TopItem(0), "Matches found: 3"},
    };
    for (const auto& c : cases) {
        // The three expected texts differ from one another, so a Ctrl+C that did nothing would
        // leave the previous text on the clipboard and fail the comparison.
        Tree().SelectItem(c.item);
        PressCtrlC(Tree());
        EXPECT_EQ(ClipboardText(), c.copied) << c.what;
    }

    // Copy All Results: the command line's plain output of the same search.
    SearchFormState form;
    // The expected text is built from the core's tree and not from the one on screen, so a line
    // lost on the way into the control would be noticed as well.
    form.phrase1 = "LANTERN";
    std::string all;
    for (const TreeNode& node : ExpectedTree(m_corpus, form)) {
        all += node.text + "\n";
        for (const std::string& child : node.children)
            all += "\t" + child + "\n";
    }
    // The command goes to the dialog and not to the tree. The summary is still selected at this
    // point, yet the whole result must be copied.
    wxCommandEvent copyAll(wxEVT_MENU, IDM_COPY_ALL_RESULTS);
    m_dialog.GetEventHandler()->ProcessEvent(copyAll);
    EXPECT_EQ(ClipboardText(), all);
}

TEST_F(MainDialogTest, TheTreesMenuActsOnWhatThereIs)
{
    const auto states = [&] {
        // A new menu is built on each call, because the enabled states are settled when it is
        // created. The menu is only inspected and never opened.
        const std::unique_ptr<wxMenu> menu = m_dialog.CreateResultTreeMenu();
        std::vector<std::pair<std::string, bool>> items;
        for (wxMenuItem* item : menu->GetMenuItems())
            items.push_back({item->IsSeparator() ? "-" : Utf8(item->GetItemLabel()), item->IsEnabled()});
        return items;
    };
    using Items = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(states(), (Items{{"&Copy\tCtrl+C", false}, {"Copy &All Results", false}, {"-", true},
                               {"&View Script", false}, {"&Where It Occurs...", false}}));
    SearchPhrase("lantern");
    // After a search nothing is selected, so Copy has nothing to act on, while the entries that
    // depend on there being a result are enabled. View Script behaves like its button, which also
    // stays enabled without a selection.
    EXPECT_EQ(states(), (Items{{"&Copy\tCtrl+C", false}, {"Copy &All Results", true}, {"-", true},
                               {"&View Script", true}, {"&Where It Occurs...", true}}));
    Tree().SelectItem(TopItem(1));
    EXPECT_EQ(states(), (Items{{"&Copy\tCtrl+C", true}, {"Copy &All Results", true}, {"-", true},
                               {"&View Script", true}, {"&Where It Occurs...", true}}));
    // Its View Script is the button's.
    wxCommandEvent view(wxEVT_MENU, IDM_VIEW_SCRIPT);
    wxTEST_DIALOG(m_dialog.GetEventHandler()->ProcessEvent(view), ExpectScript(ScriptOf(0)));
}

// The tree's menu opens on a right-click on a line (once), on the empty part
// below the lines, and from the keyboard with Shift+F10 and the Menu key.
TEST_F(MainDialogTest, TheTreesMenuOpensWhereverItIsAskedFor)
{
    SearchPhrase("lantern");
    CResultTreeCtrl& tree = Tree();
    int opened = 0;
    bool copyAll = false;  // whether the last menu's Copy All Results was there to choose
    // Escape is sent from within the open event because the menu holds its own loop until it is
    // closed. Without it the call that opened the menu would never return and the test would hang.
    tree.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        if (wxMenu* menu = event.GetMenu()) {
            ++opened;
            const wxMenuItem* item = menu->FindItem(IDM_COPY_ALL_RESULTS);
            copyAll = item != nullptr && item->IsEnabled();
        }
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    wxRect line;
    ASSERT_TRUE(tree.GetBoundingRect(TopItem(1), line, true));
    wxRect last;
    wxTreeItemId lastItem = TopItem(1);
    // Walks along the top level to the last item, below which the empty part of the tree begins.
    while (tree.GetNextSibling(lastItem).IsOk())
        lastItem = tree.GetNextSibling(lastItem);
    ASSERT_TRUE(tree.GetBoundingRect(lastItem, last, false));
    // The later click lands six pixels above the lower edge. With at least ten pixels free under
    // the last line, it cannot touch that line: in a tree 200 pixels high the line ends above 190
    // and the click is at 194.
    ASSERT_LT(last.GetBottom() + 10, tree.GetClientSize().y) << "no empty part below the lines";
    const struct {
        const char* how;
        std::function<void()> ask;
    } cases[] = {
        {"right-click on a line",
         [&] {
             wxUIActionSimulator mouse;
             mouse.MouseMove(tree.ClientToScreen(line.GetPosition() + wxPoint(4, line.height / 2)));
             mouse.MouseClick(wxMOUSE_BTN_RIGHT);
         }},
        {"right-click below the lines",
         [&] {
             wxUIActionSimulator mouse;
             mouse.MouseMove(tree.ClientToScreen(wxPoint(tree.GetClientSize().x / 2, tree.GetClientSize().y - 6)));
             mouse.MouseClick(wxMOUSE_BTN_RIGHT);
         }},
        {"Shift+F10", [&] { PressKey(m_dialog, GDK_KEY_F10, GDK_SHIFT_MASK); }},
        {"the Menu key", [&] { PressKey(m_dialog, GDK_KEY_Menu); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The keyboard cases send their key to whatever has the focus in the dialog, so the tree
        // must have it before the menu is asked for.
        tree.SetFocus();
        YieldUntil([] { return false; }, 0.2);
        opened = 0;
        copyAll = false;
        c.ask();
        EXPECT_TRUE(YieldUntil([&] { return opened > 0; }, 3.0)) << "no menu";
        // Waiting for the first menu is not enough to show that there is only one. The extra 0.3
        // seconds let a second menu appear, for instance if press and release of the right button
        // each opened one.
        YieldUntil([] { return false; }, 0.3);
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(copyAll);
    }
}

// Tabbed into with no line to mark, before a search or after one with
// nothing selected, the tree still shows that it has the focus.
TEST_F(MainDialogTest, TheTreeShowsTheFocusWithNoLineToMark)
{
    // The tree as GTK draws it, into an image of its own.
    const auto pixels = [&] {
        // The condition never holds, so this simply runs events for 0.2 seconds and lets pending
        // focus changes and redraws settle before the picture is taken.
        YieldUntil([] { return false; }, 0.2);
        GtkWidget* widget = Tree().GetHandle();
        const int width = gtk_widget_get_allocated_width(widget);
        const int height = gtk_widget_get_allocated_height(widget);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(surface);
        gtk_widget_draw(widget, cr);
        cairo_destroy(cr);
        // Cairo requires a flush before the pixel memory is read directly. The stride may exceed
        // the width times the pixel size, so the size of the image is stride times height.
        cairo_surface_flush(surface);
        const std::string image(reinterpret_cast<const char*>(cairo_image_surface_get_data(surface)),
                                static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * height);
        cairo_surface_destroy(surface);
        return image;
    };
    // The empty phrase stands for the tree before any search, as SearchPhrase is then skipped. The
    // second round has lines but no selection.
    for (const char* phrase : {"", "lantern"}) {
        SCOPED_TRACE(phrase);
        if (*phrase != '\0')
            SearchPhrase(phrase);
        Get(IDC_SEARCH).SetFocus();
        const std::string without = pixels();
        Tree().SetFocus();
        ASSERT_TRUE(YieldUntil([&] { return Tree().HasFocus(); }));
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not two raw
        // images.
        EXPECT_TRUE(pixels() != without) << "no sign of the focus";
    }
}

TEST_F(MainDialogTest, TheViewerGetsTheSearchsNeedlesAndTheLinesPlace)
{
    SetText(m_dialog, IDC_PHRASE1, "lantern");
    ClickCheckBox(m_dialog, IDC_GORVIN);
    ClickButton(m_dialog, IDC_SEARCH);
    const wxTreeItemId episode = TopItemLabelled("Episode #104");
    wxTreeItemIdValue cookie;
    wxTreeItemId line = Tree().GetFirstChild(episode, cookie);
    // Looks for the first line spoken by Kelvane. The line must lie further down than the title
    // block, so that the two starting places of the viewer can be told apart.
    while (line.IsOk() && !Utf8(Tree().GetItemText(line)).starts_with("KELVANE:"))
        line = Tree().GetNextChild(episode, cookie);
    ASSERT_TRUE(line.IsOk());
    const auto check = [&](bool fromLine) {
        // fromLine is captured by value because the parameter is gone by the time the viewer
        // opens. The rest are references to things that live as long as the test.
        return ExpectDialog<CScriptViewDlg>([&, fromLine](CScriptViewDlg& viewer) {
                   EXPECT_EQ(Utf8(viewer.GetFindText()), "LANTERN");
                   // The viewer is never shown, so nothing else fills its text control here. The
                   // transfer must come before Find, which needs text to search.
                   viewer.TransferDataToWindow();
                   viewer.Find(true);
                   long from = 0, to = 0;
                   viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT)->GetSelection(&from, &to);
                   // From a line: the occurrence nearest it, in the line itself; from
                   // its episode: the first, in the title block.
                   const std::string script = WideToCp1252(viewer.GetScript().ToStdWstring()).value_or("");
                   // The search of the string minds capitals, so "lanterns" and "Lantern" pick out
                   // two different places. In Windows-1252 a character is one byte, which makes
                   // the byte offset comparable with the control's position; in UTF-8 an accented
                   // letter before it would shift the number.
                   const std::size_t expected = fromLine ? script.find("lanterns") : script.find("Lantern");
                   EXPECT_EQ(static_cast<std::size_t>(from), expected);
               })
            .Describe("script viewer");
    };
    Tree().SelectItem(line);
    wxTEST_DIALOG(ClickButton(m_dialog, IDC_VIEW_SCRIPT), check(true));
    Tree().SelectItem(episode);
    wxTEST_DIALOG(ClickButton(m_dialog, IDC_VIEW_SCRIPT), check(false));
}

TEST_F(MainDialogTest, ANewResultIsShownFromItsFirstItem)
{
    std::vector<FixtureEpisode> episodes;
    for (int i = 0; i < 60; ++i)
        episodes.push_back({std::to_string(100 + i), "GORVIN: Zap.\r\nGORVIN: Zap again.\r\n" + std::string(900, '.')});
    FixtureResources resources(BuildCorpus(episodes));  // searched, as nothing is loaded yet
    SearchPhrase("zap");
    // Counts only the top level, without the lines below the episodes. The summary and 60 episodes
    // make 61 items, so the last has index 60.
    const wxTreeItemId last = TopItem(Tree().GetChildrenCount(Tree().GetRootItem(), false) - 1);
    Tree().Expand(last);
    wxTreeItemIdValue cookie;
    // Scrolling to a line of the last episode takes the view as far from the top as it goes. The
    // assertion below makes sure of it, as otherwise the final check would hold without the tree
    // having scrolled back.
    Tree().ScrollTo(Tree().GetFirstChild(last, cookie));
    wxYield();
    ASSERT_FALSE(Tree().IsVisible(TopItem(0))) << "scrolled away from the top";
    SearchPhrase("zap");
    wxYield();
    EXPECT_TRUE(Tree().IsVisible(TopItem(0)));
}

TEST_F(MainDialogTest, MessageBoxesShowTheirCaptionsInTheTitleBar)
{
    // "Message" is also wx's default caption, which wxGTK never passes on to
    // the window: the box showed an empty title bar.
    const struct {
        const char* what;
        std::function<void()> command;
        const char* caption;
        const char* icon;
    } kCases[] = {
        {"View Script, nothing selected", [&] { ClickButton(m_dialog, IDC_VIEW_SCRIPT); }, "Message", "dialog-error"},
        {"Search without criteria", [&] { ClickButton(m_dialog, IDC_SEARCH); }, "Error", "dialog-error"},
        {"Esc", [&] { PressEscape(m_dialog); }, "Exit?", "dialog-question"},
        {"no sound card",
         [&] { ShowMessageBox(nullptr, kSoundText, "Audio Problem", wxOK | wxICON_WARNING | wxDIALOG_NO_PARENT); },
         "Audio Problem", "dialog-warning"},
    };
    for (const auto& c : kCases) {
        // No key is given, so the box is ended as by its close button. For the exit question that
        // is no Yes, which is why the dialog is still usable for the case after it.
        const ShownBox box = RunShowingBox(c.command);
        ASSERT_TRUE(box.appeared) << c.what << ": no message box showed";
        EXPECT_EQ(box.gtkTitle, c.caption) << c.what;
        EXPECT_EQ(box.windowManagerTitle, c.caption) << c.what;
        EXPECT_EQ(box.iconName, c.icon) << c.what;
        // The sound message is opened without a parent, so it has no owner to compare. The caption
        // is wrapped in a string_view to compare characters instead of pointers.
        if (std::string_view(c.caption) != "Audio Problem") {  // a box of no window's
            EXPECT_EQ(box.transientFor, GTK_WINDOW(m_dialog.GetHandle())) << c.what;
        }
    }
    // The exit question closed by its window's close button keeps the program.
    EXPECT_TRUE(m_dialog.IsShown());
}

TEST_F(MainDialogTest, PlainYAndNAnswerYesNoBoxes)
{
    // Both cases of each letter are tried, because with Caps Lock or Shift the key arrives as a
    // different key value.
    const struct {
        guint key;
        int answer;
    } cases[] = {{GDK_KEY_n, wxID_NO}, {GDK_KEY_N, wxID_NO}, {GDK_KEY_y, wxID_YES}, {GDK_KEY_Y, wxID_YES}};
    for (const auto& c : cases) {
        // Zero is neither wxID_YES nor wxID_NO, so an answer that was never set cannot pass for a
        // right one.
        int answer = 0;
        const ShownBox box = RunShowingBox(
            [&] { answer = ShowMessageBox(&m_dialog, kExitText, "Exit?", kQuestionBox); }, c.key);
        ASSERT_TRUE(box.appeared);
        EXPECT_EQ(answer, c.answer) << c.key;
    }
    // N keeps the program; Y ends it.
    EXPECT_TRUE(RunShowingBox([&] { PressEscape(m_dialog); }, GDK_KEY_n).appeared);
    // No is tried before Yes because Yes hides the dialog. In this order the same dialog serves
    // for both answers.
    EXPECT_TRUE(m_dialog.IsShown());
    EXPECT_TRUE(RunShowingBox([&] { PressEscape(m_dialog); }, GDK_KEY_y).appeared);
    EXPECT_FALSE(m_dialog.IsShown());
}

} // namespace
