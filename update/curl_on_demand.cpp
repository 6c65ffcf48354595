// The libcurl functions the update check (http_text_fetcher.cpp) calls, as
// entry points of the program itself that load libcurl on the first call.
// Built into a program instead of linking libcurl, so that a run without an
// update check never loads libcurl and the TLS and network libraries behind
// it; only the check pays for them. When libcurl cannot be loaded, every call
// fails as libcurl's own calls fail, and curl_easy_strerror says why.
#define CURL_DISABLE_TYPECHECK  // the entry points below are functions, not curl.h's checking macros
#include <curl/curl.h>

#include <cstdarg>
#include <dlfcn.h>
#include <string>

#include "update_texts.h"

namespace {

constexpr char kLibrary[] = "libcurl.so.4";  // ABI 4, the one curl.h describes

// The library's own functions. decltype takes each pointer type from curl.h, so calls through the
// table are checked like direct ones.
struct Functions {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_url) url;
    decltype(&curl_url_cleanup) urlCleanup;
    decltype(&curl_url_get) urlGet;
    decltype(&curl_url_set) urlSet;
    decltype(&curl_free) free;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;
};

// Written by Load when it fails and handed out by curl_easy_strerror, so it has to last as long as
// the program uses that text.
std::string s_loadError;

// F is deduced from the table's member, which gives the untyped address its type. Nothing checks
// that `name` belongs to that member; the caller must pair them correctly.
template <typename F>
bool Resolve(void* library, const char* name, F& function)
{
    // Searching through the handle finds the library's function, not the program's entry point of
    // the same name, which would end up calling itself.
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// Returns a complete table or nullptr, so the entry points need to test only the table and not
// each function.
const Functions* Load()
{
    // RTLD_NOW makes unresolved function symbols fail here, not in the middle of a transfer.
    // RTLD_LOCAL keeps the library's names from mixing with the same names defined below.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror may itself return null; the library's name then serves as the reason.
        const char* why = dlerror();
        s_loadError = CurlLoadFailedText(why ? why : kLibrary);
        return nullptr;
    }
    // Static, because the returned pointer is used long after Load has ended.
    static Functions f;
    // The chain stops at the first name not found. A member added to Functions needs its lookup
    // here too, or it stays null although Load succeeds.
    if (Resolve(library, "curl_global_init", f.globalInit) && Resolve(library, "curl_easy_strerror", f.easyStrerror) &&
        Resolve(library, "curl_url", f.url) && Resolve(library, "curl_url_cleanup", f.urlCleanup) &&
        Resolve(library, "curl_url_get", f.urlGet) && Resolve(library, "curl_url_set", f.urlSet) &&
        Resolve(library, "curl_free", f.free) && Resolve(library, "curl_easy_init", f.easyInit) &&
        Resolve(library, "curl_easy_setopt", f.easySetopt) && Resolve(library, "curl_easy_perform", f.easyPerform) &&
        Resolve(library, "curl_easy_getinfo", f.easyGetinfo) && Resolve(library, "curl_easy_cleanup", f.easyCleanup) &&
        Resolve(library, "curl_slist_append", f.slistAppend) &&
        Resolve(library, "curl_slist_free_all", f.slistFreeAll) && Resolve(library, "curl_multi_init", f.multiInit) &&
        Resolve(library, "curl_multi_add_handle", f.multiAddHandle) &&
        Resolve(library, "curl_multi_perform", f.multiPerform) &&
        Resolve(library, "curl_multi_info_read", f.multiInfoRead) &&
        Resolve(library, "curl_multi_remove_handle", f.multiRemoveHandle) &&
        Resolve(library, "curl_multi_cleanup", f.multiCleanup) && Resolve(library, "curl_multi_poll", f.multiPoll) &&
        Resolve(library, "curl_multi_wakeup", f.multiWakeup))
        return &f;
    s_loadError = CurlIncompleteText(kLibrary);
    return nullptr;
}

// The static runs Load once, on the first call, and other threads calling meanwhile wait for it. A
// failure is kept as well: later calls get nullptr without another attempt.
const Functions* Curl()
{
    static const Functions* const functions = Load();
    return functions;
}

} // namespace

