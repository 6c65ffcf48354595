// The shipped corpus against the text format the search and the script
// extraction rely on, checked on the bytes the program carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "corpus.h"
#include "resource_ids.h"
#include "resources.h"
#include "search.h"

namespace {

// Spelled capitalised; the tests derive the all-capitals form with std::toupper, which reaches
// every letter here because the names are plain ASCII.
const char* const kPrincipals[] = {"Gorvin", "Hestra", "Kelvane", "Limora", "Bastro", "Ivelle"};

// Offsets and lengths count bytes of the whole text. Consecutive episodes leave no gap: each one
// ends where the next begins.
struct Episode {
    std::size_t start;   // offset of the header's '{'
    std::size_t length;  // up to the next header's '{' or the end of the text
    // Kept as text so leading zeros survive. With a fixed width of digits, comparing two of these
    // strings gives the same order as comparing the numbers.
    std::string number;
};

// A view into the text given to Lines, so it must not outlive that text. The start counts from the
// beginning of that text, which for one episode's lines is the episode, not the corpus.
struct Line {
    std::size_t start;
    std::string_view text;  // without its CR LF
};

const std::string& CorpusText()
{
    // Loaded on the first call and shared by the tests after that. The string lives until the
    // program ends, so string_views into it can be kept across calls, as the Lines results are.
    static const std::string text = [] {
        std::string t;
        LoadTextResource(IDR_CORPUS, t);
        return t;
    }();
    return text;
}

// Headers are found by their '{', which occurs nowhere else (checked below).
std::vector<Episode> Episodes(const std::string& text)
{
    std::vector<Episode> episodes;
    // The length stays 0 in this pass because it depends on the next header, which has not been
    // found yet.
    for (std::size_t h = text.find('{'); h != std::string::npos; h = text.find('{', h + 1))
        episodes.push_back({h, 0, text.substr(h + kHeaderPrefix.size(), kEpisodeNumberLength)});
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        // Headers at 0 and 20000 in a text of 45000 bytes give lengths of 20000 and 25000.
        const std::size_t end = i + 1 < episodes.size() ? episodes[i + 1].start : text.size();
        episodes[i].length = end - episodes[i].start;
    }
    return episodes;
}

std::vector<Line> Lines(std::string_view text)
{
    // Splits at CR LF pairs and keeps empty lines: "a\r\n\r\nb" gives "a" at 0, "" at 3 and "b" at
    // 5. A final CR LF adds no empty line after it, because pos has then reached the size.
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back({pos, text.substr(pos, end - pos)});
        // For a last line without CR LF this passes the end of the text, which simply ends the
        // loop.
        pos = end + 2;
    }
    return lines;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

// A Windows-1252 letter: ASCII or one of the accented letters of the upper half.
bool IsLetter(unsigned char c)
{
    // The parameter is unsigned so that bytes from 0x80 up compare as positive numbers. 0xD7 and
    // 0xF7 are left out of the upper range because they are the multiplication and division signs.
    return IsAsciiUpper(static_cast<char>(c)) || IsAsciiLower(static_cast<char>(c)) || c == 0x8A || c == 0x8C ||
           c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool IsLowerLetter(unsigned char c)
{
    // The range starts at 0xDF, the sharp s, a small letter that has no capital in this encoding.
    return IsAsciiLower(static_cast<char>(c)) || c == 0x9A || c == 0x9C || c == 0x9E || c == 0xFF ||
           (c >= 0xDF && c != 0xF7);
}

// The speaker name of a turn line ("NAME: text"), or empty when the line starts
// no turn. A name is one to four words of letters, with "." "'" "-" inside.
std::string_view SpeakerOf(std::string_view line)
{
    const std::size_t colon = line.find(':');
    // Requiring a letter first rejects indented continuation lines and bracketed directions that
    // happen to contain a colon. line[0] is read only after a colon was found, so an empty line
    // never gets that far.
    if (colon == 0 || colon == std::string_view::npos || colon > 32 || !IsLetter(static_cast<unsigned char>(line[0])))
        return {};
    const std::string_view name = line.substr(0, colon);
    int words = 1;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // A space counts as the start of a word only when a non-space follows. A doubled space, or
        // one just before the colon, falls through to the next test and rejects the name. "Mrs.
        // Dunmore: Hi" has two words, while "He said this to me: no" has five and starts no turn.
        if (c == ' ' && i + 1 < name.size() && name[i + 1] != ' ')
            ++words;
        else if (!IsLetter(c) && c != '.' && c != '\'' && c != '-')
            return {};
    }
    return words <= 4 ? name : std::string_view{};
}

