#include "scene/WavesSound.h"

#include <algorithm>

#include "platform/Sound.h"
#include "formats/RcadResource.h"
#include "scene/Settings.h"

float WavesVolumeLevel(int wavesVolumeSetting) {
    const int level = 0xFFFF - std::clamp(wavesVolumeSetting, 0, 0xFFFF);
    return static_cast<float>(level) / 0xFFFF;
}

void PlayWavesSoundFromResources(int wavesVolumeSetting) {
    PlayWavesSoundIn(GetTempDir(), wavesVolumeSetting);
}

void PlayWavesSoundIn(const std::string& dir, int wavesVolumeSetting) {
    const std::string name = "Music";
    ExtractRcadResource(kWavesSoundResource, dir, name);
    // The player reads the file after this returns, so the ".wav" goes once it has been loaded
    // rather than right away; the ".ad" is not needed any more.
    platform::PlayLoopingWav(dir + name + ".wav", WavesVolumeLevel(wavesVolumeSetting), true);
    DeleteTempFile(dir + name + ".ad");
}

void StopWavesSound() {
    platform::StopLoopingSound();
}

void SetWavesVolume(int wavesVolumeSetting) {
    platform::SetLoopingSoundVolume(WavesVolumeLevel(wavesVolumeSetting));
}
