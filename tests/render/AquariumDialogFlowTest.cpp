// The aquarium settings dialog and the about box reached from the running tank: F4 and F12, with
// the tank taking the dialog's colours live behind it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "RenderFixture.h"
#include "platform/IniFile.h"
#include "ui/AboutDlg.h"
#include "ui/AquariumSettingsDlg.h"
#include "ui/ToolPopupDlg.h"

using rendertest::Rgb;
using rendertest::SettingsRestoringAquarium;
using rendertest::WaitFor;
using rendertest::WithModal;

namespace {

class AquariumDialogFlow : public SettingsRestoringAquarium {
protected:
    // The backdrop high in the last frame the tank drew by itself.
    Rgb Backdrop() {
        pixels = view().Renderer().ReadLastFrame(width, height);
        if (pixels.empty()) return {};
        return At(0.5, 0.95);
    }
};

bool Reddish(const Rgb& c) {
    return c.r > 60 && c.r > 3 * std::max(c.g, c.b);
}
bool Bluish(const Rgb& c) {
    return c.b > 60 && c.b > 3 * std::max(c.r, c.g);
}

}  // namespace

// F4 opens the dialog over the running tank; a backdrop colour chosen there shows in the tank a few
// frames later, while the dialog is still open; the tool is the net again afterwards.
TEST_F(AquariumDialogFlow, BackdropColourChangesInTheTankWhileTheDialogIsOpen) {
    QuietTank();
    view().ToolPopup().m_selectedTool = ID_TOOL_FEED;
    struct Step {
        ColorRef colour;
        bool (*looks)(const Rgb&);
        const char* name;
    };
    const Step steps[] = {{0x0000FF, Reddish, "red"}, {0xFF0000, Bluish, "blue"}};
    int seen = 0;
    const bool ran = WithModal<CAquariumSettingsDlg>(
        [&] { QTest::keyClick(&view(), Qt::Key_F4); },
        [&](CAquariumSettingsDlg& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Quelvane - Aquarium Settings"));
            QTest::mouseClick(&d.m_radioBackFixed, Qt::LeftButton);
            for (const Step& s : steps) {
                SCOPED_TRACE(s.name);
                d.m_chooseColor = [&] { return std::optional<ColorRef>(s.colour); };
                QTest::mouseClick(&d.m_swatchBackColor, Qt::LeftButton);
                const std::uint64_t start = view().Scene().Stats().FrameCount();
                // Hand-overs come every 100 ms and frames every 40 ms: a handful of frames at most,
                // with room for a loaded machine. The wait follows the frames, not a clock: it
                // ends 30 frames on, or once a minute has passed with no frame drawn.
                std::uint64_t last = start;
                QElapsedTimer still;
                still.start();
                const bool shown =
                    WaitFor(
                        [&] {
                            const std::uint64_t now = view().Scene().Stats().FrameCount();
                            if (now != last) last = now, still.restart();
                            return s.looks(Backdrop()) || now - start > 30 || still.elapsed() > 60000;
                        },
                        std::numeric_limits<int>::max()) &&
                    s.looks(Backdrop());
                EXPECT_TRUE(shown);
                EXPECT_LE(view().Scene().Stats().FrameCount() - start, 30u);
                if (shown) ++seen;
            }
            // For review: the dialog over the tank it changed.
            if (!qEnvironmentVariableIsEmpty("QUELVANE_SHOT_DIR") && d.screen()) {
                d.repaint();
                QApplication::processEvents();
                d.screen()->grabWindow(0).save(QDir(qEnvironmentVariable("QUELVANE_SHOT_DIR"))
                                                   .filePath(QStringLiteral("aquarium-over-tank.png")));
            }
            QTest::keyClick(&d, Qt::Key_Escape);
        });
    EXPECT_TRUE(ran);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(g_settings.backColor, 0xFF0000u);
    EXPECT_EQ(g_settings.backFixed, 1);
    EXPECT_EQ(view().ToolPopup().m_selectedTool, ID_TOOL_NET);
    EXPECT_EQ(view().Scene().Input().Tool(), ID_TOOL_NET);
}

// F12 opens the plain about box.
TEST_F(AquariumDialogFlow, F12OpensThePlainAboutBox) {
    QString title;
    const bool ran = WithModal<CAboutDlg>([&] { QTest::keyClick(&view(), Qt::Key_F12); },
                                          [&](CAboutDlg& d) {
                                              title = d.windowTitle();
                                              QTest::keyClick(&d, Qt::Key_Escape);
                                          });
    EXPECT_TRUE(ran);
    EXPECT_EQ(title, QStringLiteral("About  Quelvane"));
}

// The tool bar's aquarium button runs the same dialog.
TEST_F(AquariumDialogFlow, ToolBarAquariumButtonRunsTheDialog) {
    bool sawDialog = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<CAquariumSettingsDlg*>(QApplication::activeModalWidget())) {
            sawDialog = true;
            d->reject();
        }
    });
    driver.start();
    const bool ran = WithModal<CToolPopupDlg>(
        [&] { QTest::mouseClick(&view(), Qt::RightButton, Qt::NoModifier, QPoint(200, 150)); },
        [&](CToolPopupDlg& s) { s.m_aquariumSettingsButton.click(); });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(sawDialog);
}

// The dialog saves the cycling colours' phases as the frames have moved them while it is open: the
// window hands it the scene's phases, not a copy.
TEST_F(AquariumDialogFlow, TheDialogSavesTheBackdropsPhaseAsTheFramesMovedIt) {
    const std::string path = SettingsFilePath();
    for (const auto& [key, value] : {std::pair{"BACK GUDING", "0"}, std::pair{"BACK MANJIANBIAN", "0"},
                                     std::pair{"BACK AUTOJIANBIAN", "1"}, std::pair{"CHECK LOCKBACK", "0"},
                                     std::pair{"LOCKBACK ROT", "0"}})
        ASSERT_TRUE(platform::IniWriteString("Aquarium Settings", key, value, path));
    g_settings.backFixed = g_settings.backGradient = 0;
    g_settings.backAuto = 1;
    g_settings.backLocked = 0;
    const ColourPhases& phases = view().Scene().Colours().Shown();
    view().RenderFrame();
    view().RenderFrame();
    const float before = phases.backdrop;
    ASSERT_GT(before, 0.0f);
    const auto saved = [&] {
        return std::stof(platform::IniReadString("Aquarium Settings", "LOCKBACK ROT", "0", path));
    };
    float seen = 0;
    const bool ran =
        WithModal<CAquariumSettingsDlg>([&] { QTest::keyClick(&view(), Qt::Key_F4); },
                                        [&](CAquariumSettingsDlg& d) {
                                            // It saves every tenth of a second while the frames go on behind
                                            // it.
                                            EXPECT_TRUE(WaitFor([&] { return saved() > before; }, 5000));
                                            seen = saved();
                                            QTest::keyClick(&d, Qt::Key_Escape);
                                        });
    EXPECT_TRUE(ran);
    EXPECT_GT(seen, before);
    EXPECT_LE(seen, phases.backdrop);
}
