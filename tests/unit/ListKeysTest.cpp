// The keys the two saved lists write: each switch flipped on its own, then the section written and
// every key read back by its name from a section that did not hold it before. A key written under a
// wrong name, or a switch written into another's key, shows as the key missing or wrong here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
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

// Rows a user wrote into either list's section by hand, under a count the program did not write: the
// start reads what the rules make of them and says so once, and every way a list is saved (a switch
// of the dialog, Repeat All, the save at the end, entries added, "Remove All") writes the count and
// the rows the rules give and leaves every other row as it was.
// - A row that names nothing (missing, empty or blanks) is no entry: the list and its count hold
//   only rows that name something, closed up.
// - A count that cannot be read is taken from the rows, up to the first missing one. The rows the
//   start found past it are written over by no save: the list's rows take the numbers that hold none
//   of them, and the count names them too (the next start reads them); rows read that no longer hold
//   an entry below such a count are written empty.
// - Past a count the program wrote lie the rows of entries removed: the list grows over them.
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

// What a row of the file holds after a save: the value a row of the file held (by its number), an
// entry the user added (kAdded - k for the k-th), or nothing.
constexpr int kAdded = -1, kNothing = -100;

struct Layout {
    long long count;
    std::vector<std::pair<int, int>> rows;  // row, what it holds
};

// The rows `from`, in order, written to the rows from `first` on.
std::vector<std::pair<int, int>> Moved(int first, const std::vector<int>& from) {
    std::vector<std::pair<int, int>> rows;
    for (int r : from) rows.emplace_back(first++, r);
    return rows;
}

std::vector<std::pair<int, int>> Plus(std::initializer_list<std::vector<std::pair<int, int>>> parts) {
    std::vector<std::pair<int, int>> rows;
    for (const auto& p : parts) rows.insert(rows.end(), p.begin(), p.end());
    return rows;
}

struct RowsFile {
    const char* what;
    const char* count;       // null: the section has no count key
    std::vector<int> rows;   // rows that name a file
    std::vector<int> empty;  // rows that name nothing: empty, or blanks
    std::string said;        // what the start says of the count, once ("" nothing)
    Layout saved;            // after a save of the list as read
    Layout added;            // after two entries were added
    Layout removedAll;       // after "Remove All"
};

