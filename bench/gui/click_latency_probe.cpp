// One run of the program's click, as a fresh process meets it: prints how
// long each of two clicks took from the call to the moment the sound output
// took the first buffer of the click, in microseconds, one line each. The
// first click opens SDL and its output (and, where SDL is loaded on demand,
// loads the library); the second finds them open.
//
// A thread of its own watches the output's queue through SDL itself, found
// once loaded (RTLD_NOLOAD), so the probe never loads SDL ahead of the click.
// Run with SDL_AUDIODRIVER=dummy, which plays in real time.
#include "click_sound.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using QueuedSize = std::uint32_t (*)(std::uint32_t device);

// SDL numbers the devices of SDL_OpenAudioDevice from 2 (1 is the legacy
// SDL_OpenAudio device); the click's output is the only one in this process.
constexpr std::uint32_t kClickDevice = 2;
constexpr std::uint32_t kClickBytes = 7040;

std::atomic<bool> s_clicking{false};
std::atomic<long long> s_firstBufferUs{-1};

void Watch(Clock::time_point start)
{
    QueuedSize queued = nullptr;
    while (s_clicking) {
        if (!queued) {
            if (void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD))
                queued = reinterpret_cast<QueuedSize>(dlsym(sdl, "SDL_GetQueuedAudioSize"));
            continue;
        }
        const std::uint32_t size = queued(kClickDevice);
        if (size > 0 && size < kClickBytes) {
            s_firstBufferUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
            return;
        }
    }
}

long long TimeOneClick()
{
    s_firstBufferUs = -1;
    s_clicking = true;
    const Clock::time_point start = Clock::now();
    std::thread watcher(Watch, start);
    PlayClickSound();
    s_clicking = false;
    watcher.join();
    return s_firstBufferUs;
}

} // namespace

int main()
{
    const long long first = TimeOneClick();
    const long long second = TimeOneClick();
    CloseClickSound();
    std::printf("%lld\n%lld\n", first, second);
    return first < 0 || second < 0 ? 1 : 0;
}
