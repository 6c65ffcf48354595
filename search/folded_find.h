// Byte searches for the scan: an upper-case needle found in a text of any
// case, as if the text had been upper-cased first, and a reverse byte search.
// Plain C++ with an SSE2 path where the compiler offers it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Finds an upper-case needle where the text, upper-cased by UpperCp1252 byte
// by byte, holds it: the same offsets a byte search in an upper-cased copy
// would give, without making that copy. A needle byte that no byte upper-cases
// to (a small letter, say) is found nowhere, as in the copy.
class CFoldedFinder {
public:
    // With `foldAccents`, the needle and the text are compared as
    // UpperFoldCp1252 makes them: accented letters as their base letters.
    explicit CFoldedFinder(std::string_view upperNeedle, bool foldAccents = false);

    // The first occurrence that lies wholly inside [from, to), or nullptr.
    const char* Find(const char* from, const char* to) const;

    // As Find, for a text that ends at its first NUL, which it looks for in
    // the same pass. Gives the first occurrence that lies before every NUL of
    // [from, to). Sets `nul` to the first NUL of [from, to) when it returns
    // nullptr; when it returns an occurrence, [from, occurrence end) holds no
    // NUL and `nul`, if not nullptr, is the first one after it.
    const char* FindBeforeNul(const char* from, const char* to, const char*& nul) const;

    std::size_t size() const { return m_needle.size(); }

private:
    bool MatchesAt(const char* at) const;
    template <bool kWatchNul>
    const char* Scan(const char* from, const char* to, const char** nul) const;

    std::string m_needle;     // as compared: accents folded when m_foldAccents
    bool m_foldAccents = false;
    bool m_firstHigh = false;  // the probe's byte has more than two sources (see Probes)
    bool m_secondHigh = false;
    bool m_high = false;
    std::array<bool, 256> m_isFirst{};  // the text bytes that fold to the first probe's byte
    bool m_never = false;  // a needle byte has no byte that upper-cases to it
    // Two needle positions with rare bytes, and for each the one or two text
    // bytes that upper-case to the needle's byte there.
    std::size_t m_first = 0;
    std::size_t m_second = 0;
    unsigned char m_firstBytes[2] = {};
    unsigned char m_secondBytes[2] = {};
};

// The vector code the scans may use, narrowest first. By default the widest
// the processor has; tests and benchmarks limit it to compare them.
enum class VectorCode { None, Sse2, Avx2, Avx512 };
void LimitVectorCode(VectorCode widest);
// What this build and processor offer, None included.
std::vector<VectorCode> AvailableVectorCodes();

// The last `byte` in [from, to), or nullptr (memrchr, which is not standard C).
const char* FindLastByte(const char* from, const char* to, char byte);
