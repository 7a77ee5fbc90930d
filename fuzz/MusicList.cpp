// The music list section of the settings file: read as the music dialog reads it, played through
// the playlist with a stand-in player, saved as the dialog saves it and read back unchanged.
#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFile.h"
#include "ListReference.h"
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

fuzz::PlainList Plain(const std::string& path) {
    return fuzz::ReadPlainList(path, kCustomSettingsSection, "MusicSum", "MusicList", kMaxSavedTracks, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput("Quelvane.ini", data, size);
    const MusicListSettings read = ReadMusicListSettings(path);
    FUZZ_CHECK(read.paths.size() <= static_cast<std::size_t>(kMaxSavedTracks));
    const fuzz::PlainList before = Plain(path);
    fuzz::CheckPlainRead(read, before);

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

    // A while of listening, a removal, a track added and a stop.
    for (int i = 0; i < 8; ++i) {
        list.Tick();
        CheckRows(list);
    }
    const int n = list.GetTrackCount();
    list.m_selectedRow = n > 0 ? static_cast<int>(size % static_cast<std::size_t>(n)) : -1;
    list.RemoveSelectedTrack();
    CheckRows(list);
    if (size % 3 == 0 && list.GetTrackCount() < kMaxSavedTracks) list.AddTrack("/m/added.mp3");
    list.OnPlay();
    list.Tick();
    CheckRows(list);
    list.OnStop();
    CheckRows(list);

    // Saved as the rules say (fuzz::CheckPlainSave); read back, the file reads as the rules say, its
    // count now the key's.
    const MusicListSettings saved = ListSettingsOf(list, read.leftOut, read.held);
    FUZZ_CHECK(WriteMusicListSettings(saved, path));
    const fuzz::PlainList after = Plain(path);
    fuzz::CheckPlainSave(before, after, saved.paths, "MusicSum", "MusicList");
    const MusicListSettings back = ReadMusicListSettings(path);
    fuzz::CheckPlainRead(back, after);
    FUZZ_CHECK(back.random == saved.random && back.repeatAll == saved.repeatAll &&
               back.repeatOne == saved.repeatOne && back.ownMusic == saved.ownMusic);
    return 0;
}
