// The click sound against SDL's dummy and disk drivers and against sound
// output that cannot open. Each suite runs in its own process (see
// CMakeLists.txt): the warning is shown at most once per run, so the runs
// that expect it must not share a process with each other.
#include "click_sound.h"
#include "resource_ids.h"
#include "resources.h"
#include "sound_warning.h"
#include "wave_image.h"
#include "wx_testing.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t U32(const Bytes& b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t U16(const Bytes& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

void PutU32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void PutU16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}

std::string Tag(const Bytes& b, std::size_t at)
{
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

Bytes ClickImage()
{
    const auto resource = FindResource(kResTypeWave, IDR_CLICK);
    if (!resource)
        return {};
    return Bytes(resource->begin(), resource->end());
}

// A WAVE image from its parts: "RIFF" size "WAVE" followed by `chunks`.
Bytes Riff(const Bytes& chunks)
{
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    b.insert(b.end(), chunks.begin(), chunks.end());
    PutU32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    return b;
}

Bytes Chunk(const char* tag, const Bytes& body, bool pad = true)
{
    Bytes b(tag, tag + 4);
    b.resize(8);
    PutU32(b, 4, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && body.size() % 2 != 0)
        b.push_back(0);
    return b;
}

Bytes Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    Bytes f(16);
    const auto align = static_cast<std::uint16_t>(channels * bits / 8);
    PutU16(f, 0, tag);
    PutU16(f, 2, channels);
    PutU32(f, 4, rate);
    PutU32(f, 8, rate * align);
    PutU16(f, 12, align);
    PutU16(f, 14, bits);
    return f;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::span<const unsigned char> View(const Bytes& b)
{
    return std::span<const unsigned char>(b.data(), b.size());
}

// ---------------------------------------------------------------------------

TEST(ClickWave, ResourceIsAPlainPcmImageOf7084Bytes)
{
    const Bytes b = ClickImage();
    ASSERT_EQ(b.size(), 7084u);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    EXPECT_EQ(U32(b, 4), 7076u);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1u) << "PCM";
    EXPECT_EQ(U16(b, 22), 1u) << "mono";
    EXPECT_EQ(U32(b, 24), 22050u);
    EXPECT_EQ(U32(b, 28), 44100u);
    EXPECT_EQ(U16(b, 32), 2u);
    EXPECT_EQ(U16(b, 34), 16u);
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(U32(b, 40), 7040u);

    const auto wave = ParseWaveImage(View(b));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->samples.data(), b.data() + 44);
    EXPECT_EQ(wave->samples.size(), 7040u);
}

TEST(ClickWave, IsAnAudibleClickThatStartsAndEndsInSilence)
{
    const Bytes b = ClickImage();
    ASSERT_EQ(b.size(), 7084u);
    std::vector<int> s;
    for (std::size_t at = 44; at < b.size(); at += 2)
        s.push_back(static_cast<std::int16_t>(U16(b, at)));
    int peak = 0;
    for (int v : s)
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 8000) << "too quiet to hear";
    EXPECT_LT(peak, 32000) << "clipped";
    EXPECT_EQ(s.front(), 0) << "a non-zero start pops";
    EXPECT_TRUE(std::all_of(s.end() - 100, s.end(), [](int v) { return v == 0; })) << "the tail must be silent";
}

TEST(WaveImage, FindsTheSamplesOfWellFormedImages)
{
    // 8-bit stereo, an odd-sized chunk (with its pad byte) before the data,
    // and a data chunk that is not a whole number of frames.
    const Bytes image = Riff(Concat({Chunk("fmt ", Fmt(1, 2, 11025, 8)), Chunk("LIST", Bytes(5, 'x')),
                                     Chunk("data", Bytes{1, 2, 3, 4, 5}, false)}));
    const auto wave = ParseWaveImage(View(image));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->channels, 2u);
    EXPECT_EQ(wave->bitsPerSample, 8u);
    EXPECT_EQ(wave->sampleRate, 11025u);
    ASSERT_EQ(wave->samples.size(), 4u);
    EXPECT_EQ(wave->samples[0], 1u);
    EXPECT_EQ(wave->samples.data(), image.data() + image.size() - 5);
}

