// The user's music without a dialog: what a saved list starts as, what the frame clock's ticks do
// (the switch that keeps the waves off, the next track, a failed one) and what is saved, through a
// fake player.
#include "shows/MusicShow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestEnv.h"
#include "platform/IniFile.h"
#include "platform/Random.h"
#include "shows/MciPlayerWnd.h"
#include "shows/WavesSound.h"
#include "settings/Settings.h"

namespace {

// Files starting with "bad" cannot be opened; a track ends or fails when the test says so.
class FakePlayer : public IMediaPlayer {
public:
    void SetFileName(const std::string& path) override { file = path; }
    void Open() override {
        canPlay = !file.empty() && file.rfind("bad", 0) != 0;
        ended = false;
    }
    void Play() override { played.push_back(file); }
    void Stop() override {}
    void Close() override { canPlay = false; }
    void Seek(int) override {}
    int GetPosition() override { return ++position; }
    int GetLength() override { return 3000; }
    void SetVolume(int v) override { volume = v; }
    int GetVolume() const override { return volume; }
    bool CanPlay() const override { return canPlay; }
    bool HasEnded() const override { return ended; }

    // The file opened but turned out undecodable once playing: as the real player reports it.
    void Fail() {
        canPlay = false;
        ended = true;
    }

    std::string file;
    std::vector<std::string> played;
    int volume = 1000, position = 0;
    bool canPlay = false, ended = false;
};

using Entries = std::vector<std::pair<std::string, std::string>>;

class MusicShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::UseScratchHome("musicshow");
        g_playingTrack = -1;
    }
    static void Write(const Entries& entries) {
        platform::IniDeleteSection(kCustomSettingsSection, SettingsFilePath());
        for (const auto& [k, v] : entries)
            ASSERT_TRUE(platform::IniWriteString(kCustomSettingsSection, k, v, SettingsFilePath()));
    }
    static std::string Value(const std::string& key) {
        return platform::IniReadString(kCustomSettingsSection, key, "<none>", SettingsFilePath());
    }
    FakePlayer player;
};

// The frame clock steps the show once a frame (40 ms); a tick runs on the first frame at or after
// each 200 ms mark, at most one a frame, and the switch that keeps the waves off follows
// "Use your own music" only at a tick. Before the first tick it is on, as the program starts.
TEST_F(MusicShowTest, TheSwitchTakesEffectAtTheFrameClocksTicks) {
    Write({{"MusicSum", "1"}, {"MusicList0", "a"}});
    CMusicShow show(&player);
    show.Load();
    int ticks = 0;
    show.m_positionRead = [&] { ++ticks; };
    EXPECT_TRUE(show.OwnMusicInEffect()) << "the waves start off";
    show.Step(1000);  // the first frame starts the clock
    for (int t = 1040; t < 1200; t += 40) show.Step(t);
    EXPECT_TRUE(show.OwnMusicInEffect()) << "no tick before 200 ms";
    show.Step(1200);
    EXPECT_FALSE(show.OwnMusicInEffect()) << "the saved switch is off";

    show.Play();
    EXPECT_TRUE(show.Playlist().m_ownMusicOn) << "playing turns own music on";
    EXPECT_FALSE(show.OwnMusicInEffect()) << "but only the next tick applies it";
    const struct {
        std::int64_t now;
        int ticks;  // ticks that read the position since Play
    } frames[] = {{1240, 0}, {1399, 0}, {1400, 1}, {1440, 1}, {1600, 2},
                  // After a 0.5 s stall a frame runs one tick, and the next frame the tick after
                  // it; then the ticks come every 200 ms again.
                  {2100, 3}, {2140, 4}, {2180, 4}, {2300, 4}, {2301, 5}};
    for (const auto& f : frames) {
        show.Step(f.now);
        EXPECT_EQ(ticks, f.ticks) << f.now;
    }
    EXPECT_TRUE(show.OwnMusicInEffect());
}

