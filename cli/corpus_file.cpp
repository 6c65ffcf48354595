#include "corpus_file.h"
#include "corpus_file_reading.h"

#include "cli_platform.h"
#include "cli_texts.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace {

enum class ReadResult { Read, Failed, TooLarge };

// errno is set on failure.
ReadResult ReadAll(int fd, std::string& bytes)
{
    char buffer[1 << 16];
    for (;;) {
        const long n = ReadSome(fd, buffer, sizeof buffer);
        if (n == 0)
            return ReadResult::Read;
        if (n < 0)
            return ReadResult::Failed;
        const auto* nul = static_cast<const char*>(std::memchr(buffer, '\0', static_cast<std::size_t>(n)));
        const std::size_t kept = nul ? static_cast<std::size_t>(nul - buffer) : static_cast<std::size_t>(n);
        if (kept > kMaxReadCorpusBytes - bytes.size())
            return ReadResult::TooLarge;
        // Doubles from 64 KiB up to the limit (a power of two as well), so
        // that at most one and a half times the limit is ever held.
        if (kept > bytes.capacity() - bytes.size())
            bytes.reserve(std::bit_ceil(std::max(bytes.size() + kept, sizeof buffer)));
        bytes.append(buffer, kept);
        if (nul)
            return ReadResult::Read;
    }
}

} // namespace

std::string FileError(const std::string& path, int error)
{
    return path + ": " + std::strerror(error);
}

bool ReadCorpus(int fd, const std::string& path, Corpus& corpus, std::string& error)
{
    std::string bytes;
    const ReadResult read = ReadAll(fd, bytes);
    const int readError = errno;
    CloseFile(fd);
    if (read == ReadResult::TooLarge) {
        error = CorpusTooLargeError(path);
        return false;
    }
    if (read == ReadResult::Failed) {
        error = FileError(path, readError);
        return false;
    }
    AssignCorpusText(corpus, std::move(bytes));
    return true;
}
