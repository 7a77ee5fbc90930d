// The music playlist's rules, driven through a fake player and the shared generator.
#include "formats/MusicPlaylist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Random.h"

namespace {

// Records what it is asked to do; files starting with "bad" cannot play.
class FakePlayer : public IMediaPlayer {
public:
    void SetFileName(const std::string& path) override { file = path; }
    void Open() override {
        ++opens;
        // rfind with a start of 0 can match only at the very beginning, so "bad" is refused while
        // "undecodable", or a name with "bad" further in, opens normally. An empty name is refused
        // too.
        canPlay = !file.empty() && file.rfind("bad", 0) != 0;
        // Clearing the flag on every open matters: otherwise the end of the previous track would
        // still be reported for the new one, and the next tick would skip past it.
        ended = false;
        position = 0;
    }
    void Play() override {
        // Recorded even when the file cannot play, so a name missing from this vector proves that
        // the list never called Play for it.
        played.push_back(file);
        playing = true;
    }
    void Stop() override { playing = false; }
    void Close() override { canPlay = false; }
    void Seek(int ms) override { seeks.push_back(ms); }
    int GetPosition() override { return position; }
    int GetLength() override { return canPlay ? 3000 : 0; }
    void SetVolume(int v) override {
        // The throw comes before the assignment, so a failed call leaves the old volume in place.
        if (throwOnVolume) throw std::runtime_error("no mixer");
        volume = v;
    }
    int GetVolume() const override { return volume; }
    bool CanPlay() const override { return canPlay; }
    bool HasEnded() const override { return ended; }

    // The track runs to its end.
    void End() {
        // 3000 matches GetLength. canPlay stays true here, and that is what separates a normal end
        // from Fail, which reports an end with canPlay false.
        position = 3000;
        ended = true;
    }
    // The file opened but turned out undecodable once playing: as the real player reports it.
    void Fail() {
        canPlay = false;
        ended = true;
    }

