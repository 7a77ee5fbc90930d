// The picture slideshow's rules, driven through a fake texture loader and the shared generator.
#include "formats/Slideshow.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "CommaLocale.h"
#include "platform/IniFile.h"
#include "platform/Random.h"
#include "formats/MusicPlaylist.h"

namespace {

// Hands out texture names 101, 102, ...; paths starting with "bad" fail. Tracks what is alive.
class FakeLoader : public ITextureLoader {
public:
    unsigned Load(const std::string& path) override {
        ++loads;
        if (path.rfind("bad", 0) == 0) return 0;
        const unsigned t = next++;
        live.insert(t);
        return t;
    }
    void Free(unsigned texture) override {
        EXPECT_EQ(live.erase(texture), 1u) << "freed a texture that was not alive: " << texture;
    }
    unsigned next = 101;
    int loads = 0;
    std::set<unsigned> live;
};

class SlideshowTest : public ::testing::Test {
protected:
    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(show.AddImage("p" + std::to_string(i)), CSlideshow::AddResult::Added);
    }
    // The row the current texture belongs to, -1 for none.
    int CurrentRow() const {
        for (int i = 0; i < show.Count(); ++i)
            if (show.TextureOf(i) == show.m_currentTexture) return i;
        return -1;
    }
    int OnRow() const {
        int on = -1;
        for (int i = 0; i < show.Count(); ++i)
            if (show.IsOn(i)) {
                EXPECT_EQ(on, -1) << "two rows ON";
                on = i;
            }
        return on;
    }
    // Ticks until the show chooses anew; returns how many ticks that took.
    int TicksToNextChange(const std::string& interval, int limit = 1000) {
        for (int t = 1; t <= limit; ++t)
            if (show.Tick(interval)) return t;
        return -1;
    }
    FakeLoader loader;
    CSlideshow show{loader};
};

TEST(LeadingIntTest, ReadsLikeAtoiWithoutOverflow) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"5", 5},
                 {"", 0},
                 {"  12s", 12},
                 {"+7", 7},
                 {"-3", -3},
                 {"abc", 0},
                 {"2147483647", INT_MAX},
                 {"2147483648", INT_MAX},
                 {"99999999999999999999999", INT_MAX},
                 {"-99999999999999999999", INT_MIN},
                 {"\t\n 8", 8}};
    for (const auto& c : cases) EXPECT_EQ(LeadingInt(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(SlideshowTest, IntervalSetsTheTicksBetweenChangesWhateverItsText) {
    const struct {
        const char* interval;
        int ticksAfterFirst;  // -1: no change within 1000 ticks
    } cases[] = {{"5", 25},  {"1", 5},           {"0", 1},
                 {"", 1},    {"-4", 1},          {"x", 1},
                 {"3s", 15}, {"2147483647", -1}, {"99999999999999", -1}};
    Fill(2);
    show.m_mode = CSlideshow::kRepeatAll;
    for (const auto& c : cases) {
        show.Start();
        // The first picture comes at the first tick after the start.
        EXPECT_EQ(TicksToNextChange(c.interval), 1) << c.interval;
        EXPECT_EQ(TicksToNextChange(c.interval), c.ticksAfterFirst) << c.interval;
    }
}

TEST_F(SlideshowTest, TickCountHoldsAtItsTopInsteadOfWrapping) {
    Fill(1);
    show.Start();
    show.m_tickCount = INT_MAX - 1;
    EXPECT_FALSE(show.Tick("2147483647"));
    EXPECT_FALSE(show.Tick("2147483647"));
    EXPECT_EQ(show.m_tickCount, INT_MAX);
}

TEST_F(SlideshowTest, AutomaticChoiceFollowsTheMode) {
    // Rows shown at successive changes, started with no current picture.
    const struct {
        int mode;
        int count;
        std::vector<int> rows;
    } cases[] = {
        {CSlideshow::kRepeatAll, 3, {1, 2, 0, 1, 2}},
        {CSlideshow::kRepeatAll, 1, {0, 0, 0}},
        {CSlideshow::kRepeatOne, 3, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        show.RemoveAll();
        Fill(c.count);
        show.m_mode = c.mode;
        show.Start();
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            ASSERT_TRUE(show.Tick("0"));
            EXPECT_EQ(CurrentRow(), c.rows[i]) << "mode " << c.mode << " change " << i;
            EXPECT_EQ(OnRow(), c.rows[i]) << "the ON mark follows the picture";
        }
    }
}

TEST_F(SlideshowTest, RandomDrawsOneNumberPerChangeFromTheSharedGenerator) {
    Fill(3);
    show.m_mode = CSlideshow::kRandom;
    platform::RandReset();
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) expected.push_back(platform::Rand() % 3);
    platform::RandReset();
    show.Start();
    bool repeated = false;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(show.Tick(""));
        EXPECT_EQ(CurrentRow(), expected[i]);
        if (i > 0 && expected[i] == expected[i - 1]) repeated = true;
    }
    EXPECT_EQ(platform::RandDrawCount(), 40u);
    EXPECT_TRUE(repeated) << "the same picture may follow itself";
}

