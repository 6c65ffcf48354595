#include "search.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "folded_find.h"
#include "needle_find.h"
#include "principals.h"

namespace {

// Answers "does the needle lie wholly inside the window [begin, end)?", with
// letter case folded, for
// windows whose starts only move forward, reading each byte of the text at
// most once: it remembers the next occurrence it found and up to where it
// knows that none starts.
class CWindowProbe {
public:
    CWindowProbe(std::string_view text, CNeedleFinder needle) : m_text(text), m_needle(std::move(needle)) {}

    bool Occurs(std::size_t begin, std::size_t end)
    {
        if (m_next != kNone && m_next >= begin)
            return true;  // found wholly inside an earlier window, which ended no later
        const std::size_t from = std::max(m_clearUpTo, begin);
        std::size_t length = 0;
        const char* hit = m_needle.Find(m_text.data() + from, m_text.data() + end, length);
        if (hit) {
            m_next = static_cast<std::size_t>(hit - m_text.data());
            return true;
        }
        m_next = kNone;
        // An occurrence of variable length that starts early may still end
        // past this window: only a fixed length tells where none can start.
        if (m_needle.FixedLength() && end - begin >= m_needle.MinLength())
            m_clearUpTo = end - m_needle.MinLength() + 1;
        return false;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::string_view m_text;
    CNeedleFinder m_needle;
    std::size_t m_next = kNone;
    std::size_t m_clearUpTo = 0;
};

// A header removed from an excerpt takes the byte in front of its "{" along
// (the LF of the line before). Only a "{" with a "}" after it is a complete
// header; a brace cut off by the window's edge stays.
void RemoveHeader(std::string& excerpt)
{
    const std::size_t a = excerpt.find('{');
    if (a == std::string::npos)
        return;
    const std::size_t b = excerpt.find('}', a);
    if (b == std::string::npos)
        return;
    excerpt.erase(a > 0 ? a - 1 : 0, b + 1 - (a > 0 ? a - 1 : 0));
}

bool IsHeaderAt(std::string_view text, std::size_t at)
{
    const std::size_t length = kHeaderPrefix.size() + kEpisodeNumberLength + kHeaderSuffix.size();
    return text.size() - at >= length && text.compare(at, kHeaderPrefix.size(), kHeaderPrefix) == 0 &&
           text.compare(at + kHeaderPrefix.size() + kEpisodeNumberLength, kHeaderSuffix.size(), kHeaderSuffix) == 0;
}

} // namespace

void BuildSearchCriteria(const SearchFormState& form, SearchCriteria& criteria)
{
    std::vector<std::string>& needles = criteria.needles;
    if (!form.phrase1.empty())
        needles.push_back(form.phrase1);
    if (form.phrase2On && !form.phrase2.empty())
        needles.push_back(form.phrase2);
    if (form.phrase3On && !form.phrase3.empty())
        needles.push_back(form.phrase3);
    criteria.phraseCount = needles.size();
    for (const Principal& principal : kPrincipals) {
        if (form.*principal.flag)
            needles.emplace_back(principal.tag);
    }
    if (form.otherOn && !form.otherName.empty())
        needles.push_back(form.otherName + ":");
    criteria.options = form.options;
}

namespace {

// The label of the last header whose "{" lies in [from, offset], if any.
std::optional<std::string> LabelBetween(std::string_view storedText, std::size_t from, std::size_t offset)
{
    std::size_t end = offset < storedText.size() ? offset + 1 : storedText.size();
    while (end > from) {
        const char* brace = FindLastByte(storedText.data() + from, storedText.data() + end, '{');
        if (!brace)
            break;
        const auto at = static_cast<std::size_t>(brace - storedText.data());
        if (IsHeaderAt(storedText, at))
            return std::string(kLabelPrefix).append(storedText.substr(at + kHeaderPrefix.size(), kEpisodeNumberLength));
        end = at;
    }
    return std::nullopt;
}

// The end of the text being searched. For a corpus whose text ends at its
// first NUL (Corpus::endsAtNul), the end is found as the scan reaches it:
// every byte the search uses is checked first, each once.
class CTextEnd {
public:
    CTextEnd(std::string_view text, bool watchNul) : m_text(text), m_length(text.size()), m_watchNul(watchNul) {}

    std::size_t Length() const { return m_length; }
    bool WatchNul() const { return m_watchNul; }

    // Makes sure [0, to) holds no NUL, or shortens the text to its first.
    void CheckUpTo(std::size_t to)
    {
        to = std::min(to, m_length);
        if (!m_watchNul || to <= m_checkedUpTo)
            return;
        if (const void* nul = std::memchr(m_text.data() + m_checkedUpTo, '\0', to - m_checkedUpTo))
            m_length = static_cast<std::size_t>(static_cast<const char*>(nul) - m_text.data());
        m_checkedUpTo = std::min(to, m_length);
    }

