// The search options' check items and the Where It Occurs window, on the
// main dialog with the built-in transcripts.
#include "gui_test_support.h"

#include "cp1252.h"
#include "resource_ids.h"
#include "script.h"
#include "script_db_dlg.h"
#include "script_view_dlg.h"
#include "search.h"
#include "search_commands.h"
#include "where_it_occurs_dlg.h"

#include <wx/menu.h>
#include "result_tree_ctrl.h"

namespace {

// Drives the main dialog with synthetic menu, button, mouse and key events and checks the text
// that comes back. Searches leave their summary in the result tree, where Summary() reads it.
// Option toggles live in the dialog's form state and reach that summary only at the next search,
// so the tests toggle, search and then read. The second test counts the hits through the core as
// well and compares them with the grid of the modal window, from which it opens two episodes.
class WhereItOccursTest : public testing::Test {
protected:
    WhereItOccursTest()
    {
        m_dialog.Show();
        wxYield();
    }

    CResultTreeCtrl& Tree() { return *m_dialog.Control<CResultTreeCtrl>(IDC_RESULT_TREE); }
    // The summary is the first item under the tree's root. GetFirstChild demands the cookie,
    // though no further child is fetched.
    std::string Summary()
    {
        wxTreeItemIdValue cookie;
        return Utf8(Tree().GetItemText(Tree().GetFirstChild(Tree().GetRootItem(), cookie)));
    }
    // ProcessEvent runs the handler before it returns, so a toggle has taken effect, or a modal
    // dialog has closed, when Command() returns.
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&m_dialog);
        m_dialog.GetEventHandler()->ProcessEvent(command);
    }
    // Builds a new menu on each call, so the check marks reflect the options at that moment. The
    // order is across lines, then ignore accents.
    std::vector<bool> Checks()
    {
        const std::unique_ptr<wxMenu> menu = m_dialog.CreateDialogMenu();
        return {menu->IsChecked(IDM_ACROSS_LINES), menu->IsChecked(IDM_IGNORE_ACCENTS)};
    }

    CScriptDbDlg m_dialog;
};

TEST_F(WhereItOccursTest, TheCheckItemsToggleTheOptionsForEveryLaterSearch)
{
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false}));
    SetText(m_dialog, IDC_PHRASE1, "the lighthouse");
    ClickButton(m_dialog, IDC_SEARCH);
    EXPECT_EQ(Summary(), "More than 100 matches found. Truncating result list.");

    Command(IDM_ACROSS_LINES);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false}));
    EXPECT_EQ(Summary(), "More than 100 matches found. Truncating result list.");  // until the next search
    ClickButton(m_dialog, IDC_SEARCH);
    EXPECT_EQ(Summary(), "More than 100 matches found. Truncating result list. (across line breaks)");
    ClickButton(m_dialog, IDC_SEARCH);  // and the one after
    EXPECT_EQ(Summary(), "More than 100 matches found. Truncating result list. (across line breaks)");

    // "souffle" is written with its accent throughout: its hits are those of
    // "SOUFFL\xC9" (the count the core gives on the built-in transcripts).
    Corpus corpus;
    EnsureCorpusLoaded(corpus);
    MatchList accented;
    SearchScenes(corpus, SearchCriteria{"SOUFFL\xC9"}, accented, kSearchCap);
    // Zero hits would look like the unaccented search below, and more than kShownMatches would not
    // give the "Matches found: N" summary.
    ASSERT_GT(accented.excerpts.size(), 0u);
    ASSERT_LE(accented.excerpts.size(), kShownMatches);
    const std::string hits = std::to_string(accented.excerpts.size());
    SetText(m_dialog, IDC_PHRASE1, "souffle");
    ClickButton(m_dialog, IDC_SEARCH);
    EXPECT_EQ(Summary(), "Matches found: 0 (across line breaks)");
    Command(IDM_IGNORE_ACCENTS);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true}));
    ClickButton(m_dialog, IDC_SEARCH);
    EXPECT_EQ(Summary(), "Matches found: " + hits + " (across line breaks, ignoring accents)");
    Command(IDM_ACROSS_LINES);
    ClickButton(m_dialog, IDC_SEARCH);
    EXPECT_EQ(Summary(), "Matches found: " + hits + " (ignoring accents)");
    Command(IDM_IGNORE_ACCENTS);
    ClickButton(m_dialog, IDC_SEARCH);
    EXPECT_EQ(Summary(), "Matches found: 0");
    // Comparing the whole struct also catches an option other than these two left changed.
    EXPECT_EQ(m_dialog.GetFormState().options, SearchOptions{});
}