    std::string file;
    std::vector<std::string> played;
    std::vector<int> seeks;
    int opens = 0, position = 0, volume = 1000;
    bool canPlay = false, ended = false, playing = false, throwOnVolume = false;
};

class PlaylistTest : public ::testing::Test {
protected:
    // The highlighted track is a global shared by all playlists, so a value left by an earlier
    // test has to be cleared.
    void SetUp() override { g_playingTrack = -1; }
    void Fill(std::initializer_list<const char*> paths) {
        for (const char* p : paths) list.AddTrack(p);
    }
    FakePlayer player;
    // Declared after the player because the list is built on it: members are constructed in this
    // order and destroyed in reverse, so the player outlives the list.
    CMusicPlaylist list{player};
};

TEST_F(PlaylistTest, TheNextTrackFollowsTheModeWhenOneEnds) {
    const struct {
        int mode;
        int selected;
        // With repeat all and row 1 selected, play gives "b", the first end gives "c", and the
        // second wraps round to "a". A selection of -1 means none, and play then starts at row 0.
        std::vector<std::string> order;  // first track, then one per end
    } cases[] = {
        {CMusicPlaylist::kRepeatAll, -1, {"a", "b", "c", "a", "b"}},
        {CMusicPlaylist::kRepeatAll, 1, {"b", "c", "a"}},
        {CMusicPlaylist::kRepeatOne, -1, {"a", "a", "a"}},
        {CMusicPlaylist::kRepeatOne, 2, {"c", "c"}},
    };
    for (const auto& c : cases) {
        FakePlayer p;
        CMusicPlaylist l(p);
        for (const char* t : {"a", "b", "c"}) l.AddTrack(t);
        l.SetMode(c.mode);
        l.m_selectedRow = c.selected;
        l.OnPlay();
        // Starts at 1 because OnPlay has already played order[0]; each pass ends one track and
        // expects one more.
        for (std::size_t i = 1; i < c.order.size(); ++i) {
            l.Tick();  // not ended yet: nothing happens
            p.End();
            l.Tick();
        }
        EXPECT_EQ(p.played, c.order) << "mode " << c.mode << " selected " << c.selected;
        EXPECT_EQ(g_playingTrack, l.m_currentTrack);
        // Every track starts from the beginning.
        EXPECT_EQ(p.seeks.back(), 0);
    }
}

TEST_F(PlaylistTest, RandomDrawsFromTheSharedGeneratorAndMayRepeat) {
    Fill({"a", "b", "c"});
    list.SetMode(CMusicPlaylist::kRandom);
    platform::RandReset();
    std::vector<std::string> expected;
    const char* names[] = {"a", "b", "c"};
    // One draw modulo the track count per track, with no redraw when the same row comes up twice
    // running.
    for (int i = 0; i < 30; ++i) expected.push_back(names[platform::Rand() % 3]);
    // Rewinds the generator so that the list sees the same draws as the loop above, and so that
    // the draw count below covers only the list's own.
    platform::RandReset();
    list.OnPlay();  // nothing selected: a random row
    for (int i = 1; i < 30; ++i) {
        player.End();
        list.Tick();
    }
    EXPECT_EQ(player.played, expected);
    // One draw from OnPlay and 29 from the ticks. An extra draw anywhere would shift the sequence
    // for other users of the shared generator.
    EXPECT_EQ(platform::RandDrawCount(), 30u);
}

TEST_F(PlaylistTest, StopClearsSelectionAndHighlightButKeepsOwnMusicOn) {
    Fill({"a", "b", "c"});
    list.m_selectedRow = 2;
    list.OnPlay();
    EXPECT_TRUE(list.IsPlaying());
    EXPECT_TRUE(list.m_ownMusicOn);
    EXPECT_EQ(g_playingTrack, 2);

    list.OnStop();
    EXPECT_FALSE(list.IsPlaying());
    EXPECT_TRUE(list.m_ownMusicOn) << "the waves stay off until own music is switched off";
    EXPECT_EQ(g_playingTrack, -1);
    EXPECT_EQ(list.m_selectedRow, -1);
    EXPECT_FALSE(player.playing);

    // An end reported after the stop starts nothing.
    player.End();
    list.Tick();
    // The single entry is the "c" played before the stop.
    EXPECT_EQ(player.played.size(), 1u);

    list.OnPlay();
    EXPECT_EQ(player.played.back(), "a") << "after a stop the next play starts at row 0";
}

TEST_F(PlaylistTest, ATrackThatCannotPlayStopsWithoutAdvancing) {
    Fill({"a", "bad", "c"});
    list.SetMode(CMusicPlaylist::kRepeatAll);
    list.OnPlay();
    // "a" ends normally with canPlay still true, so the list does advance to row 1, and only then
    // finds that the file does not open.
    player.End();
    list.Tick();  // "bad" is loaded, cannot play: stop
    EXPECT_EQ(player.played, std::vector<std::string>{"a"});
    EXPECT_EQ(list.m_playState, CMusicPlaylist::kStopped);
    EXPECT_EQ(list.m_currentTrack, -1);
    // Further ticks neither retry "bad" nor move on to "c".
    for (int i = 0; i < 5; ++i) list.Tick();
    EXPECT_EQ(player.played.size(), 1u);

    // Playing it on purpose does the same.
    list.m_selectedRow = 1;
    list.OnPlay();
    EXPECT_EQ(player.played.size(), 1u);
    EXPECT_FALSE(list.IsPlaying());
}

// A file that opens but fails while playing stops the list where it is, in every mode.
TEST_F(PlaylistTest, ATrackThatFailsWhilePlayingStopsWithoutAdvancing) {
    for (int mode : {CMusicPlaylist::kRepeatOne, CMusicPlaylist::kRepeatAll, CMusicPlaylist::kRandom}) {
        SCOPED_TRACE(mode);
        FakePlayer p;
        CMusicPlaylist l(p);
        for (const char* t : {"undecodable", "b", "c"}) l.AddTrack(t);
        l.SetMode(mode);
        l.m_selectedRow = 0;
        l.OnPlay();
        ASSERT_TRUE(l.IsPlaying());
        p.Fail();
        // The first tick sees the failure; the others show that the list stays stopped rather than
        // advancing later.
        for (int i = 0; i < 5; ++i) l.Tick();
        EXPECT_EQ(p.played, std::vector<std::string>{"undecodable"});
        // Checks for a track that was loaded but never played, which the played list alone would
        // not reveal.
        EXPECT_EQ(p.file, "undecodable");
        EXPECT_EQ(l.m_playState, CMusicPlaylist::kStopped);
        EXPECT_EQ(l.m_currentTrack, -1);
        EXPECT_EQ(g_playingTrack, -1);
        EXPECT_TRUE(l.m_ownMusicOn);
    }
}

TEST_F(PlaylistTest, RemoveWhileStoppedLoadsTheNextTrackWithoutPlaying) {
    Fill({"a", "b", "c"});
    list.m_selectedRow = 0;
    // Taken as a baseline, so that the checks below count only the opens caused by removal.
    const int opens = player.opens;
    list.RemoveSelectedTrack();
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(player.opens, opens + 1);
    // "b" has moved up into row 0, the row that was removed.
    EXPECT_EQ(player.file, "b");
    EXPECT_TRUE(player.played.empty());

    // Nothing selected: nothing happens.
    list.RemoveSelectedTrack();
    // The first removal also dropped the selection, so the second call had no row to act on and
    // both tracks remain.
    EXPECT_EQ(list.GetTrackCount(), 2);
    EXPECT_EQ(player.opens, opens + 1);

    list.RemoveAllTracks();
    EXPECT_TRUE(list.IsListEmpty());
    list.OnPlay();
    EXPECT_TRUE(player.played.empty()) << "play with an empty list does nothing";
}

TEST_F(PlaylistTest, OwnMusicSwitchStartsAndStopsPlayback) {
    list.OnOwnMusic();
    EXPECT_TRUE(list.m_ownMusicOn) << "on with an empty list: the waves stay off all the same";
    EXPECT_FALSE(list.IsPlaying());
    // Switches own music off again, so that the next call, made with tracks in the list, is a
    // switch on.
    list.OnOwnMusic();
    Fill({"a", "b"});
    list.OnOwnMusic();
    EXPECT_TRUE(list.IsPlaying());
    EXPECT_EQ(player.played, std::vector<std::string>{"a"});
    list.OnOwnMusic();
    EXPECT_FALSE(list.m_ownMusicOn);
    EXPECT_FALSE(list.IsPlaying());
    EXPECT_EQ(g_playingTrack, -1);
}

TEST_F(PlaylistTest, VolumeFailureIsSwallowedAndTheTrackLoadsAnyway) {
    Fill({"a"});
    list.OnVolumeScroll(400);
    EXPECT_EQ(list.m_volume, 400);
    EXPECT_EQ(player.volume, 400);
    player.throwOnVolume = true;
    // From here every SetVolume throws, so a volume call made while loading must be caught inside
    // the list for play to go on.
    EXPECT_NO_THROW(list.OnPlay());
    EXPECT_EQ(player.played, std::vector<std::string>{"a"});
}

TEST_F(PlaylistTest, ModeSwitchesAreExclusive) {
    const struct {
        int mode;
        bool one, all, random;
    } cases[] = {{CMusicPlaylist::kRandom, false, false, true},
                 {CMusicPlaylist::kRepeatAll, false, true, false},
                 {CMusicPlaylist::kRepeatOne, true, false, false}};
    for (const auto& c : cases) {
        list.SetMode(c.mode);
        EXPECT_EQ(list.m_mode, c.mode);
        EXPECT_EQ(list.m_repeatOneOn, c.one);
        EXPECT_EQ(list.m_repeatAllOn, c.all);
        EXPECT_EQ(list.m_randomOn, c.random);
    }
    // The last case left repeat one set, so that is the mode an unknown number must preserve.
    list.SetMode(7);
    EXPECT_EQ(list.m_mode, CMusicPlaylist::kRepeatOne) << "no such mode: nothing changes";
}

// A path with a NUL byte cannot be written back: read into the list, it made every later save of the
// list fail, so the user's changes were lost. It is left out; the rest of the list saves and reads back.
TEST(MusicListSettingsTest, APathThatCannotBeSavedIsLeftOutSoTheListSavesAgain) {
    // mkdtemp overwrites the XXXXXX in place, which is why the string is not const and is passed
    // through data().
    std::string dir = (std::filesystem::temp_directory_path() / "music-list-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/Quelvane.ini";
    {
        // The inner scope closes the stream, so the bytes are flushed to disk before the file is
        // read.
        std::ofstream out(path, std::ios::binary);
        const char bytes[] =
            "[Custom Settings]\nCycMusic=1\nOwnMusic=1\nMusicSum=3\nMusicList0=a.mp3\n"
            "MusicList1=b\0c.mp3\nMusicList2= d.mp3\n";
        // The length comes from sizeof, less the terminator, because the text holds a NUL of its
        // own; a length found by searching for the terminator would cut the file off inside
        // MusicList1.
        out.write(bytes, sizeof bytes - 1);
    }

    MusicListSettings read = ReadMusicListSettings(path);
    // Row 1 is dropped and the rows close up, so row 2 becomes the second path. Its leading space
    // is lost in reading.
    EXPECT_EQ(read.paths, (std::vector<std::string>{"a.mp3", "d.mp3"}));
    // repeatOne is true although the file has no key for it, so it is on by default. Both repeat
    // flags come back set: the reader does not choose between them.
    EXPECT_TRUE(read.repeatAll && read.ownMusic && read.repeatOne && !read.random);

    read.paths.push_back("e.mp3");
    // Turned off so that reading back shows a stored "off" winning over that default.
    read.repeatOne = false;
    ASSERT_TRUE(WriteMusicListSettings(read, path));
    const MusicListSettings back = ReadMusicListSettings(path);
    EXPECT_EQ(back.paths, read.paths);
    EXPECT_TRUE(back.repeatAll && back.ownMusic && !back.repeatOne && !back.random);
    // Two paths kept plus one added: the count follows the list as written, without the path left
    // out.
    EXPECT_EQ(platform::IniReadString(kCustomSettingsSection, "MusicSum", "", path), "3");
    std::filesystem::remove_all(dir);
}

}  // namespace