TEST_F(SlideshowTest, RepeatOneKeepsAChosenPictureAndAFailedChoice) {
    Fill(3);
    show.Start();
    show.ClickRow(2);
    EXPECT_EQ(CurrentRow(), 2);
    for (int i = 0; i < 3; ++i) show.Tick("0");
    EXPECT_EQ(CurrentRow(), 2);

    // A click while the show is off marks nothing and finds no picture; repeat one then keeps -1.
    show.Stop();
    show.ClickRow(1);
    EXPECT_EQ(show.m_currentTexture, CSlideshow::kNoPicture);
    EXPECT_EQ(OnRow(), -1);
    show.Start();
    for (int i = 0; i < 3; ++i) show.Tick("0");
    EXPECT_EQ(show.m_currentTexture, CSlideshow::kNoPicture);
}

TEST_F(SlideshowTest, ClickMakesARowCurrentAtOnceWithoutRestartingTheCount) {
    Fill(3);
    show.m_mode = CSlideshow::kRepeatAll;
    show.Start();
    show.Tick("1");  // row 1 shown, count 0
    show.Tick("1");
    show.Tick("1");  // count 2
    show.ClickRow(0);
    EXPECT_EQ(CurrentRow(), 0);
    EXPECT_EQ(OnRow(), 0);
    EXPECT_EQ(TicksToNextChange("1"), 3) << "the change comes when the running count reaches the interval";
    EXPECT_EQ(CurrentRow(), 1);
}

TEST_F(SlideshowTest, RemovalChoosesRowZeroOrClearsAndFreesTextures) {
    Fill(3);
    const unsigned second = show.TextureOf(1);
    show.Start();
    show.ClickRow(2);

    show.RemoveImage(1);
    EXPECT_EQ(show.Count(), 2);
    EXPECT_EQ(loader.live.count(second), 0u) << "a removed picture's texture is freed";
    EXPECT_EQ(CurrentRow(), 0);
    EXPECT_EQ(OnRow(), 0);
    EXPECT_EQ(show.Paths(), (std::vector<std::string>{"p0", "p2"}));

    // Nothing selected: the same choice without removing.
    show.ClickRow(1);
    show.RemoveImage(-1);
    EXPECT_EQ(show.Count(), 2);
    EXPECT_EQ(CurrentRow(), 0);

    // With the show off the choice finds nothing.
    show.Stop();
    show.RemoveImage(0);
    EXPECT_EQ(show.m_currentTexture, CSlideshow::kNoPicture);

    // The last one removed: no picture at all.
    show.RemoveImage(0);
    EXPECT_EQ(show.m_currentTexture, 0u);
    EXPECT_TRUE(loader.live.empty());
}

TEST_F(SlideshowTest, RemoveAllKeepsTheShowRunningOnNothing) {
    Fill(4);
    show.Start();
    show.Tick("0");
    show.RemoveAll();
    EXPECT_TRUE(loader.live.empty());
    EXPECT_EQ(show.m_currentTexture, 0u);
    EXPECT_TRUE(show.m_slideshowOn);
    show.Tick("0");
    EXPECT_EQ(show.m_currentTexture, CSlideshow::kNoPicture);
}

TEST_F(SlideshowTest, StartsOnAnEmptyListAndShowsTheFirstPictureAdded) {
    for (int mode : {CSlideshow::kRepeatOne, CSlideshow::kRepeatAll, CSlideshow::kRandom}) {
        show.RemoveAll();
        show.m_mode = mode;
        show.Start();
        EXPECT_TRUE(show.Tick("5"));
        EXPECT_EQ(show.m_currentTexture, CSlideshow::kNoPicture);
        EXPECT_FALSE(show.Tick("5"));
        Fill(1);
        show.Start();
        EXPECT_TRUE(show.Tick("5"));
        EXPECT_EQ(CurrentRow(), 0) << "mode " << mode;
        EXPECT_EQ(OnRow(), 0);
    }
}

