// The corpus: episode transcripts in Windows-1252, held as stored and as an
// upper-case copy of the same length.
#pragma once

#include <string>
#include <string_view>

struct Corpus {
    std::string storedText;  // exactly as loaded; empty until loaded
    std::string upperText;   // storedText upper-cased byte by byte
};

// "{Episode #NNN.TXT}": the prefix, and where the three-character number starts.
inline constexpr std::string_view kHeaderPrefix = "{Episode #";
inline constexpr std::string_view kHeaderSuffix = ".TXT}";
inline constexpr std::string_view kLabelPrefix = "Episode #";
inline constexpr std::size_t kEpisodeNumberLength = 3;

// Loads the built-in corpus once: does nothing when storedText is not empty.
// After a failed load both texts are empty.
void EnsureCorpusLoaded(Corpus& corpus);

// Makes `corpus` hold `bytes` up to the first NUL, with its upper-case copy.
// Pass a text that is no longer needed with std::move: it is taken over.
void AssignCorpusText(Corpus& corpus, std::string bytes);
