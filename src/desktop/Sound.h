#pragma once
// One looping sound effect at a time, played through the default audio output. Without an audio
// device, or before the application object exists, nothing plays and nothing fails. A file is
// played only when IsPlayableWav (formats/Wav.h) takes it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace desktop {

// Replaces the current sound with the WAV file at `path`, repeated without end at `volume` (0..1,
// both channels). With `removeWhenLoaded` the file is deleted as soon as the player has read it,
// or at once when it cannot be played.
void PlayLoopingWav(const std::string& path, float volume, bool removeWhenLoaded);

// Stops the current sound, if any.
void StopLoopingSound();

// True while a sound is set to play (it may still be loading).
bool IsLoopingSoundActive();

// Sets the output level (0..1, both channels) at once: the playing sound takes it, and it stays
// until the next sound is started with its own level.
void SetLoopingSoundVolume(float volume);
// The level last set, by either call.
float LoopingSoundVolume();

}  // namespace desktop
