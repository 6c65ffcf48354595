/*
 * Runs both commands against ResultView alone, so whatever implements it supplies the tree. A
 * search goes from form to criteria, from there to the loaded corpus and a MatchList, and ends as
 * a tree: a summary item, then one level of episode labels with excerpt lines below them. View
 * Script goes the other way, from a selected item up to its label and from the label's text to the
 * script. The label text is the one link between the two commands, since items carry nothing else.
 */
#include "search_commands.h"

#include "script.h"
#include "search_option_table.h"
#include "split_text.h"

int FillResultTree(const MatchList& matches, ResultView& view, std::size_t shown, std::string_view note)
{
    view.DeleteAllItems();

    long count = static_cast<long>(matches.excerpts.size());
    std::string summary;
    if (shown != 0 && matches.excerpts.size() > shown) {
        count = static_cast<long>(shown);
        summary = TruncatedSummary(count);
    } else {
        summary = MatchesFoundSummary(count);
    }
    view.InsertItem(summary.append(note), kRootItem);
    view.EnableViewScript(count > 0);

    std::vector<std::string> lines;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        lines.clear();
        SplitText(matches.excerpts[i], lines, "\r\n");
        if (lines.empty())
            continue;
        const ResultItem episode = view.InsertItem(matches.labels[i], kRootItem);
        for (const std::string& line : lines) {
            // CR and LF both cut, so "a\r\nb" comes back as "a", "" and "b"; the empty piece is no
            // line of the script.
            if (!line.empty())
                view.InsertItem(line, episode);
        }
    }
    return static_cast<int>(count);
}

std::string PlainItemText(std::string_view text, const std::vector<std::string>& children)
{
    std::string plain(text);
    plain += '\n';
    for (const std::string& child : children)
        plain.append("\t").append(child).append("\n");
    return plain;
}

std::string SearchOptionsNote(const SearchOptions& options)
{
    std::string note;
    for (const SearchOptionRow& row : kSearchOptionRows) {
        if (options.*row.flag)
            note.append(note.empty() ? "" : ", ").append(row.note);
    }
    return note.empty() ? note : " (" + note + ")";
}

SearchOutcome RunSearch(const SearchFormState& form, Corpus& corpus, ResultView& view,
                        const std::function<void(Corpus&)>& ensureLoaded, std::size_t shown)
{
    MatchList matches;
    // One match more than `shown` is enough to tell that the list is cut: for 100 the search may
    // collect 101, and FillResultTree lists 100 under "More than 100".
    const SearchOutcome outcome =
        CollectMatches(form, corpus, view, ensureLoaded, shown == 0 ? kNoCap : shown + 1, matches);
    if (outcome == SearchOutcome::Shown)
        FillResultTree(matches, view, shown, SearchOptionsNote(form.options));
    return outcome;
}

SearchOutcome CollectMatches(const SearchFormState& form, Corpus& corpus, ResultView& view,
                             const std::function<void(Corpus&)>& ensureLoaded, std::size_t cap,
                             MatchList& matches)
{
    SearchCriteria criteria;
    BuildSearchCriteria(form, criteria);
    if (criteria.empty()) {
        view.ShowMessage(kNoCriteriaMessage, kSearchMessageCaption);
        return SearchOutcome::NoCriteria;
    }
    ensureLoaded(corpus);
    // An empty text is the loader's sign of failure, so it must be tested before the search.
    if (corpus.storedText.empty()) {
        view.ShowMessage(kLoadFailedMessage, kSearchMessageCaption);
        return SearchOutcome::LoadFailed;
    }
    SearchScenes(corpus, criteria, matches, cap);
    return SearchOutcome::Shown;
}

ViewScriptOutcome RunViewScript(const Corpus& corpus, ResultView& view)
{
    ResultItem item = view.GetSelectedItem();
    if (item != kNoItem) {
        // The tree has two levels, so one step up from an excerpt line reaches its episode; a
        // top-level item stands for itself.
        if (const ResultItem parent = view.GetParentItem(item); parent != kNoItem)
            item = parent;
        if (const auto script = ExtractScript(corpus.storedText, view.GetItemText(item))) {
            view.ShowScript(*script);
            return ViewScriptOutcome::Shown;
        }
    }
    view.ShowMessage(kSelectScriptMessage, kViewScriptMessageCaption);
    return ViewScriptOutcome::NoSelection;
}

bool DoubleClickViewsScript(ResultView& view)
{
    const ResultItem item = view.GetSelectedItem();
    return item != kNoItem && !view.ItemHasChildren(item);
}
