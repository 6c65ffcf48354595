#include "script.h"

#include "corpus.h"

namespace {
// From a header's "{" to the first character of the line after it:
// "{Episode #NNN.TXT}", one space, CR LF.
constexpr std::size_t kScriptStart = kHeaderPrefix.size() + 11;
constexpr std::size_t kMinimumLabel = kHeaderPrefix.size() + 2;
// The line end in front of the next header.
constexpr std::size_t kEndTrim = 2;
}

std::optional<std::string> ExtractScript(std::string_view corpusText, std::string_view label)
{
    if (label.size() < kMinimumLabel)
        return std::nullopt;
    std::string key;
    key.reserve(label.size() + 6);
    key.append("{").append(label).append(".TXT}");
    const std::size_t found = corpusText.find(key);
    if (found == std::string_view::npos)
        return std::nullopt;

    const std::size_t start = found + kScriptStart;
    std::string_view script = start < corpusText.size() ? corpusText.substr(start) : std::string_view();
    // The script ends before the next header. A header right at the start
    // leaves nothing, rather than the whole of the episodes that follow.
    const std::size_t next = script.find('{');
    if (next != std::string_view::npos)
        script = script.substr(0, next > kEndTrim ? next - kEndTrim : 0);
    return std::string(script);
}
