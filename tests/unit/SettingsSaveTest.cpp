// Saves that fail: the count grids, the aquarium section, the lists and the start values. A failure is said
// once per file until a save there succeeds again; what the user chose stays in effect (the tank
// has it, the dialogs read it back) and is written at the next save or at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <memory>
#include <vector>

#include "TestEnv.h"
#include "FileSizeLimit.h"
#include "NoModesDisk.h"
#include "formats/MusicPlaylist.h"
#include "formats/Slideshow.h"
#include "platform/IniFile.h"
#include "shows/PictureShow.h"
#include "settings/GlobalSettings.h"
#include "settings/SettingsPlace.h"
#include "formats/AquariumSection.h"
#include "formats/CountGrid.h"

namespace fs = std::filesystem;

namespace {

class SettingsSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::UseScratchHome("settings-save");
        path = SettingsFilePath();
        saved = g_settings;
        g_settings = AquariumSettings{};
        ForgetUnsavedSettings();
    }
    void TearDown() override {
        ForgetUnsavedSettings();
        g_settings = saved;
    }
    // A directory where the settings file belongs: no write can replace it, not even root's.
    void Block() { fs::create_directory(path); }
    void Unblock() { fs::remove(path); }
    std::string FileText() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lines on standard error while `run` runs.
    static std::string Said(const std::function<void()>& run) {
        ::testing::internal::CaptureStderr();
        run();
        return ::testing::internal::GetCapturedStderr();
    }
    static int LinesIn(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    std::string path;
    AquariumSettings saved;
};

CCountGrid Grid(const CountGridParams& params, std::initializer_list<int> counts) {
    CCountGrid g(params);
    int k = 0;
    for (int n : counts) {
        g.SelectKind(k++);
        for (int i = 0; i < n; ++i) g.Add();
    }
    return g;
}

}  // namespace

TEST_F(SettingsSaveTest, AFailedCountSaveIsSaidOnceAndTheCountsStayInEffect) {
    Block();
    const CCountGrid fish = Grid(kFishGrid, {3, 0, 2});
    const CCountGrid plants = Grid(kPlantGrid, {1});
    const std::string said = Said([&] {
        EXPECT_FALSE(fish.Save(path));
        EXPECT_FALSE(fish.Save(path));  // the dialog's timer saves again and again
        EXPECT_FALSE(plants.Save(path));
    });
    // The dialog hands the counts over whatever the file took.
    fish.ApplyTo(g_settings);
    plants.ApplyTo(g_settings);
    EXPECT_EQ(LinesIn(said), 1) << said;
    EXPECT_EQ(said.rfind("Quelvane: ", 0), 0u) << said;
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_NE(said.find(std::strerror(EISDIR)), std::string::npos) << said;

    // The tank has the counts, and the dialog opened again shows them, not the file's.
    EXPECT_EQ(g_settings.fishCount[0], 3);
    EXPECT_EQ(g_settings.fishCount[2], 2);
    EXPECT_EQ(g_settings.plantCount[0], 1);
    CCountGrid again(kFishGrid);
    again.Load(path, g_settings);
    EXPECT_EQ(again.Count(0), 3);
    EXPECT_EQ(again.Count(2), 2);

    // The next save that can write puts down what was left unsaved too, and the failure may be said
    // again should it come back.
    Unblock();
    EXPECT_EQ(Said([&] { EXPECT_TRUE(Grid(kFishGrid, {3, 0, 2}).Save(path)); }), "");
    EXPECT_NE(FileText().find("Plants0=1\n"), std::string::npos);
    EXPECT_NE(FileText().find("Fish0=3\n"), std::string::npos);
    fs::remove(path);
    Block();
    EXPECT_EQ(LinesIn(Said([&] { fish.Save(path); })), 1);
}

