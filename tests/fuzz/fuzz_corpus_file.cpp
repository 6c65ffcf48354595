// The --corpus reader on random files: mapped (a regular file) or streamed (a
// pipe), and a mapped file cut short, grown or rewritten in place after it
// was loaded. What the search gets is the file up to its first NUL; a mapped
// file that changed reads as NUL bytes past a new end (no SIGBUS) and is
// reported exactly when its size, times or inode moved.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "corpus_file.h"
#include "fuzz_check.h"
#include "search.h"

namespace {

enum class Change : std::uint8_t { None, Truncate, Grow, Rewrite, RewriteKeepingTheTime, Count };

const std::string& Directory()
{
    static const std::string dir = [] {
        char pattern[] = "/tmp/tarvoni-fuzz-corpus-XXXXXX";
        FUZZ_CHECK(mkdtemp(pattern) != nullptr);
        return std::string(pattern);
    }();
    return dir;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec && a.st_ino == b.st_ino &&
           a.st_dev == b.st_dev;
}

void WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Searches every byte of the corpus, twice: a needle that never occurs, and
// the file's own first word.
void SearchAll(const Corpus& corpus, std::string_view text)
{
    MatchList none;
    SearchScenes(corpus, {"\x01NEVER\x02"}, none, kSearchCap);
    FUZZ_CHECK(none.excerpts.empty());
    std::string word(text.substr(0, std::min<std::size_t>(text.find_first_of(" \r\n"), 8)));
    UpperCaseCp1252(word);
    if (!word.empty() && word.find('\0') == std::string::npos) {
        MatchList found;
        SearchScenes(corpus, {word}, found, kSearchCap);
        FUZZ_CHECK(found.excerpts.size() == found.labels.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const bool mapped = (data[0] & 1) == 0;
    const auto change = static_cast<Change>((data[0] >> 1) % static_cast<unsigned>(Change::Count));
    const NulCheck check = (data[0] & 0x80) ? NulCheck::WhileSearching : NulCheck::Now;
    const std::size_t amount = data[1];
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string expected = bytes.substr(0, bytes.find('\0'));

    Corpus corpus;
    CCorpusFile file;
    std::string error;
    if (!mapped) {
        int ends[2];
        FUZZ_CHECK(pipe(ends) == 0);
        std::thread writer([&] {
            WriteAll(ends[1], bytes);
            close(ends[1]);
        });
        const bool loaded = file.Load("/dev/fd/" + std::to_string(ends[0]), corpus, error, check);
        writer.join();
        close(ends[0]);
        FUZZ_CHECK(loaded);
        FUZZ_CHECK(!file.Mapped());
        FUZZ_CHECK(corpus.storedText == expected);
        FUZZ_CHECK(file.Unchanged(error));
        SearchAll(corpus, expected);
        return 0;
    }

    const std::string path = Directory() + "/corpus.txt";
    {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        FUZZ_CHECK(fd >= 0);
        WriteAll(fd, bytes);
        close(fd);
    }
    struct stat loaded {};
    FUZZ_CHECK(stat(path.c_str(), &loaded) == 0);
    FUZZ_CHECK(file.Load(path, corpus, error, check));
    FUZZ_CHECK(file.Mapped());
    if (check == NulCheck::Now)
        FUZZ_CHECK(corpus.storedText == expected);

    const int fd = open(path.c_str(), O_WRONLY);
    FUZZ_CHECK(fd >= 0);
    switch (change) {
    case Change::None:
    case Change::Count:
        break;
    case Change::Truncate:
        FUZZ_CHECK(ftruncate(fd, static_cast<off_t>(bytes.size() * amount / 256)) == 0);
        break;
    case Change::Grow:
        FUZZ_CHECK(ftruncate(fd, static_cast<off_t>(bytes.size() + 1 + amount * 64)) == 0);
        break;
    case Change::Rewrite:
    case Change::RewriteKeepingTheTime: {
        const char byte = static_cast<char>(amount);
        FUZZ_CHECK(pwrite(fd, &byte, 1, static_cast<off_t>(amount % bytes.size())) == 1);
        if (change == Change::RewriteKeepingTheTime) {
            const timespec times[2] = {{0, UTIME_OMIT}, loaded.st_mtim};
            FUZZ_CHECK(futimens(fd, times) == 0);
        }
        break;
    }
    }
    close(fd);

    SearchAll(corpus, expected);  // reads every byte, past a new end too
    struct stat now {};
    FUZZ_CHECK(stat(path.c_str(), &now) == 0);
    // What was searched may differ from the file exactly when the file moved.
    FUZZ_CHECK(file.Unchanged(error) == SameFile(loaded, now));
    if (!SameFile(loaded, now))
        FUZZ_CHECK(error == path + ": the file changed while it was searched");
    return 0;
}
