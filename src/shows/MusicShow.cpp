#include "shows/MusicShow.h"

#include <QSettings>
#include <QString>
#include <utility>

#include "formats/Slideshow.h"
#include "platform/MessageBox.h"
#include "shows/ListWording.h"
#include "shows/MciPlayerWnd.h"
#include "settings/Settings.h"

int CVolumeSetting::ReadVolume() const {
    QSettings profile;
    bool ok = false;
    const int volume = profile.value(QStringLiteral("Settings/Volume"), 1000).toInt(&ok);
    return ok ? volume : 1000;
}

CMusicShow::CMusicShow(IMediaPlayer* player)
    : m_ownPlayer(player ? nullptr : std::make_unique<CMciPlayerWnd>()),
      m_player(player ? player : m_ownPlayer.get()),
      m_list(*m_player) {
    m_list.m_changed = [this] { Changed(); };
    if (auto* mci = dynamic_cast<CMciPlayerWnd*>(m_player))
        mci->m_onError = [this](const QString& message) { ReportPlayerError(message.toStdString()); };
}

CMusicShow::~CMusicShow() {
    // The program's end: whatever changed since the last save is kept.
    SaveIfChanged();
    m_list.m_changed = nullptr;
    if (auto* mci = dynamic_cast<CMciPlayerWnd*>(m_player)) mci->m_onError = nullptr;
}

void CMusicShow::Load() {
    // What is read is not a change: nothing is written while loading.
    m_loading = true;
    m_list.m_mode = CMusicPlaylist::kRepeatOne;
    m_list.m_volume = m_volumeSetting.ReadVolume();
    // An empty player first, so every later call has one to act on.
    m_player->SetFileName("");
    m_player->Open();
    m_player->SetVolume(m_list.m_volume);
    m_list.m_repeatOneOn = true;

    m_list.RemoveAllTracks();
    // With what failed to be saved on top: the list stays as the user left it for the whole run.
    const MusicListSettings saved = MusicListSettingsFrom(ReadSettingsSection(
        kCustomSettingsSection, SettingsFilePath(), IsMusicListSettingsKey, MusicListTail()));
    m_list.m_randomOn = saved.random;
    m_list.m_repeatAllOn = saved.repeatAll;
    m_list.m_repeatOneOn = saved.repeatOne;
    m_list.m_ownMusicOn = saved.ownMusic;
    m_leftOut = saved.leftOut;
    m_held = saved.held;
    // The program writes a count with every save: rows under a count it cannot read were written by
    // hand. Past a count it wrote lie the rows of tracks removed, which are not worth a word.
    if (saved.countUnusable && (saved.count > 0 || saved.pastCount > 0)) {
        const std::string text =
            "The music list is saved without a track count (MusicSum) the program can read: the list is read "
            "from its rows up to the first one missing, MusicList" +
            std::to_string(saved.count) + ": " +
            Counted(static_cast<long long>(saved.paths.size()) + saved.leftOut, "track", "tracks") + "." +
            RowsPastTheFirstMissing(saved.pastCount, "played");
        platform::ShowMessage(text);
    }
    if (saved.leftOut > 0)
        platform::ShowMessage(
            "The music list is saved with " +
            Counted(static_cast<long long>(saved.paths.size()) + saved.leftOut, "track", "tracks") +
            "; only those in its first " + std::to_string(kMaxSavedTracks) + " rows are read. The other " +
            std::to_string(saved.leftOut) +
            (saved.leftOut == 1 ? " stays in the settings file and is not played."
                                : " stay in the settings file and are not played."));
    {
        // The rows are shown once, below, not after every one of them.
        const auto changed = std::exchange(m_list.m_changed, nullptr);
        for (const std::string& path : saved.paths) m_list.AddTrack(path);
        m_list.m_changed = changed;
    }
    // Of several saved modes random wins over repeat all, and repeat all over repeat one.
    if (m_list.m_randomOn) m_list.SetMode(CMusicPlaylist::kRandom);
    if (m_list.m_repeatAllOn) m_list.SetMode(CMusicPlaylist::kRepeatAll);
    if (m_list.m_repeatOneOn) m_list.SetMode(CMusicPlaylist::kRepeatOne);
    Changed();
    if (!saved.paths.empty() && m_list.m_ownMusicOn) m_list.OnPlay();
    m_savedEntries = SettingsEntries();
    m_loading = false;
}

void CMusicShow::Step(std::int64_t nowMs) {
    if (m_clock.Due(nowMs)) Tick();
}

void CMusicShow::Tick() {
    m_ownMusicInEffect = m_list.m_ownMusicOn;
    m_list.Tick();
    if (m_list.IsPlaying() && m_positionRead) m_positionRead();
}

void CMusicShow::AddTrack(const std::string& path) {
    if (HasLineBreak(path)) {
        platform::ShowMessage("(" + path + ")" + "cannot be kept in the playlist.", platform::kAppName,
                              m_messageOwner);
        return;
    }
    m_list.AddTrack(path);
}

void CMusicShow::Changed() {
    SaveIfChanged();
    if (m_changed) m_changed();
}

CMusicShow::SectionEntries CMusicShow::SettingsEntries() const {
    return MusicListEntries(ListSettingsOf(m_list, m_leftOut, m_held));
}

void CMusicShow::SaveSettings() {
    Write(SettingsEntries());
}

void CMusicShow::SaveIfChanged() {
    if (m_loading) return;
    SectionEntries now = SettingsEntries();
    if (now != m_savedEntries) Write(std::move(now));
}

void CMusicShow::Write(SectionEntries entries) {
    // A failed save is said once and kept; it is written at the next save of the file or at exit.
    SaveSettingsSection(kCustomSettingsSection, entries, IsMusicListKey,
                        MusicListKeptRows(m_list.Paths().size(), m_leftOut, m_held), SettingsFilePath());
    m_savedEntries = std::move(entries);
}

void CMusicShow::ReportPlayerError(const std::string& message) {
    // Each failure is said once: a broken track counts as ended, and the playlist may come round
    // to it again and again.
    if (!m_reported.insert(message).second) return;
    platform::ShowMessage(message);
}
