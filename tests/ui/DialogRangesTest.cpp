// Every slider of the settings dialogs spans its setting's whole range, both ends: a bar one short at
// either end leaves a value the user can no longer reach (or one the tank must not get).
#include <gtest/gtest.h>

#include <string>

#include "IdlePlayer.h"
#include "QtTestSupport.h"
#include "SteppedShow.h"
#include "platform/IniFile.h"
#include "settings/GlobalSettings.h"
#include "ui/AquariumSettingsDlg.h"
#include "ui/ModelessDialogs.h"

namespace {

struct Range {
    const char* name;
    CRoundSlider* slider;
    int minimum, maximum;
};

void ExpectRanges(std::initializer_list<Range> ranges) {
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.slider->minimum(), r.minimum);
        EXPECT_EQ(r.slider->maximum(), r.maximum);
    }
}

// A player that plays nothing: the music dialog needs one to open.
class SilentPlayer : public IdlePlayer {
public:
    void SetVolume(int v) override { volume = v; }
    int GetVolume() const override { return volume; }
    int volume = 1000;
};

}  // namespace

TEST(DialogRanges, AquariumSlidersSpanTheirSettingsFromEndToEnd) {
    const AquariumSettings saved = g_settings;
    WriteDefaultSettings(g_settings);
    {
        ColourPhases phases;
        CAquariumSettingsDlg dlg(g_settings, phases);
        dlg.OnInitDialog();
        ExpectRanges({{"bubble count (1009)", &dlg.m_sliderBubbles, 0, 200},
                      {"waves volume (1010)", &dlg.m_sliderVolume, 0, 65535},
                      {"fog (1011)", &dlg.m_sliderLight, 0, 100},
                      {"bubble speed (1030)", &dlg.m_sliderBubbleSpeed, 1, 100}});
    }
    g_settings = saved;
}

TEST(DialogRanges, MusicVolumeSpansTheFullPlayerScale) {
    platform::IniDeleteSection(kCustomSettingsSection, SettingsFilePath());
    SilentPlayer player;
    SteppedMusic show(&player);
    CMusicSettingsDlg dlg(nullptr, show);
    ASSERT_TRUE(dlg.Create());
    ExpectRanges({{"volume (1007)", &dlg.m_volumeSlider, 0, 1000}});
}
