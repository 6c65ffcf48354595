// The words that ask for a user name and password, on the terminal and in
// the dialog, for whatever host and realm a server gives: valid UTF-8 on one
// line, no character that moves, hides or reorders text, the server's words
// cut at 80 characters with "..." after them, and the warning over http.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "http_text_fetcher.h"

namespace {

// The characters the server's words can stand for: UTF-8 when they are, Latin-1 otherwise.
std::u32string Meant(std::string_view s)
{
    std::u32string chars;
    if (ref::DecodeUtf8(s, chars))
        return chars;
    chars.clear();
    for (const char b : s)
        chars += static_cast<unsigned char>(b);
    return chars;
}

bool Harmless(char32_t c)
{
    return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != 0xAD && !(c >= 0x200B && c <= 0x200F) &&
           !(c >= 0x2028 && c <= 0x202E) && !(c >= 0x2060 && c <= 0x2069) && c != 0xFEFF;
}

// How `text` shows: each harmless character as it is, '?' for any other, and
// "..." past 80 characters.
std::u32string Shown(std::string_view text)
{
    const std::u32string chars = Meant(text);
    std::u32string out;
    for (std::size_t i = 0; i < chars.size() && i < 80; ++i)
        out += Harmless(chars[i]) ? chars[i] : U'?';
    if (chars.size() > 80)
        out += U"...";
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t cut = std::min<std::size_t>(data[0] % 128, input.size());
    const CredentialsChallenge challenge{input.substr(0, cut), input.substr(cut), (data[0] & 0x80) != 0};
    const std::string text = CredentialsPromptText(challenge);

    std::u32string chars;
    FUZZ_CHECK(ref::DecodeUtf8(text, chars));
    for (const char32_t c : chars)
        FUZZ_CHECK(Harmless(c));
    std::u32string expected = Shown(challenge.host) + U" asks for a user name and password";
    expected += challenge.realm.empty() ? U"." : U" for \u201c" + Shown(challenge.realm) + U"\u201d.";
    if (!challenge.encrypted)
        expected += U" The connection is not encrypted: the password travels as plain text.";
    FUZZ_CHECK(chars == expected);
    return 0;
}
