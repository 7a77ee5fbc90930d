#pragma once
// The rules of the music playlist, without widgets: which track is loaded next, when playback
// starts and stops, and what the own-music switch does. The user's music (shows/MusicShow.h) plays
// it; the tests drive it with a fake player.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/IniFile.h"

// The settings-file section the music list lives in (with the web page address).
inline constexpr const char* kCustomSettingsSection = "Custom Settings";
// The most tracks of a saved playlist read: twice a long playlist, and what keeps the list read
// (every row a path of the system's longest) far below the settings file's size limit. Only a count
// edited by hand, or a list an earlier build saved, asks for more; the rows past it stay in the file
// and are not played.
inline constexpr int kMaxSavedTracks = 5000;

// The music list's keys of that section, as the music dialog keeps them.
struct MusicListSettings {
    bool random = false;
    bool repeatAll = false;
    bool repeatOne = true;  // also when the key is missing
    bool ownMusic = false;
    // The tracks: the rows below the count, at most the first kMaxSavedTracks, that name something.
    // A row with no name is no track.
    std::vector<std::string> paths;
    // Tracks past the first kMaxSavedTracks rows the count names: rows there that name something.
    // Not read; while the count key gives the count, every save keeps them in the file after the
    // paths, the count naming them too. Only those there are: a count naming more rows than the file
    // holds names none past them.
    int leftOut = 0;
    // Rows the file holds at or past the count: no track of the list.
    int pastCount = 0;
    // The count key is missing, names no number or is below zero (the program never writes it so):
    // the count is taken from the rows, MusicList0, 1, 2, ... up to the first one missing.
    bool countUnusable = false;
    // The count in effect: the key's, or the first row missing.
    int count = 0;
    // With a count taken from the rows, the rows read past it or past the first kMaxSavedTracks:
    // no save writes over them, and a save's count names them (see platform::IniHeldRows).
    platform::IniHeldRows held;
};

// Reads the flags (on only for the number 1) and the tracks of the first kMaxSavedTracks rows the
// count names, in one parse of the file, and counts the tracks past them. A path that could not be
// written back (one with a NUL byte) is left out: kept, it would make every later save of the list
// fail.
MusicListSettings ReadMusicListSettings(const std::string& path);
// The same from the section as read already (with what failed to be saved on top, say), read with
// IsMusicListSettingsKey and MusicListTail.
MusicListSettings MusicListSettingsFrom(const platform::IniSectionValues& section);
// Whether reading looks at the key: the flags, the count and the rows below kMaxSavedTracks. A
// section read with only these holds no more, whatever the file.
bool IsMusicListSettingsKey(std::string_view key);
// The rows past the first kMaxSavedTracks, which reading counts without holding them.
platform::IniListTail MusicListTail();
// The section's keys and values for the settings, in the order they are written.
std::vector<std::pair<std::string, std::string>> MusicListEntries(const MusicListSettings& settings);
// Whether a key of the section is one of the list's rows ("MusicList" and a number): a save's rows
// stand for the list whole.
bool IsMusicListKey(std::string_view key);
// Writes the section's keys in one rewrite; every other key of the section stays as it is.
bool WriteMusicListEntries(const std::vector<std::pair<std::string, std::string>>& entries,
                           const std::string& path);
// The tracks past those read, which a save keeps in the file after the paths it writes (none where
// rows are held: they stay where they are).
platform::IniKeptRows MusicListKeptRows(const MusicListSettings& settings);
// The same for a list of `rows` rows with `leftOut` past them and `held` rows.
platform::IniKeptRows MusicListKeptRows(std::size_t rows, int leftOut, const platform::IniHeldRows& held);
// Writes the flags, the count and the paths in one rewrite, the tracks past those read after the
// paths; every other key of the section (rows past the count and rows held included) stays as it is.
bool WriteMusicListSettings(const MusicListSettings& settings, const std::string& path);

// The row of the track now playing, or -1; the playlist control highlights it.
extern std::int32_t g_playingTrack;

// What the playlist needs from a media player. Volumes are 0..1000 (1000 the normal level), times
// in milliseconds.
class IMediaPlayer {
public:
    virtual ~IMediaPlayer() = default;
    virtual void SetFileName(const std::string& path) = 0;
    // Replaces the player of the previous file by one for the file name set now.
    virtual void Open() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
    virtual void Seek(int positionMs) = 0;
    virtual int GetPosition() = 0;
    virtual int GetLength() = 0;
    virtual void SetVolume(int volume) = 0;
    virtual int GetVolume() const = 0;
    // The file was found and the player took it; false again once playing it failed (a file that
    // opens but cannot be decoded).
    virtual bool CanPlay() const = 0;
    // The track played to its end (or failed on the way, which CanPlay tells apart).
    virtual bool HasEnded() const = 0;
};

class CMusicPlaylist {
public:
    enum Mode { kRepeatOne = 0, kRepeatAll = 1, kRandom = 2 };
    enum PlayState { kPlaying = 0, kNeverPlayed = 1, kStopped = 2 };

    explicit CMusicPlaylist(IMediaPlayer& player);

    // Appends a row, whatever the path names.
    void AddTrack(const std::string& path);
    // Removes the selected row, if any, and loads the track the rules pick (without playing it).
    void RemoveSelectedTrack();
    void RemoveAllTracks();

    // Loads the next track into the player: the same, the following or a random one while playing,
    // else the selected row (row 0, or a random row in random mode, when none is selected).
    void PlayTrack();
    // Starts the loaded track when it can play; own music goes on.
    void StartPlayback();
    void OnPlay() {
        PlayTrack();
        StartPlayback();
    }
    // Stops, forgets the current track and the selection; own music stays on.
    void OnStop();
    void OnOwnMusic();
    // Mode switches: the clicked one on, the other two off.
    void SetMode(int mode);
    void OnVolumeScroll(int position);
    // One 200 ms tick: reads the position and starts the next track when this one has ended;
    // stops when it failed.
    void Tick();

    bool IsPlaying() const { return m_playState == kPlaying; }
    bool IsListEmpty() const { return m_paths.empty(); }
    int GetTrackCount() const { return static_cast<int>(m_paths.size()); }
    const std::vector<std::string>& Paths() const { return m_paths; }

    // Called after every change the view must show: the highlight, the buttons, the selection.
    std::function<void()> m_changed;

    int m_position = 0;
    int m_positionMax = 0;
    int m_volume = 1000;
    int m_playState = kNeverPlayed;
    int m_currentTrack = -1;
    int m_mode = kRepeatOne;
    int m_selectedRow = -1;
    bool m_ownMusicOn = false;
    bool m_repeatOneOn = true;
    bool m_randomOn = false;
    bool m_repeatAllOn = false;

private:
    void HighlightPlayingTrack();
    void Changed() {
        if (m_changed) m_changed();
    }

    IMediaPlayer& m_player;
    std::vector<std::string> m_paths;
};

// The list and its switches as the settings keep them, with `leftOut` tracks past them and the rows
// `held`.
MusicListSettings ListSettingsOf(const CMusicPlaylist& list, int leftOut = 0,
                                 const platform::IniHeldRows& held = {});
