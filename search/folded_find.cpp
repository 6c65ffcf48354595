#include "folded_find.h"

#include <array>
#include <bit>
#include <cstdint>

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

namespace {

// What the vector loops need of a finder.
struct Probes {
    std::size_t first;
    std::size_t second;
    unsigned char firstBytes[2];
    unsigned char secondBytes[2];
};

// Bit i of the result is set when start p + i has both probe bytes. The
// candidates of each 64-start block are then checked in full by `verify`.
template <typename Verify>
const char* VisitCandidates(std::uint64_t mask, const char* p, const Verify& verify)
{
    for (; mask != 0; mask &= mask - 1) {
        const char* candidate = p + std::countr_zero(mask);
        if (verify(candidate))
            return candidate;
    }
    return nullptr;
}

#ifdef TARVONI_SSE2
// A text far larger than the caches streams in from memory: asking for the
// bytes a little ahead keeps the scan near memory speed (measured on a 267 MB
// file: 1.7 times faster than without). A prefetch never faults, also past
// the end of the text.
constexpr int kPrefetchAhead = 2048;

inline unsigned ProbeMask16(const Probes& probes, const char* p, __m128i f0, __m128i f1, __m128i s0, __m128i s1)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + probes.first));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + probes.second));
    const __m128i both = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(a, f0), _mm_cmpeq_epi8(a, f1)),
                                       _mm_or_si128(_mm_cmpeq_epi8(b, s0), _mm_cmpeq_epi8(b, s1)));
    return static_cast<unsigned>(_mm_movemask_epi8(both));
}

// Starts from `at` while sixteen of them fit before `last`; moves `at` on
// to where it stopped. (The loop works on copies: stores through `at` would
// make the compiler reload everything the text bytes might alias.)
template <typename Verify>
const char* ScanSse2(const Probes& probesIn, const char*& at, const char* last, const Verify& verify)
{
    const Probes probes = probesIn;
    const char* p = at;
    const __m128i f0 = _mm_set1_epi8(static_cast<char>(probes.firstBytes[0]));
    const __m128i f1 = _mm_set1_epi8(static_cast<char>(probes.firstBytes[1]));
    const __m128i s0 = _mm_set1_epi8(static_cast<char>(probes.secondBytes[0]));
    const __m128i s1 = _mm_set1_epi8(static_cast<char>(probes.secondBytes[1]));
    while (last - p >= 63) {
        _mm_prefetch(p + kPrefetchAhead, _MM_HINT_T0);
        const std::uint64_t mask = ProbeMask16(probes, p, f0, f1, s0, s1) |
                                   std::uint64_t{ProbeMask16(probes, p + 16, f0, f1, s0, s1)} << 16 |
                                   std::uint64_t{ProbeMask16(probes, p + 32, f0, f1, s0, s1)} << 32 |
                                   std::uint64_t{ProbeMask16(probes, p + 48, f0, f1, s0, s1)} << 48;
        if (mask != 0) {
            if (const char* hit = VisitCandidates(mask, p, verify))
                return hit;
        }
        p += 64;
    }
    while (last - p >= 15) {
        if (const char* hit = VisitCandidates(ProbeMask16(probes, p, f0, f1, s0, s1), p, verify))
            return hit;
        p += 16;
    }
    at = p;
    return nullptr;
}
#endif

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define TARVONI_AVX2 1

__attribute__((target("avx2"))) inline std::uint64_t ProbeMask32(const Probes& probes, const char* p, __m256i f0,
                                                                  __m256i f1, __m256i s0, __m256i s1)
{
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + probes.first));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + probes.second));
    const __m256i both = _mm256_and_si256(_mm256_or_si256(_mm256_cmpeq_epi8(a, f0), _mm256_cmpeq_epi8(a, f1)),
                                          _mm256_or_si256(_mm256_cmpeq_epi8(b, s0), _mm256_cmpeq_epi8(b, s1)));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(both));
}

// As ScanSse2, 64 starts at a time with 32-byte vectors.
template <typename Verify>
__attribute__((target("avx2"))) const char* ScanAvx2(const Probes& probesIn, const char*& at, const char* last,
                                                     const Verify& verify)
{
    const Probes probes = probesIn;
    const char* p = at;
    const __m256i f0 = _mm256_set1_epi8(static_cast<char>(probes.firstBytes[0]));
    const __m256i f1 = _mm256_set1_epi8(static_cast<char>(probes.firstBytes[1]));
    const __m256i s0 = _mm256_set1_epi8(static_cast<char>(probes.secondBytes[0]));
    const __m256i s1 = _mm256_set1_epi8(static_cast<char>(probes.secondBytes[1]));
    while (last - p >= 63) {
        _mm_prefetch(p + kPrefetchAhead, _MM_HINT_T0);
        const std::uint64_t mask =
            ProbeMask32(probes, p, f0, f1, s0, s1) | ProbeMask32(probes, p + 32, f0, f1, s0, s1) << 32;
        if (mask != 0) {
            if (const char* hit = VisitCandidates(mask, p, verify))
                return hit;
        }
        p += 64;
    }
    at = p;
    return nullptr;
}

bool HaveAvx2()
{
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

} // namespace

const char* FoldedFinder::Find(const char* from, const char* to) const
{
    const std::size_t n = m_needle.size();
    if (m_never || from >= to || static_cast<std::size_t>(to - from) < n)
        return nullptr;
    const char* const last = to - n;  // the last possible start
    const char* p = from;
    // The vector loops take blocks of starts whose probe bytes lie before
    // `to`: a block of k starts from p reads up to p + k - 1 + (n - 1) <= last + n - 1.
    [[maybe_unused]] const Probes probes{m_first, m_second, {m_firstBytes[0], m_firstBytes[1]},
                                         {m_secondBytes[0], m_secondBytes[1]}};
    [[maybe_unused]] const auto verify = [this](const char* at) { return MatchesAt(at); };
#ifdef TARVONI_AVX2
    if (HaveAvx2()) {
        if (const char* hit = ScanAvx2(probes, p, last, verify))
            return hit;
    }
#endif
#ifdef TARVONI_SSE2
    if (const char* hit = ScanSse2(probes, p, last, verify))
        return hit;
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
