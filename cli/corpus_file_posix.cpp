// CCorpusFile on Linux: a regular file is mapped, anything else is read.
#include "corpus_file.h"
#include "corpus_file_reading.h"

#include "cli_platform.h"
#include "cli_texts.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---- Guarding a mapping against truncation ---------------------------------
// Reading a mapped page that lies past the end of a file cut short meanwhile
// raises SIGBUS. While a mapping is guarded, the handler replaces the pages
// from the faulting one to the end of the mapping with zero pages and notes
// the fault, so the read goes on with NUL bytes and Unchanged reports it.
// One mapping is guarded at a time; a second one is read instead.

std::atomic<char*> s_guardBegin{nullptr};
std::atomic<char*> s_guardEnd{nullptr};
std::size_t s_pageSize = 0;
volatile std::sig_atomic_t s_faulted = 0;
struct sigaction s_previousAction;

void OnBusError(int, siginfo_t* info, void*)
{
    char* const begin = s_guardBegin.load();
    char* const end = s_guardEnd.load();
    auto* const address = static_cast<char*>(info->si_addr);
    if (begin != nullptr && address >= begin && address < end) {
        char* const page = begin + static_cast<std::size_t>(address - begin) / s_pageSize * s_pageSize;
        // mmap is a plain system call here, safe in a signal handler.
        if (mmap(page, static_cast<std::size_t>(end - page), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
                 0) != MAP_FAILED) {
            s_faulted = 1;
            return;
        }
    }
    // Not a guarded page: the fault repeats under the previous disposition.
    sigaction(SIGBUS, &s_previousAction, nullptr);
}

bool Guard(char* begin, std::size_t length)
{
    char* expected = nullptr;
    if (!s_guardBegin.compare_exchange_strong(expected, begin))
        return false;
    s_guardEnd.store(begin + length);
    s_pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    s_faulted = 0;
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGBUS, &action, &s_previousAction) != 0) {
        s_guardBegin.store(nullptr);
        return false;
    }
    return true;
}

void Unguard()
{
    sigaction(SIGBUS, &s_previousAction, nullptr);
    s_guardEnd.store(nullptr);
    s_guardBegin.store(nullptr);
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

class CCorpusFile::CMapping {
public:
    CMapping(int fd, const struct stat& status, char* data, std::size_t length, bool guarded)
        : m_fd(fd), m_status(status), m_data(data), m_length(length), m_guarded(guarded)
    {
    }
    ~CMapping()
    {
        if (m_guarded)
            Unguard();
        munmap(m_data, m_length);
        close(m_fd);
    }
    CMapping(const CMapping&) = delete;
    CMapping& operator=(const CMapping&) = delete;

    std::string_view Bytes() const { return {m_data, static_cast<std::size_t>(m_status.st_size)}; }

    // A write in place that keeps the size and puts the modification time
    // back (touch -r, rsync -t --inplace) still moves the change time; a file
    // put in the path's place has another inode.
    bool Unchanged(const std::string& path) const
    {
        struct stat now {};
        struct stat named {};
        return s_faulted == 0 && fstat(m_fd, &now) == 0 && now.st_size == m_status.st_size &&
               SameTime(now.st_mtim, m_status.st_mtim) && SameTime(now.st_ctim, m_status.st_ctim) &&
               stat(path.c_str(), &named) == 0 && named.st_ino == m_status.st_ino &&
               named.st_dev == m_status.st_dev;
    }

private:
    int m_fd;
    struct stat m_status;
    char* m_data;
    std::size_t m_length;
    bool m_guarded;
};

CCorpusFile::CCorpusFile() = default;
CCorpusFile::~CCorpusFile() = default;

bool CCorpusFile::Load(const std::string& path, Corpus& corpus, std::string& error, NulCheck check)
{
    m_path = path;
    const int fd = OpenForReading(path);
    if (fd < 0) {
        error = FileError(path, errno);
        return false;
    }
    struct stat status {};
    // A regular file of size 0 may still have contents (/proc files): read it.
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        static_cast<std::uintmax_t>(status.st_size) <= SIZE_MAX / 2) {
        const auto size = static_cast<std::size_t>(status.st_size);
        void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
            const std::size_t length = (size + page - 1) / page * page;
            const bool guarded = Guard(static_cast<char*>(data), length);
            if (guarded) {
                m_mapping = std::make_shared<CMapping>(fd, status, static_cast<char*>(data), length, true);
                AdoptCorpusText(corpus, m_mapping->Bytes(), m_mapping, check);
                return true;
            }
            munmap(data, size);
        }
        // else: read it like any other file
    }
    return ReadCorpus(fd, path, corpus, error);
}

bool CCorpusFile::Mapped() const
{
    return m_mapping != nullptr;
}

bool CCorpusFile::Unchanged(std::string& error) const
{
    if (!m_mapping || m_mapping->Unchanged(m_path))
        return true;
    error = CorpusChangedError(m_path);
    return false;
}
