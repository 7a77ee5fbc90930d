/*
 * Decides which track the player loads next and when it starts and stops, and turns the list into
 * settings-file entries and back. Playing takes two steps: PlayTrack picks a row and loads it,
 * then StartPlayback starts it; Tick polls the player and repeats both when a track ends. The play
 * state at the time of the call matters, because PlayTrack goes by the mode while playing but
 * otherwise prefers the selected row. Reading the settings also records rows the list does not
 * hold, and the caller must hand these back to ListSettingsOf for a save to keep them.
 */
#include "formats/MusicPlaylist.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/IniFile.h"
#include "platform/Random.h"
#include "formats/Slideshow.h"

// Copied from m_currentTrack by HighlightPlayingTrack, so it follows StartPlayback and OnStop, not
// a PlayTrack that merely loads a row.
std::int32_t g_playingTrack = -1;

CMusicPlaylist::CMusicPlaylist(IMediaPlayer& player) : m_player(player) {}

void CMusicPlaylist::AddTrack(const std::string& path) {
    m_paths.push_back(path);
    Changed();
}

void CMusicPlaylist::RemoveSelectedTrack() {
    if (m_selectedRow < 0 || m_selectedRow >= GetTrackCount()) return;
    m_paths.erase(m_paths.begin() + m_selectedRow);
    // Emptied before PlayTrack, or a stopped list would load whichever track moved up into the
    // removed row.
    m_selectedRow = -1;
    PlayTrack();
    Changed();
}

void CMusicPlaylist::RemoveAllTracks() {
    m_paths.clear();
    m_selectedRow = -1;
    Changed();
}

void CMusicPlaylist::PlayTrack() {
    if (IsListEmpty()) return;
    m_player.Stop();
    m_player.Close();
    const int count = GetTrackCount();
    int r = 0;
    // While playing, the mode alone decides and the selection is ignored. In repeat-all with 3
    // tracks, row 0 is followed by 1, and row 2 by 0.
    if (m_playState == kPlaying) {
        if (m_mode == kRandom)
            r = platform::Rand() % count;
        else if (m_mode == kRepeatAll)
            r = m_currentTrack + 1 < count ? m_currentTrack + 1 : 0;
        else
            r = m_currentTrack;
    } else if (m_selectedRow >= 0 && m_selectedRow < count) {
        r = m_selectedRow;
    } else if (m_mode == kRandom) {
        r = platform::Rand() % count;
    }
    // Only a list changed behind the player's back could leave the row outside it.
    if (r < 0 || r >= count) r = 0;
    m_currentTrack = r;

    m_player.Stop();
    m_player.Close();
    m_player.SetFileName(m_paths[r]);
    m_player.Open();
    // A track that cannot be opened stops the list instead of skipping ahead. The rest of this
    // method still runs, and StartPlayback then returns because CanPlay is false.
    if (!m_player.CanPlay()) OnStop();
    m_player.Seek(0);
    try {
        m_player.SetVolume(m_volume);
    } catch (const std::exception&) {
        // The track is loaded all the same; it plays at the player's own level.
    }
    m_positionMax = m_player.GetLength();
    m_position = 0;
}

void CMusicPlaylist::StartPlayback() {
    if (IsListEmpty() || !m_player.CanPlay()) return;
    m_playState = kPlaying;
    m_player.Play();
    HighlightPlayingTrack();
    // Starting a track by any route turns the own-music switch on.
    m_ownMusicOn = true;
    Changed();
}

void CMusicPlaylist::OnStop() {
    m_playState = kStopped;
    m_player.Stop();
    m_player.Seek(0);
    // Must come before the highlight call, which publishes this value as the playing row.
    m_currentTrack = -1;
    HighlightPlayingTrack();
    m_selectedRow = -1;
    Changed();
}

// The switch flips before anything plays, so with an empty list it stays on although OnPlay does
// nothing.
void CMusicPlaylist::OnOwnMusic() {
    m_ownMusicOn = !m_ownMusicOn;
    Changed();
    if (m_ownMusicOn)
        OnPlay();
    else if (IsPlaying())
        OnStop();
}

void CMusicPlaylist::SetMode(int mode) {
    if (mode < kRepeatOne || mode > kRandom) return;
    m_mode = mode;
    m_repeatOneOn = mode == kRepeatOne;
    m_repeatAllOn = mode == kRepeatAll;
    m_randomOn = mode == kRandom;
    Changed();
}

void CMusicPlaylist::OnVolumeScroll(int position) {
    m_player.SetVolume(position);
    // Read back so that m_volume holds the level the player took; PlayTrack sets it again for each
    // track it loads.
    m_volume = m_player.GetVolume();
}

void CMusicPlaylist::Tick() {
    if (!IsPlaying()) return;
    // A track that opened but failed on the way (it could not be decoded) stops the playlist as
    // one that cannot be opened does: the list does not move on.
    if (!m_player.CanPlay()) {
        OnStop();
        return;
    }
    m_position = m_player.GetPosition();
    // The state is still playing here, so PlayTrack picks by the mode. HasEnded is also true after
    // a failure, which is why CanPlay has to be tested first.
    if (m_player.HasEnded()) OnPlay();
}

void CMusicPlaylist::HighlightPlayingTrack() {
    g_playingTrack = m_currentTrack;
}