// Capitals ("GORVIN", "MRS. DUNMORE") or capitalised words ("Gorvin", "Mrs. Dunmore").
bool IsCapitalsOrCapitalised(std::string_view name)
{
    const bool anyLower = std::any_of(name.begin(), name.end(),
                                      [](char c) { return IsLowerLetter(static_cast<unsigned char>(c)); });
    if (!anyLower)
        return true;
    // Only the first letter of each word is tested, so "Mrs. Dunmore" passes and "Mrs. dunmore"
    // fails at the "d". A space or hyphen begins a new word; an apostrophe or full stop does not.
    bool wordStart = true;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (wordStart && IsLetter(c) && IsLowerLetter(c))
            return false;
        wordStart = ch == ' ' || ch == '-';
    }
    return true;
}

TEST(CorpusFormat, IsWindows1252WithoutNulTabOrControlBytes)
{
    const std::string& text = CorpusText();
    const auto resource = FindResource(kResTypeText, IDR_CORPUS);
    ASSERT_TRUE(resource.has_value());
    // LoadTextResource stops at a NUL, so a NUL anywhere would make the text shorter.
    ASSERT_EQ(text.size(), resource->size());
    ASSERT_FALSE(text.empty());

    // One count per byte value, indexed through unsigned char because a plain char may be negative
    // from 0x80 up.
    std::size_t counts[256] = {};
    for (char c : text)
        ++counts[static_cast<unsigned char>(c)];
    // Tab and NUL fall into this range too; CR and LF are the two exceptions.
    for (unsigned b = 0; b < 0x20; ++b)
        EXPECT_TRUE(counts[b] == 0 || b == '\r' || b == '\n') << "control byte " << b;
    EXPECT_EQ(counts[0x7F], 0u);
    for (unsigned b : {0x81u, 0x8Du, 0x8Fu, 0x90u, 0x9Du})  // left undefined by Windows-1252
        EXPECT_EQ(counts[b], 0u) << "undefined byte " << b;

    // The typography of the transcripts: curly quotes, dashes, ellipses, accents.
    for (unsigned b : {0x91u, 0x92u, 0x93u, 0x94u, 0x96u, 0x97u, 0x85u, 0xE9u})
        EXPECT_GT(counts[b], 0u) << "byte " << b;
    std::size_t accented = 0;
    for (unsigned b = 0xC0; b < 0x100; ++b)
        accented += counts[b];
    EXPECT_GT(accented, 100u);
}

TEST(CorpusFormat, EveryLineEndsWithCrLf)
{
    const std::string& text = CorpusText();
    // Checked from both sides, so each CR has its LF and each LF its CR. Lines splits on the pair
    // alone and would leave a lone one inside a line's text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at " << i;
        }
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at " << i;
        }
    }
    // Guards the subtraction below, which would wrap around on a shorter text.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(CorpusFormat, EpisodesStartWithWellFormedHeaderLines)
{
    const std::string& text = CorpusText();
    const auto episodes = Episodes(text);
    // Must stop the test here: front() needs an element, and the size minus one further down would
    // wrap around at zero.
    ASSERT_FALSE(episodes.empty());
    EXPECT_EQ(episodes.front().start, 0u) << "the text starts with the first header";

    std::size_t afterEmptyLine = 0;
    for (const Episode& e : episodes) {
        // 21 bytes are the prefix of 10, three digits and the 8 bytes of ".TXT} \r\n". The minimum
        // keeps the view inside the text when the last header is cut short, which the next
        // assertion then reports.
        const std::string_view header(text.data() + e.start, std::min<std::size_t>(21, text.size() - e.start));
        ASSERT_EQ(header.size(), 21u) << "header cut off at " << e.start;
        EXPECT_EQ(header.substr(0, 10), kHeaderPrefix) << header;
        EXPECT_TRUE(std::all_of(header.begin() + 10, header.begin() + 13, IsDigit)) << header;
        EXPECT_EQ(header.substr(13), ".TXT} \r\n") << header;
        // "{" + label + ".TXT}" gives the header back.
        const std::string label = std::string(kLabelPrefix) + e.number;
        EXPECT_EQ("{" + label + ".TXT}", header.substr(0, 18));
        if (e.start > 0) {
            EXPECT_EQ(text.compare(e.start - 2, 2, "\r\n"), 0) << "header at " << e.start << " starts no line";
            if (e.start >= 4 && text.compare(e.start - 4, 4, "\r\n\r\n") == 0)
                ++afterEmptyLine;
        }
    }
    // More than 80 percent, in whole numbers. The first header has nothing before it and is not
    // counted: with 121 episodes, 97 of the other 120 must follow an empty line, since 970 exceeds
    // 960 and 960 does not.
    EXPECT_GT(afterEmptyLine * 10, (episodes.size() - 1) * 8) << "as a rule an empty line precedes a header";
}