// The waves sound at the frame clock's ticks: off until the music is built and while "Use your own
// music" is in effect, stopped again at every such tick, and started once at the first tick that
// finds it off, at the waves volume the settings hold then.
TEST_F(MusicShowTest, TheWavesStartOnceTheOwnMusicIsOffAndStopAtEveryTickItIsOn) {
    AquariumSettings settings;
    settings.wavesVolume = 12345;
    std::vector<std::string> sound;
    CWavesSwitch waves(settings, {[&](int volume) { sound.push_back("play " + std::to_string(volume)); },
                                  [&] { sound.push_back("stop"); }});
    using Calls = std::vector<std::string>;
    EXPECT_TRUE(waves.Stopped());
    waves.Tick(nullptr);
    waves.Tick(nullptr);
    EXPECT_EQ(sound, (Calls{"stop", "stop"})) << "until the music is built the waves stay off";

    Write({{"OwnMusic", "0"}, {"MusicSum", "1"}, {"MusicList0", "a"}});
    CMusicShow show(&player);
    show.Load();
    sound.clear();
    waves.Tick(&show);
    EXPECT_EQ(sound, Calls{"stop"}) << "the saved switch is off, but no tick of the music has applied it";
    show.Tick();
    settings.wavesVolume = 40000;
    sound.clear();
    for (int i = 0; i < 3; ++i) waves.Tick(&show);
    EXPECT_EQ(sound, Calls{"play 40000"}) << "started once, at the volume of the moment";
    EXPECT_FALSE(waves.Stopped());

    show.ToggleOwnMusic();
    ASSERT_TRUE(show.IsPlaying());
    sound.clear();
    waves.Tick(&show);
    EXPECT_TRUE(sound.empty()) << "the switch takes effect at the music's next tick";
    show.Tick();
    waves.Tick(&show);
    waves.Tick(&show);
    EXPECT_EQ(sound, (Calls{"stop", "stop"}));
    EXPECT_TRUE(waves.Stopped());

    // "Stop" keeps own music on, and the waves off.
    show.Stop();
    show.Tick();
    sound.clear();
    waves.Tick(&show);
    EXPECT_EQ(sound, Calls{"stop"});
    show.ToggleOwnMusic();
    show.Tick();
    settings.wavesVolume = 0;
    sound.clear();
    waves.Tick(&show);
    waves.Tick(&show);
    EXPECT_EQ(sound, Calls{"play 0"});
}

// The music's volume runs from silence to the normal level, which is the player's full one; the
// player is given its share of that range, and nothing outside it.
TEST(MusicVolume, RunsFromSilenceToTheNormalLevelThePlayersFull) {
    EXPECT_EQ(kMusicVolumeMin, 0);
    EXPECT_EQ(kMusicVolumeMax, 1000);
    const struct {
        int volume;
        float level;
    } levels[] = {{-5, 0.0f},    {0, 0.0f},    {1, 0.001f},  {250, 0.25f},
                  {999, 0.999f}, {1000, 1.0f}, {1001, 1.0f}, {4000, 1.0f}};
    for (const auto& l : levels) EXPECT_FLOAT_EQ(PlayerLevel(l.volume), l.level) << l.volume;
}

// Each tick moves on from a track that ended, per the mode; nothing moves between ticks.
TEST_F(MusicShowTest, AnEndedTrackIsFollowedPerTheModeAtTheNextTick) {
    platform::RandReset();
    std::vector<std::string> randomOrder;
    for (int i = 0; i < 4; ++i) randomOrder.push_back(std::string(1, static_cast<char>('a' + platform::Rand() % 3)));
    const struct {
        const char* mode;  // the saved key that is on
        std::vector<std::string> order;
    } cases[] = {{"RepeatMusic", {"a", "a", "a", "a"}},
                 {"CycMusic", {"a", "b", "c", "a"}},
                 {"RandomMusic", randomOrder}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Write({{"RepeatMusic", "0"}, {c.mode, "1"}, {"MusicSum", "3"}, {"MusicList0", "a"},
               {"MusicList1", "b"}, {"MusicList2", "c"}, {"OwnMusic", "1"}});
        FakePlayer p;
        platform::RandReset();
        CMusicShow show(&p);
        show.Load();  // own music on with tracks: plays at once
        ASSERT_TRUE(show.IsPlaying());
        std::int64_t now = 0;
        show.Step(now);
        for (std::size_t i = 1; i < c.order.size(); ++i) {
            p.ended = true;
            show.Step(now += 160);
            EXPECT_EQ(p.played.size(), i) << "moved on between ticks";
            show.Step(now += 40);
        }
        EXPECT_EQ(p.played, c.order);
    }
}

