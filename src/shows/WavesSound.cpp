#include "shows/WavesSound.h"

#include <algorithm>
#include <utility>

#include "desktop/Sound.h"
#include "formats/RcadResource.h"
#include "shows/MusicShow.h"
#include "settings/Settings.h"

float WavesVolumeLevel(int wavesVolumeSetting) {
    const int level = 0xFFFF - std::clamp(wavesVolumeSetting, 0, 0xFFFF);
    return static_cast<float>(level) / 0xFFFF;
}

void PlayWavesSoundFromResources(int wavesVolumeSetting) {
    PlayWavesSoundIn(GetTempDir(), wavesVolumeSetting);
}

void PlayWavesSoundIn(const std::string& dir, int wavesVolumeSetting) {
    const std::string name = "Music";
    // Where the directory cannot take the file (a full disk), the sound is played from memory like
    // the pictures; the player reads it after this returns, so the memory file lives on with it.
    static CMemoryFile memory;
    RcadBuffers buffers;
    const std::string path = UnpackRcadForReading(kWavesSoundResource, dir, name, buffers, memory);
    DeleteTempFile(dir + name + ".ad");
    if (path.empty()) return;
    // The ".wav" goes once the player has loaded it rather than right away.
    desktop::PlayLoopingWav(path, WavesVolumeLevel(wavesVolumeSetting), path == dir + name + ".wav");
}

void StopWavesSound() {
    desktop::StopLoopingSound();
}

void SetWavesVolume(int wavesVolumeSetting) {
    desktop::SetLoopingSoundVolume(WavesVolumeLevel(wavesVolumeSetting));
}

CWavesSwitch::CWavesSwitch(const AquariumSettings& settings, Player player)
    : m_settings(settings), m_player(std::move(player)) {}

void CWavesSwitch::Tick(const CMusicShow* music) {
    if (!music || music->OwnMusicInEffect()) {
        m_stopped = true;
        m_player.stop();
    } else if (m_stopped) {
        m_player.play(m_settings.wavesVolume);
        m_stopped = false;
    }
}
