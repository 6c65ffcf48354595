/*
 * Converts between Windows-1252 and Unicode through one table for 0x80-0x9F, the other bytes being
 * equal to their code points. The byte functions hold the rules and the string functions apply
 * them to each element in turn; conversions into Windows-1252 give up at the first character
 * without a byte. Case and accent folding work on bytes directly, without passing through Unicode.
 */
#include "cp1252.h"

#include <array>

namespace {

// 0x80-0x9F; the rest of the bytes are their own code points.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough because the largest value passed in is the table's 0x2122; 0x20AC, for
// example, becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t ch)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `pos`, advancing it; -1 on malformed input.
long DecodeUtf8(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t ch;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, ch = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, ch = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, ch = lead & 0x07, minimum = 0x10000;
    } else {
        return -1;
    }
    for (; extra > 0; --extra) {
        if (pos >= text.size())
            return -1;
        const auto next = static_cast<unsigned char>(text[pos++]);
        if ((next & 0xC0) != 0x80)
            return -1;
        ch = (ch << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, surrogates and values beyond Unicode: C1 81 decodes to 0x41, below
    // the two-byte minimum of 0x80.
    if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return -1;
    return static_cast<long>(ch);
}

} // namespace

char32_t Cp1252ToUnicode(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

int UnicodeToCp1252(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<int>(ch);
    // The undefined bytes stand in the table as themselves, so U+0081 goes back to 0x81, whereas
    // U+0080 matches no entry and gives -1.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == ch)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

unsigned char UpperCp1252(unsigned char byte)
{
    // In both ranges a small letter lies 0x20 above its capital. 0xF7 is the division sign, and
    // 0x20 below it stands the multiplication sign, not a capital.
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        return static_cast<unsigned char>(byte - 0x20);
    // These four break the 0x20 spacing: 0xFF less 0x20 would be 0xDF, the sharp s.
    switch (byte) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return byte;
    }
}

unsigned char AccentFoldCp1252(unsigned char byte)
{
    static constexpr struct {
        unsigned char from, to, base;
    } kRanges[] = {
        {0xC0, 0xC5, 'A'}, {0xC7, 0xC7, 'C'}, {0xC8, 0xCB, 'E'}, {0xCC, 0xCF, 'I'}, {0xD1, 0xD1, 'N'},
        {0xD2, 0xD6, 'O'}, {0xD8, 0xD8, 'O'}, {0xD9, 0xDC, 'U'}, {0xDD, 0xDD, 'Y'}, {0x9F, 0x9F, 'Y'},
        {0x8A, 0x8A, 'S'}, {0x8E, 0x8E, 'Z'},
    };
    // The ranges do not overlap, so their order does not matter; 0xC6 falls between two of them
    // and stays as it is.
    for (const auto& r : kRanges) {
        if (byte >= r.from && byte <= r.to)
            return r.base;
    }
    return byte;
}

void UpperCaseCp1252(std::string& text)
{
    // Filled once, on the first call, so that each byte of a text costs one lookup instead of the
    // branches of UpperCp1252.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (unsigned i = 0; i < 256; ++i)
            t[i] = UpperCp1252(static_cast<unsigned char>(i));
        return t;
    }();
    for (char& c : text)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text)
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::wstring Cp1252ToWide(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (char c : text)
        out += static_cast<wchar_t>(Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const long ch = DecodeUtf8(utf8, pos);
        const int byte = ch < 0 ? -1 : UnicodeToCp1252(static_cast<char32_t>(ch));
        if (byte < 0)
            return std::nullopt;
        out += static_cast<char>(byte);
    }
    return out;
}

std::optional<std::string> WideToCp1252(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    // Where wchar_t has 16 bits, a surrogate pair arrives as two units; neither has a byte, so the
    // whole conversion fails.
    for (wchar_t ch : text) {
        const int byte = UnicodeToCp1252(static_cast<char32_t>(ch));
        if (byte < 0)
            return std::nullopt;
        out += static_cast<char>(byte);
    }
    return out;
}
