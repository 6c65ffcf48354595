// A needle as the search options match it: with letter case (and accents)
// folded, and, across line breaks, its runs of spaces as gaps that any run of
// spaces, CRs and LFs fills.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "folded_find.h"

class CNeedleFinder {
public:
    // `upperNeedle` in capitals. `acrossLines`: each run of spaces (CRs, LFs)
    // between two other bytes of the needle is a gap that matches one or
    // more spaces, CRs and LFs of the text; spaces at either end stay bytes
    // to match. `foldAccents`: see CFoldedFinder.
    CNeedleFinder(std::string_view upperNeedle, bool acrossLines, bool foldAccents);

    // The first occurrence that lies wholly inside [from, to), or nullptr;
    // `length` is set to the number of bytes it spans.
    const char* Find(const char* from, const char* to, std::size_t& length) const;

    // Whether every occurrence spans MinLength() bytes (the needle has no gap).
    bool FixedLength() const { return m_pieces.size() <= 1; }
    std::size_t MinLength() const { return m_before + m_key.size() + m_after; }

    // CFoldedFinder::FindBeforeNul, for a needle of fixed length only.
    const char* FindBeforeNul(const char* from, const char* to, const char*& nul) const
    {
        return m_key.FindBeforeNul(from, to, nul);
    }

private:
    const char* MatchBack(const char* key, const char* from) const;
    const char* MatchForward(const char* keyEnd, const char* to) const;
    bool PieceAt(const char* at, const std::string& piece) const;

    std::vector<std::string> m_pieces;  // between the gaps, accents folded when asked
    std::size_t m_keyIndex = 0;          // the first longest piece, the one searched for
    CFoldedFinder m_key;
    std::size_t m_before = 0;            // the fewest bytes an occurrence has before the key piece
    std::size_t m_after = 0;             // and after it
    bool m_foldAccents;
};