// "Stop" leaves "Use your own music" on: neither the music nor the waves play until it is switched
// off, which the next tick applies.
TEST_F(MusicShowTest, StopKeepsTheWavesOffUntilOwnMusicIsSwitchedOff) {
    Write({{"OwnMusic", "1"}, {"MusicSum", "2"}, {"MusicList0", "a"}, {"MusicList1", "b"}});
    CMusicShow show(&player);
    show.Load();
    ASSERT_TRUE(show.IsPlaying());
    show.Tick();
    show.Stop();
    EXPECT_FALSE(show.IsPlaying());
    for (int i = 0; i < 3; ++i) show.Tick();
    EXPECT_TRUE(show.OwnMusicInEffect());
    EXPECT_EQ(player.played, std::vector<std::string>{"a"});
    show.ToggleOwnMusic();
    EXPECT_TRUE(show.OwnMusicInEffect()) << "applied at the next tick";
    show.Tick();
    EXPECT_FALSE(show.OwnMusicInEffect());
    // Switched on again with tracks: it plays, from row 0.
    show.ToggleOwnMusic();
    EXPECT_TRUE(show.IsPlaying());
    EXPECT_EQ(player.played.back(), "a");
}

// A track that opens but cannot be decoded stops the list at the next tick, in every mode: the list
// does not move on to the good tracks after it, and own music stays on.
TEST_F(MusicShowTest, AnUndecodableTrackStopsTheListWithoutAdvancing) {
    for (const char* mode : {"RepeatMusic", "CycMusic", "RandomMusic"}) {
        SCOPED_TRACE(mode);
        Write({{"RepeatMusic", "0"}, {mode, "1"}, {"MusicSum", "3"}, {"MusicList0", "noise"},
               {"MusicList1", "b"}, {"MusicList2", "c"}});
        FakePlayer p;
        CMusicShow show(&p);
        show.Load();
        show.SelectRow(0);
        show.Play();
        ASSERT_TRUE(show.IsPlaying());
        p.Fail();
        for (int i = 0; i < 5; ++i) show.Tick();
        EXPECT_FALSE(show.IsPlaying());
        EXPECT_EQ(p.played, std::vector<std::string>{"noise"});
        EXPECT_EQ(p.file, "noise") << "the list loaded another track";
        EXPECT_EQ(show.Playlist().m_currentTrack, -1);
        EXPECT_TRUE(show.OwnMusicInEffect());
    }
    // One that cannot even be opened does not start.
    Write({{"MusicSum", "2"}, {"MusicList0", "bad"}, {"MusicList1", "b"}, {"CycMusic", "1"}});
    CMusicShow show(&player);
    show.Load();
    show.Play();
    show.Tick();
    EXPECT_FALSE(show.IsPlaying());
    EXPECT_TRUE(player.played.empty());
}

