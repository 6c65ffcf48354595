// The --corpus file through both roads: mapped (a regular file) and read (a
// FIFO, a pipe), with the same bytes and errors; and a mapped file that
// changes while it is searched.
#include "corpus_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "search.h"

namespace {

using namespace std::string_literals;

// Gives each test an empty directory of its own and removes it with all its contents afterwards.
// The tests write bytes there, load them through a CCorpusFile into a Corpus, and then check the
// text, what a search of it finds, or whether Unchanged still holds.
class CorpusFileTest : public testing::Test {
protected:
    std::filesystem::path m_dir;

    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/tarvoni-corpus-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const auto path = m_dir / name;
        // The temporary stream is destroyed at the end of this statement, so the bytes are flushed
        // and the file closed before a caller loads the path. Writing to an existing name
        // truncates that file.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

enum class Road { RegularFile, Fifo, Pipe };

struct Loaded {
    bool ok;
    bool mapped;
    std::string text;
    std::string error;
};

// Each case's bytes: what the search gets is the same on every road.
TEST_F(CorpusFileTest, EveryRoadGivesTheSameBytes)
{
    const std::string page(4096, 'x');
    // The s suffix keeps the NULs inside these literals: as a plain char pointer, "nul first"
    // would become an empty string.
    const std::pair<const char*, std::string> cases[] = {
        {"transcript", "{Episode #001.TXT} \r\nGORVIN: Caf\xE9.\r\n"},
        {"empty", ""},
        {"nul first", "\0{Episode #001.TXT} \r\n"s},
        {"nul inside", "{Episode #001.TXT} \r\nab\0cd"s},
        {"a page exactly", page},
        {"past a page", page + "tail"},
        {"larger than a read", std::string(200000, 'y') + "\0z"s},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Without a NUL, find returns npos and substr keeps everything; "nul inside" is expected
        // to end at "ab", and "nul first" to be empty.
        const std::string expected = bytes.substr(0, bytes.find('\0'));
        for (const Road road : {Road::RegularFile, Road::Fifo, Road::Pipe}) {
            std::string path;
            // The FIFO and the pipe need a writer running beside Load: opening a FIFO for writing
            // waits for a reader, and the largest case, 200002 bytes, is more than a pipe holds by
            // default on Linux (65536).
            std::thread writer;
            int pipeEnds[2] = {-1, -1};
            if (road == Road::RegularFile) {
                path = Write("corpus.txt", bytes);
            } else if (road == Road::Fifo) {
                path = m_dir / "fifo";
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                // The thread refers to the loop's bytes without a copy, which holds because it is
                // joined before the iteration ends.
                writer = std::thread([path, &bytes = bytes] { std::ofstream(path, std::ios::binary) << bytes; });
            } else {
                ASSERT_EQ(pipe(pipeEnds), 0);
                path = "/dev/fd/" + std::to_string(pipeEnds[0]);
                writer = std::thread([fd = pipeEnds[1], &bytes = bytes] {
                    for (std::size_t done = 0; done < bytes.size();) {
                        // write may take only part of what is left, so each round goes on from the
                        // count already done.
                        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
                        if (n <= 0)
                            break;
                        done += static_cast<std::size_t>(n);
                    }
                    // The reader sees the end of the pipe only once its write end is closed.
                    close(fd);
                });
            }
            Corpus corpus;
            std::string error;
            {
                CCorpusFile file;
                EXPECT_TRUE(file.Load(path, corpus, error)) << error;
                // An empty regular file is the exception, since a mapping of length zero is an
                // error.
                EXPECT_EQ(file.Mapped(), road == Road::RegularFile && !bytes.empty());
                EXPECT_TRUE(file.Unchanged(error));
            }
            if (writer.joinable())
                writer.join();
            // Closed only after the join: a write to a pipe that has no reader left raises
            // SIGPIPE.
            if (pipeEnds[0] >= 0)
                close(pipeEnds[0]);
            // The next case makes the FIFO again, and mkfifo fails on a name that exists. For the
            // pipe, the path went away with its descriptor, and remove just returns false.
            std::filesystem::remove(path);
            // The corpus keeps what it was given after the file object is gone.
            EXPECT_EQ(corpus.storedText, expected) << static_cast<int>(road);
        }
    }
}

TEST_F(CorpusFileTest, FilesThatCannotBeReadNameTheReason)
{
    const std::string missing = (m_dir / "missing.txt").string();
    const std::pair<std::string, std::string> cases[] = {
        {missing, missing + ": No such file or directory"},
        {m_dir.string(), m_dir.string() + ": Is a directory"},
    };
    for (const auto& [path, message] : cases) {
        Corpus corpus;
        // A failed Load must leave the corpus as it was, so it starts with text that would show a
        // change.
        corpus.storedText = "kept";
        CCorpusFile file;
        std::string error;
        EXPECT_FALSE(file.Load(path, corpus, error));
        EXPECT_EQ(error, message);
        EXPECT_EQ(corpus.storedText, "kept");
    }
}

// A file cut short, grown or rewritten after it was mapped: the search over
// the mapping ends normally (no SIGBUS), and the change is reported.
TEST_F(CorpusFileTest, AMappedFileThatChangesIsReportedNotCrashedOn)
{
    // At least five pages of 4096 bytes, so that cutting the file to 100 bytes leaves whole mapped
    // pages with no file behind them; touching one of those normally raises SIGBUS.
    std::string text = "{Episode #001.TXT} \r\n";
    while (text.size() < 5 * 4096)
        text += "GORVIN: The lighthouse keeper is late again.\r\n";
    enum class Change { None, Truncate, Grow, Rewrite, RewriteKeepingTheTime, Replace };
    for (const Change change : {Change::None, Change::Truncate, Change::Grow, Change::Rewrite,
                                Change::RewriteKeepingTheTime, Change::Replace}) {
        SCOPED_TRACE(static_cast<int>(change));
        const std::string path = Write("corpus.txt", text);
        struct stat written {};
        ASSERT_EQ(stat(path.c_str(), &written), 0);
        // File times move in clock ticks: let the next write fall in another one.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Corpus corpus;
        CCorpusFile file;
        std::string error;
        ASSERT_TRUE(file.Load(path, corpus, error));
        ASSERT_TRUE(file.Mapped());
        // Opened without O_TRUNC, so in the None case the file is opened and closed but not
        // changed.
        const int fd = open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        if (change == Change::Truncate) {
            ASSERT_EQ(ftruncate(fd, 100), 0);
        } else if (change == Change::Grow) {
            ASSERT_EQ(ftruncate(fd, static_cast<off_t>(text.size() + 10)), 0);
        } else if (change == Change::Rewrite) {
            // The access time is left alone and the modification time set ten seconds ahead, so it
            // differs however coarse the clock is.
            const timespec later[2] = {{0, UTIME_OMIT}, {time(nullptr) + 10, 0}};
            ASSERT_EQ(pwrite(fd, "X", 1, 5000), 1);
            ASSERT_EQ(futimens(fd, later), 0);
        } else if (change == Change::RewriteKeepingTheTime) {
            // As touch -r or rsync -t --inplace leave it: same size, same mtime.
            const timespec before[2] = {{0, UTIME_OMIT}, written.st_mtim};
            // Size and modification time end up as they were; the inode's change time still moves,
            // as futimens cannot set it back.
            ASSERT_EQ(pwrite(fd, "X", 1, 5000), 1);
            ASSERT_EQ(futimens(fd, before), 0);
        } else if (change == Change::Replace) {
            // Same bytes, size and modification time, but another inode: after the rename the path
            // no longer names the mapped file. This must count as a change even though the mapped
            // bytes stayed the same.
            const std::string other = Write("other.txt", text);
            const timespec before[2] = {{0, UTIME_OMIT}, written.st_mtim};
            ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), before, 0), 0);
            ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
        }
        close(fd);

