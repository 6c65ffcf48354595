// CCorpusFile on Windows: the file is read into memory, up to its end or its
// first NUL, as corpus_file_posix.cpp does with anything it cannot map. Windows
// could map it too, but a mapped file that another program cuts short
// faults in a way the C runtime gives no safe handler for: reading is the
// sound choice, and a corpus is a few megabytes.
#include "corpus_file.h"
#include "corpus_file_reading.h"

#include "cli_platform.h"

#include <cerrno>

CCorpusFile::CCorpusFile() = default;
CCorpusFile::~CCorpusFile() = default;

bool CCorpusFile::Load(const std::string& path, Corpus& corpus, std::string& error, NulCheck)
{
    m_path = path;
    const int fd = OpenForReading(path);
    if (fd < 0) {
        error = FileError(path, errno);
        return false;
    }
    return ReadCorpus(fd, path, corpus, error);
}

bool CCorpusFile::Mapped() const
{
    return false;
}

bool CCorpusFile::Unchanged(std::string&) const
{
    return true;
}