enum class Save { kSwitch, kRepeatAll, kAtTheEnd, kAdd, kRemoveAll };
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
    static std::string Added(int k) { return "/added/" + std::to_string(k); }
    void Put(const char* section, const char* countKey, const char* prefix, const RowsFile& file) const {
        platform::IniDeleteSection(section, path);
        platform::IniKeyValues keys = {{"Untouched", "yes"}};
        if (file.count) keys.emplace_back(countKey, file.count);
        for (int r : file.rows) keys.emplace_back(prefix + std::to_string(r), RowValue(prefix, r));
        ASSERT_TRUE(platform::IniWriteStrings(section, keys, path));
        // Rows that name nothing, written by hand: blanks alone read as nothing.
        std::string text;
        {
            std::ifstream in(path, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::size_t at = text.find("Untouched=yes\n");
        ASSERT_NE(at, std::string::npos);
        std::string lines;
        for (std::size_t i = 0; i < file.empty.size(); ++i)
            lines += prefix + std::to_string(file.empty[i]) + (i % 2 ? "=   \n" : "=\n");
        text.insert(at, lines);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // The count and the rows the layout gives; every other row of the file is there as it was, and
    // so is the key no list writes.
    void ExpectRows(const char* section, const char* countKey, const char* prefix, const RowsFile& file,
                    const Layout& layout) const {
        const platform::IniSectionValues now = platform::IniReadSection(section, path);
        EXPECT_EQ(now.Get(countKey, "<none>"), std::to_string(layout.count));
        std::set<int> written;
        for (const auto& [row, holds] : layout.rows) {
            written.insert(row);
            const std::string value = holds == kNothing ? ""
                                      : holds < 0       ? Added(kAdded - holds)
                                                        : RowValue(prefix, holds);
            EXPECT_EQ(now.Get(prefix + std::to_string(row), "<none>"), value) << "row " << row;
        }
        for (int r : file.rows) {
            if (!written.count(r)) {
                EXPECT_EQ(now.Get(prefix + std::to_string(r), "<none>"), RowValue(prefix, r)) << "row " << r;
            }
        }
        for (int r : file.empty) {
            if (!written.count(r)) {
                EXPECT_EQ(now.Get(prefix + std::to_string(r), "<none>"), "") << "row " << r;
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
    static const Layout& Expected(const RowsFile& file, Save how) {
        return how == Save::kAdd ? file.added : how == Save::kRemoveAll ? file.removedAll : file.saved;
    }
};

const SavePath kSavePaths[] = {{"a switch of the dialog", Save::kSwitch},
                               {"Repeat All", Save::kRepeatAll},
                               {"the save at the end", Save::kAtTheEnd},
                               {"two entries added", Save::kAdd},
                               {"Remove All", Save::kRemoveAll}};

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(ListRows, MusicRowsAreReadAsTheRulesSayAndNoneIsLost) {
    constexpr int kCap = kMaxSavedTracks;
    const std::string taken =
        "The music list is saved without a track count (MusicSum) the program can read: the list is read "
        "from "
        "its rows up to the first one missing, ";
    const std::string past =
        " saved rows past it are not played this time; they stay in the settings file, and once the list is "
        "saved the next start reads them with it.";
    const std::vector<int> ten = Span(0, 10);
    const std::vector<int> unread = Span(kCap, kCap + 10);
    const std::vector<std::pair<int, int>> tenKept = Moved(0, ten);
    const Layout addedToTen = {12, Plus({tenKept, {{10, kAdded}, {11, kAdded - 1}}})};
    const std::vector<int> named = {0, 1, 2, 4, 5, 6, 8, 9, 10, 11};
    const RowsFile files[] = {
        {"a count below zero",
         "-5",
         ten,
         {},
         taken + "MusicList10: 10 tracks.",
         {10, tenKept},
         addedToTen,
         {0, {}}},
        {"a count that is no number",
         "abc",
         ten,
         {},
         taken + "MusicList10: 10 tracks.",
         {10, tenKept},
         addedToTen,
         {0, {}}},
        {"no count", nullptr, ten, {}, taken + "MusicList10: 10 tracks.", {10, tenKept}, addedToTen, {0, {}}},
        {"no count, rows past the first missing one",
         nullptr,
         Join({ten, Span(11, 21)}),
         {},
         taken + "MusicList10: 10 tracks. The 10" + past,
         {21, tenKept},
         {22, Plus({tenKept, {{10, kAdded}, {21, kAdded - 1}}})},
         {21, Moved(0, std::vector<int>(10, kNothing))}},
        {"no count, no row 0",
         nullptr,
         Span(1, 6),
         {},
         taken + "MusicList0: 0 tracks. The 5" + past,
         {6, {}},
         {7, {{0, kAdded}, {6, kAdded - 1}}},
         {6, {}}},
        {"a count smaller than the rows",
         "5",
         ten,
         {},
         "",
         {5, Moved(0, Span(0, 5))},
         {7, Plus({Moved(0, Span(0, 5)), {{5, kAdded}, {6, kAdded - 1}}})},
         {0, {}}},
        {"rows that name nothing",
         "12",
         Join({Span(0, 3), {4, 5, 6}, Span(8, 12)}),
         {3, 7},
         "",
         {10, Moved(0, named)},
         {12, Plus({Moved(0, named), {{10, kAdded}, {11, kAdded - 1}}})},
         // The switch saved before it closed the list up.
         {0, Moved(0, named)}},
        {"a count far past the rows, with gaps, and a row far past it",
         "6000",
         Join({ten, Span(100, 110), unread, {7000}}),
         {},
         "",
         {30, Moved(0, Join({ten, Span(100, 110), unread}))},
         {32,
          Plus({Moved(0, Join({ten, Span(100, 110)})), {{20, kAdded}, {21, kAdded - 1}}, Moved(22, unread)})},
         {10, Moved(0, unread)}},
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
            if (file.said.empty()) {
                EXPECT_EQ(said.find("without a track count"), std::string::npos) << said;
            } else {
                EXPECT_EQ(Occurrences(said, file.said + "\n"), 1u) << said;
            }
            EXPECT_EQ(said.find("7000"), std::string::npos) << said;

            switch (save.how) {
                case Save::kSwitch:
                    show->ToggleOwnMusic();
                    break;
                case Save::kRepeatAll:
                    show->SetMode(CMusicPlaylist::kRepeatAll);
                    break;
                case Save::kAtTheEnd:
                    SaveAtTheEnd([&] {
                        show->SetMode(CMusicPlaylist::kRandom);
                        show.reset();
                    });
                    break;
                case Save::kAdd:
                    show->AddTrack(Added(0));
                    show->AddTrack(Added(1));
                    break;
                case Save::kRemoveAll:
                    // After a switch, so that a list already empty is saved too.
                    show->SetMode(CMusicPlaylist::kRandom);
                    show->RemoveAllTracks();
                    break;
            }
            ExpectRows(kCustomSettingsSection, "MusicSum", "MusicList", file, Expected(file, save.how));
        }
    }
}

TEST_F(ListRows, PictureRowsAreReadAsTheRulesSayAndNoneIsLost) {
    constexpr int kEntriesRead = 1000;  // the most entries of a saved picture list tried
    const std::string taken =
        "The picture list is saved without an entry count (ImageSum) the program can read: the list is read "
        "from its rows up to the first one missing, ";
    const std::string past =
        " saved rows past it are not shown this time; they stay in the settings file, and once the list is "
        "saved the next start reads them with it.";
    // The pictures asked for stay on their way (there is no event loop), at most ten of them: the
    // lists here leave room for two more.
    const std::vector<int> eight = Span(0, 8);
    const std::vector<int> unread = Span(kEntriesRead, kEntriesRead + 10);
    const std::vector<std::pair<int, int>> eightKept = Moved(0, eight);
    const Layout addedToEight = {10, Plus({eightKept, {{8, kAdded}, {9, kAdded - 1}}})};
    const std::vector<int> named = {0, 1, 2, 4, 6, 7};
    const RowsFile files[] = {
        {"a count below zero",
         "-5",
         eight,
         {},
         taken + "ImageList8: 8 pictures.",
         {8, eightKept},
         addedToEight,
         {0, {}}},
        {"a count that is no number",
         "abc",
         eight,
         {},
         taken + "ImageList8: 8 pictures.",
         {8, eightKept},
         addedToEight,
         {0, {}}},
        {"no count",
         nullptr,
         eight,
         {},
         taken + "ImageList8: 8 pictures.",
         {8, eightKept},
         addedToEight,
         {0, {}}},
        {"no count, rows past the first missing one",
         nullptr,
         Join({Span(0, 5), Span(6, 10)}),
         {},
         taken + "ImageList5: 5 pictures. The 4" + past,
         {10, Moved(0, Span(0, 5))},
         {11, Plus({Moved(0, Span(0, 5)), {{5, kAdded}, {10, kAdded - 1}}})},
         {10, Moved(0, std::vector<int>(5, kNothing))}},
        {"no count, no row 0",
         nullptr,
         Span(1, 6),
         {},
         taken + "ImageList0: 0 pictures. The 5" + past,
         {6, {}},
         {7, {{0, kAdded}, {6, kAdded - 1}}},
         {6, {}}},
        {"a count smaller than the rows",
         "5",
         eight,
         {},
         "",
         {5, Moved(0, Span(0, 5))},
         {7, Plus({Moved(0, Span(0, 5)), {{5, kAdded}, {6, kAdded - 1}}})},
         {0, {}}},
        {"rows that name nothing",
         "8",
         named,
         {3, 5},
         "",
         {6, Moved(0, named)},
         {8, Plus({Moved(0, named), {{6, kAdded}, {7, kAdded - 1}}})},
         {0, {}}},
        {"a count far past the rows, with gaps, and a row far past it",
         "1200",
         Join({Span(0, 4), Span(100, 104), unread, {1500}}),
         {},
         "",
         {18, Moved(0, Join({Span(0, 4), Span(100, 104), unread}))},
         {20, Plus({Moved(0, Join({Span(0, 4), Span(100, 104)})),
                    {{8, kAdded}, {9, kAdded - 1}},
                    Moved(10, unread)})},
         {10, Moved(0, unread)}},
    };
    for (const RowsFile& file : files) {
        for (const SavePath& save : kSavePaths) {
            SCOPED_TRACE(std::string(file.what) + ", saved by " + save.what);
            Put(kCustomImagesSection, "ImageSum", "ImageList", file);
            auto show = std::make_unique<CPictureShow>(std::make_unique<NoTextures>(), nullptr);
            testing::internal::CaptureStderr();
            show->Load();
            const std::string said = testing::internal::GetCapturedStderr();
            if (file.said.empty()) {
                EXPECT_EQ(said.find("without an entry count"), std::string::npos) << said;
            } else {
                EXPECT_EQ(Occurrences(said, file.said + "\n"), 1u) << said;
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
                case Save::kAtTheEnd:
                    // An interval typed is saved at the next tick, or at the end as here.
                    show->Touched();
                    show->SetInterval("9");
                    show.reset();
                    EXPECT_EQ(Key(kCustomImagesSection, "ImageTime"), "9");
                    break;
                case Save::kAdd:
                    show->AddImage(Added(0));
                    show->AddImage(Added(1));
                    show->Touched();
                    break;
                case Save::kRemoveAll:
                    show->SetMode(CSlideshow::kRandom);
                    testing::internal::CaptureStderr();
                    show->RemoveAll();
                    show->Touched();
                    testing::internal::GetCapturedStderr();
                    break;
            }
            ExpectRows(kCustomImagesSection, "ImageSum", "ImageList", file, Expected(file, save.how));
        }
    }
}

// A count of one is said as one: a list without a count, one row read and one row past the first
// missing one.
TEST_F(ListRows, OneTrackOnePictureAndOneRowAreSaidAsOne) {
    RowsFile oneAndOnePast{};
    oneAndOnePast.rows = {0, 2};
    const struct {
        const char* section;
        const char* countKey;
        const char* prefix;
        std::function<std::string()> load;
        std::string said;
    } lists[] = {
        {kCustomSettingsSection, "MusicSum", "MusicList",
         [] {
             IdlePlayer player;
             CMusicShow show(&player);
             testing::internal::CaptureStderr();
             show.Load();
             return testing::internal::GetCapturedStderr();
         },
         "MusicList1: 1 track. The 1 saved row past it is not played this time; it stays in the settings "
         "file, and once the list is saved the next start reads it with the list.\n"},
        {kCustomImagesSection, "ImageSum", "ImageList",
         [] {
             CPictureShow show(std::make_unique<NoTextures>(), nullptr);
             testing::internal::CaptureStderr();
             show.Load();
             return testing::internal::GetCapturedStderr();
         },
         "ImageList1: 1 picture. The 1 saved row past it is not shown this time; it stays in the settings "
         "file, and once the list is saved the next start reads it with the list.\n"},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.prefix);
        Put(list.section, list.countKey, list.prefix, oneAndOnePast);
        const std::string said = list.load();
        EXPECT_EQ(Occurrences(said, list.said), 1u) << said;
    }
}