TEST(CorpusFormat, BracesOccurOnlyOnceEachInHeaders)
{
    const std::string& text = CorpusText();
    const auto episodes = Episodes(text);
    // Equal totals, together with one '}' found inside each header below, leave none over for the
    // transcripts. Its place, 17, is the prefix of 10, three digits and ".TXT".
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '}')), episodes.size());
    for (const Episode& e : episodes)
        EXPECT_EQ(text.find('}', e.start), e.start + 17) << "episode at " << e.start;
}

TEST(CorpusFormat, EpisodeNumbersAreUniqueAndNotInAscendingOrder)
{
    const auto episodes = Episodes(CorpusText());
    std::set<std::string> numbers;
    // A single descent is enough to show that the order in the text cannot be taken for the order
    // of the numbers.
    std::size_t descents = 0;
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        EXPECT_TRUE(numbers.insert(episodes[i].number).second) << "episode " << episodes[i].number << " twice";
        if (i > 0 && episodes[i].number < episodes[i - 1].number)
            ++descents;
    }
    EXPECT_GT(descents, 0u);
}

TEST(CorpusFormat, SizesFitTheLabelLookBackAndTheHeaderRemoval)
{
    const std::string& text = CorpusText();
    const auto episodes = Episodes(text);
    // The two pairs of limits imply an average episode of roughly 17,700 to 26,400 bytes, inside
    // the limits for a single episode below.
    EXPECT_GE(episodes.size(), 110u);
    EXPECT_LE(episodes.size(), 130u);
    EXPECT_GE(text.size(), 2300000u);
    EXPECT_LE(text.size(), 2900000u);
    for (const Episode& e : episodes) {
        EXPECT_GE(e.length, 13000u) << "episode " << e.number;
        EXPECT_LE(e.length, 49000u) << "episode " << e.number;
    }
}

TEST(CorpusFormat, SpeakerTurnsAreNameColonSpaceText)
{
    const std::string& text = CorpusText();
    std::size_t turns = 0;
    for (const Line& line : Lines(text)) {
        const std::string_view name = SpeakerOf(line.text);
        if (name.empty())
            continue;
        ++turns;
        // The rest begins at the colon, because the name ends just before it.
        const std::string_view rest = line.text.substr(name.size());
        // Colon, space and at least one character of speech. It has to be an assertion because
        // rest[2] is read below.
        ASSERT_GE(rest.size(), 3u) << line.text;
        EXPECT_EQ(rest.substr(0, 2), ": ") << line.text;
        EXPECT_NE(rest[2], ' ') << line.text;
        EXPECT_TRUE(IsCapitalsOrCapitalised(name)) << line.text;
    }
    EXPECT_GT(turns, 10000u);
}

TEST(CorpusFormat, PrincipalsSpeakOftenInCapitalsAndCapitalised)
{
    const std::string& text = CorpusText();
    Corpus corpus;
    AssignCorpusText(corpus, text);
    for (const char* principal : kPrincipals) {
        std::string upper = principal;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The leading line break ties the match to the start of a line, so a name followed by a
        // colon in the middle of a speech is not counted. The search respects case, which keeps
        // the two spellings apart.
        const std::string capitals = "\r\n" + upper + ": ";
        const std::string capitalised = "\r\n" + std::string(principal) + ": ";
        std::size_t inCapitals = 0, inCapitalised = 0;
        for (std::size_t p = text.find(capitals); p != std::string::npos; p = text.find(capitals, p + 1))
            ++inCapitals;
        for (std::size_t p = text.find(capitalised); p != std::string::npos; p = text.find(capitalised, p + 1))
            ++inCapitalised;
        EXPECT_GE(inCapitals, 500u) << principal;
        EXPECT_GE(inCapitalised, 20u) << principal;

        // The tag alone fills far more scene windows than the result list shows.
        MatchList matches;
        SearchScenes(corpus, {upper + ":"}, matches, 1000);
        EXPECT_GE(matches.excerpts.size(), 300u) << principal;
    }
}

TEST(CorpusFormat, ARecurringCastSpeaksBesideThePrincipals)
{
    // Keyed by the upper-cased name, so "Gorvin" and "GORVIN" add up to one speaker and the
    // principals can be erased below under a single spelling.
    std::map<std::string, std::size_t> turns;
    for (const Line& line : Lines(CorpusText())) {
        std::string name(SpeakerOf(line.text));
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!name.empty())
            ++turns[name];
    }
    for (const char* principal : kPrincipals) {
        std::string upper = principal;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        turns.erase(upper);
    }
    std::size_t recurring = 0;
    for (const auto& [name, count] : turns)
        recurring += count >= 50;
    EXPECT_GE(recurring, 6u);
    EXPECT_GE(turns.size(), 40u) << "guest speakers";
}

