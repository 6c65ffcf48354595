// The time from a click to the first buffer of its sound reaching SDL's
// dummy output, for the first click of a fresh process and for the one after
// it. Each iteration starts click_latency_probe anew, so every first click
// pays for opening the sound output (and loading SDL where that is done on
// demand). Run with SDL_AUDIODRIVER=dummy.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Clicks {
    double firstMs;
    double secondMs;
};

Clicks RunProbe()
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {CLICK_LATENCY_PROBE, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, CLICK_LATENCY_PROBE, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0)
        throw std::runtime_error("cannot start " CLICK_LATENCY_PROBE);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long first = -1, second = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(text.c_str(), "%lld %lld", &first, &second) != 2)
        throw std::runtime_error("the probe played no click (is SDL_AUDIODRIVER=dummy set?)");
    return {static_cast<double>(first) / 1000.0, static_cast<double>(second) / 1000.0};
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ClickToFirstBuffer(benchmark::State& state)
{
    std::vector<double> first, second;
    RunProbe();  // the page cache warm for the libraries
    for (auto _ : state) {
        const Clicks c = RunProbe();
        first.push_back(c.firstMs);
        second.push_back(c.secondMs);
        state.SetIterationTime(c.firstMs / 1000.0);
    }
    state.counters["first_click_ms"] = Median(first);
    state.counters["second_click_ms"] = Median(second);
}

BENCHMARK(BM_ClickToFirstBuffer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace

BENCHMARK_MAIN();
