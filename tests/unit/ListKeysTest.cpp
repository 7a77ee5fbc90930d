// The keys the two saved lists write: each switch flipped on its own, then the section written and
// every key read back by its name from a section that did not hold it before. A key written under a
// wrong name, or a switch written into another's key, shows as the key missing or wrong here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "IdlePlayer.h"
#include "TestEnv.h"
#include "formats/MusicPlaylist.h"
#include "formats/Slideshow.h"
#include "platform/IniFile.h"
#include "shows/MusicShow.h"
#include "shows/PictureShow.h"
#include "settings/Settings.h"

namespace {

class NoTextures : public ITextureLoader {
public:
    unsigned Load(const std::string&) override { return 0; }
    void Free(unsigned) override {}
};

struct Expected {
    const char* key;
    const char* value;
};

class ListKeys : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::UseScratchHome("listkeys");
        path = SettingsFilePath();
    }
    std::string Key(const char* section, const std::string& key) const {
        return platform::IniReadString(section, key, "<missing>", path);
    }
    void ExpectKeys(const char* section, const std::vector<Expected>& keys) const {
        for (const Expected& k : keys) EXPECT_EQ(Key(section, k.key), k.value) << "key " << k.key;
    }
    std::string path;
};

}  // namespace

// The music list: a fresh list (repeat one on), then each mode and the own-music switch.
TEST_F(ListKeys, MusicListWritesEachSwitchUnderItsOwnKey) {
    struct Case {
        const char* change;
        std::function<void(CMusicPlaylist&)> apply;
        const char *random, *repeatAll, *repeatOne, *own;
    };
    const Case cases[] = {
        {"nothing", [](CMusicPlaylist&) {}, "0", "0", "1", "0"},
        {"random", [](CMusicPlaylist& l) { l.SetMode(CMusicPlaylist::kRandom); }, "1", "0", "0", "0"},
        {"repeat all", [](CMusicPlaylist& l) { l.SetMode(CMusicPlaylist::kRepeatAll); }, "0", "1", "0", "0"},
        {"own music", [](CMusicPlaylist& l) { l.OnOwnMusic(); }, "0", "0", "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        platform::IniDeleteSection(kCustomSettingsSection, path);
        IdlePlayer player;
        CMusicPlaylist list(player);
        c.apply(list);
        ASSERT_TRUE(WriteMusicListSettings(ListSettingsOf(list), path));
        ExpectKeys(kCustomSettingsSection, {{"RandomMusic", c.random},
                                            {"CycMusic", c.repeatAll},
                                            {"RepeatMusic", c.repeatOne},
                                            {"OwnMusic", c.own},
                                            {"MusicSum", "0"}});
    }
    // Rows: the count and one key per row, numbered from 0.
    platform::IniDeleteSection(kCustomSettingsSection, path);
    IdlePlayer player;
    CMusicPlaylist list(player);
    list.AddTrack("/music/a.mp3");
    list.AddTrack("/music/b.wav");
    ASSERT_TRUE(WriteMusicListSettings(ListSettingsOf(list), path));
    ExpectKeys(kCustomSettingsSection,
               {{"MusicSum", "2"}, {"MusicList0", "/music/a.mp3"}, {"MusicList1", "/music/b.wav"}});
}

// The picture list: a fresh show (repeat one, switch off, interval 5), then each mode, the switch
// and the interval, as the background dialog's close saves them.
TEST_F(ListKeys, PictureListWritesEachSwitchUnderItsOwnKey) {
    struct Case {
        const char* change;
        std::function<void(CPictureShow&)> apply;
        const char *random, *repeatAll, *repeatOne, *own, *time;
    };
    const Case cases[] = {
        {"nothing", [](CPictureShow&) {}, "0", "0", "1", "0", "5"},
        {"random", [](CPictureShow& s) { s.SetMode(CSlideshow::kRandom); }, "1", "0", "0", "0", "5"},
        {"repeat all", [](CPictureShow& s) { s.SetMode(CSlideshow::kRepeatAll); }, "0", "1", "0", "0", "5"},
        {"own image", [](CPictureShow& s) { s.SetOwnImage(true); }, "0", "0", "1", "1", "5"},
        {"interval", [](CPictureShow& s) { s.SetInterval("17"); }, "0", "0", "1", "0", "17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        platform::IniDeleteSection(kCustomImagesSection, path);
        {
            CPictureShow show(std::make_unique<NoTextures>(), nullptr);
            c.apply(show);
            show.SaveSettings();
        }
        ExpectKeys(kCustomImagesSection, {{"RandomImage", c.random},
                                          {"CycImage", c.repeatAll},
                                          {"RepeatImage", c.repeatOne},
                                          {"OwnImage", c.own},
                                          {"ImageTime", c.time},
                                          {"ImageSum", "0"}});
    }
    // Rows: the count and one key per row, numbered from 0.
    platform::IniDeleteSection(kCustomImagesSection, path);
    PictureListSettings rows;
    rows.time = "5";
    rows.paths = {"/pictures/a.jpg", "/pictures/b.png"};
    ASSERT_TRUE(WritePictureListSettings(rows, path));
    ExpectKeys(kCustomImagesSection,
               {{"ImageSum", "2"}, {"ImageList0", "/pictures/a.jpg"}, {"ImageList1", "/pictures/b.png"}});
}

// Rows a user wrote into either list's section by hand stay in the file through every save of the
// list, whatever its count says: a save writes the count and the rows it names and leaves every
// other key of the section as it was. Each file is saved once by each of the ways a list is saved,
// and the start says that rows lie past a count it cannot read (one the program never writes).
namespace {

// Row numbers from `first` up to, not including, `last`.
std::vector<int> Span(int first, int last) {
    std::vector<int> rows;
    for (int r = first; r < last; ++r) rows.push_back(r);
    return rows;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> rows;
    for (const std::vector<int>& p : parts) rows.insert(rows.end(), p.begin(), p.end());
    return rows;
}

struct RowsFile {
    const char* what;
    const char* count;      // null: the section has no count key
    std::vector<int> rows;  // the rows the file holds
    // The rows a save writes, by the number they had in the file (-1 an empty row): the list as
    // read, then the rows past those read that the count names.
    std::vector<int> saved;
    std::vector<int> afterRemoveAll;  // the same once "Remove All" has emptied the list shown
    bool unusableCount;               // the start says the rows lie past a count it cannot read
};

enum class Save { kSwitch, kRepeatAll, kRemoveAll, kAtTheEnd };
struct SavePath {
    const char* what;
    Save how;
};

class ListRows : public ListKeys {
protected:
    void SetUp() override {
        ListKeys::SetUp();
        ForgetUnsavedSettings();
    }
    void TearDown() override { ForgetUnsavedSettings(); }

    static std::string RowValue(const char* prefix, int row) {
        return std::string("/saved/") + prefix + std::to_string(row);
    }
    void Put(const char* section, const char* countKey, const char* prefix, const RowsFile& file) const {
        platform::IniDeleteSection(section, path);
        platform::IniKeyValues keys = {{"Untouched", "yes"}};
        if (file.count) keys.emplace_back(countKey, file.count);
        for (int r : file.rows) keys.emplace_back(prefix + std::to_string(r), RowValue(prefix, r));
        ASSERT_TRUE(platform::IniWriteStrings(section, keys, path));
    }
    // The count names the rows `saved` gives, in order; every row of the file past them is there
    // with its value, and so is the key no list writes.
    void ExpectRows(const char* section, const char* countKey, const char* prefix, const RowsFile& file,
                    const std::vector<int>& saved) const {
        const platform::IniSectionValues now = platform::IniReadSection(section, path);
        EXPECT_EQ(now.Get(countKey, "<none>"), std::to_string(saved.size()));
        for (std::size_t i = 0; i < saved.size(); ++i)
            ASSERT_EQ(now.Get(prefix + std::to_string(i), "<none>"),
                      saved[i] < 0 ? "" : RowValue(prefix, saved[i]))
                << "row " << i;
        for (int r : file.rows) {
            if (r >= static_cast<int>(saved.size())) {
                EXPECT_EQ(now.Get(prefix + std::to_string(r), "<none>"), RowValue(prefix, r)) << "row " << r;
            }
        }
        EXPECT_EQ(now.Get("Untouched", "<none>"), "yes");
    }
    // Runs `save` on a file the settings cannot be written to, then puts the file back and lets the
    // end of the process write what was left unsaved.
    void SaveAtTheEnd(const std::function<void()>& save) const {
        std::string text;
        {
            std::ifstream in(path, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        testing::internal::CaptureStderr();
        save();
        testing::internal::GetCapturedStderr();
        std::filesystem::remove(path);
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_TRUE(SaveUnsavedSettings());
    }
};

const SavePath kSavePaths[] = {{"a switch of the dialog", Save::kSwitch},
                               {"Repeat All", Save::kRepeatAll},
                               {"Remove All", Save::kRemoveAll},
                               {"the save at the end", Save::kAtTheEnd}};

}  // namespace

TEST_F(ListRows, MusicRowsTheCountDoesNotNameStayThroughEverySave) {
    const std::vector<int> ten = Span(0, 10);
    const std::vector<int> unread = Span(kMaxSavedTracks, kMaxSavedTracks + 10);
    std::vector<int> read;  // the count's rows below those read: the file's, or empty ones
    for (int r = 0; r < kMaxSavedTracks; ++r) read.push_back(r < 10 || (r >= 100 && r < 110) ? r : -1);
    const RowsFile files[] = {
        {"a count below zero", "-5", ten, {}, {}, true},
        {"a count that is no number", "abc", ten, {}, {}, true},
        {"no count", nullptr, ten, {}, {}, true},
        {"a count smaller than the rows", "5", ten, Span(0, 5), {}, false},
        {"a count past the rows read, with gaps, and a row far past it", "6000",
         Join({ten, Span(100, 110), unread, {7000}}), Join({read, unread}), unread, false},
    };
    for (const RowsFile& file : files) {
        for (const SavePath& save : kSavePaths) {
            SCOPED_TRACE(std::string(file.what) + ", saved by " + save.what);
            Put(kCustomSettingsSection, "MusicSum", "MusicList", file);
            IdlePlayer player;
            auto show = std::make_unique<CMusicShow>(&player);
            testing::internal::CaptureStderr();
            show->Load();
            const std::string said = testing::internal::GetCapturedStderr();
            const std::string line =
                "The music list is saved without a track count (MusicSum) the program can read: "
                "its 10 saved tracks stay in the settings file and are not played.";
            EXPECT_EQ(said.find(line) != std::string::npos, file.unusableCount) << said;
            if (!file.unusableCount) {
                EXPECT_EQ(said.find("without a track count"), std::string::npos) << said;
            }
            EXPECT_EQ(said.find("7000"), std::string::npos) << said;

            switch (save.how) {
                case Save::kSwitch:
                    show->ToggleOwnMusic();
                    break;
                case Save::kRepeatAll:
                    show->SetMode(CMusicPlaylist::kRepeatAll);
                    break;
                case Save::kRemoveAll:
                    // After a switch, so that a list already empty is saved too.
                    show->SetMode(CMusicPlaylist::kRandom);
                    show->RemoveAllTracks();
                    break;
                case Save::kAtTheEnd:
                    SaveAtTheEnd([&] {
                        show->SetMode(CMusicPlaylist::kRandom);
                        show.reset();
                    });
                    break;
            }
            ExpectRows(kCustomSettingsSection, "MusicSum", "MusicList", file,
                       save.how == Save::kRemoveAll ? file.afterRemoveAll : file.saved);
        }
    }
}

TEST_F(ListRows, PictureRowsTheCountDoesNotNameStayThroughEverySave) {
    constexpr int kEntriesRead = 1000;  // the most entries of a saved picture list tried
    const std::vector<int> ten = Span(0, 10);
    const std::vector<int> unread = Span(kEntriesRead, kEntriesRead + 10);
    const RowsFile files[] = {
        {"a count below zero", "-5", ten, {}, {}, true},
        {"a count that is no number", "abc", ten, {}, {}, true},
        {"no count", nullptr, ten, {}, {}, true},
        {"a count smaller than the rows", "5", ten, Span(0, 5), {}, false},
        // Entries missing below the count name no picture: the list closes up over them.
        {"a count past the rows read, with gaps, and a row far past it", "1200",
         Join({ten, Span(100, 110), unread, {1500}}), Join({ten, Span(100, 110), unread}), unread, false},
    };
    for (const RowsFile& file : files) {
        for (const SavePath& save : kSavePaths) {
            SCOPED_TRACE(std::string(file.what) + ", saved by " + save.what);
            Put(kCustomImagesSection, "ImageSum", "ImageList", file);
            // No event loop: the pictures asked for stay on their way, and are saved as listed.
            auto show = std::make_unique<CPictureShow>(std::make_unique<NoTextures>(), nullptr);
            testing::internal::CaptureStderr();
            show->Load();
            const std::string said = testing::internal::GetCapturedStderr();
            const std::string line =
                "The picture list is saved without an entry count (ImageSum) the program can "
                "read: its 10 saved pictures stay in the settings file and are not shown.";
            EXPECT_EQ(said.find(line) != std::string::npos, file.unusableCount) << said;
            if (!file.unusableCount) {
                EXPECT_EQ(said.find("without an entry count"), std::string::npos) << said;
            }
            EXPECT_EQ(said.find("1500"), std::string::npos) << said;

            switch (save.how) {
                case Save::kSwitch:
                    show->SetOwnImage(true);
                    show->Touched();
                    break;
                case Save::kRepeatAll:
                    show->SetMode(CSlideshow::kRepeatAll);
                    show->Touched();
                    break;
                case Save::kRemoveAll:
                    show->SetMode(CSlideshow::kRandom);
                    testing::internal::CaptureStderr();
                    show->RemoveAll();
                    show->Touched();
                    testing::internal::GetCapturedStderr();
                    break;
                case Save::kAtTheEnd:
                    // An interval typed is saved at the next tick, or at the end as here.
                    show->Touched();
                    show->SetInterval("9");
                    show.reset();
                    EXPECT_EQ(Key(kCustomImagesSection, "ImageTime"), "9");
                    break;
            }
            ExpectRows(kCustomImagesSection, "ImageSum", "ImageList", file,
                       save.how == Save::kRemoveAll ? file.afterRemoveAll : file.saved);
        }
    }
}
