/*
 * Cuts at single bytes, not at the whole separator string: "a\r\nb" with "\r\n" gives "a", "" and
 * "b".
 */
#include "split_text.h"

void SplitText(std::string_view text, std::vector<std::string>& pieces, std::string_view separators)
{
    std::size_t k;
    while ((k = text.find_first_of(separators)) != std::string_view::npos) {
        pieces.emplace_back(text.substr(0, k));
        text.remove_prefix(k + 1);
    }
    if (!text.empty())
        pieces.emplace_back(text);
}
