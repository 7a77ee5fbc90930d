// The picture show without a dialog or a GL context: what a saved list starts as.
#include "shows/PictureShow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestEnv.h"
#include "platform/IniFile.h"
#include "settings/Settings.h"

namespace {

class NoTextures : public ITextureLoader {
public:
    unsigned Load(const std::string&) override { return 0; }
    void Free(unsigned) override {}
};

TEST(PictureShow, SavedModesStartAsTheFirstOfRandomRepeatAllRepeatOne) {
    testenv::UseScratchHome("pictureshow");
    struct Case {
        const char *random, *repeatAll, *repeatOne;
        int mode;
    } cases[] = {
        {"1", "1", "1", CSlideshow::kRandom},    {"1", "0", "1", CSlideshow::kRandom},
        {"0", "1", "1", CSlideshow::kRepeatAll}, {"0", "0", "1", CSlideshow::kRepeatOne},
        {"0", "0", "0", CSlideshow::kRepeatOne}, {"0", "1", "0", CSlideshow::kRepeatAll},
    };
    for (const Case& c : cases) {
        const std::string path = SettingsFilePath();
        ASSERT_TRUE(WritePictureListEntries({{"RandomImage", c.random},
                                             {"CycImage", c.repeatAll},
                                             {"RepeatImage", c.repeatOne},
                                             {"OwnImage", "1"}},
                                            path));
        {
            CPictureShow show(std::make_unique<NoTextures>(), nullptr);
            show.Load();
            EXPECT_EQ(show.Slideshow().m_mode, c.mode) << c.random << c.repeatAll << c.repeatOne;
            EXPECT_TRUE(show.OwnImage());
            // The switch takes effect at the next tick, with nothing to show yet.
            EXPECT_FALSE(show.OwnImageInEffect());
            show.Tick();
            EXPECT_TRUE(show.OwnImageInEffect());
            EXPECT_FALSE(show.OwnPictureShown());
        }
        // Nothing the user changed: the section stays as written.
        EXPECT_EQ(platform::IniReadString(kCustomImagesSection, "RepeatImage", "", path), c.repeatOne);
    }
}

// The interval when the settings hold none, or hold it empty, is five seconds; a saved one stands,
// "0" included (a picture every tick).
TEST(PictureShow, AnIntervalNoneSavedIsFiveSeconds) {
    testenv::UseScratchHome("pictureshow-interval");
    const std::string path = SettingsFilePath();
    {
        CPictureShow show(std::make_unique<NoTextures>(), nullptr);
        EXPECT_EQ(show.Interval(), "5") << "before the list is read";
        std::filesystem::remove(path);
        show.Load();
        EXPECT_EQ(show.Interval(), "5") << "no settings file";
    }
    struct Case {
        const char* saved;  // null: the section has no "ImageTime"
        const char* interval;
    } cases[] = {{nullptr, "5"}, {"", "5"}, {"7", "7"}, {"0", "0"}, {"12s", "12s"}};
    for (const Case& c : cases) {
        std::filesystem::remove(path);
        std::vector<std::pair<std::string, std::string>> entries{{"OwnImage", "0"}};
        if (c.saved) entries.emplace_back("ImageTime", c.saved);
        ASSERT_TRUE(WritePictureListEntries(entries, path));
        CPictureShow show(std::make_unique<NoTextures>(), nullptr);
        show.Load();
        EXPECT_EQ(show.Interval(), c.interval) << (c.saved ? c.saved : "none");
    }
}

// With "Use your own image" saved on, the show starts when the saved list names a picture, whether
// or not it loads: a count over rows that name nothing names none, and a count that cannot be read
// is taken from the rows.
TEST(PictureShow, TheShowStartsWhenTheSavedListNamesAPicture) {
    testenv::UseScratchHome("pictureshow-start");
    const std::string path = SettingsFilePath();
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> rows;
        bool on;
    } cases[] = {
        {"a count over no rows", {{"ImageSum", "3"}}, false},
        {"a count over rows that name nothing",
         {{"ImageSum", "3"}, {"ImageList0", ""}, {"ImageList1", ""}},
         false},
        {"a count over one picture", {{"ImageSum", "3"}, {"ImageList2", "/p/gone.png"}}, true},
        {"no count over one picture", {{"ImageList0", "/p/gone.png"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        std::vector<std::pair<std::string, std::string>> entries{{"OwnImage", "1"}};
        entries.insert(entries.end(), c.rows.begin(), c.rows.end());
        ASSERT_TRUE(WritePictureListEntries(entries, path));
        CPictureShow show(std::make_unique<NoTextures>(), nullptr);
        testing::internal::CaptureStderr();
        show.Load();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(show.Slideshow().m_slideshowOn, c.on);
    }
}

}  // namespace