TEST(WaveImage, RejectsEveryMalformedOrEmptyImage)
{
    const Bytes click = ClickImage();
    ASSERT_EQ(click.size(), 7084u);
    const auto edited = [&](auto edit) {
        Bytes b = click;
        edit(b);
        return b;
    };
    const struct {
        const char* what;
        Bytes image;
    } cases[] = {
        {"nothing", {}},
        {"header only", Bytes(click.begin(), click.begin() + 12)},
        {"cut inside the samples", Bytes(click.begin(), click.begin() + 1000)},
        {"not RIFF", edited([](Bytes& b) { b[0] = 'X'; })},
        {"not WAVE", edited([](Bytes& b) { b[11] = 'X'; })},
        {"RIFF size past the end", edited([](Bytes& b) { PutU32(b, 4, 7077); })},
        {"data size past the end", edited([](Bytes& b) { PutU32(b, 40, 7042); })},
        {"data size huge", edited([](Bytes& b) { PutU32(b, 40, 0xFFFFFFF0u); })},
        {"fmt chunk too short", Riff(Concat({Chunk("fmt ", Bytes(14)), Chunk("data", Bytes(8))}))},
        {"compressed format", Riff(Concat({Chunk("fmt ", Fmt(2, 1, 22050, 16)), Chunk("data", Bytes(8))}))},
        {"float format", Riff(Concat({Chunk("fmt ", Fmt(3, 1, 22050, 16)), Chunk("data", Bytes(8))}))},
        {"no channels", Riff(Concat({Chunk("fmt ", Fmt(1, 0, 22050, 16)), Chunk("data", Bytes(8))}))},
        {"24-bit samples", Riff(Concat({Chunk("fmt ", Fmt(1, 1, 22050, 24)), Chunk("data", Bytes(9))}))},
        {"rate of zero", Riff(Concat({Chunk("fmt ", Fmt(1, 1, 0, 16)), Chunk("data", Bytes(8))}))},
        {"wrong block alignment", edited([](Bytes& b) { PutU16(b, 32, 4); })},
        {"wrong byte rate", edited([](Bytes& b) { PutU32(b, 28, 22050); })},
        {"data before fmt", Riff(Concat({Chunk("data", Bytes(8)), Chunk("fmt ", Fmt(1, 1, 22050, 16))}))},
        {"no fmt chunk", Riff(Chunk("data", Bytes(8)))},
        {"no data chunk", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16)))},
        {"empty data chunk", Riff(Concat({Chunk("fmt ", Fmt(1, 1, 22050, 16)), Chunk("data", {})}))},
        {"less than one frame", Riff(Concat({Chunk("fmt ", Fmt(1, 1, 22050, 16)), Chunk("data", Bytes(1))}))},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseWaveImage(View(c.image))) << c.what;
}

// Runs with SDL_AUDIODRIVER=dummy, which plays in real time. The guard in
// the test program fails the run if any dialog appears.
TEST(DummyDriver, ClicksPlayToTheEndWithoutAWarning)
{
    ScopedTopWindow top;
    PlayClickSound();
    PlayClickSound();
    PlayWaveResource(0x10000u | IDR_CLICK);  // only the low 16 bits name the resource
    PlayClickSound();
}

// The program closes the output when it ends; SDL's audio goes with it, and
// a later click opens it again. SDL's own signal handlers never come in: a
// SIGTERM must still end the program.
TEST(DummyDriver, OutputClosesAtTheEndAndSdlLeavesTheSignalsAlone)
{
    ScopedTopWindow top;
    for (int round = 0; round < 2; ++round) {
        PlayClickSound();
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << round;
        for (const int signal : {SIGINT, SIGTERM}) {
            struct sigaction current {};
            sigaction(signal, nullptr, &current);
            EXPECT_EQ(current.sa_handler, SIG_DFL) << "signal " << signal;
        }
        CloseClickSound();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << round;
    }
}

// Runs with SDL_AUDIODRIVER=disk: the device writes what it plays, as raw
// samples, to SDL_DISKAUDIOFILE.
TEST(DiskDriver, EveryClickReachesTheDeviceWholeBeforeTheCallReturns)
{
    const char* path = std::getenv("SDL_DISKAUDIOFILE");
    ASSERT_NE(path, nullptr);
    const Bytes click = ClickImage();
    ASSERT_EQ(click.size(), 7084u);
    const Bytes samples(click.begin() + 44, click.end());

    PlayClickSound();
    PlayClickSound();
    // Closing every device at once drops whatever is still queued, so the
    // file holds only what each call waited for. It also flushes the file.
    SDL_Quit();

    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto first = std::search(written.begin(), written.end(), samples.begin(), samples.end());
    ASSERT_NE(first, written.end()) << "the first click did not play whole; " << written.size() << " bytes written";
    const auto second = std::search(first + 7040, written.end(), samples.begin(), samples.end());
    ASSERT_NE(second, written.end()) << "the second click did not play whole";
    // Between and around the clicks the device wrote only silence.
    const auto silent = [](auto from, auto to) { return std::all_of(from, to, [](unsigned char c) { return c == 0; }); };
    EXPECT_TRUE(silent(written.begin(), first));
    EXPECT_TRUE(silent(first + 7040, second));
    EXPECT_TRUE(silent(second + 7040, written.end()));
}

// Runs where no sound output can open (an unknown driver, or a disk device
// whose file cannot be created): the first click warns, later ones do not.
TEST(NoSoundOutput, WarnsOnceOnTheFirstClickOfTheRun)
{
    ScopedTopWindow top;
    int shown = 0;
    wxTEST_DIALOG(
        {
            PlayClickSound();
            EXPECT_EQ(shown, 1) << "the first click returns after the warning has been answered";
            PlayClickSound();
            PlayWaveResource(IDR_CLICK);
            PlayClickSound();
        },
        ExpectSoundWarning(&shown));
    EXPECT_EQ(shown, 1);
}

// Runs with the dummy driver: sound output works, but the resource does not.
TEST(BadResource, EmptyOrMissingSoundWarnsOncePerRun)
{
    const Bytes empty = Riff(Concat({Chunk("fmt ", Fmt(1, 1, 22050, 16)), Chunk("data", {})}));
    const ResourceEntry table[] = {{kResTypeWave, IDR_CLICK, empty.data(), empty.size()}};
    CScopedResourceOverride resources(table);
    ScopedTopWindow top;
    int shown = 0;
    wxTEST_DIALOG(
        {
            PlayClickSound();
            EXPECT_EQ(shown, 1) << "an image without samples counts as no sound";
            PlayWaveResource(IDR_CLICK + 1);  // no such resource
            PlayClickSound();
        },
        ExpectSoundWarning(&shown));
    EXPECT_EQ(shown, 1);
}

} // namespace
