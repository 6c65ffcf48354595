// Which commands click, counted in what SDL's disk driver writes, and the
// warning when no sound can play (each in a process of its own).
#include "gui_test_support.h"

#include "about_dialog.h"
#include "resource_ids.h"
#include "resources.h"
#include "result_tree_ctrl.h"
#include "script_db_dlg.h"
#include "script_view_dlg.h"

#include <wx/checkbox.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// The first samples of the click, which the driver's output holds once per play.
std::string ClickSignature()
{
    const auto wave = FindResource(kResTypeWave, IDR_CLICK);
    if (!wave)
        throw std::runtime_error("no click resource");
    const std::string bytes(reinterpret_cast<const char*>(wave->data()), wave->size());
    const std::size_t data = bytes.find("data");
    if (data == std::string::npos)
        throw std::runtime_error("click has no data chunk");
    // The chunk's four-letter id and its four-byte length come before the samples, hence the 8.
    std::string samples = bytes.substr(data + 8);
    // Leading silence would also match the driver's padding.
    const std::size_t sound = samples.find_first_not_of('\0');
    // Clearing the lowest bit makes the offset even, so 45 becomes 44 and the signature starts on
    // a two-byte boundary. A wave of pure silence gives npos, and substr then throws out_of_range
    // instead of returning an empty signature.
    return samples.substr(sound & ~std::size_t{1}, 512);
}

// The signature must not be empty, because an empty one would match at each position of the
// output. The whole file is read afresh on each call, as the driver may have written more since
// the last one.
std::size_t CountInOutput(const std::string& signature)
{
    const char* path = std::getenv("SDL_DISKAUDIOFILE");
    if (!path)
        throw std::runtime_error("SDL_DISKAUDIOFILE is not set");
    std::ifstream in(path, std::ios::binary);
    // No file yet means that no click has opened the device, which counts as zero plays and not as
    // an error.
    if (!in)
        return 0;
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t count = 0;
    for (auto at = output.begin();
         (at = std::search(at, output.end(), signature.begin(), signature.end())) != output.end(); ++at)
        ++count;
    return count;
}

// Clicks played since the last call: waits for the driver to write them out.
class ClickCounter {
public:
    // The device opens on the first click and starts the file afresh: no
    // output of an earlier run may count.
    ClickCounter()
    {
        if (const char* path = std::getenv("SDL_DISKAUDIOFILE"))
            std::remove(path);
    }

