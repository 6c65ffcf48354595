#include "corpus.h"

#include <cstring>
#include <utility>

#include "cp1252.h"
#include "resource_ids.h"
#include "resources.h"

void LoadTextResource(unsigned resourceId, std::string& text)
{
    const auto bytes = FindResource(kResTypeText, resourceId);
    if (!bytes)
        return;
    const auto* data = reinterpret_cast<const char*>(bytes->data());
    const void* nul = std::memchr(data, '\0', bytes->size());
    text.assign(data, nul ? static_cast<const char*>(nul) - data : bytes->size());
}

void EnsureCorpusLoaded(Corpus& corpus)
{
    if (!corpus.storedText.empty())
        return;
    LoadTextResource(IDR_CORPUS, corpus.storedText);
    corpus.upperText = corpus.storedText;
    UpperCaseCp1252(corpus.upperText);
}

void AssignCorpusText(Corpus& corpus, std::string bytes)
{
    if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos)
        bytes.resize(nul);
    corpus.storedText = std::move(bytes);
    corpus.upperText = corpus.storedText;
    UpperCaseCp1252(corpus.upperText);
}
