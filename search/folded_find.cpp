#include "folded_find.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>

#include "cp1252.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define TARVONI_SSE2 1
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>  // 32- and 64-byte vectors, used where the processor has them
#endif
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
        // A NUL ends a text: a needle with one is found nowhere.
        if (t.sourceCount[static_cast<unsigned char>(m_needle[i])] == 0 || m_needle[i] == '\0')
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

std::atomic<VectorCode> s_widest{VectorCode::kAvx512};

bool VectorCodeAllowed(VectorCode code)
{
    return s_widest.load(std::memory_order_relaxed) >= code;
}

#ifdef TARVONI_SSE2
// A text far larger than the caches streams in from memory: asking for the
// bytes a little ahead keeps the scan near memory speed (measured on a 267 MB
// file: 1.7 times faster than without). A prefetch never faults, also past
// the end of the text.
constexpr int kPrefetchAhead = 2048;

// The vector scans below try 64 starts from p at a time while all 64 fit
// before `last`, and move `at` on to where they stopped. Found: the first
// start that `verify` accepts. With kWatchNul they also stop, with `sawNul`
// set, at a block whose first-probe bytes [p + first, p + first + 64) hold a
// NUL; the blocks before it had none. (The loops work on copies: stores
// through `at` would make the compiler reload everything the text might alias.)

inline unsigned Mask16(__m128i bytes, __m128i x, __m128i y)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, x), _mm_cmpeq_epi8(bytes, y))));
}

template <bool kWatchNul, typename Verify>
const char* ScanSse2(const Probes& probesIn, const char*& at, const char* last, const Verify& verify, bool& sawNul)
{
    const Probes probes = probesIn;
    const char* p = at;
    const __m128i f0 = _mm_set1_epi8(static_cast<char>(probes.firstBytes[0]));
    const __m128i f1 = _mm_set1_epi8(static_cast<char>(probes.firstBytes[1]));
    const __m128i s0 = _mm_set1_epi8(static_cast<char>(probes.secondBytes[0]));
    const __m128i s1 = _mm_set1_epi8(static_cast<char>(probes.secondBytes[1]));
    const __m128i zero = _mm_setzero_si128();
    while (last - p >= 63) {
        _mm_prefetch(p + kPrefetchAhead, _MM_HINT_T0);
        std::uint64_t mask = 0;
        unsigned nuls = 0;
        for (int i = 0; i < 64; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + probes.first + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + probes.second + i));
            mask |= std::uint64_t{Mask16(a, f0, f1) & Mask16(b, s0, s1)} << i;
            if constexpr (kWatchNul)
                nuls |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, zero)));
        }
        if (kWatchNul && nuls != 0) {
            sawNul = true;
            break;
        }
        if (mask != 0) {
            if (const char* hit = VisitCandidates(mask, p, verify))
                return hit;
        }
        p += 64;
    }
    at = p;
    return nullptr;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TARVONI_AVX2 1

__attribute__((target("avx2"))) inline std::uint32_t Mask32(__m256i bytes, __m256i x, __m256i y)
{
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, x), _mm256_cmpeq_epi8(bytes, y))));
}

// As ScanSse2, with 32-byte vectors.
template <bool kWatchNul, typename Verify>
__attribute__((target("avx2"))) const char* ScanAvx2(const Probes& probesIn, const char*& at, const char* last,
                                                     const Verify& verify, bool& sawNul)
{
    const Probes probes = probesIn;
    const char* p = at;
    const __m256i f0 = _mm256_set1_epi8(static_cast<char>(probes.firstBytes[0]));
    const __m256i f1 = _mm256_set1_epi8(static_cast<char>(probes.firstBytes[1]));
    const __m256i s0 = _mm256_set1_epi8(static_cast<char>(probes.secondBytes[0]));
    const __m256i s1 = _mm256_set1_epi8(static_cast<char>(probes.secondBytes[1]));
    const __m256i zero = _mm256_setzero_si256();
    while (last - p >= 63) {
        _mm_prefetch(p + kPrefetchAhead, _MM_HINT_T0);
        const __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + probes.first));
        const __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + probes.first + 32));
        const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + probes.second));
        const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + probes.second + 32));
        if constexpr (kWatchNul) {
            const __m256i nuls = _mm256_or_si256(_mm256_cmpeq_epi8(a0, zero), _mm256_cmpeq_epi8(a1, zero));
            if (_mm256_movemask_epi8(nuls) != 0) {
                sawNul = true;
                break;
            }
        }
        const std::uint64_t mask = (Mask32(a0, f0, f1) & Mask32(b0, s0, s1)) |
                                   std::uint64_t{Mask32(a1, f0, f1) & Mask32(b1, s0, s1)} << 32;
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
    return have && VectorCodeAllowed(VectorCode::kAvx2);
}

__attribute__((target("avx512bw"))) inline std::uint64_t Candidates64(__m512i a, __m512i b, __m512i f0, __m512i f1,
                                                                       __m512i s0, __m512i s1)
{
    return (_mm512_cmpeq_epi8_mask(a, f0) | _mm512_cmpeq_epi8_mask(a, f1)) &
           (_mm512_cmpeq_epi8_mask(b, s0) | _mm512_cmpeq_epi8_mask(b, s1));
}

