#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends the pieces of `text` cut at every byte of `separators`, empty pieces
// between adjacent separators included; an empty rest after the last
// separator adds nothing.
void SplitText(std::string_view text, std::vector<std::string>& pieces, std::string_view separators);
