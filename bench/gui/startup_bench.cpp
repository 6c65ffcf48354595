// Start-up to the mapped main window, and peak memory, of tarvonidb beside a
// minimal wx dialog program built the same way, and beside that program
// linked with the libraries tarvonidb needs (SDL2, libcurl), which shows
// what loading them costs. Each iteration starts both
// programs, waits for their first window to be mapped on the display (no
// window manager: the map shows as a MapNotify on the root window), and
// then ends them. Run on a display of its own (xvfb-run -a).
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Start {
    double seconds;  // from the spawn to the map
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
        if (event.type == MapNotify)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    // A moment for the first paint, which is part of the start-up's memory.
    usleep(150000);
    const long peak = PeakRssKb(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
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
void BM_StartupBesideMinimal(benchmark::State& state)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no display");
        return;
    }
    const char* programs[] = {TARVONIDB_PROGRAM, MINIMAL_PROGRAM, MINIMAL_SAME_LIBS_PROGRAM};
    for (const char* program : programs)
        StartAndEnd(display, program);
    std::vector<double> seconds[3], rss[3];
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const Start s = StartAndEnd(display, programs[i]);
            seconds[i].push_back(s.seconds);
            rss[i].push_back(static_cast<double>(s.peakRssKb) / 1024.0);
        }
        state.SetIterationTime(seconds[0].back());
    }
    XCloseDisplay(display);
    state.counters["tarvonidb_ms"] = Median(seconds[0]) * 1000;
    state.counters["minimal_ms"] = Median(seconds[1]) * 1000;
    state.counters["minimal_same_libs_ms"] = Median(seconds[2]) * 1000;
    state.counters["ratio"] = Median(seconds[0]) / Median(seconds[1]);
    state.counters["tarvonidb_peak_rss_MB"] = Median(rss[0]);
    state.counters["minimal_peak_rss_MB"] = Median(rss[1]);
    state.counters["minimal_same_libs_peak_rss_MB"] = Median(rss[2]);
}

BENCHMARK(BM_StartupBesideMinimal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