// As ScanSse2, with 64-byte vectors and comparisons into bit masks, 128
// starts a step.
template <bool kWatchNul, typename Verify>
__attribute__((target("avx512bw"))) const char* ScanAvx512(const Probes& probesIn, const char*& at, const char* last,
                                                           const Verify& verify, bool& sawNul)
{
    const Probes probes = probesIn;
    const char* p = at;
    const __m512i f0 = _mm512_set1_epi8(static_cast<char>(probes.firstBytes[0]));
    const __m512i f1 = _mm512_set1_epi8(static_cast<char>(probes.firstBytes[1]));
    const __m512i s0 = _mm512_set1_epi8(static_cast<char>(probes.secondBytes[0]));
    const __m512i s1 = _mm512_set1_epi8(static_cast<char>(probes.secondBytes[1]));
    while (last - p >= 127) {
        _mm_prefetch(p + kPrefetchAhead, _MM_HINT_T0);
        _mm_prefetch(p + kPrefetchAhead + 64, _MM_HINT_T0);
        const __m512i a0 = _mm512_loadu_si512(p + probes.first);
        const __m512i a1 = _mm512_loadu_si512(p + probes.first + 64);
        const __m512i b0 = _mm512_loadu_si512(p + probes.second);
        const __m512i b1 = _mm512_loadu_si512(p + probes.second + 64);
        if constexpr (kWatchNul) {
            if ((_mm512_testn_epi8_mask(a0, a0) | _mm512_testn_epi8_mask(a1, a1)) != 0) {
                sawNul = true;
                break;
            }
        }
        const std::uint64_t mask0 = Candidates64(a0, b0, f0, f1, s0, s1);
        const std::uint64_t mask1 = Candidates64(a1, b1, f0, f1, s0, s1);
        if ((mask0 | mask1) != 0) {
            if (const char* hit = VisitCandidates(mask0, p, verify))
                return hit;
            if (const char* hit = VisitCandidates(mask1, p + 64, verify))
                return hit;
        }
        p += 128;
    }
    at = p;
    return nullptr;
}

bool HaveAvx512()
{
    static const bool have = __builtin_cpu_supports("avx512bw");
    return have && VectorCodeAllowed(VectorCode::kAvx512);
}
#endif
#endif

const char* FindNul(const char* from, const char* to)
{
    return from < to ? static_cast<const char*>(std::memchr(from, '\0', static_cast<std::size_t>(to - from))) : nullptr;
}

} // namespace

void LimitVectorCode(VectorCode widest)
{
    s_widest.store(widest, std::memory_order_relaxed);
}

std::vector<VectorCode> AvailableVectorCodes()
{
    std::vector<VectorCode> codes{VectorCode::kNone};
#ifdef TARVONI_SSE2
    codes.push_back(VectorCode::kSse2);
#endif
#ifdef TARVONI_AVX2
    if (__builtin_cpu_supports("avx2"))
        codes.push_back(VectorCode::kAvx2);
    if (__builtin_cpu_supports("avx512bw"))
        codes.push_back(VectorCode::kAvx512);
#endif
    return codes;
}

const char* FoldedFinder::Find(const char* from, const char* to) const
{
    return Scan<false>(from, to, nullptr);
}

const char* FoldedFinder::FindBeforeNul(const char* from, const char* to, const char*& nul) const
{
    nul = nullptr;
    return Scan<true>(from, to, &nul);
}

template <bool kWatchNul>
const char* FoldedFinder::Scan(const char* from, const char* to, const char** nul) const
{
    const std::size_t n = m_needle.size();
    if (from >= to)
        return nullptr;
    if (m_never) {
        if constexpr (kWatchNul)
            *nul = FindNul(from, to);
        return nullptr;
    }
    const char* p = from;
    if constexpr (kWatchNul) {
        // The vector loops watch the bytes from p + m_first on.
        if (const char* k = FindNul(from, std::min(to, from + m_first))) {
            *nul = k;
            to = k;
        }
    }
    if (static_cast<std::size_t>(to - from) >= n) {
        // A block of k starts from p reads up to p + k - 1 + (n - 1) <= last + n - 1 < to.
        [[maybe_unused]] const char* const last = to - n;
        [[maybe_unused]] const Probes probes{m_first, m_second, {m_firstBytes[0], m_firstBytes[1]},
                                             {m_secondBytes[0], m_secondBytes[1]}};
        [[maybe_unused]] const auto verify = [this](const char* at) { return MatchesAt(at); };
        [[maybe_unused]] bool sawNul = false;
#if defined(TARVONI_AVX2)
        if (HaveAvx512()) {
            if (const char* hit = ScanAvx512<kWatchNul>(probes, p, last, verify, sawNul))
                return hit;
        }
        if (sawNul) {
            // else: the blocks after it are not to be looked at
        } else if (HaveAvx2()) {
            if (const char* hit = ScanAvx2<kWatchNul>(probes, p, last, verify, sawNul))
                return hit;
        } else if (!VectorCodeAllowed(VectorCode::kSse2)) {
            // else: byte by byte below
        } else if (const char* hit = ScanSse2<kWatchNul>(probes, p, last, verify, sawNul)) {
            return hit;
        }
#elif defined(TARVONI_SSE2)
        if (!VectorCodeAllowed(VectorCode::kSse2)) {
            // else: byte by byte below
        } else if (const char* hit = ScanSse2<kWatchNul>(probes, p, last, verify, sawNul)) {
            return hit;
        }
#endif
    }
    if constexpr (kWatchNul) {
        // Before p + m_first, the bytes were watched; the rest now.
        if (const char* k = FindNul(static_cast<std::size_t>(to - p) > m_first ? p + m_first : to, to)) {
            *nul = k;
            to = k;
        }
    }
    if (static_cast<std::size_t>(to - p) < n)
        return nullptr;
    const char* const last = to - n;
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
