// The keys the two saved lists write: each switch flipped on its own, then the section written and
// every key read back by its name from a section that did not hold it before. A key written under a
// wrong name, or a switch written into another's key, shows as the key missing or wrong here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IdlePlayer.h"
#include "TestEnv.h"
#include "formats/MusicPlaylist.h"
#include "formats/Slideshow.h"
#include "platform/IniFile.h"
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
