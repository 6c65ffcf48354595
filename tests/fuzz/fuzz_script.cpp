// ExtractScript on a corpus of fuzzer bytes with a label that is either
// fuzzer bytes or taken from a "{" of the corpus, so that keys are found.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const auto mode = in.ConsumeIntegral<std::uint8_t>();
    const auto pick = in.ConsumeIntegral<std::uint16_t>();
    std::string label = in.ConsumeRandomLengthString(24);
    const std::string text = in.ConsumeRemainingBytesAsString();

    if ((mode & 1) != 0) {
        // The text after one of the corpus's "{", 9 to 16 bytes long: mostly
        // "Episode #NNN" when the corpus holds headers.
        std::vector<std::size_t> braces;
        for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
            braces.push_back(at);
        if (!braces.empty())
            label = text.substr(braces[pick % braces.size()] + 1, 9 + (mode >> 1) % 8);
    }

    const std::optional<std::string> script = ExtractScript(text, label);
    std::string expected;
    const bool named = ref::ExtractScript(text, label, expected);
    FUZZ_CHECK(script.has_value() == named);
    if (!script)
        return 0;
    FUZZ_CHECK(*script == expected);
    FUZZ_CHECK(script->find('{') == std::string::npos);
    // The script is the text that follows the header line, cut from the corpus.
    const std::size_t header = text.find("{" + label + ".TXT}");
    FUZZ_CHECK(header != std::string::npos);
    const std::size_t start = header + 21;
    FUZZ_CHECK(script->empty() || text.compare(start, script->size(), *script) == 0);
    // It ends with the corpus or two bytes before the next "{".
    if (!script->empty() && start + script->size() != text.size())
        FUZZ_CHECK(text.find('{', start) == start + script->size() + 2);
    return 0;
}