namespace {

// Each fixed key that MusicListSettingsFrom looks up must be listed here, or the filtered read
// drops it and its default is used.
constexpr const char* kMusicListKeys[] = {"RandomMusic", "CycMusic", "RepeatMusic", "OwnMusic", "MusicSum"};

}  // namespace

bool IsMusicListSettingsKey(std::string_view key) {
    for (const char* name : kMusicListKeys)
        if (platform::IniSameName(key, name)) return true;
    return ListRowIndex(key, "MusicList", kMaxSavedTracks) >= 0;
}

platform::IniListTail MusicListTail() {
    return {"MusicSum", "MusicList", kMaxSavedTracks};
}

MusicListSettings ReadMusicListSettings(const std::string& path) {
    return MusicListSettingsFrom(
        platform::IniReadSection(kCustomSettingsSection, path, IsMusicListSettingsKey, MusicListTail()));
}

MusicListSettings MusicListSettingsFrom(const platform::IniSectionValues& section) {
    const auto read = [&](const std::string& key) { return section.Get(key, ""); };
    MusicListSettings s;
    s.random = LeadingInt(read("RandomMusic")) == 1;
    s.repeatAll = LeadingInt(read("CycMusic")) == 1;
    const std::string repeat = read("RepeatMusic");
    // A missing or empty key means on, unlike the other flags; "0" or "2" means off.
    s.repeatOne = repeat.empty() || LeadingInt(repeat) == 1;
    s.ownMusic = LeadingInt(read("OwnMusic")) == 1;
    s.countUnusable = section.CountFromRows();
    s.count = section.ListCount();
    s.leftOut = section.TailRows();
    s.pastCount = section.PastRows();
    s.held = section.HeldRows();
    // One look-up a row, at most kMaxSavedTracks of them: the section was read once.
    for (int i = 0; i < std::min(s.count, kMaxSavedTracks); ++i) {
        std::string track = read("MusicList" + std::to_string(i));
        // Skipped rows make the list shorter than the count: with a count of 3 and an empty middle
        // row, two paths remain, and with nothing held or left out the next save writes a count of
        // 2.
        if (!track.empty() && track.find('\0') == std::string::npos) s.paths.push_back(std::move(track));
    }
    return s;
}

std::vector<std::pair<std::string, std::string>> MusicListEntries(const MusicListSettings& s) {
    std::vector<std::pair<std::string, std::string>> kv;
    kv.reserve(s.paths.size() + 5);
    const auto rows = static_cast<long long>(s.paths.size());
    // With nothing held, 5000 paths and 3 tracks left out give a count of 5003, so the tracks
    // beyond the list stay named.
    const long long count = s.held.Empty() ? rows + s.leftOut : s.held.CountFor(rows);
    kv.emplace_back("RandomMusic", s.random ? "1" : "0");
    kv.emplace_back("CycMusic", s.repeatAll ? "1" : "0");
    kv.emplace_back("RepeatMusic", s.repeatOne ? "1" : "0");
    kv.emplace_back("OwnMusic", s.ownMusic ? "1" : "0");
    kv.emplace_back("MusicSum", std::to_string(count));
    // The row number comes from the held rows, so that a path is not written over one of them.
    for (long long i = 0; i < rows; ++i)
        kv.emplace_back("MusicList" + std::to_string(s.held.RowOf(i)), s.paths[static_cast<std::size_t>(i)]);
    return kv;
}

// Sets no upper limit on the row number, unlike IsMusicListSettingsKey.
bool IsMusicListKey(std::string_view key) {
    return IsListRowKey(key, "MusicList");
}

// Names no rows to keep; WriteMusicListSettings is the one that passes them along.
bool WriteMusicListEntries(const std::vector<std::pair<std::string, std::string>>& entries,
                           const std::string& path) {
    return platform::IniWriteStrings(kCustomSettingsSection, entries, path);
}

platform::IniKeptRows MusicListKeptRows(std::size_t rows, int leftOut, const platform::IniHeldRows& held) {
    // The same test as in MusicListEntries, so the count written and the rows kept agree.
    if (!held.Empty())
        return {"MusicSum", "MusicList", 0, static_cast<long long>(rows), kMaxSavedTracks, held};
    return {"MusicSum", "MusicList", leftOut, static_cast<long long>(rows), kMaxSavedTracks, {}};
}

platform::IniKeptRows MusicListKeptRows(const MusicListSettings& s) {
    return MusicListKeptRows(s.paths.size(), s.leftOut, s.held);
}

bool WriteMusicListSettings(const MusicListSettings& s, const std::string& path) {
    return platform::IniWriteStrings(kCustomSettingsSection, MusicListEntries(s), MusicListKeptRows(s), path);
}

// The playlist knows nothing of rows outside it, so these come from the caller. The count fields
// keep their defaults, since saving works the count out from the paths, leftOut and held.
MusicListSettings ListSettingsOf(const CMusicPlaylist& list, int leftOut, const platform::IniHeldRows& held) {
    MusicListSettings s;
    s.leftOut = leftOut;
    s.held = held;
    s.random = list.m_randomOn;
    s.repeatAll = list.m_repeatAllOn;
    s.repeatOne = list.m_repeatOneOn;
    s.ownMusic = list.m_ownMusicOn;
    s.paths = list.Paths();
    return s;
}
