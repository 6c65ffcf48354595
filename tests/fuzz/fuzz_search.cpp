// The Search and View Script commands on a corpus made of fuzzer bytes, with
// a search form made of fuzzer bytes: the corpus loader, the criteria, the
// scene-window search, the tree filling and the script lookup, each checked
// against the rules restated in fuzz_check.h and against its own invariants.
//
// Input: form flags, cap, repetition and selection from the end; then the
// phrases (either literal text or a slice of the corpus, so that anchors are
// found); the rest is the corpus resource, repeated to reach the match cap.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "corpus.h"
#include "cp1252.h"
#include "fuzz_check.h"
#include "resource_ids.h"
#include "resources.h"
#include "search_commands.h"
#include "script.h"
#include "search.h"

namespace {

struct PhraseSource {
    bool fromCorpus;
    bool keepCase;
    std::size_t offset;
    std::size_t length;
    std::string literal;
};

PhraseSource ConsumePhrase(FuzzedDataProvider& in)
{
    PhraseSource source;
    const auto mode = in.ConsumeIntegral<std::uint8_t>();
    source.fromCorpus = (mode & 1) != 0;
    source.keepCase = (mode & 2) != 0;
    source.offset = in.ConsumeIntegral<std::uint16_t>();
    source.length = static_cast<std::size_t>(1 + (mode >> 2) % 12);
    return source;
}

std::string MakePhrase(const PhraseSource& source, std::string_view stored)
{
    std::string phrase = source.literal;
    if (source.fromCorpus && !stored.empty())
        phrase = std::string(stored.substr(source.offset % stored.size(), source.length));
    if (!source.keepCase)
        UpperCaseCp1252(phrase);
    return phrase;
}

void CheckCorpus(const Corpus& corpus, const std::string& resource)
{
    FUZZ_CHECK(corpus.storedText == resource.substr(0, resource.find('\0')));
}

void CheckCriteria(const SearchFormState& form, const SearchCriteria& criteria)
{
    // Everything a needle can come from, in the documented order, and
    // whether the form asks for it at all.
    const struct {
        std::string needle;
        bool asked;
    } sources[] = {
        {form.phrase1, true},
        {form.phrase2, form.phrase2On != 0},
        {form.phrase3, form.phrase3On != 0},
        {"HESTRA:", form.hestraOn != 0},
        {"GORVIN:", form.gorvinOn != 0},
        {"KELVANE:", form.kelvaneOn != 0},
        {"LIMORA:", form.limoraOn != 0},
        {"BASTRO:", form.bastroOn != 0},
        {"IVELLE:", form.ivelleOn != 0},
        {form.otherName + ":", form.otherOn != 0 && !form.otherName.empty()},
    };
    // Each needle is a source the form asks for, later than the one before.
    std::size_t next = 0;
    for (const std::string& needle : criteria.needles) {
        FUZZ_CHECK(!needle.empty());
        while (next < std::size(sources) && !(sources[next].asked && sources[next].needle == needle))
            ++next;
        FUZZ_CHECK(next < std::size(sources));
        ++next;
    }
    // And no source the form asks for is left out: each speaker tag that is
    // ticked shows, and so does each phrase box that is on and not empty.
    std::size_t wanted = 0;
    for (const auto& source : sources)
        wanted += source.asked && !source.needle.empty();
    FUZZ_CHECK(criteria.needles.size() == wanted);
}

// What must hold of any result, whatever the reference says.
void CheckMatches(const Corpus& corpus, const MatchList& matches, std::size_t cap)
{
    const std::string_view stored = corpus.storedText;
    std::set<std::string> checked;  // labels recur: look each one up once
    FUZZ_CHECK(matches.excerpts.size() == matches.labels.size());
    FUZZ_CHECK(matches.excerpts.size() <= cap);
    for (std::size_t i = 0; i < matches.excerpts.size(); ++i) {
        const std::string& excerpt = matches.excerpts[i];
        FUZZ_CHECK(excerpt.size() <= kSceneWindow);
        // Each excerpt is a window of the stored text with at most one
        // complete header (and the byte before it) cut out, never text
        // repeated: it is the window's head followed by its tail.
        const std::string& label = matches.labels[i];
        if (label == kNoEpisodeLabel) {
            // else: no header precedes the match
        } else {
            FUZZ_CHECK(label.size() == 12);
            FUZZ_CHECK(label.compare(0, 9, "Episode #") == 0);
            const std::string header = "{" + label + ".TXT}";
            if (checked.insert(label).second) {
                FUZZ_CHECK(stored.find(header) != std::string::npos);
                FUZZ_CHECK(ExtractScript(stored, label).has_value());
            }
        }
    }
}

void CheckExcerptAgainstWindow(std::string_view stored, std::size_t s, const std::string& excerpt)
{
    const std::string window(stored.substr(s, kSceneWindow));
    if (excerpt == window)
        return;
    FUZZ_CHECK(excerpt.size() < window.size());
    const std::size_t a = window.find('{');
    FUZZ_CHECK(a != std::string::npos);
    const std::size_t b = window.find('}', a);
    FUZZ_CHECK(b != std::string::npos);
    const std::size_t from = a > 0 ? a - 1 : 0;
    FUZZ_CHECK(excerpt.compare(0, from, window, 0, from) == 0);
    FUZZ_CHECK(excerpt.compare(from, std::string::npos, window, b + 1) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);

    SearchFormState form;
    const auto flags = in.ConsumeIntegral<std::uint16_t>();
    form.phrase2On = (flags & 0x001) ? 1 : 0;
    form.kelvaneOn = (flags & 0x002) ? 7 : 0;  // any non-zero value is on
    form.bastroOn = (flags & 0x004) ? 1 : 0;
    form.limoraOn = (flags & 0x008) ? -1 : 0;
    form.otherOn = (flags & 0x010) ? 1 : 0;
    form.hestraOn = (flags & 0x020) ? 1 : 0;
    form.gorvinOn = (flags & 0x040) ? 1 : 0;
    form.ivelleOn = (flags & 0x080) ? 1 : 0;
    form.phrase3On = (flags & 0x100) ? 1 : 0;
    const auto capChoice = in.ConsumeIntegral<std::uint8_t>();
    const std::size_t cap = capChoice < 128 ? kSearchCap : static_cast<std::size_t>(1 + capChoice % 120);
    // Mostly the input once; sometimes repeated, up to a corpus large enough
    // for the match cap (101 windows of 800 bytes) but small enough to stay fast.
    const auto repeatChoice = in.ConsumeIntegral<std::uint8_t>();
    std::size_t repeat = repeatChoice < 224 ? 1 : static_cast<std::size_t>(2 + (repeatChoice - 224) * 4);
    const auto selection = in.ConsumeIntegral<std::uint16_t>();
    PhraseSource sources[4] = {ConsumePhrase(in), ConsumePhrase(in), ConsumePhrase(in), ConsumePhrase(in)};
    for (PhraseSource& source : sources)
        source.literal = in.ConsumeRandomLengthString(16);

    const std::string chunk = in.ConsumeRemainingBytesAsString();
    constexpr std::size_t kLargestCorpus = 96 * 1024;
    if (chunk.size() * repeat > kLargestCorpus)
        repeat = std::max<std::size_t>(1, kLargestCorpus / std::max<std::size_t>(1, chunk.size()));
    std::string resource;
    for (std::size_t i = 0; i < repeat; ++i)
        resource += chunk;

    const ResourceEntry table[] = {{kResTypeText, IDR_CORPUS, reinterpret_cast<const unsigned char*>(resource.data()),
                                    resource.size()}};
    const CScopedResourceOverride useInput(table);

    Corpus corpus;
    EnsureCorpusLoaded(corpus);
    CheckCorpus(corpus, resource);
    {
        // A loaded corpus is never loaded again.
        Corpus again = corpus;
        const ResourceEntry other[] = {{kResTypeText, IDR_CORPUS, reinterpret_cast<const unsigned char*>("x"), 1}};
        const CScopedResourceOverride useOther(other);
        EnsureCorpusLoaded(again);
        FUZZ_CHECK(again.storedText == (corpus.storedText.empty() ? "x" : corpus.storedText));
    }

    form.phrase1 = MakePhrase(sources[0], corpus.storedText);
    form.phrase2 = MakePhrase(sources[1], corpus.storedText);
    form.phrase3 = MakePhrase(sources[2], corpus.storedText);
    form.otherName = MakePhrase(sources[3], corpus.storedText);

    SearchCriteria criteria;
    BuildSearchCriteria(form, criteria);
    CheckCriteria(form, criteria);

    MatchList commandMatches;  // what the Search command must find
    bool haveCommandMatches = false;
    if (!criteria.empty() && !corpus.storedText.empty()) {
        MatchList matches;
        matches.excerpts.push_back("stale");  // the search empties the lists first
        SearchScenes(corpus, criteria, matches, cap);
        CheckMatches(corpus, matches, cap);
        const MatchList expected = ref::Search(corpus, criteria, cap);
        if (std::getenv("FUZZ_SEARCH_VERBOSE")) {
            // To see what a seed does: its needles and the matches they found.
            for (const std::string& needle : criteria.needles)
                std::fprintf(stderr, "needle [%s]\n", needle.c_str());
            std::fprintf(stderr, "corpus %zu bytes, cap %zu, %zu matches\n", corpus.storedText.size(), cap,
                         matches.excerpts.size());
            for (const std::string& label : matches.labels)
                std::fprintf(stderr, "  %s\n", label.c_str());
        }
        FUZZ_CHECK(matches.excerpts == expected.excerpts);
        FUZZ_CHECK(matches.labels == expected.labels);
        {
            // The resource's bytes taken whole, as a mapped file is: the text's
            // end at its first NUL is found while searching, with the same result.
            Corpus raw;
            AdoptCorpusText(raw, resource, nullptr, NulCheck::WhileSearching);
            FUZZ_CHECK(!raw.storedText.empty());
            MatchList rawMatches;
            SearchScenes(raw, criteria, rawMatches, cap);
            FUZZ_CHECK(rawMatches.excerpts == expected.excerpts);
            FUZZ_CHECK(rawMatches.labels == expected.labels);
        }
        if (cap == kSearchCap) {
            commandMatches = expected;
            haveCommandMatches = true;
        }

        // Window by window against the stored text: the windows start where
        // the reference's scan put them.
        const std::vector<std::size_t> headers = ref::HeaderOffsets(corpus.storedText);
        const std::string upper = ref::UpperCopy(corpus.storedText);
        std::size_t p = 0;
        std::size_t found = 0;
        while (found < matches.excerpts.size()) {
            const std::size_t h = upper.find(criteria.needles.front(), p);
            FUZZ_CHECK(h != std::string::npos);
            const std::size_t s = h > kSceneLeadIn ? h - kSceneLeadIn : 0;
            const std::string window = upper.substr(s, kSceneWindow);
            bool all = true;
            for (std::size_t i = 1; i < criteria.needles.size() && all; ++i)
                all = window.find(criteria.needles[i]) != std::string::npos;
            if (!all) {
                p = s + kSceneWindow;
                continue;
            }
            CheckExcerptAgainstWindow(corpus.storedText, s, matches.excerpts[found]);
            FUZZ_CHECK(matches.labels[found] == ref::LabelAt(corpus.storedText, headers, h));
            ++found;
            p = s + kSceneWindow + criteria.needles.front().size();
        }

        RecordingView view;
        const int shown = FillResultTree(matches, view);
        FUZZ_CHECK(shown == static_cast<int>(matches.excerpts.size() > 100 ? 100 : matches.excerpts.size()));
        FUZZ_CHECK(view.log == ExpectedFill(matches));
        std::size_t topLevel = 0;
        for (const RecordingView::Item& item : view.items) {
            topLevel += item.parent == kRootItem;
            FUZZ_CHECK(item.parent == kRootItem || item.text.find_first_of("\r\n") == std::string::npos);
        }
        FUZZ_CHECK(topLevel <= 101);
    }

    // The whole command, from a corpus not yet loaded.
    Corpus fresh;
    RecordingView view;
    bool loaded = false;
    RunSearch(form, fresh, view, [&](Corpus& c) {
        loaded = true;
        EnsureCorpusLoaded(c);
    });
    std::vector<std::string> expected;
    if (criteria.empty()) {
        FUZZ_CHECK(!loaded);
        expected = {"message Error: Please enter search criteria."};
    } else if (corpus.storedText.empty()) {
        expected = {"message Error: Error loading the database resource."};
    } else {
        expected = ExpectedFill(haveCommandMatches ? commandMatches : ref::Search(corpus, criteria, kSearchCap));
    }
    FUZZ_CHECK(view.log == expected);

    // View Script on whatever the tree holds.
    view.selected = view.items.empty() ? kNoItem : static_cast<ResultItem>(selection % (view.items.size() + 1));
    FUZZ_CHECK(DoubleClickViewsScript(view) ==
               (view.selected != kNoItem && view.items[view.selected - 1].children == 0));
    RunViewScript(fresh, view);
    std::string script;
    bool named = false;
    if (view.selected != kNoItem) {
        const RecordingView::Item& item = view.items[view.selected - 1];
        const std::string& text = item.parent == kRootItem ? item.text : view.items[item.parent - 1].text;
        named = ref::ExtractScript(fresh.storedText, text, script);
    }
    FUZZ_CHECK(view.log.back() == (named ? "script " + script : "message Message: Please select a script to view."));
    if (named)
        FUZZ_CHECK(script.find('{') == std::string::npos);
    return 0;
}
