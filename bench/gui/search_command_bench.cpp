// The Search command end to end on the built-in corpus, beside a bare fill of
// the same items into the result tree. Run on a display (xvfb-run -a works) with
// SDL_AUDIODRIVER=nonexistent: the click's synchronous 160 ms would otherwise
// dwarf everything else, and the one warning it gives is answered here.
#include "click_sound.h"
#include "counting_result_view.h"
#include "find_text.h"
#include "resource_ids.h"
#include "result_tree_ctrl.h"
#include "search_commands.h"
#include "script.h"
#include "script_db_app.h"
#include "script_db_dlg.h"
#include "script_view_dlg.h"
#include "wx_run.h"

#include <benchmark/benchmark.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/frame.h>

#include <sys/resource.h>

#include <vector>

namespace {

// Answers every box (only the no-sound warning is expected).
class AnswerAll : public wxModalDialogHook {
protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

void ClickSearch(CScriptDbDlg& dialog)
{
    wxWindow* search = dialog.FindWindow(IDC_SEARCH);
    wxCommandEvent click(wxEVT_BUTTON, IDC_SEARCH);
    click.SetEventObject(search);
    search->ProcessWindowEvent(click);
}

struct Item {
    wxString text;
    std::vector<wxString> children;
};

// A speaker tag that reaches the search's cap: 101 matches, 100 shown.
void FillForm(CScriptDbDlg& dialog)
{
    dialog.GetFormState() = SearchFormState{};
    dialog.GetFormState().gorvinOn = 1;
    dialog.TransferDataToWindow();
}

std::vector<Item> Snapshot(CResultTreeCtrl& tree)
{
    std::vector<Item> items;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId i = tree.GetFirstChild(tree.GetRootItem(), cookie); i.IsOk();
         i = tree.GetNextChild(tree.GetRootItem(), cookie)) {
        Item item{tree.GetItemText(i), {}};
        wxTreeItemIdValue inner;
        for (wxTreeItemId c = tree.GetFirstChild(i, inner); c.IsOk(); c = tree.GetNextChild(i, inner))
            item.children.push_back(tree.GetItemText(c));
        items.push_back(std::move(item));
    }
    return items;
}

long PeakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_SearchCommand(benchmark::State& state)
{
    CScriptDbDlg dialog;
    dialog.Show();
    wxYield();
    const long rssBefore = PeakRssKb();
    const bool corpusUntouched = dialog.GetCorpus().storedText.empty();
    FillForm(dialog);
    ClickSearch(dialog);  // the first search loads the corpus
    auto& tree = *dialog.Control<CResultTreeCtrl>(IDC_RESULT_TREE);
    for (auto _ : state) {
        ClickSearch(dialog);
        wxYield();  // and the tree draws
    }
    std::size_t items = 0;
    for (const Item& item : Snapshot(tree))
        items += 1 + item.children.size();
    state.counters["tree_items"] = static_cast<double>(items);
    state.counters["corpus_untouched_at_start"] = corpusUntouched ? 1 : 0;
    state.counters["peak_rss_growth_MB"] = static_cast<double>(PeakRssKb() - rssBefore) / 1024.0;
}

void BM_BareTreeFill(benchmark::State& state)
{
    CScriptDbDlg dialog;
    dialog.Show();
    wxYield();
    FillForm(dialog);
    ClickSearch(dialog);
    auto& tree = *dialog.Control<CResultTreeCtrl>(IDC_RESULT_TREE);
    const std::vector<Item> items = Snapshot(tree);
    for (auto _ : state) {
        tree.DeleteAllItems();
        const wxTreeItemId root = tree.AddRoot(wxString());
        for (const Item& item : items) {
            const wxTreeItemId parent = tree.AppendItem(root, item.text);
            for (const wxString& child : item.children)
                tree.AppendItem(parent, child);
        }
        wxYield();
    }
    std::size_t count = 0;
    for (const Item& item : items)
        count += 1 + item.children.size();
    state.counters["tree_items"] = static_cast<double>(count);
}

// The parts of the command that are not the tree: the click (here its
// failure path) and the search itself, into a view that only counts.
void BM_ClickWithoutSound(benchmark::State& state)
{
    for (auto _ : state)
        PlayClickSound();
}

void BM_SearchWithoutTree(benchmark::State& state)
{
    SearchFormState form;
    form.gorvinOn = 1;
    Corpus corpus;
    EnsureCorpusLoaded(corpus);
    CountingResultView view;
    for (auto _ : state)
        RunSearch(form, corpus, view);
    state.counters["tree_items"] = static_cast<double>(view.items);
}

// The longest episode of the built-in corpus, as the viewer gets it.
const std::string& LongestScript()
{
    static const std::string script = [] {
        Corpus corpus;
        EnsureCorpusLoaded(corpus);
        const std::string_view text = corpus.storedText;
        std::string longest;
        for (std::size_t at = text.find("{Episode #"); at != std::string_view::npos; at = text.find("{Episode #", at + 1)) {
            const std::string_view label = text.substr(at + 1, 12);
            std::string episode = ExtractScript(text, label).value_or("");
            if (episode.size() > longest.size())
                longest = std::move(episode);
        }
        return longest;
    }();
    return script;
}

// Opening the viewer until it has drawn: with the highlights of a search for
// Gorvin, Hestra and "the" (hundreds of ranges), and with none.
void BM_OpenViewer(benchmark::State& state, std::vector<std::string> needles)
{
    const std::string& script = LongestScript();
    wxFrame parent(nullptr, wxID_ANY, "parent");
    parent.Show();
    std::size_t ranges = 0;
    for (const std::string& needle : needles)
        ranges += FindOccurrences(script, needle, false).size();
    for (auto _ : state) {
        auto* viewer = new CScriptViewDlg(script, &parent, {needles, std::nullopt});
        viewer->Show();
        viewer->TransferDataToWindow();
        viewer->Update();
        wxYield();
        viewer->Destroy();
        wxYield();
    }
    state.counters["script_bytes"] = static_cast<double>(script.size());
    state.counters["highlighted_ranges"] = static_cast<double>(ranges);
}

BENCHMARK_CAPTURE(BM_OpenViewer, no_highlights, std::vector<std::string>{})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_OpenViewer, highlights, std::vector<std::string>{"THE", "HESTRA:", "GORVIN:"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_ClickWithoutSound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWithoutTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCommand)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareTreeFill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    return RunInWxApp(argc, argv, new CScriptDbApp, true, [] {
        AnswerAll answer;
        answer.Register();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