    // Returns the number of plays that were added, which may differ from the expected one. With 0
    // expected the condition holds at once, and only the pause after it gives an unwanted click
    // time to reach the file.
    std::size_t Since(std::size_t expected)
    {
        const auto now = [&] { return CountInOutput(m_signature); };
        YieldUntil([&] { return now() >= m_seen + expected; }, 2.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // and nothing more after them
        // Counted again after the pause, so a command that clicks twice where one click is
        // expected returns 2 and fails its case.
        const std::size_t total = now();
        const std::size_t played = total - m_seen;
        // Taking over the whole total keeps a surplus click from being charged to the next case as
        // well.
        m_seen = total;
        return played;
    }

private:
    std::string m_signature = ClickSignature();
    std::size_t m_seen = 0;
};

TEST(Clicks, EachCommandPlaysItsClicks)
{
    const std::string corpus = BuildCorpus(SmallEpisodes());
    FixtureResources resources(corpus);
    CScriptDbDlg dialog;
    dialog.Show();
    auto& tree = *dialog.Control<CResultTreeCtrl>(IDC_RESULT_TREE);
    // The root's first child is the summary and its second is the first episode, so the first
    // GetFirstChild only sets the cookie that GetNextChild goes on from. The lambdas look the
    // items up when a case runs, because the tree has its results only after the Search case.
    const auto firstEpisode = [&] {
        wxTreeItemIdValue cookie;
        tree.GetFirstChild(tree.GetRootItem(), cookie);
        return tree.GetNextChild(tree.GetRootItem(), cookie);
    };
    const auto firstLine = [&] {
        wxTreeItemIdValue cookie;
        return tree.GetFirstChild(firstEpisode(), cookie);
    };
    const auto summary = [&] {
        wxTreeItemIdValue cookie;
        return tree.GetFirstChild(tree.GetRootItem(), cookie);
    };

    struct Case {
        const char* name;
        std::function<void()> run;
        std::size_t clicks;
    };
    // The cases share one dialog and depend on their order: the first needs the phrase box still
    // empty, Search fills the tree that the later selections use, and Exit closes the dialog at
    // the end.
    const Case cases[] = {
        {"Search without criteria",
         [&] {
             wxTEST_DIALOG(ClickButton(dialog, IDC_SEARCH), ExpectMessage(kNoCriteriaText, "Error", kErrorBox));
         },
         1},
        {"Search",
         [&] {
             SetText(dialog, IDC_PHRASE1, "lantern");
             ClickButton(dialog, IDC_SEARCH);
         },
         1},
        {"character check box", [&] { ClickCheckBox(dialog, IDC_LIMORA); }, 1},
        {"And toggle", [&] { ClickCheckBox(dialog, IDC_PHRASE2_CHECK); }, 1},
        {"second And toggle", [&] { ClickCheckBox(dialog, IDC_PHRASE3_CHECK); }, 1},
        {"Other toggle", [&] { ClickCheckBox(dialog, IDC_OTHER); }, 1},
        {"portrait", [&] { ClickPicture(dialog, IDC_BASTRO_PORTRAIT); }, 1},
        {"About button",
         [&] { wxTEST_DIALOG(ClickButton(dialog, IDC_ABOUT), ExpectDialog<CAboutDialog>()); }, 1},
        {"window menu About",
         [&] {
             wxCommandEvent command(wxEVT_MENU, IDM_ABOUTBOX);
             wxTEST_DIALOG(dialog.ProcessWindowEvent(command), ExpectDialog<CAboutDialog>());
         },
         0},
        {"View Script on the summary",
         [&] {
             tree.SelectItem(summary());
             wxTEST_DIALOG(ClickButton(dialog, IDC_VIEW_SCRIPT),
                           ExpectMessage(kSelectScriptText, "Message", kErrorBox));
         },
         1},
        {"double-click on a line",
         [&] {
             tree.SelectItem(firstLine());
             wxTEST_DIALOG(DoubleClickTree(tree), ExpectDialog<CScriptViewDlg>());
         },
         1},
        {"double-click on an episode with lines",
         [&] {
             tree.SelectItem(firstEpisode());
             DoubleClickTree(tree);
         },
         0},
        {"tree selection", [&] { tree.SelectItem(summary()); }, 0},
        {"Update, consent refused",
         [&] {
             wxTEST_DIALOG(ClickButton(dialog, IDC_UPDATE),
                           ExpectDialog<wxMessageDialog>({}, wxID_NO).Describe("consent question"));
         },
         1},
        {"Esc, then No",
         [&] {
             wxTEST_DIALOG(PressEscape(dialog), ExpectMessage(kExitText, "Exit?", kQuestionBox, wxID_NO));
         },
         0},
        {"About box: Great",
         [&] {
             CAboutDialog about(&dialog);
             RunModal(about, [&] { ClickButton(about, IDC_OK); });
         },
         1},
        {"About box: close box",
         [&] {
             CAboutDialog about(&dialog);
             RunModal(about, [&] { about.Close(); });
         },
         0},
        {"viewer: Great",
         [&] {
             CScriptViewDlg viewer("text", &dialog);
             RunModal(viewer, [&] { ClickButton(viewer, IDC_OK); });
         },
         1},
        {"viewer: Esc",
         [&] {
             CScriptViewDlg viewer("text", &dialog);
             RunModal(viewer, [&] { PressEscape(viewer); });
         },
         0},
        {"Exit", [&] { ClickButton(dialog, IDC_OK); }, 1},
    };
    // Has to be made before the first command runs, since it removes the driver's file and starts
    // counting from zero.
    ClickCounter counter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        EXPECT_EQ(counter.Since(c.clicks), c.clicks);
    }
}

TEST(NoSoundCard, WarnsOncePerRunAndTheCommandsGoOn)
{
    CScriptDbDlg dialog;
    dialog.Show();
    const ExpectMessage warning(kSoundText, "Audio Problem", wxOK | wxICON_WARNING, wxID_OK, nullptr, true);
    // The first click warns, then the About box opens all the same.
    wxTEST_DIALOG(ClickButton(dialog, IDC_ABOUT), warning, ExpectDialog<CAboutDialog>());
    // Later ones are silent.
    ClickCheckBox(dialog, IDC_GORVIN);
    // The box is ticked although its click could not sound, so the failed sound did not stop the
    // command.
    EXPECT_TRUE(dialog.Control<wxCheckBox>(IDC_GORVIN)->GetValue());
    // Only the About box is expected this time, so a second warning would make the test fail.
    wxTEST_DIALOG(ClickButton(dialog, IDC_ABOUT), ExpectDialog<CAboutDialog>());
    ClickButton(dialog, IDC_OK);
    EXPECT_FALSE(dialog.IsShown());
}

} // namespace
