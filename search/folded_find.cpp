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
    std::array<unsigned char, 256> upper{};  // the byte a text byte is compared as
    // The bytes that fold to a byte: count, and all of them. Upper-casing
    // pairs each capital with one small letter at most; folding accents as
    // well gives a base letter up to fourteen.
    std::array<unsigned char, 256> sourceCount{};
    std::array<std::array<unsigned char, 16>, 256> sources{};
    // How common a byte is in transcripts, both cases together: higher is commoner.
    std::array<unsigned char, 256> commonness{};
};

FoldTables MakeTables(bool foldAccents)
{
    FoldTables t;
    for (unsigned i = 0; i < 256; ++i) {
        const auto byte = static_cast<unsigned char>(i);
        const unsigned char up = foldAccents ? UpperFoldCp1252(byte) : UpperCp1252(byte);
        t.upper[i] = up;
        t.sources[up][t.sourceCount[up]++] = byte;
    }
    // From the commonest down; anything not listed counts as rarest.
    constexpr std::string_view kCommonFirst = " ETAOINSHRDL\r\nUCMW:YFGP.B,'VK\"-?!JXQZ";
    for (std::size_t rank = 0; rank < kCommonFirst.size(); ++rank)
        t.commonness[static_cast<unsigned char>(kCommonFirst[rank])] =
            static_cast<unsigned char>(kCommonFirst.size() - rank);
    return t;
}

const FoldTables& Tables(bool foldAccents)
{
    static const FoldTables plain = MakeTables(false);
    static const FoldTables accents = MakeTables(true);
    return foldAccents ? accents : plain;
}

} // namespace

CFoldedFinder::CFoldedFinder(std::string_view upperNeedle, bool foldAccents)
    : m_needle(upperNeedle), m_foldAccents(foldAccents)
{
    const FoldTables& t = Tables(foldAccents);
    if (m_needle.empty()) {
        m_never = true;
        return;
    }
    if (foldAccents) {
        for (char& c : m_needle)
            c = static_cast<char>(AccentFoldCp1252(static_cast<unsigned char>(c)));
    }
    auto sources = [&](std::size_t i) { return t.sourceCount[static_cast<unsigned char>(m_needle[i])]; };
    // The vector probes compare with two bytes: positions with more sources
    // (vowels, with accents folded) take any byte from 0x80 on as well, and
    // are taken only when there is no other.
    auto rarer = [&](std::size_t i, std::size_t than) {
        const bool fits = sources(i) <= 2, fitsThan = sources(than) <= 2;
        if (fits != fitsThan)
            return fits;
        return t.commonness[static_cast<unsigned char>(m_needle[i])] <
               t.commonness[static_cast<unsigned char>(m_needle[than])];
    };
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        // A NUL ends a text: a needle with one is found nowhere.
        if (sources(i) == 0 || m_needle[i] == '\0')
            m_never = true;
        if (rarer(i, m_first))
            m_first = i;
    }
    m_second = m_first;
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        if (i != m_first && (m_second == m_first || rarer(i, m_second)))
            m_second = i;
    }
    if (m_never)
        return;
    m_firstHigh = sources(m_first) > 2;
    m_secondHigh = sources(m_second) > 2;
    m_high = m_firstHigh || m_secondHigh;
    const auto firstByte = static_cast<unsigned char>(m_needle[m_first]);
    for (unsigned k = 0; k < t.sourceCount[firstByte]; ++k)
        m_isFirst[t.sources[firstByte][k]] = true;
    // Of more than two sources the first two are below 0x80 (the letter's
    // two cases); the others are taken as bytes from 0x80 on.
    auto fill = [&](std::size_t position, unsigned char (&bytes)[2]) {
        const auto byte = static_cast<unsigned char>(m_needle[position]);
        const unsigned count = t.sourceCount[byte];
        bytes[0] = t.sources[byte][0];
        bytes[1] = t.sources[byte][count > 2 ? 1 : count - 1];
    };
    fill(m_first, m_firstBytes);
    fill(m_second, m_secondBytes);
}