TEST_F(SlideshowTest, TenPicturesAtMostAndAFailedLoadStopsTheShow) {
    Fill(CSlideshow::kMaxImages);
    const int loads = loader.loads;
    EXPECT_EQ(show.AddImage("p10"), CSlideshow::AddResult::ListFull);
    EXPECT_EQ(loader.loads, loads) << "a full list decodes nothing";
    EXPECT_EQ(show.Count(), CSlideshow::kMaxImages);

    show.RemoveImage(9);
    show.Start();
    show.ClickRow(0);
    EXPECT_EQ(OnRow(), 0);
    EXPECT_EQ(show.AddImage("bad.png"), CSlideshow::AddResult::LoadFailed);
    EXPECT_FALSE(show.m_slideshowOn);
    EXPECT_EQ(OnRow(), -1);
    EXPECT_EQ(show.Count(), 9);
    EXPECT_EQ(show.TextureOf(9), 0u);
}

TEST_F(SlideshowTest, EveryTextureIsFreedWithTheShow) {
    FakeLoader own;
    {
        CSlideshow s(own);
        for (int i = 0; i < 5; ++i) s.AddImage("q" + std::to_string(i));
        EXPECT_EQ(own.live.size(), 5u);
    }
    EXPECT_TRUE(own.live.empty());
}

// An interval with a NUL byte cannot be written back: kept, it made every later save of the picture
// list fail. It reads as missing (the dialog then shows its 5 seconds); the paths read as written.
TEST(PictureListSettingsTest, AnIntervalThatCannotBeSavedReadsAsMissingSoTheListSavesAgain) {
    std::string dir = (std::filesystem::temp_directory_path() / "picture-list-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/Quelvane.ini";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const char bytes[] =
            "[Custom Images]\nRandomImage=1\nImageTime=1\0 "
            "2\nImageSum=12\nImageList0=a.jpg\nImageList1=b.png\n";
        out.write(bytes, sizeof bytes - 1);
    }

    PictureListSettings read = ReadPictureListSettings(path, 10);
    EXPECT_EQ(read.time, "");
    EXPECT_EQ(read.count, 12);
    // Entries the count names but the file does not hold name no picture: left out, not tried.
    EXPECT_EQ(read.paths, (std::vector<std::string>{"a.jpg", "b.png"}));
    EXPECT_TRUE(read.random && !read.repeatAll && !read.repeatOne && !read.ownImage);

    read.time = "7";
    ASSERT_TRUE(WritePictureListSettings(read, path));
    const PictureListSettings back = ReadPictureListSettings(path, 10);
    EXPECT_EQ(back.time, "7");
    // The count names the entries there are: none past the ten read is in the file.
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.paths, read.paths);
    std::filesystem::remove_all(dir);
}

