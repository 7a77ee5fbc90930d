// The music list section of the settings file: read as the music dialog reads it, played through
// the playlist with a stand-in player, saved as the dialog saves it and read back unchanged.
#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFile.h"
#include "platform/IniFile.h"
#include "formats/MusicPlaylist.h"
#include "formats/Slideshow.h"

namespace {

// Tracks whose name starts with '!' cannot be played; every second look at a playing track finds it
// ended.
class FakePlayer : public IMediaPlayer {
public:
    void SetFileName(const std::string& path) override { m_name = path; }
    void Open() override { m_open = true; }
    void Play() override {}
    void Stop() override {}
    void Close() override { m_open = false; }
    void Seek(int) override {}
    int GetPosition() override { return static_cast<int>(m_name.size()); }
    int GetLength() override { return static_cast<int>(m_name.size()) * 1000; }
    void SetVolume(int volume) override { m_volume = std::clamp(volume, 0, 1000); }
    int GetVolume() const override { return m_volume; }
    bool CanPlay() const override { return m_open && !m_name.empty() && m_name[0] != '!'; }
    bool HasEnded() const override { return (m_looks++ & 1) != 0; }

private:
    std::string m_name;
    bool m_open = false;
    int m_volume = 1000;
    mutable unsigned m_looks = 0;
};

// The track loaded is one of the list's while it has any. (Emptied, the list keeps the old row
// number, which the next load never indexes with; the highlighted row may lag behind a removal until
// the next start or stop, as the list control expects.)
void CheckRows(const CMusicPlaylist& list) {
    FUZZ_CHECK(list.m_currentTrack >= -1);
    if (!list.IsListEmpty()) FUZZ_CHECK(list.m_currentTrack < list.GetTrackCount());
}

// The section whole, and the numbers of the rows it holds past those read below its count, each
// once, in order: the tracks a save keeps after the list.
platform::IniSectionValues SectionAndRowsPast(const std::string& path, std::vector<int>& past,
                                              std::vector<int>& all) {
    past.clear();
    all.clear();
    const platform::IniSectionValues section =
        platform::IniReadSection(kCustomSettingsSection, path, [&](std::string_view key) {
            const int row = ListRowIndex(key, "MusicList", INT_MAX);
            if (row >= 0) all.push_back(row);
            if (row >= kMaxSavedTracks) past.push_back(row);
            return true;
        });
    const int count = std::max(LeadingInt(section.Get("MusicSum", "")), 0);
    std::sort(past.begin(), past.end());
    past.erase(std::unique(past.begin(), past.end()), past.end());
    past.erase(std::lower_bound(past.begin(), past.end(), count), past.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return section;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput("Quelvane.ini", data, size);
    const MusicListSettings read = ReadMusicListSettings(path);
    FUZZ_CHECK(read.paths.size() <= static_cast<std::size_t>(kMaxSavedTracks));

    // The dialog's start: the flags, the tracks, the mode the flags pick, and play when own music is on.
    g_playingTrack = -1;
    FakePlayer player;
    CMusicPlaylist list(player);
    list.m_randomOn = read.random;
    list.m_repeatAllOn = read.repeatAll;
    list.m_repeatOneOn = read.repeatOne;
    list.m_ownMusicOn = read.ownMusic;
    for (const std::string& track : read.paths) list.AddTrack(track);
    if (list.m_randomOn) list.SetMode(CMusicPlaylist::kRandom);
    if (list.m_repeatAllOn) list.SetMode(CMusicPlaylist::kRepeatAll);
    if (list.m_repeatOneOn) list.SetMode(CMusicPlaylist::kRepeatOne);
    if (!read.paths.empty() && list.m_ownMusicOn) list.OnPlay();
    CheckRows(list);

    // A while of listening, a removal and a stop.
    for (int i = 0; i < 8; ++i) {
        list.Tick();
        CheckRows(list);
    }
    const int n = list.GetTrackCount();
    list.m_selectedRow = n > 0 ? static_cast<int>(size % static_cast<std::size_t>(n)) : -1;
    list.RemoveSelectedTrack();
    CheckRows(list);
    list.OnPlay();
    list.Tick();
    CheckRows(list);
    list.OnStop();
    CheckRows(list);

    // Saved and read back, the list is the same, and the rows past those read follow it.
    std::vector<int> past, all;
    const platform::IniSectionValues before = SectionAndRowsPast(path, past, all);
    // Only the tracks the file holds past those read are counted, however many its count names.
    FUZZ_CHECK(static_cast<std::size_t>(read.leftOut) == past.size());
    const MusicListSettings saved = ListSettingsOf(list, read.leftOut);
    FUZZ_CHECK(WriteMusicListSettings(saved, path));
    const MusicListSettings back = ReadMusicListSettings(path);
    FUZZ_CHECK(back.paths.size() >= std::min<std::size_t>(saved.paths.size(), kMaxSavedTracks));
    for (std::size_t i = 0; i < std::min<std::size_t>(saved.paths.size(), kMaxSavedTracks); ++i)
        FUZZ_CHECK(back.paths[i] == fuzz::ReadBack(saved.paths[i]));
    FUZZ_CHECK(back.random == saved.random && back.repeatAll == saved.repeatAll &&
               back.repeatOne == saved.repeatOne && back.ownMusic == saved.ownMusic);
    const platform::IniSectionValues written = platform::IniReadSection(kCustomSettingsSection, path);
    const long long count = static_cast<long long>(saved.paths.size()) + read.leftOut;
    FUZZ_CHECK(LeadingInt(written.Get("MusicSum", "")) == std::min<long long>(count, INT_MAX));
    const std::size_t first = saved.paths.size();
    for (int k = 0; k < std::min(read.leftOut, 64); ++k)
        FUZZ_CHECK(written.Find("MusicList" + std::to_string(first + k)) ==
                   before.Find("MusicList" + std::to_string(past[k])));
    FUZZ_CHECK(back.leftOut == std::max(static_cast<int>(first) + read.leftOut - kMaxSavedTracks, 0));
    // Every row the file held past the count written stays as it was.
    int looked = 0;
    for (auto row = std::lower_bound(all.begin(), all.end(), count); row != all.end() && looked < 64;
         ++row, ++looked)
        FUZZ_CHECK(written.Find("MusicList" + std::to_string(*row)) ==
                   before.Find("MusicList" + std::to_string(*row)));
    return 0;
}