bool CFoldedFinder::MatchesAt(const char* at) const
{
    const FoldTables& t = Tables(m_foldAccents);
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
    // With accents folded, a base letter has more sources than two: the
    // probe then also takes every byte from 0x80 on, where the others are.
    bool firstHigh = false;
    bool secondHigh = false;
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

std::atomic<VectorCode> s_widest{VectorCode::Avx512};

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

// As Mask16, also taking the bytes from 0x80 on where `high` is 0x80.
template <bool kHigh>
inline unsigned Mask16(__m128i bytes, __m128i x, __m128i y, __m128i high)
{
    if constexpr (!kHigh)
        return Mask16(bytes, x, y);
    const __m128i eq = _mm_or_si128(_mm_cmpeq_epi8(bytes, x), _mm_cmpeq_epi8(bytes, y));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(eq, _mm_and_si128(bytes, high))));
}

template <bool kWatchNul, bool kHigh, typename Verify>
const char* ScanSse2(const Probes& probesIn, const char*& at, const char* last, const Verify& verify, bool& sawNul)
{
    const Probes probes = probesIn;
    const char* p = at;
    const __m128i f0 = _mm_set1_epi8(static_cast<char>(probes.firstBytes[0]));
    const __m128i f1 = _mm_set1_epi8(static_cast<char>(probes.firstBytes[1]));
    const __m128i s0 = _mm_set1_epi8(static_cast<char>(probes.secondBytes[0]));
    const __m128i s1 = _mm_set1_epi8(static_cast<char>(probes.secondBytes[1]));
    const __m128i zero = _mm_setzero_si128();
    [[maybe_unused]] const __m128i h0 = _mm_set1_epi8(probes.firstHigh ? static_cast<char>(0x80) : 0);
    [[maybe_unused]] const __m128i h1 = _mm_set1_epi8(probes.secondHigh ? static_cast<char>(0x80) : 0);
    while (last - p >= 63) {
        _mm_prefetch(p + kPrefetchAhead, _MM_HINT_T0);
        std::uint64_t mask = 0;
        unsigned nuls = 0;
        for (int i = 0; i < 64; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + probes.first + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + probes.second + i));
            mask |= std::uint64_t{Mask16<kHigh>(a, f0, f1, h0) & Mask16<kHigh>(b, s0, s1, h1)} << i;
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

template <bool kHigh>
__attribute__((target("avx2"))) inline std::uint32_t Mask32(__m256i bytes, __m256i x, __m256i y, __m256i high)
{
    __m256i eq = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, x), _mm256_cmpeq_epi8(bytes, y));
    if constexpr (kHigh)
        eq = _mm256_or_si256(eq, _mm256_and_si256(bytes, high));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(eq));
}

// As ScanSse2, with 32-byte vectors.
template <bool kWatchNul, bool kHigh, typename Verify>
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
    const __m256i h0 = _mm256_set1_epi8(probes.firstHigh ? static_cast<char>(0x80) : 0);
    const __m256i h1 = _mm256_set1_epi8(probes.secondHigh ? static_cast<char>(0x80) : 0);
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
        const std::uint64_t mask =
            (Mask32<kHigh>(a0, f0, f1, h0) & Mask32<kHigh>(b0, s0, s1, h1)) |
            std::uint64_t{Mask32<kHigh>(a1, f0, f1, h0) & Mask32<kHigh>(b1, s0, s1, h1)} << 32;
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
    return have && VectorCodeAllowed(VectorCode::Avx2);
}

template <bool kHigh>
__attribute__((target("avx512bw"))) inline std::uint64_t Candidates64(__m512i a, __m512i b, __m512i f0, __m512i f1,
                                                                       __m512i s0, __m512i s1, std::uint64_t h0,
                                                                       std::uint64_t h1)
{
    std::uint64_t first = _mm512_cmpeq_epi8_mask(a, f0) | _mm512_cmpeq_epi8_mask(a, f1);
    std::uint64_t second = _mm512_cmpeq_epi8_mask(b, s0) | _mm512_cmpeq_epi8_mask(b, s1);
    if constexpr (kHigh) {
        first |= _mm512_movepi8_mask(a) & h0;
        second |= _mm512_movepi8_mask(b) & h1;
    }
    return first & second;
}

