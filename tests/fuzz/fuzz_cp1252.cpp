// The Windows-1252 conversions and the upper-casing rule on random bytes,
// read both as Windows-1252 text and as UTF-8 or wide input from a user.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cp1252.h"
#include "fuzz_check.h"

namespace {

// A UTF-8 check of the test's own.
bool IsUtf8(std::string_view s)
{
    std::u32string ignored;
    return ref::DecodeUtf8(s, ignored);
}

struct Tables {
    std::string utf8[256];
    std::vector<unsigned> byLead[256];  // the bytes whose code starts with that byte
    Tables()
    {
        for (unsigned b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            utf8[b] = Cp1252ToUtf8(std::string_view(&c, 1));
            FUZZ_CHECK(IsUtf8(utf8[b]));
            byLead[static_cast<unsigned char>(utf8[b][0])].push_back(b);
            FUZZ_CHECK(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(b))) == static_cast<int>(b));
            const unsigned char upper = UpperCp1252(static_cast<unsigned char>(b));
            FUZZ_CHECK(UpperCp1252(upper) == upper);
        }
        // A few fixed points of the table, among them the undefined bytes.
        FUZZ_CHECK(Cp1252ToUnicode(0x80) == 0x20AC);
        FUZZ_CHECK(Cp1252ToUnicode(0x81) == 0x81 && Cp1252ToUnicode(0x8D) == 0x8D && Cp1252ToUnicode(0x8F) == 0x8F &&
                   Cp1252ToUnicode(0x90) == 0x90 && Cp1252ToUnicode(0x9D) == 0x9D);
        FUZZ_CHECK(Cp1252ToUnicode(0x9F) == 0x178 && Cp1252ToUnicode(0xE9) == 0xE9);
        FUZZ_CHECK(UpperCp1252(0xFF) == 0x9F && UpperCp1252(0xF7) == 0xF7 && UpperCp1252(0xDF) == 0xDF &&
                   UpperCp1252(0xB5) == 0xB5 && UpperCp1252(0x9A) == 0x8A);
    }
};

// The Windows-1252 text whose UTF-8 form is `s`, by the codes of single
// bytes (UTF-8 is prefix-free, so the first code that fits is the one).
bool ParseByCodes(const Tables& tables, std::string_view s, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        bool hit = false;
        for (unsigned b : tables.byLead[static_cast<unsigned char>(s[i])]) {
            if (hit)
                break;
            const std::string& code = tables.utf8[b];
            if (s.compare(i, code.size(), code) == 0) {
                out += static_cast<char>(b);
                i += code.size();
                hit = true;
            }
        }
        if (!hit)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Tables tables;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // As Windows-1252 text: every byte survives the round trips.
    const std::string utf8 = Cp1252ToUtf8(bytes);
    FUZZ_CHECK(IsUtf8(utf8));
    FUZZ_CHECK(Utf8ToCp1252(utf8) == bytes);
    const std::wstring wide = Cp1252ToWide(bytes);
    FUZZ_CHECK(wide.size() == bytes.size());
    FUZZ_CHECK(WideToCp1252(wide) == bytes);
    std::string upper = bytes;
    UpperCaseCp1252(upper);
    FUZZ_CHECK(upper.size() == bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        FUZZ_CHECK(static_cast<unsigned char>(upper[i]) == UpperCp1252(static_cast<unsigned char>(bytes[i])));

    // As UTF-8 from a user: converted exactly when every character has a
    // byte, never with a substitute.
    const std::optional<std::string> converted = Utf8ToCp1252(bytes);
    std::string parsed;
    const bool parses = ParseByCodes(tables, bytes, parsed);
    FUZZ_CHECK(converted.has_value() == parses);
    if (converted) {
        FUZZ_CHECK(*converted == parsed);
        FUZZ_CHECK(Cp1252ToUtf8(*converted) == bytes);
    }
    if (!IsUtf8(bytes))
        FUZZ_CHECK(!converted);

    // As wide characters (four bytes each).
    std::wstring chars(size / sizeof(wchar_t), L'\0');
    if (!chars.empty())
        std::memcpy(chars.data(), data, chars.size() * sizeof(wchar_t));
    const std::optional<std::string> narrowed = WideToCp1252(chars);
    if (narrowed) {
        FUZZ_CHECK(narrowed->size() == chars.size());
        FUZZ_CHECK(Cp1252ToWide(*narrowed) == chars);
    } else {
        bool unrepresentable = false;
        for (wchar_t ch : chars)
            unrepresentable = unrepresentable || UnicodeToCp1252(static_cast<char32_t>(ch)) < 0;
        FUZZ_CHECK(unrepresentable);
    }
    return 0;
}
