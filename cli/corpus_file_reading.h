// What CCorpusFile::Load shares on every system (corpus_file.cpp): the error
// texts, and reading a file that is not mapped. corpus_file_posix.cpp maps
// what it can and reads the rest; corpus_file_windows.cpp reads every file.
#pragma once

#include <string>

#include "corpus.h"

// "PATH: reason" for the errno value `error`.
std::string FileError(const std::string& path, int error);

// Reads `fd` into `corpus` up to its end or its first NUL, where the
// transcripts end anyway (so /dev/zero or a binary file stops at once), and
// closes it. When the read fails or would pass kMaxReadCorpusBytes, leaves
// `corpus` alone and returns false with `error` saying why.
bool ReadCorpus(int fd, const std::string& path, Corpus& corpus, std::string& error);
