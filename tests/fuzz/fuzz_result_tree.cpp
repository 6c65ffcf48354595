// FillResultTree on any MatchList: excerpts and labels of fuzzer bytes, up
// to well past the 100 matches the tree shows.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "search_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const auto count = in.ConsumeIntegralInRange<std::size_t>(0, 130);
    MatchList matches;
    std::vector<std::string> excerpts;
    while (in.remaining_bytes() > 0 && excerpts.size() < 16)
        excerpts.push_back(in.ConsumeRandomLengthString(300));
    for (std::size_t i = 0; i < count; ++i) {
        // The texts the input holds, reused round-robin, so a short input
        // still gives many matches.
        const std::string excerpt = excerpts.empty() ? std::string() : excerpts[i % excerpts.size()];
        matches.excerpts.push_back(excerpt);
        matches.labels.push_back(excerpts.empty() ? std::string(kNoEpisodeLabel)
                                                  : "Episode #" + excerpts[(i + 1) % excerpts.size()].substr(0, 3));
    }

    RecordingView view;
    view.items.push_back({"left over", kRootItem});  // deleted first
    const int shown = FillResultTree(matches, view);
    FUZZ_CHECK(shown == static_cast<int>(count > 100 ? 100 : count));
    FUZZ_CHECK(view.log == ExpectedFill(matches));
    std::size_t episodes = 0;
    for (const RecordingView::Item& item : view.items) {
        if (item.parent == kRootItem) {
            ++episodes;
        } else {
            // A line item: a non-empty line, under an episode item.
            FUZZ_CHECK(!item.text.empty() && item.text.find_first_of("\r\n") == std::string::npos);
            FUZZ_CHECK(view.items[item.parent - 1].parent == kRootItem && item.parent != 1);
            FUZZ_CHECK(item.children == 0);
        }
    }
    FUZZ_CHECK(!view.items.empty() && view.items.front().text == ref::Summary(count));
    FUZZ_CHECK(view.items.front().children == 0);
    FUZZ_CHECK(episodes >= 1 && episodes - 1 <= 100);
    return 0;
}
