// The click where SDL itself cannot be loaded: this program's sound layer
// is built to load a library that does not exist (see CMakeLists.txt), and
// the program does not link SDL.
#include "click_sound.h"
#include "resource_ids.h"
#include "sound_warning.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

bool SdlLoaded()
{
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (sdl)
        dlclose(sdl);
    return sdl != nullptr;
}

TEST(MissingSdl, FirstClickWarnsOnceAndTheRunGoesOn)
{
    ASSERT_FALSE(SdlLoaded()) << "nothing may bring SDL in ahead of the sound layer";
    ScopedTopWindow top;
    int shown = 0;
    wxTEST_DIALOG(
        {
            PlayClickSound();
            EXPECT_EQ(shown, 1) << "the first click returns after the warning has been answered";
            PlayClickSound();
            PlayWaveResource(IDR_CLICK);
            CloseClickSound();
            PlayClickSound();
        },
        ExpectSoundWarning(&shown));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(SdlLoaded());
}

} // namespace
