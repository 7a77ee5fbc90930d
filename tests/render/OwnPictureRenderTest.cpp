// F7 and F6 on the running tank: a picture the user adds replaces the backdrop, and own music keeps
// the waves sound off.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "RenderFixture.h"
#include "platform/IniFile.h"
#include "view/AquariumWnd.h"
#include "ui/ModelessDialogs.h"

using rendertest::Rgb;
using rendertest::ShownAquarium;
using rendertest::WaitFor;

namespace {

class OwnPicture : public ShownAquarium {
protected:
    void SetUp() override {
        platform::IniDeleteSection(kCustomImagesSection, SettingsFilePath());
        platform::IniDeleteSection(kCustomSettingsSection, SettingsFilePath());
        std::filesystem::create_directories(dir);
        for (const auto& [key, value] : saved)
            ASSERT_TRUE(platform::IniWriteString(kCustomImagesSection, key, value, SettingsFilePath()));
        ShownAquarium::SetUp();
    }
    void TearDown() override {
        ShownAquarium::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::string Picture(const char* name, QColor colour) {
        return rendertest::SolidPicture(dir, name, colour);
    }
    static bool Magenta(const Rgb& p) { return rendertest::IsMagenta(p); }
    void Key(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&view(), &press);
    }
    // Mean difference of two frames over every channel of every pixel.
    static double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        if (a.size() != b.size() || a.empty()) return 255;
        double sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
        return sum / a.size();
    }
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quelvane-own-picture-" + std::to_string(getpid()));
    // The picture section the tank starts with.
    std::vector<std::pair<std::string, std::string>> saved;
};

// The saved picture was moved away: the switch is on, nothing loaded.
class MovedOwnPicture : public OwnPicture {
protected:
    MovedOwnPicture() {
        saved = {{"OwnImage", "1"}, {"ImageSum", "1"}, {"ImageList0", (dir / "moved-away.png").string()}};
    }
    // The picture that cannot be read is said on standard error as the list loads: expected here,
    // so it is kept from the output and checked instead.
    void SetUp() override {
        testing::internal::CaptureStderr();
        capturing = true;
        OwnPicture::SetUp();
    }
    void TearDown() override {
        OwnPicture::TearDown();
        Said();
    }
    std::string Said() {
        if (!capturing) return {};
        capturing = false;
        return testing::internal::GetCapturedStderr();
    }
    bool capturing = false;
};

TEST_F(MovedOwnPicture, TheTankKeepsItsOwnBackdropUntilAPictureIsShown) {
    QuietTank();
    CBackgroundSettingsDlg* dlg = view().BackgroundDialog();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(
        WaitFor([&] { return !dlg->PicturesPending() && dlg->PictureShow().OwnImageInEffect(); }, 5000));
    const std::string said = Said();
    EXPECT_NE(said.find("moved-away.png"), std::string::npos) << said;
    ASSERT_EQ(dlg->Slideshow().Count(), 0);
    Render();
    const std::vector<std::uint8_t> switchedOn = pixels;

    // The same tank with the switch off: its own floor, plants and wall.
    dlg->PictureShow().SetOwnImage(false);
    ASSERT_TRUE(WaitFor([&] { return !dlg->PictureShow().OwnImageInEffect(); }, 2000));
    Render();
    const double difference = MeanDifference(switchedOn, pixels);
    EXPECT_LT(difference, 2.0) << "with nothing to show, the switch changes nothing";

    // A picture added and shown replaces them.
    dlg->PictureShow().SetOwnImage(true);
    dlg->m_askForFile = [&] { return QString::fromStdString(Picture("magenta.png", QColor(255, 0, 255))); };
    dlg->OnAddImage();
    ASSERT_TRUE(WaitFor([&] { return dlg->ShowsPicture() && dlg->PictureShow().OwnImageInEffect(); }, 5000));
    Render();
    EXPECT_TRUE(Magenta(At(0.5, 0.8)));
    EXPECT_GT(MeanDifference(switchedOn, pixels), 10 * difference + 5);
}

TEST_F(OwnPicture, AnAddedPictureReplacesTheBackdropAndGoesWithTheSwitch) {
    QuietTank();
    CBackgroundSettingsDlg* dlg = view().BackgroundDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->isVisible()) << "created hidden";
    Render();
    // Sample points above the sea floor, left and right of the middle.
    const double points[][2] = {{0.2, 0.7}, {0.5, 0.8}, {0.8, 0.6}};
    for (const auto& pt : points) ASSERT_FALSE(Magenta(At(pt[0], pt[1]))) << pt[0] << "," << pt[1];

    Key(Qt::Key_F7);
    ASSERT_TRUE(WaitFor([&] { return dlg->isVisible(); }));
    const std::string path = Picture("magenta.png", QColor(255, 0, 255));
    dlg->m_askForFile = [&] { return QString::fromStdString(path); };
    QTest::mouseClick(&dlg->m_addButton, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return dlg->Slideshow().Count() == 1; }, 5000))
        << "decoded off the interface thread";
    ASSERT_NE(dlg->Slideshow().TextureOf(0), 0u) << "decoded into a texture of the view's context";
    QTest::mouseClick(&dlg->m_ownImageLed, Qt::LeftButton);
    ASSERT_TRUE(WaitFor(
        [&] {
            return dlg->PictureShow().OwnImageInEffect() &&
                   dlg->CurrentTexture() == dlg->Slideshow().TextureOf(0);
        },
        2000));
    Render();
    for (const auto& pt : points) {
        const Rgb p = At(pt[0], pt[1]);
        EXPECT_TRUE(Magenta(p)) << pt[0] << "," << pt[1] << ": " << p.r << " " << p.g << " " << p.b;
    }

    // Switched off: the built-in backdrop is back within a tick; the list is saved on Esc.
    QTest::mouseClick(&dlg->m_ownImageLed, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !dlg->PictureShow().OwnImageInEffect(); }, 2000));
    Render();
    for (const auto& pt : points) EXPECT_FALSE(Magenta(At(pt[0], pt[1])));
    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(platform::IniReadString(kCustomImagesSection, "ImageList0", "", SettingsFilePath()), path);
}

TEST_F(OwnPicture, OwnMusicKeepsTheWavesOffUntilItIsSwitchedOff) {
    CMusicSettingsDlg* dlg = view().MusicDialog();
    ASSERT_NE(dlg, nullptr);
    CMusicShow* music = view().MusicShow();
    ASSERT_EQ(&dlg->MusicShow(), music) << "the dialog edits the view's music";
    Key(Qt::Key_F6);
    ASSERT_TRUE(WaitFor([&] { return dlg->isVisible(); }));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Quelvane - Music Settings"));
    ASSERT_TRUE(WaitFor([&] { return !music->OwnMusicInEffect() && !view().WavesStopped(); }, 2000))
        << "nothing saved: own music off, the waves play";

    // On with an empty list: nothing plays, and the waves stay off all the same. The frame clock
    // applies the switch at its next tick and the waves stop in that very frame.
    QTest::mouseClick(&dlg->m_ownMusicPicture, Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(WaitFor([&] { return music->OwnMusicInEffect(); }, 2000));
    EXPECT_TRUE(view().WavesStopped());
    EXPECT_FALSE(music->IsPlaying());
    QTest::mouseClick(&dlg->m_ownMusicPicture, Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(WaitFor([&] { return !music->OwnMusicInEffect(); }, 2000));
    EXPECT_FALSE(view().WavesStopped());
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(platform::IniReadString(kCustomSettingsSection, "OwnMusic", "", SettingsFilePath()), "0");
}

}  // namespace
