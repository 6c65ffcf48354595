/*
 * Fills the table with the addresses of the linked SDL functions, so the pointer returned is never
 * null.
 */
#include "sdl_audio.h"

const SdlAudio* SdlAudioLibrary()
{
    // The entries are matched to SdlAudio's fields by position, so both lists must keep the same
    // order.
    static const SdlAudio sdl{&SDL_SetHint,
                              &SDL_SetHintWithPriority,
                              &SDL_InitSubSystem,
                              &SDL_QuitSubSystem,
                              &SDL_OpenAudioDevice,
                              &SDL_CloseAudioDevice,
                              &SDL_PauseAudioDevice,
                              &SDL_GetAudioDeviceStatus,
                              &SDL_QueueAudio,
                              &SDL_GetQueuedAudioSize,
                              &SDL_ClearQueuedAudio,
                              &SDL_GetTicks64,
                              &SDL_Delay};
    return &sdl;
}
