// Start-up to the visible main dialog, and peak memory, of tarvonidb beside
// the least wx dialog program (one button, the same wx libraries) and beside
// that program linked with SDL2 and libcurl as well, which shows what loading
// them at start would cost. Run on a display with a window manager
// (bench/gui/startup.sh starts Xvfb and openbox): the window shows when the
// manager maps the frame it has put around it, seen as a MapNotify on the
// root window.
//
// The programs take turns in rounds of five starts each (three rounds by
// default), so that a slow spell of a shared machine falls on all of them;
// the figures are the medians over all starts.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRounds = 3;
constexpr int kStartsPerRound = 5;

struct Start {
    double seconds;  // from the spawn to the map of the frame
    long peakRssKb;
};

// The process's peak resident set so far (VmHWM), in KiB.
long PeakRssKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

bool WindowManagerRuns(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data)
        XFree(data);
    return found;
}

Start StartAndEnd(Display* display, const char* program)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);  // drop what earlier runs left
    const auto begin = std::chrono::steady_clock::now();
    const char* argv[] = {program, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        throw std::runtime_error(std::string("cannot start ") + program);
    double seconds = -1;
    while (seconds < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    // A moment for the first paint, which is part of the start-up's memory.
    usleep(150000);
    const long peak = PeakRssKb(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // Let the manager forget the frame before the next start.
    usleep(50000);
    return {seconds, peak};
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The first start after the X server came up also initialises its GL
// emulation (about 60 MB more and twice the time), so one start of each
// program comes first and is not counted.
void BM_StartupBesideLeastDialog(benchmark::State& state)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no display");
        return;
    }
    // The manager may still be starting.
    for (int tries = 0; tries < 100 && !WindowManagerRuns(display); ++tries)
        usleep(50000);
    if (!WindowManagerRuns(display)) {
        XCloseDisplay(display);
        state.SkipWithError("no window manager on the display (bench/gui/startup.sh starts one)");
        return;
    }
    // tarvonidb may check for updates: never beyond this machine.
    setenv("http_proxy", "http://127.0.0.1:9", 1);
    setenv("https_proxy", "http://127.0.0.1:9", 1);
    constexpr int kPrograms = 3;
    // TARVONIDB_PROGRAM in the environment names another build of it (an
    // older one, say) to set beside the same least dialog.
    const char* other = std::getenv("TARVONIDB_PROGRAM");
    const char* programs[kPrograms] = {other && *other ? other : TARVONIDB_PROGRAM, MINIMAL_PROGRAM,
                                       MINIMAL_SAME_LIBS_PROGRAM};
    for (const char* program : programs)
        StartAndEnd(display, program);
    std::vector<double> seconds[kPrograms], rss[kPrograms];
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kPrograms; ++i) {
                for (int start = 0; start < kStartsPerRound; ++start) {
                    const Start s = StartAndEnd(display, programs[i]);
                    seconds[i].push_back(s.seconds);
                    rss[i].push_back(static_cast<double>(s.peakRssKb) / 1024.0);
                }
            }
        }
        state.SetIterationTime(Median(seconds[0]));
    }
    XCloseDisplay(display);
    state.counters["tarvonidb_ms"] = Median(seconds[0]) * 1000;
    state.counters["least_dialog_ms"] = Median(seconds[1]) * 1000;
    state.counters["least_dialog_sdl_curl_ms"] = Median(seconds[2]) * 1000;
    state.counters["ratio"] = Median(seconds[0]) / Median(seconds[1]);
    state.counters["tarvonidb_peak_rss_MB"] = Median(rss[0]);
    state.counters["least_dialog_peak_rss_MB"] = Median(rss[1]);
    state.counters["least_dialog_sdl_curl_peak_rss_MB"] = Median(rss[2]);
    std::printf("tarvonidb %.1f ms, least dialog %.1f ms (with SDL2 and libcurl linked %.1f ms): %.2fx, "
                "medians of %d starts each\n",
                Median(seconds[0]) * 1000, Median(seconds[1]) * 1000, Median(seconds[2]) * 1000,
                Median(seconds[0]) / Median(seconds[1]), kRounds * kStartsPerRound);
}

BENCHMARK(BM_StartupBesideLeastDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
