// The file that `tarvonidb-search --corpus FILE` searches. A regular file is
// mapped read-only and searched where it lies; anything else (a pipe, a FIFO,
// /dev/stdin, a device, a file the system cannot map) is read into memory up
// to its end or its first NUL, at most kMaxReadCorpusBytes of it. Both give
// the search the same bytes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "corpus.h"

// The most a file that is read rather than mapped may hold: hundreds of times
// any real transcripts, and an end for a stream that never stops.
inline constexpr std::size_t kMaxReadCorpusBytes = std::size_t{1} << 30;
static_assert((kMaxReadCorpusBytes & (kMaxReadCorpusBytes - 1)) == 0, "read buffers double up to it");

class CCorpusFile {
public:
    CCorpusFile();
    ~CCorpusFile();
    CCorpusFile(const CCorpusFile&) = delete;
    CCorpusFile& operator=(const CCorpusFile&) = delete;

    // Puts the bytes of `path` into `corpus`. When the file cannot be opened
    // or read, or a file that is read holds more than kMaxReadCorpusBytes
    // before its first NUL, leaves `corpus` alone and returns false with
    // `error` saying why ("PATH: reason"). `check`: when a mapped file's
    // first NUL is looked for; a file that is read stops at it anyway.
    bool Load(const std::string& path, Corpus& corpus, std::string& error, NulCheck check = NulCheck::Now);

    // Whether Load mapped the file rather than reading it.
    bool Mapped() const;

    // After the search: false, with `error` set, when a mapped file changed
    // size or was written to since Load (its modification or change time
    // moved), or another file took its place under its name, so that what was searched may not be
    // what the file holds. A mapped file cut short while it is searched reads
    // as NUL bytes past its new end rather than stopping the program.
    bool Unchanged(std::string& error) const;

private:
    class CMapping;
    std::shared_ptr<CMapping> m_mapping;
    std::string m_path;
};
