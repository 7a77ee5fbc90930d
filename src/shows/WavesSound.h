#pragma once
// The looping waves sound: unpacked anew from resource 227 ("Music") every time it starts.
#include <functional>
#include <string>

struct AquariumSettings;
class CMusicShow;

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

// When the looping waves sound plays, decided at each frame tick. It is off at the start; a tick
// that finds the user's own music on stops it (again at every such tick), and the first tick that
// finds it off starts it once, at the waves volume the settings hold then. Until the music is built
// the waves stay off, as at the start.
class CWavesSwitch {
public:
    // What plays the sound: started at a waves volume setting, and stopped.
    struct Player {
        std::function<void(int wavesVolumeSetting)> play;
        std::function<void()> stop;
    };
    // Reads the waves volume from `settings` (the application's); plays through the program's
    // looping sound, or through `player` (tests).
    explicit CWavesSwitch(const AquariumSettings& settings,
                          Player player = {PlayWavesSoundFromResources, StopWavesSound});

    // One frame tick with the user's music as it stands (null until it is built).
    void Tick(const CMusicShow* music);
    // The sound was stopped (or never started) and starts at the next tick that finds the music off.
    bool Stopped() const { return m_stopped; }

private:
    const AquariumSettings& m_settings;
    Player m_player;
    bool m_stopped = true;
};
