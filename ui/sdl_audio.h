// The SDL functions the click sound calls. Where SDL is a shared library
// (Linux) it is loaded on the first click, so that a run without one never
// loads SDL and the sound servers' libraries behind it; the Windows build
// links SDL statically and fills the table at once.
#pragma once

#include <SDL.h>

struct SdlAudio {
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_SetHintWithPriority) setHintWithPriority;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_OpenAudioDevice) openAudioDevice;
    decltype(&SDL_CloseAudioDevice) closeAudioDevice;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice;
    decltype(&SDL_GetAudioDeviceStatus) getAudioDeviceStatus;
    decltype(&SDL_QueueAudio) queueAudio;
    decltype(&SDL_GetQueuedAudioSize) getQueuedAudioSize;
    decltype(&SDL_ClearQueuedAudio) clearQueuedAudio;
    decltype(&SDL_GetTicks64) getTicks64;
    decltype(&SDL_Delay) delay;
};

// The functions, loading SDL on the first call; nullptr when it cannot be
// loaded (then no sound can play, as when SDL finds no output). The first
// answer stands for the run.
const SdlAudio* SdlAudioLibrary();
