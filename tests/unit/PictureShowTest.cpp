// The picture show without a dialog or a GL context: what a saved list starts as.
#include "scene/PictureShow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace
