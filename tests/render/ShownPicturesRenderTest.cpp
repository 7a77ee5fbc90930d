// The user's pictures on a tank whose background window is never opened: the saved list loads, the
// switch shows it and the frame clock alone moves the slideshow on.
#include <QColor>
#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "RenderFixture.h"
#include "platform/IniFile.h"
#include "shows/PictureShow.h"
#include "settings/Settings.h"
#include "ui/ModelessDialogs.h"
#include "view/AquariumWnd.h"

using rendertest::Rgb;
using rendertest::ShownAquarium;
using rendertest::WaitFor;

namespace {

// A saved list with the switch on: two pictures, a second apart, repeat all.
class SavedOwnPictures : public ShownAquarium {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir);
        magenta = Picture("magenta.png", QColor(255, 0, 255));
        green = Picture("green.png", QColor(0, 255, 0));
        const std::string path = SettingsFilePath();
        platform::IniDeleteSection(kCustomImagesSection, path);
        ASSERT_TRUE(WritePictureListEntries({{"OwnImage", "1"},
                                             {"CycImage", "1"},
                                             {"ImageTime", "1"},
                                             {"ImageSum", "2"},
                                             {"ImageList0", magenta},
                                             {"ImageList1", green}},
                                            path));
        ShownAquarium::SetUp();
    }
    void TearDown() override {
        ShownAquarium::TearDown();
        platform::IniDeleteSection(kCustomImagesSection, SettingsFilePath());
        std::filesystem::remove_all(dir);
    }
    std::string Picture(const char* name, QColor colour) {
        return rendertest::SolidPicture(dir, name, colour);
    }
    static bool Magenta(const Rgb& p) { return rendertest::IsMagenta(p); }
    static bool Green(const Rgb& p) { return p.g > p.r + 80 && p.g > p.b + 80; }
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quelvane-shown-pictures-" + std::to_string(getpid()));
    std::string magenta, green;
};

TEST_F(SavedOwnPictures, ShowAndStepWithTheDialogNeverOpened) {
    QuietTank();
    CPictureShow* show = view().PictureShow();
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !show->PicturesPending() && show->OwnPictureShown(); }, 5000));
    ASSERT_EQ(show->Slideshow().Count(), 2);
    const unsigned first = show->CurrentTexture();
    Render();
    const Rgb before = At(0.5, 0.8);
    EXPECT_TRUE(Magenta(before) || Green(before)) << before.r << " " << before.g << " " << before.b;

    // The interval passes on the frame clock alone: the other picture comes.
    ASSERT_TRUE(WaitFor([&] { return show->OwnPictureShown() && show->CurrentTexture() != first; }, 3000));
    Render();
    const Rgb after = At(0.5, 0.8);
    EXPECT_TRUE(Magenta(before) ? Green(after) : Magenta(after))
        << after.r << " " << after.g << " " << after.b;
    ASSERT_NE(view().BackgroundDialog(), nullptr);
    EXPECT_FALSE(view().BackgroundDialog()->isVisible());
}

}  // namespace