// The section as read: hostile counts and keys read as far as they make sense.
TEST_F(MusicShowTest, HostileSectionsReadAsFarAsTheyMakeSense) {
    const struct {
        const char* name;
        Entries keys;
        std::vector<std::string> rows;  // the first two at most
        std::size_t count;
        int mode;
        bool one, all, random, playing;
    } cases[] = {
        {"nothing", {}, {}, 0, 0, true, false, false, false},
        // A row the count names but the file does not hold, or one that names nothing, is no track.
        {"huge sum",
         {{"MusicSum", "99999999999"}, {"MusicList0", "t"}},
         {"t"},
         1,
         0,
         true,
         false,
         false,
         false},
        {"a missing key is no track",
         {{"MusicSum", "2"}, {"MusicList0", "t"}},
         {"t"},
         1,
         0,
         true,
         false,
         false,
         false},
        {"an empty row is no track",
         {{"MusicSum", "3"}, {"MusicList0", ""}, {"MusicList1", "t"}, {"MusicList2", ""}},
         {"t"},
         1,
         0,
         true,
         false,
         false,
         false},
        // A count that cannot be read is taken from the rows.
        {"negative sum", {{"MusicSum", "-2"}, {"MusicList0", "t"}}, {"t"}, 1, 0, true, false, false, false},
        {"control characters kept whole",
         {{"MusicSum", "2"}, {"MusicList0", "\x01\t\x7f"}, {"MusicList1", "t"}},
         {"\x01\t\x7f", "t"},
         2,
         0,
         true,
         false,
         false,
         false},
        {"no mode lit",
         {{"RepeatMusic", "0"}, {"CycMusic", "0"}, {"RandomMusic", "0"}},
         {},
         0,
         0,
         false,
         false,
         false,
         false},
        {"random wins",
         {{"RepeatMusic", "1"}, {"CycMusic", "1"}, {"RandomMusic", "1"}},
         {},
         0,
         2,
         false,
         false,
         true,
         false},
        {"repeat all over repeat one",
         {{"RepeatMusic", "1"}, {"CycMusic", "1"}},
         {},
         0,
         1,
         false,
         true,
         false,
         false},
        {"own music plays at the start",
         {{"OwnMusic", "1"}, {"MusicSum", "1"}, {"MusicList0", "t"}},
         {"t"},
         1,
         0,
         true,
         false,
         false,
         true},
        {"own music on a file that cannot open does not play",
         {{"OwnMusic", "01"}, {"MusicSum", "1"}, {"MusicList0", "bad"}},
         {"bad"},
         1,
         0,
         true,
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.keys);
        FakePlayer p;
        testing::internal::CaptureStderr();
        CMusicShow show(&p);
        show.Load();
        const std::string said = testing::internal::GetCapturedStderr();
        // No file here holds a track past those read, whatever its count says: none is said to stay.
        EXPECT_EQ(said.find("only the first"), std::string::npos) << said;
        const std::vector<std::string>& paths = show.Playlist().Paths();
        ASSERT_EQ(paths.size(), c.count);
        for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(paths[i], c.rows[i]) << i;
        EXPECT_EQ(show.Playlist().m_mode, c.mode);
        EXPECT_EQ(show.Playlist().m_repeatOneOn, c.one);
        EXPECT_EQ(show.Playlist().m_repeatAllOn, c.all);
        EXPECT_EQ(show.Playlist().m_randomOn, c.random);
        EXPECT_EQ(show.IsPlaying(), c.playing);
    }
}

