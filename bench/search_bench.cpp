// Search core timings on the shipped corpus. The search benchmarks also
// report "bare_us", one plain memmem pass for the same anchor over an
// upper-cased copy of the text (made here, outside the timing; the search
// itself folds case as it scans the stored text), and "vs_bare", the
// search's time divided by that pass.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "corpus.h"
#include "counting_result_view.h"
#include "cp1252.h"
#include "search_commands.h"
#include "script.h"
#include "search.h"

namespace {

// Loaded on the first call and shared from then on. The benchmarks fetch it before their timed
// loops, so loading is not part of the per-iteration figures.
const Corpus& ShippedCorpus()
{
    static const Corpus corpus = [] {
        Corpus c;
        EnsureCorpusLoaded(c);
        return c;
    }();
    return corpus;
}

// memmem compares bytes exactly, so the bare pass needs text already in capitals to find the
// capital needles.
const std::string& ShippedUpperCopy()
{
    static const std::string upper = [] {
        std::string copy(ShippedCorpus().storedText);
        UpperCaseCp1252(copy);
        return copy;
    }();
    return upper;
}

std::size_t BarePass(const std::string& text, const std::string& needle)
{
    std::size_t count = 0;
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    while (const void* hit = memmem(p, static_cast<std::size_t>(end - p), needle.data(), needle.size())) {
        ++count;
        // Going on one byte after the start of the hit, not after its end, counts overlapping hits
        // too: "AA" in "AAA" gives 2.
        p = static_cast<const char*>(hit) + 1;
    }
    return count;
}

// The mean of 50 runs on the steady clock, apart from the benchmark's own timing: 1000
// microseconds in total give 20. This lets a benchmark put a second measurement beside its main
// one in the same counters.
template <typename F>
double MicrosecondsPerRun(F&& f)
{
    constexpr int kRuns = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i)
        f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void Search(benchmark::State& state, SearchCriteria criteria)
{
    const Corpus& corpus = ShippedCorpus();
    MatchList matches;
    for (auto _ : state) {
        SearchScenes(corpus, criteria, matches, kSearchCap);
        // The results are not read inside the loop, so this keeps the compiler from treating the
        // search as unused work.
        benchmark::DoNotOptimize(matches.excerpts.data());
    }
    // Only the first needle goes into the bare pass, however many the criteria hold. With a bare
    // pass of 200 microseconds and a search of 500, vs_bare is 2.5.
    const double bare = MicrosecondsPerRun([&] { benchmark::DoNotOptimize(BarePass(ShippedUpperCopy(), criteria.needles[0])); });
    const double search = MicrosecondsPerRun([&] { SearchScenes(corpus, criteria, matches, kSearchCap); });
    state.counters["matches"] = static_cast<double>(matches.excerpts.size());
    state.counters["bare_us"] = bare;
    state.counters["vs_bare"] = search / bare;
}

// A phrase that no transcript holds, so the scan reads the whole text.
BENCHMARK_CAPTURE(Search, phrase_never_occurs, SearchCriteria{"WHEELBARROW OF TULIPS"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, frequent_tag_to_cap, SearchCriteria{"GORVIN:"})->Unit(benchmark::kMicrosecond);
// The first needle is the one of frequent_tag_to_cap, so bare_us times the same pass in both and
// the two searches can be compared directly.
BENCHMARK_CAPTURE(Search, worst_case, SearchCriteria{"GORVIN:", "QQXZJ"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, three_phrases_two_tags, SearchCriteria{"THE", "YOU", "AND", "HESTRA:", "BASTRO:"})
    ->Unit(benchmark::kMicrosecond);

// A search with options beside the same search without them.
void SearchWithOptions(benchmark::State& state, SearchCriteria criteria, std::size_t cap)
{
    const Corpus& corpus = ShippedCorpus();
    MatchList matches;
    for (auto _ : state) {
        SearchScenes(corpus, criteria, matches, cap);
        benchmark::DoNotOptimize(matches.excerpts.data());
    }
    // Needles and cap stay the same and only the options go back to their defaults, so vs_plain
    // shows the cost of the options alone: 300 microseconds against 200 give 1.5.
    SearchCriteria plain = criteria;
    plain.options = {};
    const double with = MicrosecondsPerRun([&] { SearchScenes(corpus, criteria, matches, cap); });
    // Read before the plain runs reuse the list, since a search without the options may find a
    // different number.
    const std::size_t found = matches.excerpts.size();
    const double without = MicrosecondsPerRun([&] { SearchScenes(corpus, plain, matches, cap); });
    state.counters["matches"] = static_cast<double>(found);
    state.counters["plain_us"] = without;
    state.counters["vs_plain"] = with / without;
}

// The values are positional, lines first and accents second. Reordering the fields of
// SearchOptions would swap the meaning of these constants without a compile error.
constexpr SearchOptions kAcrossLines{true, false};
constexpr SearchOptions kIgnoreAccents{false, true};
constexpr SearchOptions kBothOptions{true, true};

// Registers three benchmarks for one set of needles, one for each option alone and one for both,
// with the suffix pasted to the name, as in the_lighthouse_both. The last statement has no
// semicolon, so the line using the macro supplies it.
#define OPTION_BENCHMARKS(name, needles, cap)                                                                    \
    BENCHMARK_CAPTURE(SearchWithOptions, name##_across_lines, SearchCriteria(needles, kAcrossLines), cap)       \
        ->Unit(benchmark::kMicrosecond);                                                                        \
    BENCHMARK_CAPTURE(SearchWithOptions, name##_ignore_accents, SearchCriteria(needles, kIgnoreAccents), cap)   \
        ->Unit(benchmark::kMicrosecond);                                                                        \
    BENCHMARK_CAPTURE(SearchWithOptions, name##_both, SearchCriteria(needles, kBothOptions), cap)               \
        ->Unit(benchmark::kMicrosecond)

// The preprocessor splits arguments at commas even inside braces, but not inside parentheses.
// NEEDLES("THE", "YOU") therefore reaches OPTION_BENCHMARKS as one argument, and the parentheses
// of SearchCriteria(...) protect the expanded list when it is passed on to BENCHMARK_CAPTURE.
#define NEEDLES(...) std::initializer_list<std::string>{__VA_ARGS__}
OPTION_BENCHMARKS(phrase_never_occurs, NEEDLES("WHEELBARROW OF TULIPS"), kSearchCap);
OPTION_BENCHMARKS(the_lighthouse, NEEDLES("THE LIGHTHOUSE"), kSearchCap);
OPTION_BENCHMARKS(frequent_tag_to_cap, NEEDLES("GORVIN:"), kSearchCap);
OPTION_BENCHMARKS(worst_case, NEEDLES("GORVIN:", "QQXZJ"), kSearchCap);
OPTION_BENCHMARKS(three_phrases_two_tags, NEEDLES("THE", "YOU", "AND", "HESTRA:", "BASTRO:"), kSearchCap);

// Every hit, no cap, and the counts by episode the grid shows.
void EveryHit(benchmark::State& state, SearchCriteria criteria)
{
    const Corpus& corpus = ShippedCorpus();
    MatchList matches;
    std::size_t episodes = 0;
    for (auto _ : state) {
        SearchScenes(corpus, criteria, matches, kNoCap);
        // Counting by episode is inside the timed loop, so the reported time covers the uncapped
        // search and the grouping together, while capped_us below covers a search alone.
        episodes = CountHits(matches, CountBy::Episode).size();
        benchmark::DoNotOptimize(episodes);
    }
    // This has to come before the capped runs, which write to the same list and would leave the
    // capped number in it.
    state.counters["matches"] = static_cast<double>(matches.excerpts.size());
    const double capped = MicrosecondsPerRun([&] { SearchScenes(corpus, criteria, matches, kSearchCap); });
    state.counters["episodes"] = static_cast<double>(episodes);
    state.counters["capped_us"] = capped;
}
BENCHMARK_CAPTURE(EveryHit, frequent_tag, SearchCriteria{"GORVIN:"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EveryHit, the_lighthouse_across_lines, SearchCriteria({"THE LIGHTHOUSE"}, kAcrossLines))
    ->Unit(benchmark::kMicrosecond);

// Each iteration begins with an empty Corpus, as one already filled would leave nothing to load.
// Destroying it at the end of the iteration is timed as well.
void LoadCorpus(benchmark::State& state)
{
    for (auto _ : state) {
        Corpus corpus;
        EnsureCorpusLoaded(corpus);
        benchmark::DoNotOptimize(corpus.storedText.data());
    }
}
BENCHMARK(LoadCorpus)->Unit(benchmark::kMicrosecond);

// The search runs once, ahead of the loop, so only handing its matches to the view is timed. The
// view resets its count in DeleteAllItems alone, so the counter stands for a single fill as long
// as FillResultTree clears the view first.
void FillTree(benchmark::State& state)
{
    MatchList matches;
    SearchScenes(ShippedCorpus(), {"GORVIN:"}, matches, kSearchCap);
    CountingResultView view;
    for (auto _ : state)
        FillResultTree(matches, view);
    state.counters["items"] = static_cast<double>(view.items);
}
BENCHMARK(FillTree)->Unit(benchmark::kMicrosecond);

void Script(benchmark::State& state)
{
    const Corpus& corpus = ShippedCorpus();
    // The episode whose header stands last: the longest look for its key.
    const std::size_t last = corpus.storedText.rfind("{Episode #");
    // The label starts after the brace: "Episode #" is nine characters, which leaves three of the
    // twelve for what follows it. The text must hold at least one header, because npos + 1 wraps
    // to 0 and the label would then be the first twelve characters of the corpus.
    const std::string label(corpus.storedText.substr(last + 1, 12));
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtractScript(corpus.storedText, label));
}
BENCHMARK(Script)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
