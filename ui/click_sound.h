// The click that accompanies the program's commands.
#pragma once

// Plays the click (WAVE resource 139) and returns when it has finished. When
// sound cannot play, warns the user once per run and otherwise stays silent.
void PlayClickSound();

// Plays the WAVE resource whose identifier is the low 16 bits of `id`, with
// the same behaviour as PlayClickSound.
void PlayWaveResource(unsigned id);

// Closes the sound output, if a click opened it, and SDL's audio with it. The
// program calls it when it ends; a later click opens the output again.
void CloseClickSound();
