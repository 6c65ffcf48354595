// SplitText with a random separator set on random text, appended to a list
// that already holds entries.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "split_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const auto count = in.ConsumeIntegralInRange<std::size_t>(1, 4);
    const auto kept = in.ConsumeIntegralInRange<std::size_t>(0, 3);
    std::string separators = in.ConsumeBytesAsString(count);
    if (separators.empty())
        separators = "\r\n";
    const std::string text = in.ConsumeRemainingBytesAsString();

    std::vector<std::string> pieces(kept, "kept");
    SplitText(text, pieces, separators);

    FUZZ_CHECK(pieces.size() >= kept);
    for (std::size_t i = 0; i < kept; ++i)
        FUZZ_CHECK(pieces[i] == "kept");
    const std::vector<std::string> added(pieces.begin() + static_cast<std::ptrdiff_t>(kept), pieces.end());
    FUZZ_CHECK(added == ref::Split(text, separators));

    // One piece per separator byte, one more for a non-empty rest; no piece
    // holds a separator; the pieces, each followed by the separator byte
    // that ended it, give the text back.
    std::size_t separatorCount = 0;
    for (char c : text)
        separatorCount += separators.find(c) != std::string::npos;
    const std::size_t last = text.find_last_of(separators);
    const bool rest = last == std::string::npos ? !text.empty() : last + 1 < text.size();
    FUZZ_CHECK(added.size() == separatorCount + (rest ? 1 : 0));
    std::string rejoined;
    for (const std::string& piece : added) {
        FUZZ_CHECK(piece.find_first_of(separators) == std::string::npos);
        rejoined += piece;
        if (rejoined.size() < text.size())
            rejoined += text[rejoined.size()];
    }
    FUZZ_CHECK(rejoined == text);
    return 0;
}
