// The corpus: episode transcripts in Windows-1252. The search folds letter
// case as it scans (CFoldedFinder), so no upper-case copy is kept.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct Corpus {
    // Exactly as loaded, up to the first NUL; empty until loaded.
    std::string_view storedText;
    // Keeps the bytes of storedText alive when they are not the program's
    // own (a file read into memory or mapped); shared by copies.
    std::shared_ptr<const void> storage;
    // Set by AdoptCorpusText for a text taken without looking for a NUL: the
    // text then ends at the first NUL of storedText, if any, which
    // SearchScenes finds in the same pass as the needles. Only SearchScenes
    // and the emptiness test of storedText may be used on such a corpus.
    bool endsAtNul = false;
};

// "{Episode #NNN.TXT}": the prefix, and where the three-character number starts.
inline constexpr std::string_view kHeaderPrefix = "{Episode #";
inline constexpr std::string_view kHeaderSuffix = ".TXT}";
inline constexpr std::string_view kLabelPrefix = "Episode #";
inline constexpr std::size_t kEpisodeNumberLength = 3;

// Loads the built-in corpus once: does nothing when storedText is not empty.
// After a failed load storedText is empty. The program's own resource is not
// copied.
void EnsureCorpusLoaded(Corpus& corpus);

// Makes `corpus` hold `bytes` up to the first NUL. Pass a text that is no
// longer needed with std::move: it is taken over.
void AssignCorpusText(Corpus& corpus, std::string bytes);

enum class NulCheck {
    Now,             // storedText is cut at the first NUL at once
    WhileSearching  // endsAtNul: a search that reads the whole text reads it once
};

// Makes `corpus` hold `bytes` up to the first NUL without copying them;
// `owner` keeps them alive. A text that starts with NUL is empty either way.
void AdoptCorpusText(Corpus& corpus, std::string_view bytes, std::shared_ptr<const void> owner,
                     NulCheck check = NulCheck::Now);