TEST_F(WhereItOccursTest, ShowsEveryHitByEpisodeAndOpensTheEpisodeClicked)
{
    m_dialog.GetFormState().gorvinOn = 1;
    m_dialog.TransferDataToWindow();
    ClickButton(m_dialog, IDC_SEARCH);
    ASSERT_EQ(Summary(), "More than 100 matches found. Truncating result list.");
    MatchList every;
    // The window counts hits beyond the tree's truncated list, so the expected list is taken
    // without a cap.
    SearchScenes(m_dialog.GetCorpus(), {"GORVIN:"}, every, kNoCap);
    ASSERT_GT(every.labels.size(), 101u);
    std::vector<HitCount> expected = CountHits(every, CountBy::Episode);

    std::string opened;
    std::string enterOpened;
    // Runs while the modal window is open. A failed ASSERT leaves only this lambda, not the test.
    const auto where = [&](CWhereItOccursDlg& dialog) {
        EXPECT_EQ(Utf8(dialog.GetSummary()),
                  "Every hit: " + std::to_string(every.labels.size()) + ", in 120 of 120 episodes");
        COccurrenceGridCtrl& grid = *dialog.GetGrid();
        const OccurrenceGrid& occurrences = grid.GetOccurrences();
        EXPECT_EQ(occurrences.total, every.labels.size());
        ASSERT_EQ(occurrences.rows.size(), 6u);
        std::vector<HitCount> shown;
        for (std::size_t r = 0; r < 6; ++r) {
            const OccurrenceRow& row = occurrences.rows[r];
            EXPECT_EQ(row.series, "Series " + std::to_string(r + 1));
            ASSERT_EQ(row.cells.size(), 20u);
            std::size_t sum = 0;
            for (const OccurrenceCell& cell : row.cells) {
                // Flattened row by row, the 6 x 20 cells must equal the 120 entries of CountHits
                // in label, count and order.
                shown.push_back({cell.label, cell.hits});
                sum += cell.hits;
            }
            EXPECT_EQ(row.hits, sum);
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(Utf8(COccurrenceGridCtrl::Describe(occurrences.rows[1].cells[2])),
                  "Episode #203: " + std::to_string(occurrences.rows[1].cells[2].hits) + " hits");

        // A click on the cell of 203 opens it.
        const wxRect cell = grid.CellRect(1, 2);
        EXPECT_EQ(grid.CellAt(cell.GetPosition() + wxPoint(2, 2)), &occurrences.rows[1].cells[2]);
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetPosition(cell.GetPosition() + cell.GetSize() / 2);
        click.SetEventObject(&grid);
        grid.GetEventHandler()->ProcessEvent(click);
        // Then Down and Right to 304, and Enter.
        for (int key : {WXK_DOWN, WXK_RIGHT, WXK_RETURN}) {
            wxKeyEvent press(wxEVT_KEY_DOWN);
            press.m_keyCode = key;
            press.SetEventObject(&grid);
            grid.GetEventHandler()->ProcessEvent(press);
        }
    };
    // Despite its name, label receives the script text shown in the viewer.
    const auto viewer = [&](std::string& label) {
        return ExpectDialog<CScriptViewDlg>([&label](CScriptViewDlg& v) {
            label = Utf8(v.GetScript());
            EXPECT_EQ(Utf8(v.GetFindText()), "GORVIN:");  // the search's highlights
        });
    };
    // The expectations are met in this order; both viewers open inside the first one's callback,
    // while its window is still up.
    wxTEST_DIALOG(Command(IDM_WHERE_IT_OCCURS), ExpectDialog<CWhereItOccursDlg>(where).Describe("Where It Occurs"),
                  viewer(opened).Describe("viewer from a click"), viewer(enterOpened).Describe("viewer from Enter"));
    const Corpus& corpus = m_dialog.GetCorpus();
    // The stored text is Windows-1252 and the viewer's text was taken as UTF-8, so it is converted
    // before comparing.
    const auto script = [&](const char* label) { return Cp1252ToUtf8(ExtractScript(corpus.storedText, label).value_or("")); };
    EXPECT_EQ(opened, script("Episode #203"));
    EXPECT_EQ(enterOpened, script("Episode #304"));
}

} // namespace