        MatchList matches;
        SearchScenes(corpus, {"NEVER THERE"}, matches, kSearchCap);  // reads every byte
        EXPECT_TRUE(matches.excerpts.empty());
        SearchScenes(corpus, {"GORVIN:", "KEEPER"}, matches, 1000);
        // Asked after both searches, so that the answer covers the whole time the mapping was
        // read.
        EXPECT_EQ(file.Unchanged(error), change == Change::None);
        if (change != Change::None) {
            EXPECT_EQ(error, path + ": the file changed while it was searched");
        }
    }
}

// For a search, a mapped file's text ends at its first NUL as the scan gets
// there, with what the file cut at the NUL gives.
TEST_F(CorpusFileTest, ASearchFindsTheEndOfAMappedTextAsItGoes)
{
    std::string text = "{Episode #001.TXT} \r\n";
    for (int i = 0; i < 400; ++i)
        text += "GORVIN: The lighthouse " + std::to_string(i) + ".\r\n";
    const std::size_t middle = text.size() / 2;
    // In turn: no NUL, an empty text, a cut inside the episode header, a cut halfway, and one in
    // place of the last line's full stop.
    for (const std::size_t nul : {std::string::npos, std::size_t{0}, std::size_t{5}, middle, text.size() - 3}) {
        SCOPED_TRACE(nul);
        std::string bytes = text;
        if (nul != std::string::npos)
            bytes[nul] = '\0';
        const std::string path = Write("corpus.txt", bytes);
        Corpus searched;
        CCorpusFile file;
        std::string error;
        ASSERT_TRUE(file.Load(path, searched, error, NulCheck::WhileSearching));
        EXPECT_TRUE(file.Mapped());
        Corpus cut;
        AssignCorpusText(cut, bytes);
        // Only emptiness is compared here, because the end of the searched text is still to be
        // found by the scan.
        EXPECT_EQ(searched.storedText.empty(), cut.storedText.empty());
        if (cut.storedText.empty())
            continue;
        for (const SearchCriteria& criteria : {SearchCriteria{"GORVIN:"}, SearchCriteria{"LIGHTHOUSE 39"}}) {
            MatchList expected;
            MatchList got;
            SearchScenes(cut, criteria, expected, 1000);
            SearchScenes(searched, criteria, got, 1000);
            EXPECT_EQ(got.excerpts, expected.excerpts);
            EXPECT_EQ(got.labels, expected.labels);
        }
    }
}

// Only one mapping is guarded at a time; a second file open at once is read.
TEST_F(CorpusFileTest, ASecondFileAtOnceIsRead)
{
    const std::string path = Write("corpus.txt", "{Episode #001.TXT} \r\nBASTRO: Brew.\r\n");
    Corpus first;
    Corpus second;
    CCorpusFile one;
    CCorpusFile two;
    std::string error;
    ASSERT_TRUE(one.Load(path, first, error));
    // The first file still holds its mapping here; the second load has to succeed by reading, not
    // fail.
    ASSERT_TRUE(two.Load(path, second, error));
    EXPECT_TRUE(one.Mapped());
    EXPECT_FALSE(two.Mapped());
    EXPECT_EQ(first.storedText, second.storedText);
}

} // namespace