TEST(CorpusFormat, FollowsTheUsualTranscriptLayout)
{
    const std::string& text = CorpusText();
    const auto episodes = Episodes(text);
    // Indexed by the width of the indentation, 0 to 10, and summed over the whole corpus, as is
    // longLines.
    std::size_t longLines = 0, indented[11] = {};
    for (const Episode& e : episodes) {
        const auto lines = Lines(std::string_view(text).substr(e.start, e.length));
        // A title block framed by rules of 72 or 75 hyphens, possibly indented.
        std::vector<std::size_t> rules;
        for (std::size_t i = 1; i < lines.size() && i < 12; ++i) {
            const std::string_view t = lines[i].text;
            const std::size_t first = t.find_first_not_of(' ');
            // Ten hyphens already count as a rule, so one of a wrong length, say 60, is reported
            // by the check below instead of being passed over. Anything other than hyphens after
            // the indentation, even a trailing space, disqualifies the line.
            if (first != std::string_view::npos && t.size() - first >= 10 &&
                t.find_first_not_of('-', first) == std::string_view::npos) {
                EXPECT_TRUE(t.size() - first == 72 || t.size() - first == 75) << "episode " << e.number;
                rules.push_back(i);
                if (rules.size() == 2)
                    break;
            }
        }
        // rules[1] is read below, so the test cannot go on without both rules.
        ASSERT_EQ(rules.size(), 2u) << "episode " << e.number;
        EXPECT_LE(rules[0], 2u) << "episode " << e.number;

        // True from a speaker line until an empty line or an unindented line that starts no turn.
        // An indented line is accepted only in between.
        bool inTurn = false;
        for (std::size_t i = rules[1] + 1; i < lines.size(); ++i) {
            const std::string_view t = lines[i].text;
            // Comes first because t[0], front() and back() below need at least one character.
            if (t.empty()) {
                inTurn = false;
                continue;
            }
            // Lines this long can pass only as bracketed ones: turns and their continuations must
            // stay under 80 bytes and other lines within 12.
            if (t.size() >= 200)
                ++longLines;
            if (!SpeakerOf(t).empty()) {
                inTurn = true;
                EXPECT_LT(t.size(), 80u) << t;
            } else if (t[0] == ' ') {
                // A continuation line of a wrapped turn.
                EXPECT_TRUE(inTurn) << "episode " << e.number << ": " << t;
                const std::size_t indent = t.find_first_not_of(' ');
                EXPECT_GE(indent, 5u) << t;
                EXPECT_LE(indent, 10u) << t;
                // Keeps the index inside the array. A line of nothing but spaces gives npos here,
                // which has already failed the upper limit.
                if (indent <= 10)
                    ++indented[indent];
                EXPECT_LT(t.size(), 80u) << t;
            } else {
                // Scene descriptions and stage directions stand on their own lines;
                // a closing line such as "THE END" is the only other kind.
                const bool bracketed = (t.front() == '[' && t.back() == ']') || (t.front() == '(' && t.back() == ')');
                EXPECT_TRUE(bracketed || t.size() <= 12) << "episode " << e.number << ": " << t;
                inTurn = false;
            }
        }
    }
    EXPECT_GT(longLines, 50u);
    for (std::size_t usual : {6u, 8u, 10u})
        EXPECT_GT(indented[usual], 1000u) << usual;
}

TEST(CorpusFormat, SomeEpisodesEndCloseToTheNextHeader)
{
    // A short last line puts text fewer than 14 bytes before the next header,
    // where the episode label must still name the episode the text is in.
    const std::string& text = CorpusText();
    const auto episodes = Episodes(text);
    std::size_t close = 0, noEmptyLine = 0;
    // Starts at 1 because no text lies before the first header.
    for (std::size_t i = 1; i < episodes.size(); ++i) {
        const std::size_t h = episodes[i].start;
        // With a last line "Fine." at 1000, its line end at 1005, an empty line at 1007 and the
        // header at 1009, end moves from 1007 to 1005. The line start is then 1000, and the
        // distance of 9 counts as close.
        std::size_t end = h - 2;  // the line end just before the header
        while (text.compare(end - 2, 2, "\r\n") == 0)
            end -= 2;  // over empty lines
        // Searching from end - 1 skips the line end at end itself and finds the one before the
        // last line of text.
        const std::size_t lineStart = text.rfind("\r\n", end - 1) + 2;
        if (h - lineStart < 14)
            ++close;
        if (text.compare(h - 4, 4, "\r\n\r\n") != 0)
            ++noEmptyLine;
    }
    EXPECT_GE(close, 3u);
    EXPECT_GE(noEmptyLine, 1u);
}

}  // namespace
