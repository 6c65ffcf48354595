#include "corpus.h"

#include <cstring>
#include <utility>

#include "cp1252.h"
#include "resource_ids.h"
#include "resources.h"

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