    // What the scan found on its way: no NUL before `clearTo`, and the first at `nul`.
    void Found(std::size_t clearTo, const char* nul)
    {
        m_checkedUpTo = std::max(m_checkedUpTo, clearTo);
        if (nul != nullptr)
            m_length = static_cast<std::size_t>(nul - m_text.data());
    }

private:
    std::string_view m_text;
    std::size_t m_length;
    bool m_watchNul;
    std::size_t m_checkedUpTo = 0;
};

} // namespace

void SearchScenes(const Corpus& corpus, const SearchCriteria& criteria, MatchList& matches, std::size_t cap)
{
    matches.excerpts.clear();
    matches.labels.clear();
    if (criteria.empty())
        return;

    const std::string_view stored = corpus.storedText;
    const char* const text = stored.data();
    CTextEnd end(stored, corpus.endsAtNul);
    const SearchOptions& options = criteria.options;
    auto finder = [&](std::size_t i) {
        return CNeedleFinder(criteria.needles[i], options.acrossLines && criteria.IsPhrase(i), options.ignoreAccents);
    };
    const CNeedleFinder anchor = finder(0);
    // Only a fixed-length anchor looks for the NUL as it scans; for the
    // others the end is found first.
    const bool watchNul = end.WatchNul() && anchor.FixedLength();
    if (end.WatchNul() && !watchNul)
        end.CheckUpTo(end.Length());

    std::vector<CWindowProbe> probes;
    for (std::size_t i = 1; i < criteria.needles.size(); ++i)
        probes.emplace_back(stored, finder(i));
    // Matches come in text order, so each label search stops where the
    // previous one started: together they read the text back once at most.
    std::size_t labelledUpTo = 0;
    std::string label(kNoEpisodeLabel);
    std::size_t p = 0;
    for (;;) {
        end.CheckUpTo(p);  // after a match, the anchor's length past the window
        if (matches.excerpts.size() >= cap || p >= end.Length())
            break;
        const char* hit;
        std::size_t anchorLength = anchor.MinLength();  // the bytes this occurrence spans
        if (watchNul) {
            const char* nul = nullptr;
            hit = anchor.FindBeforeNul(text + p, text + end.Length(), nul);
            end.Found(hit ? static_cast<std::size_t>(hit - text) + anchorLength : 0, nul);
        } else {
            hit = anchor.Find(text + p, text + end.Length(), anchorLength);
        }
        if (!hit)
            break;
        const auto h = static_cast<std::size_t>(hit - text);
        const std::size_t s = h > kSceneLeadIn ? h - kSceneLeadIn : 0;
        end.CheckUpTo(s + kSceneWindow);
        const std::size_t windowEnd = std::min(end.Length(), s + kSceneWindow);

        bool all = true;
        for (CWindowProbe& probe : probes) {
            if (!probe.Occurs(s, windowEnd)) {
                all = false;
                break;
            }
        }
        if (!all) {
            p = s + kSceneWindow;
            continue;
        }

        std::string excerpt(stored.substr(s, windowEnd - s));
        RemoveHeader(excerpt);
        matches.excerpts.push_back(std::move(excerpt));
        // The window reaches past any header that starts at or before h.
        if (auto found = LabelBetween(stored.substr(0, end.Length()), labelledUpTo, h))
            label = std::move(*found);
        labelledUpTo = h + 1;
        matches.labels.push_back(label);
        p = s + kSceneWindow + anchorLength;
    }
}

std::vector<HitCount> CountHits(const MatchList& matches, CountBy by)
{
    // Keyed by the number, or the series digit; "\xFF" sorts the hits without an episode last.
    std::map<std::string, std::size_t> counts;
    for (const std::string& label : matches.labels) {
        std::string key = "\xFF";
        if (label.size() == kLabelPrefix.size() + kEpisodeNumberLength && label.starts_with(kLabelPrefix))
            key = label.substr(kLabelPrefix.size(), by == CountBy::Series ? 1 : kEpisodeNumberLength);
        ++counts[key];
    }
    std::vector<HitCount> result;
    for (const auto& [key, hits] : counts) {
        std::string label = key == "\xFF" ? std::string(kNoEpisodeLabel)
                            : by == CountBy::Series ? SeriesLabel(key)
                                                     : std::string(kLabelPrefix) + key;
        result.push_back({std::move(label), hits});
    }
    return result;
}

std::vector<std::string> EpisodeNumbers(std::string_view storedText)
{
    std::vector<std::string> numbers;
    for (std::size_t at = storedText.find(kHeaderPrefix); at != std::string_view::npos;
         at = storedText.find(kHeaderPrefix, at + 1)) {
        if (IsHeaderAt(storedText, at))
            numbers.emplace_back(storedText.substr(at + kHeaderPrefix.size(), kEpisodeNumberLength));
    }
    return numbers;
}
