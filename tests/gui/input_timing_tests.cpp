// Input that arrives while a command is still busy (its click sound plays in
// real time on SDL's dummy driver) is handled once the command is done, as
// real X events from the server: nothing the user typed or clicked is lost.
#include "gui_test_support.h"

#include "resource_ids.h"
#include "result_tree_ctrl.h"
#include "script_db_dlg.h"
#include "upper_case_edit.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace {

void Xdotool(const std::string& arguments)
{
    const std::string command = XDOTOOL_PROGRAM " " + arguments + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("xdotool " + arguments + " failed");
}

class InputTimingTest : public testing::Test {
protected:
    InputTimingTest()
    {
        m_dialog.Show();
        m_dialog.Raise();
        YieldUntil([&] { return m_dialog.IsShownOnScreen(); });
    }

    CResultTreeCtrl& Tree() { return *m_dialog.Control<CResultTreeCtrl>(IDC_RESULT_TREE); }
    wxTextCtrl& Phrase() { return *m_dialog.Control<wxTextCtrl>(IDC_PHRASE1); }

    // A real click into the phrase box, which takes the focus.
    void FocusPhraseBox()
    {
        wxTextCtrl& phrase = Phrase();
        m_mouse.MouseMove(phrase.ClientToScreen(wxPoint(10, phrase.GetClientSize().y / 2)));
        m_mouse.MouseClick();
        ASSERT_TRUE(YieldUntil([&] { return wxWindow::FindFocus() == &phrase; }));
    }

    const std::string m_corpus = BuildCorpus(SmallEpisodes());
    FixtureResources m_resources{m_corpus};
    CScriptDbDlg m_dialog;
    wxUIActionSimulator m_mouse;
};

TEST_F(InputTimingTest, AClickOnTheResultsRightAfterEnterSelectsItsRowOnceTheSearchIsDone)
{
    // A first search shows where the rows lie; the second one is the user's.
    SetText(m_dialog, IDC_PHRASE1, "lantern");
    ClickButton(m_dialog, IDC_SEARCH);
    ASSERT_TRUE(YieldUntil([&] { return TreeContents(Tree()).size() > 2; }));
    wxTreeItemIdValue cookie;
    const wxTreeItemId summary = Tree().GetFirstChild(Tree().GetRootItem(), cookie);
    const wxTreeItemId second = Tree().GetNextChild(Tree().GetRootItem(), cookie);
    ASSERT_TRUE(second.IsOk());
    wxRect row;
    ASSERT_TRUE(Tree().GetBoundingRect(second, row, true));
    const wxPoint target = Tree().ClientToScreen(row.GetPosition() + wxPoint(row.width / 2, row.height / 2));
    const std::string label = Utf8(Tree().GetItemText(second));
    Tree().SelectItem(summary);

    FocusPhraseBox();
    // Enter, and at once a click on that row: both wait in the queue while
    // the click sound of Search plays.
    char move[64];
    std::snprintf(move, sizeof move, "mousemove %d %d", target.x, target.y);
    Xdotool(std::string("key Return ") + move + " click 1");
    EXPECT_TRUE(YieldUntil([&] {
        const wxTreeItemId selected = Tree().GetSelection();
        return selected.IsOk() && Utf8(Tree().GetItemText(selected)) == label &&
               selected != summary && wxWindow::FindFocus() == &Tree();
    }, 10.0)) << "selected: " << Utf8(Tree().GetItemText(Tree().GetSelection())) << ", focus: "
              << (wxWindow::FindFocus() ? Utf8(wxWindow::FindFocus()->GetClassInfo()->GetClassName()) : "none");
    EXPECT_EQ(wxWindow::FindFocus(), &Tree());
}

TEST_F(InputTimingTest, KeysTypedWhileTheRefusalBalloonShowsReachTheBoxAndEnterSearches)
{
    FocusPhraseBox();
    auto& phrase = static_cast<CUpperCaseEdit&>(Phrase());
    // Typed as the program runs: xdotool lends a key to the letter that the
    // keyboard map lacks only while it types it.
    std::atomic<int> typed{0};  // 1 when done, -1 when xdotool failed
    std::thread typist([&] {
        try {
            Xdotool("type --delay 60 'lan\xC5\x81tern'");
            Xdotool("key Return");
            typed = 1;
        } catch (const std::exception&) {
            typed = -1;
        }
    });
    YieldUntil([&] { return typed != 0; }, 10.0);
    typist.join();
    ASSERT_EQ(typed, 1) << "xdotool failed";
    EXPECT_TRUE(YieldUntil([&] { return Utf8(phrase.GetValue()) == "LANTERN" && TreeContents(Tree()).size() > 1; }, 5.0))
        << Utf8(phrase.GetValue());
    EXPECT_EQ(wxWindow::FindFocus(), &phrase);
    EXPECT_NE(Utf8(phrase.GetRefusal()).find("\xC5\x81"), std::string::npos) << Utf8(phrase.GetRefusal());
    EXPECT_NE(phrase.GetRefusalBalloon(), nullptr) << "the balloon still shows";
    const std::vector<TreeNode> tree = TreeContents(Tree());
    ASSERT_FALSE(tree.empty());
    EXPECT_NE(tree[0].text, "Matches found: 0");
}

} // namespace
