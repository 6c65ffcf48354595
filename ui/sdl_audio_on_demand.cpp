#include "sdl_audio.h"

#include <dlfcn.h>

// The library's name is a build setting so that a test can build the sound
// layer against a library that does not exist.
#ifndef TARVONI_SDL_LIBRARY
#define TARVONI_SDL_LIBRARY "libSDL2-2.0.so.0"  // SDL 2's ABI 0, the one SDL.h describes
#endif

namespace {

template <typename F>
bool Resolve(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const SdlAudio* Load()
{
    void* library = dlopen(TARVONI_SDL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return nullptr;
    static SdlAudio sdl;
    if (Resolve(library, "SDL_SetHint", sdl.setHint) &&
        Resolve(library, "SDL_SetHintWithPriority", sdl.setHintWithPriority) &&
        Resolve(library, "SDL_InitSubSystem", sdl.initSubSystem) &&
        Resolve(library, "SDL_QuitSubSystem", sdl.quitSubSystem) &&
        Resolve(library, "SDL_OpenAudioDevice", sdl.openAudioDevice) &&
        Resolve(library, "SDL_CloseAudioDevice", sdl.closeAudioDevice) &&
        Resolve(library, "SDL_PauseAudioDevice", sdl.pauseAudioDevice) &&
        Resolve(library, "SDL_GetAudioDeviceStatus", sdl.getAudioDeviceStatus) &&
        Resolve(library, "SDL_QueueAudio", sdl.queueAudio) &&
        Resolve(library, "SDL_GetQueuedAudioSize", sdl.getQueuedAudioSize) &&
        Resolve(library, "SDL_ClearQueuedAudio", sdl.clearQueuedAudio) &&
        Resolve(library, "SDL_GetTicks64", sdl.getTicks64) && Resolve(library, "SDL_Delay", sdl.delay))
        return &sdl;
    // An SDL older than the one built against: as good as none.
    dlclose(library);
    return nullptr;
}

} // namespace

const SdlAudio* SdlAudioLibrary()
{
    static const SdlAudio* const sdl = Load();
    return sdl;
}