TEST_F(SettingsSaveTest, TheAquariumLookAndTheStartValuesAreSavedAtTheEndWhenTheyCouldNotBeBefore) {
    Block();
    AquariumSection look;
    look.backColor = 0x123456;
    look.frontPhase = 2.5f;
    look.wavesVolume = 1234;
    const std::string said = Said([&] {
        WriteDefaultSettings(g_settings);
        EXPECT_FALSE(WriteAquariumSection(look, path));
    });
    EXPECT_EQ(LinesIn(said), 1) << said;
    EXPECT_EQ(g_settings.backColor, 0x00AA00u) << "the start values are in effect";
    const AquariumSection shown = ReadAquariumSection(path);
    EXPECT_EQ(shown.backColor, 0x123456u);
    EXPECT_FLOAT_EQ(shown.frontPhase, 2.5f);
    EXPECT_EQ(shown.wavesVolume, 1234);

    // The end of the run: what is still unsaved is written once more.
    Unblock();
    EXPECT_TRUE(SaveUnsavedSettings());
    EXPECT_NE(FileText().find("BACKCOLOR=1193046\n"), std::string::npos) << FileText();
    EXPECT_NE(FileText().find("LOCKFORE ROT=2.500000\n"), std::string::npos) << FileText();
    EXPECT_NE(FileText().find("Show Water=0\n"), std::string::npos) << "the dialog's value, saved last";
}

// A disk that keeps no modes refuses every chmod (ENOSYS through FUSE, EPERM on a kernel FAT mount):
// the start's values and the dialogs' saves go into the file all the same, and nothing is said.
TEST_F(SettingsSaveTest, OnADiskThatKeepsNoModesEverySaveGoesThroughWithoutAWord) {
    const std::string probe = path + ".probe";
    for (const int error : {ENOSYS, EPERM}) {
        SCOPED_TRACE(std::strerror(error));
        fs::remove(path);
        std::ofstream(probe) << "";
        const std::string said = nomodes::InChild(error, 022, probe, [&] {
            return Said([&] {
                WriteDefaultSettings(g_settings);
                Grid(kFishGrid, {3, 0, 2}).Save(path);
                SaveUnsavedSettings();
            });
        });
        if (said == "no filter") GTEST_SKIP() << "this system takes no seccomp filter to refuse a chmod";
        EXPECT_EQ(said, "");
        EXPECT_NE(FileText().find("BACKCOLOR=43520\n"), std::string::npos) << FileText();
        EXPECT_NE(FileText().find("Fish0=3\n"), std::string::npos) << FileText();
    }
    fs::remove(probe);
}

// A failure already said is not said again at the end, where it still fails.
TEST_F(SettingsSaveTest, TheEndSaysNothingMoreAboutAFailureAlreadySaid) {
    Block();
    EXPECT_EQ(LinesIn(Said([&] { Grid(kFishGrid, {1}).Save(path); })), 1);
    EXPECT_EQ(Said([&] { EXPECT_FALSE(SaveUnsavedSettings()); }), "");
}

namespace {

class NoTextures : public ITextureLoader {
public:
    unsigned Load(const std::string&) override { return 0; }
    void Free(unsigned) override {}
};

}  // namespace

// The picture list's saves go the same way as the others': a failure is said once, the list stays
// as the user left it (a show made again reads it back), and it is written at the end, where the
// rows past the list's count stay as they were.
TEST_F(SettingsSaveTest, AFailedPictureListSaveIsSaidOnceAndWrittenAtTheEnd) {
    ASSERT_TRUE(WritePictureListEntries({{"ImageSum", "3"}, {"ImageList2", "/p/c.png"}, {"imagelist5", "/p/f.png"}},
                                        path));
    const std::string text = FileText();
    fs::remove(path);
    Block();
    const std::string said = Said([&] {
        CPictureShow show(std::make_unique<NoTextures>(), nullptr);
        show.Load();
        show.SetMode(CSlideshow::kRandom);
        show.SetInterval("7");
        show.Touched();
        show.SetOwnImage(true);
        show.Touched();
    });
    EXPECT_EQ(LinesIn(said), 1) << said;
    EXPECT_NE(said.find(path), std::string::npos) << said;
    {
        CPictureShow again(std::make_unique<NoTextures>(), nullptr);
        again.Load();
        EXPECT_EQ(again.Slideshow().m_mode, CSlideshow::kRandom);
        EXPECT_TRUE(again.OwnImage());
    }
    Unblock();
    std::ofstream(path) << text;
    EXPECT_EQ(Said([] { EXPECT_TRUE(SaveUnsavedSettings()); }), "");
    const PictureListSettings written = ReadPictureListSettings(path, 10);
    EXPECT_TRUE(written.random);
    EXPECT_TRUE(written.ownImage);
    EXPECT_EQ(written.time, "7");
    // The file could not be read at the start: the list was empty, and saved so.
    EXPECT_TRUE(written.paths.empty());
    EXPECT_NE(FileText().find("ImageSum=0\n"), std::string::npos) << FileText();
    EXPECT_NE(FileText().find("ImageList2=/p/c.png\n"), std::string::npos) << FileText();
    EXPECT_NE(FileText().find("imagelist5=/p/f.png\n"), std::string::npos) << FileText();
}