extern "C" {

// InitCurlOnce turns this failure into an exception, taking the reason from curl_easy_strerror.
CURLcode curl_global_init(long flags)
{
    return Curl() ? Curl()->globalInit(flags) : CURLE_FAILED_INIT;
}

// Without the library `code` is ignored, since the failed load is the reason behind every error.
// The caller must not free the text.
const char* curl_easy_strerror(CURLcode code)
{
    return Curl() ? Curl()->easyStrerror(code) : s_loadError.c_str();
}

// nullptr is also libcurl's answer when memory runs out, so callers need just one check.
CURLU* curl_url(void)
{
    return Curl() ? Curl()->url() : nullptr;
}

// Without the library no handle was ever given out, so there is nothing to release. The other
// cleanup functions returning void follow the same rule.
void curl_url_cleanup(CURLU* handle)
{
    if (Curl())
        Curl()->urlCleanup(handle);
}

// Without the library `part` is not written, so a caller that frees it afterwards must set it to
// nullptr first, as CanonicalHttpUrl does.
CURLUcode curl_url_get(CURLU* handle, CURLUPart what, char** part, unsigned int flags)
{
    return Curl() ? Curl()->urlGet(handle, what, part, flags) : CURLUE_BAD_HANDLE;
}

CURLUcode curl_url_set(CURLU* handle, CURLUPart what, const char* part, unsigned int flags)
{
    return Curl() ? Curl()->urlSet(handle, what, part, flags) : CURLUE_BAD_HANDLE;
}

void curl_free(void* p)
{
    if (Curl())
        Curl()->free(p);
}

CURL* curl_easy_init(void)
{
    return Curl() ? Curl()->easyInit() : nullptr;
}

// The one argument after the option has the type the option's number range
// gives it, as libcurl itself reads it.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...)
{
    if (!Curl())
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    // The ranges are tested in rising order, so the first match decides. CURLOPT_URL, 10002, is
    // past the long options and below the function ones, so it is read as void*. Callers must pass
    // the exact type: 1L for a long option, not 1.
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = Curl()->easySetopt(curl, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = Curl()->easySetopt(curl, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = Curl()->easySetopt(curl, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = Curl()->easySetopt(curl, option, va_arg(args, curl_off_t));
    else
        result = Curl()->easySetopt(curl, option, va_arg(args, void*));
    // Every branch stores its result instead of returning it, so that va_end is always reached.
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL* curl)
{
    return Curl() ? Curl()->easyPerform(curl) : CURLE_FAILED_INIT;
}

// Every kind of information is returned through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...)
{
    if (!Curl())
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    // Status passes a long*, for example; it is handed on as an untyped address, and libcurl tells
    // from `info` what to write there.
    const CURLcode result = Curl()->easyGetinfo(curl, info, va_arg(args, void*));
    va_end(args);
    return result;
}

void curl_easy_cleanup(CURL* curl)
{
    if (Curl())
        Curl()->easyCleanup(curl);
}

// On nullptr the old list still belongs to the caller, which is why SetHeaders keeps it in a
// separate variable and frees it.
struct curl_slist* curl_slist_append(struct curl_slist* list, const char* text)
{
    return Curl() ? Curl()->slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(struct curl_slist* list)
{
    if (Curl())
        Curl()->slistFreeAll(list);
}

CURLM* curl_multi_init(void)
{
    return Curl() ? Curl()->multiInit() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl)
{
    return Curl() ? Curl()->multiAddHandle(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running)
{
    return Curl() ? Curl()->multiPerform(multi, running) : CURLM_BAD_HANDLE;
}

// nullptr also means that no message is waiting, so a loop over the messages simply ends. `queued`
// is not written without the library.
CURLMsg* curl_multi_info_read(CURLM* multi, int* queued)
{
    return Curl() ? Curl()->multiInfoRead(multi, queued) : nullptr;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl)
{
    return Curl() ? Curl()->multiRemoveHandle(multi, curl) : CURLM_BAD_HANDLE;
}

// PerformTransfer also comes here with a null handle when curl_multi_init has failed.
CURLMcode curl_multi_cleanup(CURLM* multi)
{
    return Curl() ? Curl()->multiCleanup(multi) : CURLM_BAD_HANDLE;
}

// Waits for at most timeoutMs; network activity or curl_multi_wakeup ends the wait sooner.
CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready)
{
    return Curl() ? Curl()->multiPoll(multi, extra, count, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

// CFetchCancel::Cancel calls this while another thread may be waiting in curl_multi_poll.
CURLMcode curl_multi_wakeup(CURLM* multi)
{
    return Curl() ? Curl()->multiWakeup(multi) : CURLM_BAD_HANDLE;
}

} // extern "C"
