/*
 * Fills a Corpus with a view of its text, cut at the first NUL or flagged for a later cut.
 * Built-in text is viewed in place; other bytes live on through the owner in storage.
 */
#include "corpus.h"

#include <cstring>
#include <utility>

#include "resource_ids.h"
#include "resources.h"

namespace {

std::string_view UpToNul(std::string_view bytes)
{
    const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
    return nul ? bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data())) : bytes;
}

} // namespace

void EnsureCorpusLoaded(Corpus& corpus)
{
    if (!corpus.storedText.empty())
        return;
    corpus = Corpus();
    const auto bytes = FindResource(kResTypeText, IDR_CORPUS);
    if (!bytes)
        return;
    const std::string_view text = UpToNul({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
    if (ResourcesOverridden())
        AssignCorpusText(corpus, std::string(text));  // a test's table need not outlive the corpus
    else
        corpus.storedText = text;  // part of the program, there for the whole run
}

void AssignCorpusText(Corpus& corpus, std::string bytes)
{
    if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos)
        bytes.resize(nul);
    // The string reaches its final heap place before the view is taken; moving it afterwards could
    // leave the view dangling.
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    corpus.storedText = *owned;
    corpus.storage = std::move(owned);
    corpus.endsAtNul = false;
}

void AdoptCorpusText(Corpus& corpus, std::string_view bytes, std::shared_ptr<const void> owner, NulCheck check)
{
    // An empty text, or one starting with NUL, takes the immediate cut, so the emptiness test of
    // storedText holds in both modes.
    const bool later = check == NulCheck::WhileSearching && !bytes.empty() && bytes.front() != '\0';
    corpus.storedText = later ? bytes : UpToNul(bytes);
    corpus.storage = std::move(owner);
    corpus.endsAtNul = later;
}
