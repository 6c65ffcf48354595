// Asks the window titled TITLE whether the session may end, as Windows does
// at log-off, and prints its answer (1: yes, 0: no or no answer within ten
// seconds). Exit status 1 when there is no such window.
//   query_end_session.exe TITLE
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: query_end_session TITLE\n", stderr);
        return 2;
    }
    HWND window = FindWindowW(nullptr, argv[1]);
    if (window == nullptr) {
        std::fputs("query_end_session: no such window\n", stderr);
        return 1;
    }
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &answer))
        answer = 0;
    std::printf("%d\n", answer != 0 ? 1 : 0);
    return 0;
}
