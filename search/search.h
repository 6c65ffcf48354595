// Search form state, search criteria and the scene-window search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "corpus.h"
#include "search_texts.h"

// How needles meet the text. Both off: exactly the dialog's search.
struct SearchOptions {
    // A run of spaces inside a phrase matches any run of one or more spaces,
    // CRs and LFs: a phrase wrapped over a line end and its indentation is
    // found. Speaker tags are matched as they are.
    bool acrossLines = false;
    // After upper-casing, an accented letter counts as its base letter (see
    // AccentFoldCp1252), in the needles and the text alike.
    bool ignoreAccents = false;

    bool operator==(const SearchOptions&) const = default;
};

// The search controls of the main dialog. Flags: 0 off, anything else on.
struct SearchFormState {
    std::int32_t phrase2On = 0;
    std::int32_t kelvaneOn = 0;
    std::int32_t bastroOn = 0;
    std::int32_t limoraOn = 0;
    std::int32_t otherOn = 0;
    std::int32_t hestraOn = 0;
    std::int32_t gorvinOn = 0;
    std::int32_t ivelleOn = 0;
    std::int32_t phrase3On = 0;
    std::string phrase1;    // Windows-1252, already in capitals
    std::string phrase2;
    std::string phrase3;
    std::string otherName;
    SearchOptions options;  // not in the form: the dialog's menu and the command line set them
};

// Non-empty upper-case needles, phrases before speaker tags; the first one,
// the anchor, drives the scan.
struct SearchCriteria {
    std::vector<std::string> needles;
    std::size_t phraseCount = 0;  // needles[0, phraseCount) are phrases, the rest tags
    SearchOptions options;

    SearchCriteria() = default;
    // Needles that all count as phrases.
    SearchCriteria(std::initializer_list<std::string> phrases, SearchOptions with = {})
        : needles(phrases), phraseCount(phrases.size()), options(with)
    {
    }

    bool empty() const { return needles.empty(); }
    bool IsPhrase(std::size_t i) const { return i < phraseCount; }
};

// Matches in corpus order: excerpts[i] was found in the episode labels[i].
struct MatchList {
    std::vector<std::string> excerpts;
    std::vector<std::string> labels;
};

inline constexpr std::size_t kSceneWindow = 800;
inline constexpr std::size_t kSceneLeadIn = 400;
inline constexpr std::size_t kSearchCap = 101;
inline constexpr std::size_t kNoCap = static_cast<std::size_t>(-1);  // every hit

// Appends the needles of `form` in their fixed order: the phrases, then the
// tags HESTRA, GORVIN, KELVANE, LIMORA, BASTRO, IVELLE, then the other speaker.
void BuildSearchCriteria(const SearchFormState& form, SearchCriteria& criteria);

// Fills `matches` with at most `cap` scene windows of `corpus` that hold every needle.
void SearchScenes(const Corpus& corpus, const SearchCriteria& criteria, MatchList& matches, std::size_t cap);

// Hits counted by episode ("Episode #101") or by series ("Series 1": an
// episode's series is the first character of its number).
enum class CountBy { Episode, Series };
struct HitCount {
    std::string label;
    std::size_t hits = 0;
    bool operator==(const HitCount&) const = default;
};
// One entry per episode or series with hits, in ascending number; hits
// without an episode (only a malformed corpus has them) last, as kNoEpisodeLabel.
std::vector<HitCount> CountHits(const MatchList& matches, CountBy by);

// The numbers ("101") of the episodes whose headers `storedText` holds, in
// the order they stand.
std::vector<std::string> EpisodeNumbers(std::string_view storedText);
