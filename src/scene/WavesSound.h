#pragma once
// The looping waves sound: unpacked anew from resource 227 ("Music") every time it starts.
#include <string>

inline constexpr int kWavesSoundResource = 227;

// The player's level, 0..1, for the waves volume setting: 0xFFFF minus the setting, on both
// channels, so a larger setting is quieter.
float WavesVolumeLevel(int wavesVolumeSetting);

// Unpacks the sound into the temporary directory from GetTempDir and plays it in a loop.
void PlayWavesSoundFromResources(int wavesVolumeSetting);

// The same with the directory given (ending in '/').
void PlayWavesSoundIn(const std::string& dir, int wavesVolumeSetting);

void StopWavesSound();

// Sets the waves sound's level at once from a waves volume setting, as WavesVolumeLevel gives it.
void SetWavesVolume(int wavesVolumeSetting);