// As ScanSse2, with 64-byte vectors and comparisons into bit masks, 128
// starts a step.
template <bool kWatchNul, bool kHigh, typename Verify>
__attribute__((target("avx512bw"))) const char* ScanAvx512(const Probes& probesIn, const char*& at, const char* last,
                                                           const Verify& verify, bool& sawNul)
{
    const Probes probes = probesIn;
    const char* p = at;
    const __m512i f0 = _mm512_set1_epi8(static_cast<char>(probes.firstBytes[0]));
    const __m512i f1 = _mm512_set1_epi8(static_cast<char>(probes.firstBytes[1]));
    const __m512i s0 = _mm512_set1_epi8(static_cast<char>(probes.secondBytes[0]));
    const __m512i s1 = _mm512_set1_epi8(static_cast<char>(probes.secondBytes[1]));
    const std::uint64_t h0 = probes.firstHigh ? ~std::uint64_t{0} : 0;
    const std::uint64_t h1 = probes.secondHigh ? ~std::uint64_t{0} : 0;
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
        const std::uint64_t mask0 = Candidates64<kHigh>(a0, b0, f0, f1, s0, s1, h0, h1);
        const std::uint64_t mask1 = Candidates64<kHigh>(a1, b1, f0, f1, s0, s1, h0, h1);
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
    return have && VectorCodeAllowed(VectorCode::Avx512);
}
#endif
#endif

// The widest vector scan the processor has and the tests allow; nullptr
// with `at` where it stopped when it found nothing.
template <bool kWatchNul, bool kHigh, typename Verify>
const char* ScanVectors([[maybe_unused]] const Probes& probes, [[maybe_unused]] const char*& p,
                    [[maybe_unused]] const char* last, [[maybe_unused]] const Verify& verify,
                    [[maybe_unused]] bool& sawNul)
{
#if defined(TARVONI_AVX2)
    if (HaveAvx512()) {
        if (const char* hit = ScanAvx512<kWatchNul, kHigh>(probes, p, last, verify, sawNul))
            return hit;
    }
    if (sawNul) {
        // else: the blocks after it are not to be looked at
    } else if (HaveAvx2()) {
        if (const char* hit = ScanAvx2<kWatchNul, kHigh>(probes, p, last, verify, sawNul))
            return hit;
    } else if (!VectorCodeAllowed(VectorCode::Sse2)) {
        // else: byte by byte below
    } else if (const char* hit = ScanSse2<kWatchNul, kHigh>(probes, p, last, verify, sawNul)) {
        return hit;
    }
#elif defined(TARVONI_SSE2)
    if (!VectorCodeAllowed(VectorCode::Sse2)) {
        // else: byte by byte below
    } else if (const char* hit = ScanSse2<kWatchNul, kHigh>(probes, p, last, verify, sawNul)) {
        return hit;
    }
#endif
    return nullptr;
}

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
    std::vector<VectorCode> codes{VectorCode::None};
#ifdef TARVONI_SSE2
    codes.push_back(VectorCode::Sse2);
#endif
#ifdef TARVONI_AVX2
    if (__builtin_cpu_supports("avx2"))
        codes.push_back(VectorCode::Avx2);
    if (__builtin_cpu_supports("avx512bw"))
        codes.push_back(VectorCode::Avx512);
#endif
    return codes;
}

const char* CFoldedFinder::Find(const char* from, const char* to) const
{
    return Scan<false>(from, to, nullptr);
}

const char* CFoldedFinder::FindBeforeNul(const char* from, const char* to, const char*& nul) const
{
    nul = nullptr;
    return Scan<true>(from, to, &nul);
}

template <bool kWatchNul>
const char* CFoldedFinder::Scan(const char* from, const char* to, const char** nul) const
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
                                             {m_secondBytes[0], m_secondBytes[1]}, m_firstHigh, m_secondHigh};
        [[maybe_unused]] const auto verify = [this](const char* at) { return MatchesAt(at); };
        [[maybe_unused]] bool sawNul = false;
        const char* hit = m_high ? ScanVectors<kWatchNul, true>(probes, p, last, verify, sawNul)
                                 : ScanVectors<kWatchNul, false>(probes, p, last, verify, sawNul);
        if (hit)
            return hit;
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
    for (; p <= last; ++p) {
        if (m_isFirst[static_cast<unsigned char>(p[m_first])] && MatchesAt(p))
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
