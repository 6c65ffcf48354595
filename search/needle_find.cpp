#include "needle_find.h"

#include "cp1252.h"

namespace {

bool IsGap(char c)
{
    return c == ' ' || c == '\r' || c == '\n';
}

// The pieces of a needle between its inner runs of gap bytes.
std::vector<std::string> Pieces(std::string_view needle, bool acrossLines)
{
    std::vector<std::string> pieces;
    std::size_t first = 0;
    std::size_t last = needle.size();
    while (first < last && IsGap(needle[first]))
        ++first;
    while (last > first && IsGap(needle[last - 1]))
        --last;
    if (!acrossLines || first == last) {
        pieces.emplace_back(needle);
        return pieces;
    }
    std::size_t start = 0;  // the first piece keeps the needle's leading spaces
    std::size_t i = first;
    while (i < last) {
        if (!IsGap(needle[i])) {
            ++i;
            continue;
        }
        pieces.emplace_back(needle.substr(start, i - start));
        while (IsGap(needle[i]))
            ++i;
        start = i;
    }
    pieces.emplace_back(needle.substr(start));  // and the last its trailing ones
    return pieces;
}

std::size_t KeyIndex(const std::vector<std::string>& pieces)
{
    std::size_t key = 0;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].size() > pieces[key].size())
            key = i;
    }
    return key;
}

} // namespace

CNeedleFinder::CNeedleFinder(std::string_view upperNeedle, bool acrossLines, bool foldAccents)
    : m_pieces(Pieces(upperNeedle, acrossLines)),
      m_keyIndex(KeyIndex(m_pieces)),
      m_key(m_pieces[m_keyIndex], foldAccents),
      m_foldAccents(foldAccents)
{
    for (std::string& piece : m_pieces) {
        if (foldAccents) {
            for (char& c : piece)
                c = static_cast<char>(AccentFoldCp1252(static_cast<unsigned char>(c)));
        }
    }
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        if (i < m_keyIndex)
            m_before += m_pieces[i].size() + 1;
        else if (i > m_keyIndex)
            m_after += m_pieces[i].size() + 1;
    }
}

bool CNeedleFinder::PieceAt(const char* at, const std::string& piece) const
{
    for (std::size_t j = 0; j < piece.size(); ++j) {
        const auto byte = static_cast<unsigned char>(at[j]);
        const unsigned char folded = m_foldAccents ? UpperFoldCp1252(byte) : UpperCp1252(byte);
        if (folded != static_cast<unsigned char>(piece[j]))
            return false;
    }
    return true;
}

// Every piece but the first begins, and every piece but the last ends, with
// a byte that is no gap byte: so the gaps can be taken greedily.
const char* CNeedleFinder::MatchBack(const char* key, const char* from) const
{
    const char* pos = key;
    for (std::size_t i = m_keyIndex; i-- > 0;) {
        const char* gap = pos;
        while (gap > from && IsGap(gap[-1]))
            --gap;
        const std::string& piece = m_pieces[i];
        if (gap == pos || static_cast<std::size_t>(gap - from) < piece.size() || !PieceAt(gap - piece.size(), piece))
            return nullptr;
        pos = gap - piece.size();
    }
    return pos;
}

const char* CNeedleFinder::MatchForward(const char* keyEnd, const char* to) const
{
    const char* pos = keyEnd;
    for (std::size_t i = m_keyIndex + 1; i < m_pieces.size(); ++i) {
        const char* gap = pos;
        while (gap < to && IsGap(*gap))
            ++gap;
        const std::string& piece = m_pieces[i];
        if (gap == pos || static_cast<std::size_t>(to - gap) < piece.size() || !PieceAt(gap, piece))
            return nullptr;
        pos = gap + piece.size();
    }
    return pos;
}

const char* CNeedleFinder::Find(const char* from, const char* to, std::size_t& length) const
{
    if (FixedLength()) {
        length = m_key.size();
        return m_key.Find(from, to);
    }
    if (from >= to || static_cast<std::size_t>(to - from) < MinLength())
        return nullptr;
    // The key piece of the leftmost occurrence comes first: an earlier piece
    // is shorter than the key, so no key occurrence lies inside another
    // occurrence's part before its key.
    const char* const lo = from + m_before;
    const char* const hi = to - m_after;
    for (const char* key = m_key.Find(lo, hi); key != nullptr; key = m_key.Find(key + 1, hi)) {
        const char* start = MatchBack(key, from);
        if (!start)
            continue;
        const char* end = MatchForward(key + m_key.size(), to);
        if (!end)
            continue;
        length = static_cast<std::size_t>(end - start);
        return start;
    }
    return nullptr;
}