// What is read is never written back on its own; every edit is in the file the moment it is made,
// a path the file could not keep is refused, and the next start reads the list back.
TEST_F(MusicShowTest, EditsAreSavedWhenMadeAndComeBackAtTheNextStart) {
    Write({{"MusicSum", "1"}, {"MusicList0", "a"}, {"OwnMusic", "1"}, {"Extra", "kept"}});
    {
        CMusicShow show(&player);
        show.Load();
        for (int i = 0; i < 3; ++i) show.Tick();
        EXPECT_EQ(Value("RepeatMusic"), "<none>") << "the start wrote the section";

        show.Stop();
        show.AddTrack("b");
        EXPECT_EQ(Value("MusicSum"), "2");
        EXPECT_EQ(Value("MusicList1"), "b");
        testing::internal::CaptureStderr();
        show.AddTrack("c\nd");
        EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be kept in the playlist"), std::string::npos);
        EXPECT_EQ(show.Playlist().GetTrackCount(), 2);
        show.SetMode(CMusicPlaylist::kRandom);
        EXPECT_EQ(Value("RandomMusic"), "1");
        EXPECT_EQ(Value("RepeatMusic"), "0");
        show.ToggleOwnMusic();
        EXPECT_EQ(Value("OwnMusic"), "0");
        show.SetVolume(300);
        EXPECT_EQ(player.volume, 300);

        // Saved again unchanged (the dialog closing): the file is left alone.
        struct stat before {
        }, after{};
        ASSERT_EQ(stat(SettingsFilePath().c_str(), &before), 0);
        show.SaveSettings();
        ASSERT_EQ(stat(SettingsFilePath().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged list rewrote the file";
    }
    EXPECT_EQ(Value("Extra"), "kept");
    FakePlayer p;
    CMusicShow show(&p);
    show.Load();
    EXPECT_EQ(show.Playlist().Paths(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(show.Playlist().m_mode, CMusicPlaylist::kRandom);
    EXPECT_FALSE(show.Playlist().m_ownMusicOn);
    EXPECT_FALSE(show.IsPlaying());
    EXPECT_EQ(show.Volume(), 1000) << "the volume is not kept in the section";
}

// A list longer than the program reads (an earlier build saved up to 100,000 tracks): the start says
// the tracks past the first kMaxSavedTracks stay in the file and are not played, and they do stay,
// through a switch's save, a removal, additions and "Remove All", each time after the list's own
// rows, the count naming them all; no key of the section goes. The next start reads the first
// kMaxSavedTracks of that.
TEST_F(MusicShowTest, TracksPastThoseReadStayInTheFileThroughEverySave) {
    std::vector<std::string> saved;
    for (int i = 0; i < kMaxSavedTracks + 1000; ++i) saved.push_back("/m/" + std::to_string(i) + ".mp3");
    Entries keys = {{"MusicSum", std::to_string(saved.size())}};
    for (std::size_t i = 0; i < saved.size(); ++i)
        keys.emplace_back("MusicList" + std::to_string(i), saved[i]);
    platform::IniDeleteSection(kCustomSettingsSection, SettingsFilePath());
    ASSERT_TRUE(platform::IniWriteStrings(kCustomSettingsSection, keys, SettingsFilePath()));
    // The list's rows in the file, in order, as its count names them.
    const auto rowsInFile = [&] {
        const platform::IniSectionValues section =
            platform::IniReadSection(kCustomSettingsSection, SettingsFilePath());
        const int sum = std::stoi(section.Get("MusicSum", "-1"));
        std::vector<std::string> rows;
        for (int i = 0; i < sum; ++i) rows.push_back(section.Get("MusicList" + std::to_string(i), "<none>"));
        EXPECT_GE(section.Size(), 5u + saved.size()) << "a key of the section went";
        return rows;
    };
    const std::vector<std::string> tail(saved.begin() + kMaxSavedTracks, saved.end());
    const auto withTail = [&](std::vector<std::string> rows) {
        rows.insert(rows.end(), tail.begin(), tail.end());
        return rows;
    };

    testing::internal::CaptureStderr();
    CMusicShow show(&player);
    show.Load();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("saved with " + std::to_string(saved.size()) + " tracks; only those in its first " +
                        std::to_string(kMaxSavedTracks) +
                        " rows are read. The other 1000 stay in the settings file and are not played."),
              std::string::npos)
        << said;
    std::vector<std::string> list(saved.begin(), saved.begin() + kMaxSavedTracks);
    ASSERT_EQ(show.Playlist().Paths(), list);

    show.SetMode(CMusicPlaylist::kRepeatAll);
    EXPECT_EQ(Value("CycMusic"), "1");
    EXPECT_EQ(rowsInFile(), saved) << "a switch's save";

    show.SelectRow(3);
    show.RemoveSelectedTrack();
    list.erase(list.begin() + 3);
    EXPECT_EQ(rowsInFile(), withTail(list)) << "a removal";

    show.AddTrack("/m/new.mp3");
    show.AddTrack("/m/newer.mp3");
    list.push_back("/m/new.mp3");
    list.push_back("/m/newer.mp3");
    ASSERT_EQ(show.Playlist().Paths(), list);
    EXPECT_EQ(rowsInFile(), withTail(list)) << "additions";

    // The next start reads the first rows of what the file now holds.
    {
        FakePlayer p;
        testing::internal::CaptureStderr();
        CMusicShow next(&p);
        next.Load();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("The other 1001 stay in the settings file"),
                  std::string::npos);
        const std::vector<std::string> file = withTail(list);
        EXPECT_EQ(next.Playlist().Paths(),
                  std::vector<std::string>(file.begin(), file.begin() + kMaxSavedTracks));
    }

    show.RemoveAllTracks();
    EXPECT_EQ(rowsInFile(), withTail({})) << "\"Remove All\" removes the rows shown";
}

// A count edited by hand far past the rows the file holds: the tracks are the rows the file holds
// that name something, and only those. The start says nothing of tracks that are not there and says
// the true number of those that are; a save's count names the list's rows and those past them, each
// past row in its order after the list's own, closed up, and every row past that count stays.
TEST_F(MusicShowTest, AnAbsurdCountNamesOnlyTheTracksTheFileHolds) {
    const std::string past = std::to_string(kMaxSavedTracks);
    const struct {
        const char* what;
        Entries file;
        std::vector<std::string> tracks;
        std::vector<std::string> unread;  // in the file's order
    } cases[] = {
        {"beyond any count",
         {{"MusicSum", "99999999999"}, {"MusicList0", "a"}, {"MusicList1", "b"}},
         {"a", "b"},
         {}},
        {"the largest count, rows far apart",
         {{"MusicSum", "2147483647"},
          {"MusicList0", "a"},
          {"MusicList3", ""},
          {"MusicList100", "c"},
          {"MusicList" + std::to_string(kMaxSavedTracks + 2), "/m/y.mp3"},
          {"MusicList" + past, "/m/x.mp3"},
          {"MusicList" + std::to_string(kMaxSavedTracks + 1), ""},
          {"MusicList7000000", "/m/z.mp3"},
          {"MusicList2147483646", "/m/last.mp3"},
          {"MusicList99999999999", "/m/past-any-count.mp3"}},
         {"a", "c"},
         {"/m/x.mp3", "/m/y.mp3", "/m/z.mp3", "/m/last.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.file);
        const auto start = [](IMediaPlayer* p, std::string& said) {
            testing::internal::CaptureStderr();
            auto show = std::make_unique<CMusicShow>(p);
            show->Load();
            said = testing::internal::GetCapturedStderr();
            return show;
        };
        std::string said;
        const std::unique_ptr<CMusicShow> show = start(&player, said);
        const std::size_t count = c.tracks.size() + c.unread.size();
        const std::string line = "The music list is saved with " + std::to_string(count) +
                                 " tracks; only those in its first " + past + " rows are read. The other " +
                                 std::to_string(c.unread.size()) +
                                 " stay in the settings file and are not played.";
        EXPECT_EQ(said.find("stay in the settings file") != std::string::npos, !c.unread.empty()) << said;
        if (!c.unread.empty()) {
            EXPECT_NE(said.find(line), std::string::npos) << said;
        }
        EXPECT_EQ(show->Playlist().Paths(), c.tracks);

        show->SetMode(CMusicPlaylist::kRepeatAll);
        const platform::IniSectionValues file =
            platform::IniReadSection(kCustomSettingsSection, SettingsFilePath());
        EXPECT_EQ(file.Get("MusicSum", ""), std::to_string(count));
        for (std::size_t i = 0; i < c.tracks.size(); ++i)
            EXPECT_EQ(file.Get("MusicList" + std::to_string(i), "<none>"), c.tracks[i]) << i;
        for (std::size_t i = 0; i < c.unread.size(); ++i)
            EXPECT_EQ(file.Get("MusicList" + std::to_string(c.tracks.size() + i), "<none>"), c.unread[i])
                << i;
        // The rows past the count the save writes stay as they were, as far as any count goes.
        for (const auto& [key, value] : c.file) {
            const int row = ListRowIndex(key, "MusicList", INT_MAX);
            if (key != "MusicSum" && (row < 0 || static_cast<std::size_t>(row) >= count)) {
                EXPECT_EQ(file.Get(key, "<none>"), value) << key;
            }
        }

        // The next start reads the list the save wrote: its tracks, then the unread rows now among
        // the first rows read.
        FakePlayer p;
        std::string again;
        const std::unique_ptr<CMusicShow> next = start(&p, again);
        std::vector<std::string> all = c.tracks;
        all.insert(all.end(), c.unread.begin(), c.unread.end());
        EXPECT_EQ(next->Playlist().Paths(), all);
        EXPECT_EQ(again.find("stay in the settings file"), std::string::npos) << again;
    }
}

// No count over rows 0-9 and 12-20 (10 and 11 missing): the start reads the ten up to the first
// missing row and says so once. No save writes over rows 12-20: tracks added take rows 10 and 11,
// then 21, and the count names them all; rows the list no longer takes below that count read as no
// track, so nothing removed comes back. The next start reads every track left, in row order, and
// says nothing of the count.
TEST_F(MusicShowTest, RowsPastTheFirstMissingOneAreNeverWrittenOver) {
    const auto track = [](int r) { return "/m/" + std::to_string(r) + ".mp3"; };
    Entries keys = {{"Extra", "kept"}};
    for (int r = 0; r <= 20; ++r)
        if (r != 10 && r != 11) keys.emplace_back("MusicList" + std::to_string(r), track(r));
    Write(keys);
    // The lines of rows 12-20, byte for byte.
    const auto heldLines = [] {
        std::ifstream in(SettingsFilePath(), std::ios::binary);
        std::string lines, line;
        while (std::getline(in, line)) {
            const int row = ListRowIndex(line.substr(0, line.find('=')), "MusicList", INT_MAX);
            if (row >= 12 && row <= 20) lines += line + "\n";
        }
        return lines;
    };
    const std::string held = heldLines();
    ASSERT_EQ(std::count(held.begin(), held.end(), '\n'), 9);

    testing::internal::CaptureStderr();
    auto show = std::make_unique<CMusicShow>(&player);
    show->Load();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        said,
        "Quelvane: The music list is saved without a track count (MusicSum) the program can read: the list "
        "is read from its rows up to the first one missing, MusicList10: 10 tracks. The 9 saved rows past "
        "it are not played this time; they stay in the settings file, and once the list is saved the next "
        "start reads them with it.\n");
    std::vector<std::string> list;
    for (int r = 0; r < 10; ++r) list.push_back(track(r));
    EXPECT_EQ(show->Playlist().Paths(), list);

    for (const char* added : {"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}) {
        show->AddTrack(added);
        list.push_back(added);
    }
    EXPECT_EQ(Value("MusicSum"), "22");
    EXPECT_EQ(Value("MusicList10"), "/m/a.mp3");
    EXPECT_EQ(Value("MusicList11"), "/m/b.mp3");
    EXPECT_EQ(Value("MusicList21"), "/m/c.mp3");
    EXPECT_EQ(heldLines(), held);

    // Three removals: the list's twelve, then ten, rows close up below the rows held.
    for (int i = 0; i < 3; ++i) {
        show->SelectRow(0);
        show->RemoveSelectedTrack();
        list.erase(list.begin());
    }
    ASSERT_EQ(show->Playlist().Paths(), list);
    EXPECT_EQ(Value("MusicSum"), "21");
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(Value("MusicList" + std::to_string(i)), list[i]) << i;
    EXPECT_EQ(Value("MusicList10"), "");
    EXPECT_EQ(Value("MusicList11"), "");
    EXPECT_EQ(heldLines(), held);
    EXPECT_EQ(Value("Extra"), "kept");
    show.reset();

    testing::internal::CaptureStderr();
    FakePlayer p;
    CMusicShow next(&p);
    next.Load();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (int r = 12; r <= 20; ++r) list.push_back(track(r));
    EXPECT_EQ(next.Playlist().Paths(), list);
}

}  // namespace