// A list saved again while an earlier save of it is still unsaved replaces it whole: rows the
// list has lost by then do not come back.
TEST_F(SettingsSaveTest, AListSavedAgainReplacesItsUnsavedRows) {
    Block();
    const auto save = [&](std::vector<std::string> paths) {
        MusicListSettings music;
        music.paths = std::move(paths);
        return SaveSettingsSection(kCustomSettingsSection, MusicListEntries(music), IsMusicListKey, path);
    };
    Said([&] {
        EXPECT_FALSE(save({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}));
        EXPECT_FALSE(save({"/m/c.mp3"}));
    });
    const MusicListSettings shown = MusicListSettingsFrom(
        ReadSettingsSection(kCustomSettingsSection, path, IsMusicListSettingsKey, MusicListTail()));
    EXPECT_EQ(shown.paths, std::vector<std::string>{"/m/c.mp3"});
    Unblock();
    EXPECT_TRUE(SaveUnsavedSettings());
    EXPECT_EQ(ReadMusicListSettings(path).paths, std::vector<std::string>{"/m/c.mp3"});
    EXPECT_EQ(FileText().find("MusicList1"), std::string::npos) << FileText();
}

// A settings file larger than the limit, at the start: one message names it and the limit; it is
// kept, untouched, under a name of its own beside it (never over one kept before), and the start
// values go into a fresh file.
TEST_F(SettingsSaveTest, ASettingsFileTooLargeToReadIsKeptAsideAndTheStartIsFresh) {
    const auto oversized = [&](const char* first) {
        std::ofstream(path) << first << "\n";
        ASSERT_EQ(truncate(path.c_str(), platform::kIniMaxFileSize + 1), 0);
    };
    for (const char* kept : {".too-large", ".too-large-2"}) {
        SCOPED_TRACE(kept);
        oversized(kept);
        g_settings.backColor = 7;
        const std::string said = Said([] { WriteDefaultSettings(g_settings); });
        EXPECT_EQ(LinesIn(said), 1) << said;
        EXPECT_NE(said.find(path + " holds " + std::to_string(platform::kIniMaxFileSize + 1) + " bytes"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("64 MB (" + std::to_string(platform::kIniMaxFileSize) + " bytes)"), std::string::npos)
            << said;
        EXPECT_NE(said.find("kept as " + path + kept + ";"), std::string::npos) << said;
        EXPECT_EQ(g_settings.backColor, 0x00AA00u);
        EXPECT_EQ(platform::IniReadString(kAquariumSection, "BACKCOLOR", "", path), "43520");
        EXPECT_LT(fs::file_size(path), 4096u);
        ASSERT_EQ(static_cast<long long>(fs::file_size(path + kept)), platform::kIniMaxFileSize + 1);
        std::ifstream aside(path + kept);
        std::string start(std::strlen(kept) + 1, '\0');
        aside.read(start.data(), static_cast<std::streamsize>(start.size()));
        EXPECT_EQ(start, std::string(kept) + "\n") << "the file kept aside is the one that was there";
    }
    fs::remove(path + ".too-large");
    fs::remove(path + ".too-large-2");
}

// A settings file that is a link to one too large: the file it leads to goes aside beside itself,
// and the link stays, to lead to the fresh file. The message names where it lies, also for a link
// that climbs out of a program folder that is itself a link (relative, as stow makes both), and for
// one with more "../" than its folder is deep, which the system stops at the top.
TEST_F(SettingsSaveTest, ALinkToAFileTooLargeKeepsTheLinkAndSetsTheFileAsideWhereItIs) {
    const fs::path base = fs::path(path).parent_path().parent_path().parent_path();
    enum Form { kAbsolute, kFromLinkedFolder, kPastTheTop };
    const struct {
        const char* what;
        Form form;
    } cases[] = {{"a link", kAbsolute},
                 {"a relative link in a linked program folder", kFromLinkedFolder},
                 {"a relative link with more ../ than its folder is deep", kPastTheTop}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.form == kFromLinkedFolder) {
            // cache2/quelvane -> ../dotfiles/cache/quelvane, whose Quelvane.ini -> ../repo/Quelvane.ini.
            fs::create_directories(base / "dotfiles" / "cache" / "quelvane");
            fs::create_directories(base / "cache2");
            fs::create_directory_symlink("../dotfiles/cache/quelvane", base / "cache2" / "quelvane");
            setenv("XDG_CACHE_HOME", (base / "cache2").c_str(), 1);
            path = SettingsFilePath();
            ASSERT_EQ(path, (base / "cache2" / "quelvane" / "Quelvane.ini").string());
        }
        const fs::path repo =
            c.form == kFromLinkedFolder ? base / "dotfiles" / "cache" / "repo" : base / "repo";
        fs::create_directories(repo);
        const std::string real = (fs::canonical(repo) / "Quelvane.ini").string();
        std::ofstream(real) << "[Big]\n";
        ASSERT_EQ(truncate(real.c_str(), platform::kIniMaxFileSize + 1), 0);
        fs::path link = real;
        if (c.form == kFromLinkedFolder) link = "../repo/Quelvane.ini";
        if (c.form == kPastTheTop) {
            // As `ln -s ../../../../../../home/me/dotfiles/Quelvane.ini` makes it.
            const fs::path whole = real;
            std::string climb;
            for (auto part = whole.begin(); part != whole.end(); ++part) climb += "../../";
            link = climb + whole.relative_path().string();
        }
        fs::create_symlink(link, path);
        const std::string said = Said([] { WriteDefaultSettings(g_settings); });
        EXPECT_NE(said.find("kept as " + real + ".too-large;"), std::string::npos) << said;
        EXPECT_EQ(static_cast<long long>(fs::file_size(real + ".too-large")), platform::kIniMaxFileSize + 1);
        ASSERT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(fs::read_symlink(path), link);
        EXPECT_EQ(platform::IniReadString(kAquariumSection, "BACKCOLOR", "", real), "43520");
        fs::remove_all(repo);
        fs::remove(path);
    }
}

