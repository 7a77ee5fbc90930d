#pragma once
// The user's own music: the saved playlist, its modes, the volume and the "Use your own music"
// switch, played through a media player. No widgets: the view owns it and steps it with its frame
// clock, reads from it whether the waves sound must stay off, and the music dialog only edits it.
// Changes are saved as they are made, and at the end.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "formats/MusicPlaylist.h"
#include "platform/MessageBox.h"
#include "shows/ListTickClock.h"

class CMciPlayerWnd;

// The music's volume in the player's units, from silence to the normal level, the player's full one
// (PlayerLevel, shows/MciPlayerWnd.h, maps it onto the player). The music dialog's slider spans it.
inline constexpr int kMusicVolumeMin = 0;
inline constexpr int kMusicVolumeMax = 1000;

// The volume the music starts at: the application profile's "Settings/Volume", 1000 when absent.
class CVolumeSetting {
public:
    int ReadVolume() const;
};

class CMusicShow {
public:
    // Plays through `player` (tests give a fake one), or through a player of its own on Qt
    // Multimedia when it is null; a given player outlives the show.
    explicit CMusicShow(IMediaPlayer* player = nullptr);
    // Saves what changed since the last save.
    ~CMusicShow();
    CMusicShow(const CMusicShow&) = delete;
    CMusicShow& operator=(const CMusicShow&) = delete;

    // Reads the start volume and the list section of the settings file; starts playing when the
    // saved switch is on and the list has tracks.
    void Load();
    // The frame clock: runs one tick when kListTickMs have passed since the last one.
    void Step(std::int64_t nowMs);
    // One tick: the switch takes effect, and a track that ended is followed by the next one (one
    // that failed stops the list).
    void Tick();

    // The edits of the music dialog.
    // Appends the track; a path the settings file could not keep is refused with a message.
    void AddTrack(const std::string& path);
    void SelectRow(int row) { m_list.m_selectedRow = row; }
    void RemoveSelectedTrack() { m_list.RemoveSelectedTrack(); }
    void RemoveAllTracks() { m_list.RemoveAllTracks(); }
    void Play() { m_list.OnPlay(); }
    void Stop() { m_list.OnStop(); }
    void ToggleOwnMusic() { m_list.OnOwnMusic(); }
    void SetMode(int mode) { m_list.SetMode(mode); }
    void SetVolume(int volume) { m_list.OnVolumeScroll(volume); }
    // Saves the section as it is (the dialog closing).
    void SaveSettings();
    // Saves the section when it differs from what was last read or saved.
    void SaveIfChanged();

    // "Use your own music" as the last tick applied it: while it is on the waves sound stays off.
    // On until the first tick, as the program starts with the waves sound off.
    bool OwnMusicInEffect() const { return m_ownMusicInEffect; }
    const CMusicPlaylist& Playlist() const { return m_list; }
    bool IsPlaying() const { return m_list.IsPlaying(); }
    int Volume() const { return m_list.m_volume; }
    // The player this show plays through.
    IMediaPlayer& Player() { return *m_player; }

    // Called after every change the dialog must show (rows, highlight, switches, buttons).
    std::function<void()> m_changed;
    // Called after a tick read the playing position.
    std::function<void()> m_positionRead;
    // The window the edits come from (the music dialog): the messages about an edit stand over it.
    // None: over the window the user is in.
    void SetMessageOwner(platform::MessageOwner owner) { m_messageOwner = owner; }

private:
    using SectionEntries = std::vector<std::pair<std::string, std::string>>;
    SectionEntries SettingsEntries() const;
    void Write(SectionEntries entries);
    void Changed();
    void ReportPlayerError(const std::string& message);

    std::unique_ptr<CMciPlayerWnd> m_ownPlayer;
    IMediaPlayer* m_player;
    CMusicPlaylist m_list;
    CVolumeSetting m_volumeSetting;
    CListTickClock m_clock;
    bool m_ownMusicInEffect = true;
    SectionEntries m_savedEntries;  // the section as last read or saved
    // Saved tracks past those read: they stay in the file after the list's own, through every save.
    int m_leftOut = 0;
    // Rows the start found but did not read under a count taken from the rows: no save writes over
    // them.
    platform::IniHeldRows m_held;
    // Set until the section has been read: nothing is saved before that.
    bool m_loading = true;
    std::set<std::string> m_reported;
    platform::MessageOwner m_messageOwner;
};
