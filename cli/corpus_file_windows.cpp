// CorpusFile on Windows: the file is read into memory, up to its end or its
// first NUL, as corpus_file.cpp does with anything it cannot map. Windows
// could map it too, but a mapped file that another program cuts short
// faults in a way the C runtime gives no safe handler for: reading is the
// sound choice, and a corpus is a few megabytes.
#include "corpus_file.h"

#include "cli_platform.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <io.h>

namespace {

enum class ReadResult { kRead, kFailed, kTooLarge };

ReadResult ReadAll(int fd, std::string& bytes)
{
    char buffer[1 << 16];
    for (;;) {
        const int n = _read(fd, buffer, sizeof buffer);
        if (n == 0)
            return ReadResult::kRead;
        if (n < 0)
            return ReadResult::kFailed;
        const auto* nul = static_cast<const char*>(std::memchr(buffer, '\0', static_cast<std::size_t>(n)));
        const std::size_t kept = nul ? static_cast<std::size_t>(nul - buffer) : static_cast<std::size_t>(n);
        if (kept > kMaxReadCorpusBytes - bytes.size())
            return ReadResult::kTooLarge;
        // Doubles from 64 KiB up to the limit (a power of two as well), so
        // that at most one and a half times the limit is ever held.
        if (kept > bytes.capacity() - bytes.size())
            bytes.reserve(std::bit_ceil(std::max(bytes.size() + kept, sizeof buffer)));
        bytes.append(buffer, kept);
        if (nul)
            return ReadResult::kRead;
    }
}

} // namespace

CorpusFile::CorpusFile() = default;
CorpusFile::~CorpusFile() = default;

bool CorpusFile::Load(const std::string& path, Corpus& corpus, std::string& error, NulCheck)
{
    m_path = path;
    const int fd = OpenForReading(path);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::string bytes;
    const ReadResult read = ReadAll(fd, bytes);
    const int readError = errno;
    _close(fd);
    if (read == ReadResult::kTooLarge) {
        error = CorpusTooLargeError(path);
        return false;
    }
    if (read == ReadResult::kFailed) {
        error = path + ": " + std::strerror(readError);
        return false;
    }
    AssignCorpusText(corpus, std::move(bytes));
    return true;
}

bool CorpusFile::Mapped() const
{
    return false;
}

bool CorpusFile::Unchanged(std::string&) const
{
    return true;
}