// The program never writes a file its own next start would refuse: a valid file just under the
// limit, which the start's values would grow past it, is left as it is, and the one save path says
// so once, with the size it would have had. At the end it is not tried into a larger file either,
// and the next start reads the file rather than setting it aside.
TEST_F(SettingsSaveTest, NoSaveMakesAFileTheNextStartWouldRefuse) {
    const std::size_t size = static_cast<std::size_t>(platform::kIniMaxFileSize) - 64;
    const std::string start = "[Filler]\nk=" + std::string(size - 12, 'x') + "\n";
    std::ofstream(path, std::ios::binary) << start;
    ASSERT_EQ(fs::file_size(path), size);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "a start" : "the next start");
        ForgetUnsavedSettings();
        g_settings.backColor = 7;
        const std::string said = Said([] { WriteDefaultSettings(g_settings); });
        EXPECT_EQ(LinesIn(said), 1) << said;
        EXPECT_NE(said.find("cannot be saved to " + path + ": it would grow to "), std::string::npos) << said;
        EXPECT_NE(said.find("more than the " + std::to_string(platform::kIniMaxFileSize) + " bytes"),
                  std::string::npos)
            << said;
        EXPECT_EQ(g_settings.backColor, 0x00AA00u) << "the start values are in effect";
        EXPECT_EQ(Said([] { EXPECT_FALSE(SaveUnsavedSettings()); }), "") << "the end says it no more";
        struct stat after {};
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
        EXPECT_EQ(fs::file_size(path), size);
        EXPECT_FALSE(fs::exists(path + ".too-large")) << "the file was set aside";
    }
    EXPECT_EQ(FileText(), start);
    fs::remove(path);
}

