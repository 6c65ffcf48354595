#include "folded_find.h"

#include <array>
#include <bit>

#include "cp1252.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define TARVONI_SSE2 1
#endif

namespace {

struct FoldTables {
    std::array<unsigned char, 256> upper{};
    // The bytes that upper-case to a byte: count, and up to two of them
    // (Windows-1252 pairs each capital with one small letter at most).
    std::array<unsigned char, 256> sourceCount{};
    std::array<std::array<unsigned char, 2>, 256> sources{};
    // How common a byte is in transcripts, both cases together: higher is commoner.
    std::array<unsigned char, 256> commonness{};
};

const FoldTables& Tables()
{
    static const FoldTables tables = [] {
        FoldTables t;
        for (unsigned i = 0; i < 256; ++i) {
            const unsigned char up = UpperCp1252(static_cast<unsigned char>(i));
            t.upper[i] = up;
            t.sources[up][t.sourceCount[up]++] = static_cast<unsigned char>(i);
        }
        // From the commonest down; anything not listed counts as rarest.
        constexpr std::string_view kCommonFirst = " ETAOINSHRDL\r\nUCMW:YFGP.B,'VK\"-?!JXQZ";
        for (std::size_t rank = 0; rank < kCommonFirst.size(); ++rank)
            t.commonness[static_cast<unsigned char>(kCommonFirst[rank])] =
                static_cast<unsigned char>(kCommonFirst.size() - rank);
        return t;
    }();
    return tables;
}

} // namespace

FoldedFinder::FoldedFinder(std::string_view upperNeedle) : m_needle(upperNeedle)
{
    const FoldTables& t = Tables();
    if (m_needle.empty()) {
        m_never = true;
        return;
    }
    auto commonness = [&](std::size_t i) { return t.commonness[static_cast<unsigned char>(m_needle[i])]; };
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        if (t.sourceCount[static_cast<unsigned char>(m_needle[i])] == 0)
            m_never = true;
        if (commonness(i) < commonness(m_first))
            m_first = i;
    }
    m_second = m_first;
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        if (i != m_first && (m_second == m_first || commonness(i) < commonness(m_second)))
            m_second = i;
    }
    if (m_never)
        return;
    auto fill = [&](std::size_t position, unsigned char (&bytes)[2]) {
        const auto byte = static_cast<unsigned char>(m_needle[position]);
        bytes[0] = t.sources[byte][0];
        bytes[1] = t.sources[byte][t.sourceCount[byte] - 1];
    };
    fill(m_first, m_firstBytes);
    fill(m_second, m_secondBytes);
}

bool FoldedFinder::MatchesAt(const char* at) const
{
    const FoldTables& t = Tables();
    for (std::size_t j = 0; j < m_needle.size(); ++j) {
        if (t.upper[static_cast<unsigned char>(at[j])] != static_cast<unsigned char>(m_needle[j]))
            return false;
    }
    return true;
}

const char* FoldedFinder::Find(const char* from, const char* to) const
{
    const std::size_t n = m_needle.size();
    if (m_never || from >= to || static_cast<std::size_t>(to - from) < n)
        return nullptr;
    const char* const last = to - n;  // the last possible start
    const char* p = from;
#ifdef TARVONI_SSE2
    // Sixteen starts at a time: those whose two probe bytes fit, verified in full.
    // The loads reach at most last + 15 + (n - 1), which is before `to`.
    const __m128i first0 = _mm_set1_epi8(static_cast<char>(m_firstBytes[0]));
    const __m128i first1 = _mm_set1_epi8(static_cast<char>(m_firstBytes[1]));
    const __m128i second0 = _mm_set1_epi8(static_cast<char>(m_secondBytes[0]));
    const __m128i second1 = _mm_set1_epi8(static_cast<char>(m_secondBytes[1]));
    while (last - p >= 15) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + m_first));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + m_second));
        const __m128i hits = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(a, first0), _mm_cmpeq_epi8(a, first1)),
                                           _mm_or_si128(_mm_cmpeq_epi8(b, second0), _mm_cmpeq_epi8(b, second1)));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0; mask &= mask - 1) {
            const char* candidate = p + std::countr_zero(mask);
            if (MatchesAt(candidate))
                return candidate;
        }
        p += 16;
    }
#endif
    const auto isFirst = [&](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u == m_firstBytes[0] || u == m_firstBytes[1];
    };
    for (; p <= last; ++p) {
        if (isFirst(p[m_first]) && MatchesAt(p))
            return p;
    }
    return nullptr;
}

const char* FindLastByte(const char* from, const char* to, char byte)
{
    const char* p = to;
#ifdef TARVONI_SSE2
    const __m128i wanted = _mm_set1_epi8(byte);
    while (p - from >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 16));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
        if (mask != 0)
            return p - 16 + (31 - std::countl_zero(mask));
        p -= 16;
    }
#endif
    while (p > from) {
        --p;
        if (*p == byte)
            return p;
    }
    return nullptr;
}
