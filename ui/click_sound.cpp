#include "click_sound.h"

#include "message_box.h"
#include "resource_ids.h"
#include "resources.h"
#include "sdl_audio.h"
#include "ui_texts.h"
#include "version.h"
#include "wave_image.h"

#include <wx/dialog.h>

#include <cstdint>

namespace {

// Set once the no-sound warning has been closed; never cleared during the run.
std::int32_t s_soundWarned = 0;

// The output device is opened on the first click and kept for the run:
// closing an SDL device blocks for about two buffer periods, and reopening
// it for every click would add that to each command.
struct SoundDevice {
    SDL_AudioDeviceID id = 0;
    SDL_AudioSpec spec{};  // as obtained; its format is the one the queue expects
};
SoundDevice s_device;
bool s_sdlAudioUp = false;

// A short device buffer keeps the synchronous wait close to the sound's own
// length: the wait ends one buffer period after the queue has drained.
constexpr Uint16 kDeviceBufferFrames = 512;

SDL_AudioFormat SdlFormatOf(const WaveImage& wave)
{
    return wave.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
}

// Set by the first click that finds SDL; a device is only ever open with it.
const SdlAudio* s_sdl = nullptr;

void CloseDevice()
{
    if (s_device.id != 0)
        s_sdl->closeAudioDevice(s_device.id);
    s_device = SoundDevice{};
}

// A device that plays `wave`'s format, opening (or reopening for another
// format) as needed. 0 when there is no usable sound output.
SDL_AudioDeviceID DeviceFor(const WaveImage& wave)
{
    if (!s_sdlAudioUp) {
        s_sdl->setHintWithPriority(SDL_HINT_AUDIO_DEVICE_APP_NAME, kProductName, SDL_HINT_DEFAULT);
        // SDL would otherwise turn SIGINT and SIGTERM into a quit event that
        // nobody reads here: the program's own handling of them stays.
        s_sdl->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (s_sdl->initSubSystem(SDL_INIT_AUDIO) != 0)
            return 0;
        s_sdlAudioUp = true;
    }
    const SDL_AudioFormat format = SdlFormatOf(wave);
    if (s_device.id != 0 && (s_device.spec.freq != static_cast<int>(wave.sampleRate) || s_device.spec.format != format ||
                             s_device.spec.channels != wave.channels))
        CloseDevice();
    if (s_device.id == 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = static_cast<int>(wave.sampleRate);
        wanted.format = format;
        wanted.channels = static_cast<Uint8>(wave.channels);
        wanted.samples = kDeviceBufferFrames;
        wanted.callback = nullptr;  // queue API: none of our code runs on SDL's audio thread
        // No allowed changes: SDL converts to whatever the hardware wants, so the
        // resource's bytes can be queued as they are.
        SoundDevice device;
        device.id = s_sdl->openAudioDevice(nullptr, 0, &wanted, &device.spec, 0);
        if (device.id == 0)
            return 0;
        s_device = device;
        s_sdl->pauseAudioDevice(s_device.id, 0);
    }
    return s_device.id;
}

// Queues the samples and waits until the device has played them. False when
// the device stopped or stalled; the device is then dropped so that the next
// click opens a fresh one.
bool PlaySynchronously(SDL_AudioDeviceID device, const WaveImage& wave)
{
    if (s_sdl->queueAudio(device, wave.samples.data(), static_cast<Uint32>(wave.samples.size())) != 0) {
        CloseDevice();
        return false;
    }
    const Uint64 frameBytes = Uint64(wave.channels) * wave.bitsPerSample / 8;
    const Uint64 soundMs = wave.samples.size() / frameBytes * 1000 / wave.sampleRate;
    const Uint64 bufferMs = (Uint64(s_device.spec.samples) * 1000 + Uint64(s_device.spec.freq) - 1) /
                            Uint64(s_device.spec.freq);
    // A device that stops consuming must not hang the program: give up well
    // after the sound should have ended.
    const Uint64 deadline = s_sdl->getTicks64() + soundMs + 4 * bufferMs + 2000;
    while (s_sdl->getQueuedAudioSize(device) > 0) {
        if (s_sdl->getAudioDeviceStatus(device) != SDL_AUDIO_PLAYING || s_sdl->getTicks64() > deadline) {
            CloseDevice();
            return false;
        }
        s_sdl->delay(2);
    }
    // An empty queue only means the last buffer was handed to the device.
    s_sdl->delay(static_cast<Uint32>(bufferMs));
    return true;
}

bool TryPlay(unsigned id)
{
    if (s_device.id != 0)
        s_sdl->clearQueuedAudio(s_device.id);  // stop whatever is still playing
    const auto resource = FindResource(kResTypeWave, id & 0xFFFFu);
    if (!resource)
        return false;
    const auto wave = ParseWaveImage(*resource);
    if (!wave)
        return false;
    // SDL is loaded here, on the first click, rather than with the program.
    if (!s_sdl && !(s_sdl = SdlAudioLibrary()))
        return false;
    const SDL_AudioDeviceID device = DeviceFor(*wave);
    if (device == 0)
        return false;
    return PlaySynchronously(device, *wave);
}

} // namespace

void PlayWaveResource(unsigned id)
{
    if (TryPlay(id))
        return;
    if (s_soundWarned)
        return;
    // The box has no owner window. A null parent alone is not enough: wx
    // would then make the application's top window the owner. GTK blocks
    // input to every other window of the program while the box is open, so
    // an ownerless box must stay on top: a click on the main dialog would
    // otherwise raise that (unresponsive) dialog over the box and hide it.
    ShowMessageBox(nullptr, kNoSoundCardMessage, kNoSoundCardCaption, wxOK | wxICON_WARNING | wxDIALOG_NO_PARENT | wxSTAY_ON_TOP);
    s_soundWarned = 1;
}

void PlayClickSound()
{
    PlayWaveResource(IDR_CLICK);
}

void CloseClickSound()
{
    CloseDevice();
    if (s_sdlAudioUp) {
        s_sdl->quitSubSystem(SDL_INIT_AUDIO);
        s_sdlAudioUp = false;
    }
}