// A count far beyond its entries reads only what is there: an entry whose key is missing or whose
// path is empty names nothing to load.
TEST(PictureListSettingsTest, MissingAndEmptyEntriesAreLeftOut) {
    std::string dir = (std::filesystem::temp_directory_path() / "picture-list-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/Quelvane.ini";
    std::ofstream(path) << "[Custom Images]\nImageSum=2147483647\nImageList0=\nImageList2=c.png\n"
                           "ImageList3=  \nImageList999=z.bmp\nImageList1000=past.bmp\n";
    const PictureListSettings read = ReadPictureListSettings(path, 1000);
    EXPECT_EQ(read.count, 2147483647);
    EXPECT_EQ(read.paths, (std::vector<std::string>{"c.png", "z.bmp"}));
    std::filesystem::remove_all(dir);
}

// Saving a shorter list writes its rows over the rows the file holds, whatever the case of their
// names and whatever the locale, and leaves the rows it no longer has as they are, for both lists;
// the section's other keys (the web page beside the music) stay too.
void CheckASavedListWritesItsRowsInAnyCase() {
    std::string dir = (std::filesystem::temp_directory_path() / "lists-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/Quelvane.ini";
    std::ofstream(path) << "[Custom Images]\nImageSum=4\nImageList0=a.png\nimagelist1=b.png\n"
                           "IMAGELIST2=c.png\nImageList3=d.png\nImageList07=e.png\nImageListing=keep\n"
                           "[Custom Settings]\nWebPage=https://example.org\nMusicSum=3\nMusicList0=a.mp3\n"
                           "musiclist1=b.mp3\nmusiclist2=c.mp3\nMUSICLIST3=d.mp3\n[Other]\nImageList5=keep\n";
    PictureListSettings pictures;
    pictures.paths = {"x.png", "y.png"};
    ASSERT_TRUE(WritePictureListSettings(pictures, path));
    MusicListSettings music;
    music.paths = {"y.mp3", "z.mp3"};
    ASSERT_TRUE(WriteMusicListSettings(music, path));

    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {kCustomImagesSection, "ImageSum", "2"},
        {kCustomImagesSection, "ImageList0", "x.png"},
        {kCustomImagesSection, "ImageList1", "y.png"},
        {kCustomImagesSection, "ImageList2", "c.png"},
        {kCustomImagesSection, "ImageList3", "d.png"},
        {kCustomImagesSection, "ImageList07", "e.png"},
        {kCustomImagesSection, "ImageListing", "keep"},
        {kCustomSettingsSection, "MusicSum", "2"},
        {kCustomSettingsSection, "MusicList1", "z.mp3"},
        {kCustomSettingsSection, "MusicList2", "c.mp3"},
        {kCustomSettingsSection, "MusicList3", "d.mp3"},
        {kCustomSettingsSection, "WebPage", "https://example.org"},
        {"Other", "ImageList5", "keep"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::IniReadString(c.section, c.key, "<none>", path), c.value)
            << c.section << " " << c.key;
    // Each row written over the line the file had for it, not beside it.
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text.find("ImageList1="), std::string::npos) << text;
    EXPECT_EQ(text.find("MusicList1="), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

TEST(ListSettingsTest, ASavedListWritesItsRowsInAnyCaseAndLeavesTheRest) {
    CheckASavedListWritesItsRowsInAnyCase();
}

// Under a Turkish locale the C library's tolower leaves 'I' as it is: "imagelist1" must still be
// a row of "ImageList".
TEST(ListSettingsTest, RowsInAnyCaseAreWrittenUnderATurkishLocale) {
    testenv::TurkishLocale turkish;
    if (!turkish.Active()) GTEST_SKIP() << turkish.Why();
    CheckASavedListWritesItsRowsInAnyCase();
}

// The row keys a list reader looks at: the row number as the list writes it, below the limit.
TEST(ListSettingsTest, RowKeysAreTheListsOwnNumbersBelowTheLimit) {
    const struct {
        const char* key;
        int row;
    } cases[] = {
        {"ImageList0", 0}, {"imagelist9", 9},   {"IMAGELIST99", 99}, {"ImageList100", -1}, {"ImageList07", -1},
        {"ImageList", -1}, {"ImageList-1", -1}, {"ImageList 1", -1}, {"ImageListx", -1},   {"Image", -1},
        {"ImageList99999999999999999999", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(ListRowIndex(c.key, "ImageList", 100), c.row) << c.key;
    EXPECT_TRUE(IsMusicListSettingsKey("musicsum"));
    EXPECT_TRUE(IsMusicListSettingsKey("MusicList" + std::to_string(kMaxSavedTracks - 1)));
    EXPECT_FALSE(IsMusicListSettingsKey("MusicList" + std::to_string(kMaxSavedTracks)));
    EXPECT_FALSE(IsMusicListSettingsKey("WebPage"));
    EXPECT_TRUE(PictureListKeys(10)("ImageTime"));
    EXPECT_FALSE(PictureListKeys(10)("ImageList10"));
}

// A list that claims far more rows than its file holds costs what its bytes and the list's limit
// say: the section is read once, holding only the rows a list can have, and each row is one look-up.
TEST(ListSettingsTest, AHugeClaimedCountCostsNoMoreThanTheListsLimit) {
    std::string dir = (std::filesystem::temp_directory_path() / "lists-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/Quelvane.ini";
    {
        std::ofstream out(path);
        out << "[Custom Settings]\nMusicSum=2147483647\nMusicList" << 2 * kMaxSavedTracks
            << "=/m/past.mp3\n[Custom Images]\nImageSum=2147483647\n";
        for (int i = 0; i < 3 * kMaxSavedTracks; ++i) out << "ImageList" << i << "=p" << i << "\n";
    }
    int looked = 0;
    const platform::IniSectionValues images = platform::IniReadSection(
        kCustomImagesSection, path,
        [&](std::string_view key) {
            ++looked;
            return PictureListKeys(10)(key);
        },
        PictureListTail(10));
    EXPECT_EQ(looked, 3 * kMaxSavedTracks + 1) << "one look at each key of the section";
    EXPECT_EQ(images.Size(), 11u) << "the count and the ten rows a show can have";
    const PictureListSettings pictures = PictureListSettingsFrom(images, 10);
    EXPECT_EQ(pictures.paths.size(), 10u);
    EXPECT_EQ(pictures.paths[9], "p9");

    const MusicListSettings music = ReadMusicListSettings(path);
    EXPECT_TRUE(music.paths.empty()) << "rows the count names but the file does not hold are no tracks";
    EXPECT_EQ(music.leftOut, 1) << "the one track the file holds past those read";
    EXPECT_EQ(ReadPictureListSettings(path, 10).leftOut, 3 * kMaxSavedTracks - 10);
    std::filesystem::remove_all(dir);
}

}  // namespace
