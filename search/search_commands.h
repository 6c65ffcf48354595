// The Search and View Script commands: the result tree as they see it
// (ResultView), their logic on top of it, their outcomes and their messages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "search.h"
#include "search_texts.h"

// An item of the result tree: an opaque handle that carries text only.
using ResultItem = std::uintptr_t;
inline constexpr ResultItem kNoItem = 0;                // differs from every item
inline constexpr ResultItem kRootItem = ~ResultItem{0}; // pseudo-parent of the top level

// Implemented by the main dialog (and by the command line and tests). All
// texts are Windows-1252.
class ResultView {
public:
    virtual ~ResultView() = default;

    virtual void DeleteAllItems() = 0;
    // Appends an item as the last child of `parent` (kRootItem: the top level).
    virtual ResultItem InsertItem(const std::string& text, ResultItem parent) = 0;
    virtual void EnableViewScript(bool enable) = 0;
    virtual ResultItem GetSelectedItem() = 0;           // kNoItem when none
    virtual ResultItem GetParentItem(ResultItem item) = 0; // kNoItem for a top-level item
    virtual bool ItemHasChildren(ResultItem item) = 0;
    virtual std::string GetItemText(ResultItem item) = 0;
    // Modal box with an OK button and the error icon.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // The script viewer, modal.
    virtual void ShowScript(const std::string& text) = 0;
};

inline constexpr std::size_t kShownMatches = 100;

enum class SearchOutcome {
    Shown,       // the tree holds the result, also when nothing matched
    NoCriteria,  // kNoCriteriaMessage was shown; nothing was loaded or searched
    LoadFailed,  // kLoadFailedMessage was shown; the corpus stays empty
};

enum class ViewScriptOutcome {
    Shown,        // the viewer showed the episode's script
    NoSelection,  // kSelectScriptMessage was shown
};

// Replaces the tree with the summary item and one item per match (at most
// `shown`, 0 for all), each holding the excerpt's non-empty lines. `note`
// follows the summary's text (SearchOptionsNote). Returns the number shown.
int FillResultTree(const MatchList& matches, ResultView& view, std::size_t shown = kShownMatches,
                   std::string_view note = {});

// One item of the tree as plain text, as the command line prints the result
// and the desktop program copies it: `text` on a line of its own, then each
// of `children` on one after a tab.
std::string PlainItemText(std::string_view text, const std::vector<std::string>& children);

// What the summary says of the options in use: " (across line breaks)",
// " (ignoring accents)", both, or nothing when both are off.
std::string SearchOptionsNote(const SearchOptions& options);

// The Search command after the form has been read: criteria check, corpus
// load (by `ensureLoaded`, which leaves the corpus empty when it fails),
// search, tree of at most `shown` matches (0: all). The caller plays the
// click sound first.
SearchOutcome RunSearch(const SearchFormState& form, Corpus& corpus, ResultView& view,
               const std::function<void(Corpus&)>& ensureLoaded = EnsureCorpusLoaded,
               std::size_t shown = kShownMatches);

// As RunSearch up to the search, which collects at most `cap` matches into
// `matches` (kNoCap: every one); the tree is left as it is.
SearchOutcome CollectMatches(const SearchFormState& form, Corpus& corpus, ResultView& view,
                             const std::function<void(Corpus&)>& ensureLoaded, std::size_t cap,
                             MatchList& matches);

// The View Script command after its click sound: shows the script of the
// selected item's episode, or "Please select a script to view.".
ViewScriptOutcome RunViewScript(const Corpus& corpus, ResultView& view);

// Whether a double-click in the tree runs View Script: an item is selected
// and has no children.
bool DoubleClickViewsScript(ResultView& view);
