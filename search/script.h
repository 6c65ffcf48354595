#pragma once

#include <optional>
#include <string>
#include <string_view>

// The transcript of the episode that `label` ("Episode #NNN") names: from the
// line after its header to the last line before the next header, without
// that line's end. nullopt when the label names no episode of `corpusText`.
std::optional<std::string> ExtractScript(std::string_view corpusText, std::string_view label);