// A list save that fails keeps the list's unread rows too: read back meanwhile, the list is where
// the save will put it, its first unread row moved up into the rows read, and the save made at the
// end leaves the file so, the last row's old key past the count as it was.
TEST_F(SettingsSaveTest, AnUnsavedListKeepsItsUnreadRowsWhereTheSaveWillPutThem) {
    platform::IniKeyValues rows = {{"MusicSum", std::to_string(kMaxSavedTracks + 2)}};
    std::vector<std::string> tracks;
    for (int i = 0; i < kMaxSavedTracks + 2; ++i) {
        tracks.push_back("/m/" + std::to_string(i) + ".mp3");
        rows.emplace_back("MusicList" + std::to_string(i), tracks.back());
    }
    ASSERT_TRUE(platform::IniWriteStrings(kCustomSettingsSection, rows, path));
    MusicListSettings music = ReadMusicListSettings(path);
    ASSERT_EQ(music.leftOut, 2);
    music.paths.erase(music.paths.begin());
    const std::vector<std::string> after(tracks.begin() + 1, tracks.end());
    {
        // Room for the line said (standard error is captured into a file), none for the list.
        FileSizeLimit full(4096);
        EXPECT_EQ(LinesIn(Said([&] {
                      EXPECT_FALSE(SaveSettingsSection(kCustomSettingsSection, MusicListEntries(music),
                                                       IsMusicListKey, MusicListKeptRows(music), path));
                  })),
                  1);
    }
    const MusicListSettings shown = MusicListSettingsFrom(
        ReadSettingsSection(kCustomSettingsSection, path, IsMusicListSettingsKey, MusicListTail()));
    EXPECT_EQ(shown.paths, std::vector<std::string>(after.begin(), after.begin() + kMaxSavedTracks));
    EXPECT_EQ(shown.leftOut, 1);
    EXPECT_TRUE(SaveUnsavedSettings());
    const platform::IniSectionValues file = platform::IniReadSection(kCustomSettingsSection, path);
    EXPECT_EQ(file.Get("MusicSum", ""), std::to_string(after.size()));
    for (std::size_t i = 0; i < after.size(); ++i)
        ASSERT_EQ(file.Get("MusicList" + std::to_string(i), "<none>"), after[i]) << i;
    EXPECT_EQ(file.Get("MusicList" + std::to_string(after.size()), "<none>"), tracks.back());
}

// A program folder put in the place of the run's by rename after the start, whose settings file links
// to a file of the user's (another user's doing, where the way to the cache once let them), is never
// reached: the saves go on into the folder the start chose, wherever it now lies, and the user's file
// stays as it was.
TEST_F(SettingsSaveTest, AFolderPutInPlaceAfterTheStartIsNeverReached) {
    const fs::path folder = fs::path(path).parent_path(), moved = folder.string() + ".moved";
    const fs::path victim = folder.parent_path().parent_path() / "important.txt";
    const std::string words = "the user's own words\n";
    std::ofstream(victim) << words;
    const SettingsPlace place = ChooseSettingsPlace();
    ASSERT_EQ(place.file, path);
    EXPECT_EQ(Said([&] { UseSettingsPlace(place); }), "");

    fs::rename(folder, moved);
    fs::create_directory(folder);
    fs::create_symlink(victim, folder / "Quelvane.ini");
    if (geteuid() == 0) {
        // As another user would leave them.
        ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
        ASSERT_EQ(lchown((folder / "Quelvane.ini").c_str(), 65534, 65534), 0);
    }
    EXPECT_EQ(Said([&] { EXPECT_TRUE(Grid(kFishGrid, {3, 0, 2}).Save(SettingsFilePath())); }), "");
    UseSettingsPlace({});

    std::ifstream in(victim);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), words);
    EXPECT_TRUE(fs::is_symlink(folder / "Quelvane.ini"));
    std::ifstream saved(moved / "Quelvane.ini");
    std::stringstream savedText;
    savedText << saved.rdbuf();
    EXPECT_NE(savedText.str().find("Fish0=3\n"), std::string::npos) << savedText.str();
}
