// The program as a native Wayland client, under a compositor that shows its desktop in the X
// server's screen (tests/desktop/under-wm weston): clicks and keys go in through the X server, and
// what the user sees is read back from the screen, since on Wayland the stacking is the compositor's
// alone.
#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "ModalOpeners.h"
#include "RenderFixture.h"
#include "XDesk.h"
#include "ui/AboutDlg.h"
#include "ui/CountGridDlg.h"
#include "ui/ModelessDialogs.h"
#include "ui/ToolPopupDlg.h"

namespace {

using rendertest::WaitFor;
using rendertest::WithModal;

// A point in the tank that no dialog covers: the compositor opens them in the middle of the screen
// or near it, the tool bar at the pointer.
constexpr int kTankX = 60, kTankY = 740;

// Whether the picture shows on the screen with its top-left corner at `at`: nearly all of a sample
// of its pixels are there (a button under the pointer may be drawn hot). The compositor may put a
// window partly beyond the screen's right or bottom edge: what lies there is not asked for, but at
// least a quarter of the picture must show.
bool ShownAt(const QImage& screen, const QImage& picture, QPoint at) {
    const QRect seen = QRect(at, picture.size()).intersected(screen.rect());
    if (seen.topLeft() != at || seen.width() * seen.height() * 4 < picture.width() * picture.height())
        return false;
    int same = 0, all = 0;
    for (int y = 0; y < seen.height(); y += 3)
        for (int x = 0; x < seen.width(); x += 3) {
            ++all;
            same += screen.pixel(at.x() + x, at.y() + y) == picture.pixel(x, y);
        }
    return all > 0 && same * 100 >= all * 95;
}

// Where on the screen the picture shows, wherever the compositor put it.
std::optional<QPoint> FindOnScreen(const QImage& screen, const QImage& picture) {
    // A stretch of a row near the top left picks the places worth a closer look.
    const int row = std::min(picture.height() / 2, 20), from = std::min(4, picture.width() / 4);
    const int to = std::min(picture.width(), from + 160);
    const auto* probe = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
    for (int y = row; y < screen.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = from; x + to - from <= screen.width(); ++x) {
            int miss = 0;
            for (int i = from; i < to && miss <= (to - from) / 10; ++i) miss += line[x - from + i] != probe[i];
            if (miss > (to - from) / 10) continue;
            const QPoint at(x - from, y - row);
            if (ShownAt(screen, picture, at)) return at;
        }
    }
    return std::nullopt;
}

QImage Drawn(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class WaylandDesktop : public rendertest::SettingsRestoringAquarium {
protected:
    void SetUp() override {
        ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            << "run under tests/desktop/under-wm weston";
        ASSERT_TRUE(x.Open());
        SettingsRestoringAquarium::SetUp();
        if (HasFatalFailure()) return;
        // Under weston's X11 backend the compositor takes the pointer and the keyboard with the
        // first click in its window, as a user's first click does.
        x.Click(kTankX, kTankY);
        WaitFor([] { return false; }, 500);
    }

    // Whether the widget shows on the screen, somewhere, within a few seconds.
    bool OnScreen(QWidget& widget) {
        const bool shown = WaitFor(
            [&] {
                const QImage shot = x.Screen();
                return FindOnScreen(shot, Drawn(widget)).has_value();
            },
            5000);
        if (!shown) {
            qttest::Keep(x.Screen(), "wayland-screen-without-dialog");
            qttest::Keep(Drawn(widget), "wayland-dialog-not-found");
        }
        return shown;
    }

    // Where a dialog stands when it opens: shown in front of the tank, or not on the screen. (A click
    // in the full-screen tank raises it above every other window on weston, its dialogs too: the
    // compositor's rule, which a client cannot change.)
    std::string AtOpening(QWidget& dlg) { return OnScreen(dlg) ? "in front" : "not on the screen"; }

    CAquariumWnd& View() { return frame->m_wndView; }

    XDesk x;
};

}  // namespace

// The tank covers the screen and takes the keys, from the start and after clicks in it.
TEST_F(WaylandDesktop, TheTankShowsAndTakesKeys) {
    // The screen shows the tank's picture, not the compositor's desktop: most of a sample of the
    // screen is close to the tank's last frame (the fish move in between).
    QuietTank();
    WaitFor([] { return false; }, 500);
    int width = 0, height = 0;
    const std::vector<std::uint8_t> last = View().Renderer().ReadLastFrame(width, height);
    const QImage shot = x.Screen();
    ASSERT_EQ(QSize(width, height), shot.size());
    int close = 0, all = 0;
    for (int y = 0; y < height; y += 17)
        for (int x0 = 0; x0 < width; x0 += 17) {
            const std::uint8_t* p = &last[(static_cast<std::size_t>(height - 1 - y) * width + x0) * 4];
            const QRgb s = shot.pixel(x0, y);
            ++all;
            close += std::abs(p[0] - qRed(s)) + std::abs(p[1] - qGreen(s)) + std::abs(p[2] - qBlue(s)) < 48;
        }
    EXPECT_GT(close * 100, all * 75) << close << " of " << all << " sampled pixels are the tank's";

    for (int click = 0; click <= 2; ++click) {
        if (click > 0) {
            x.Click(200 + 150 * click, 300);
            WaitFor([] { return false; }, 300);
        }
        std::string where = "not opened";
        const bool ran = WithModal<CFishSettingsDlg>(
            [&] {
                x.Key("F3");
                WaitFor([&] { return where != "not opened"; }, 15000);
            },
            [&](CFishSettingsDlg& dlg) {
                where = OnScreen(dlg) ? "in front" : "not on the screen";
                dlg.reject();
            },
            false);
        EXPECT_TRUE(ran) << "F3 after " << click << " clicks";
        EXPECT_EQ(where, "in front") << "the fish dialog after " << click << " clicks";
    }
    // The keyboard comes back to the tank with a click in it.
    x.Click(kTankX, kTankY);
    WaitFor([] { return false; }, 300);
    x.Key("Escape");
    EXPECT_TRUE(WaitFor([&] { return !frame->isVisible(); }));
}

TEST_F(WaylandDesktop, EveryDialogOpensInFrontOfTheTank) {
    for (const ModalOpener& m : SettingsAndAboutOpeners()) {
        std::string where = "not opened";
        WithModal<QDialog>([&] { m.open(View()); },
                           [&](QDialog& dlg) {
                               where = AtOpening(dlg);
                               dlg.reject();
                           },
                           false);
        EXPECT_EQ(where, "in front") << "the " << m.name << " dialog";
    }
    for (const auto& [name, command] :
         {std::pair{"music", ID_MUSIC_SETTINGS}, {"background", ID_BACKGROUND_SETTINGS}}) {
        View().OnCommand(command);
        QWidget* dlg = command == ID_MUSIC_SETTINGS ? static_cast<QWidget*>(View().MusicDialog())
                                                    : static_cast<QWidget*>(View().BackgroundDialog());
        ASSERT_TRUE(dlg && dlg->isVisible()) << name;
        EXPECT_EQ(AtOpening(*dlg), "in front") << "the " << name << " dialog";
        dlg->hide();
    }
}

// A right click opens the tool bar with its corner at the pointer; a click in the tank leaves it
// open, and Esc, pressed as the tank has the keyboard, closes it with the tool unchanged.
TEST_F(WaylandDesktop, TheToolBarOpensAtThePointerAndStaysUntilItsOwnClose) {
    const QPoint pointer(640, 400);
    CToolPopupDlg& strip = View().ToolPopup();
    const int tool = strip.m_selectedTool;
    std::string where = "not opened", afterClick, afterEsc;
    QTimer driver;
    driver.setSingleShot(true);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!strip.isVisible()) {
            driver.start(20);
            return;
        }
        const bool shown = WaitFor(
            [&] {
                const QImage shot = x.Screen();
                return ShownAt(shot, Drawn(strip), pointer);
            },
            5000);
        if (!shown) {
            const QImage shot = x.Screen();
            qttest::Keep(shot, "wayland-screen-without-tool-bar");
            const std::optional<QPoint> at = FindOnScreen(shot, Drawn(strip));
            where = at ? "at (" + std::to_string(at->x()) + "," + std::to_string(at->y()) + ")" : "not on the screen";
        } else {
            where = "at the pointer";
        }
        x.Click(kTankX, kTankY);
        WaitFor([] { return false; }, 300);
        afterClick = strip.isVisible() ? "open" : "closed";
        x.Key("Escape");
        WaitFor([&] { return !strip.isVisible(); }, 3000);
        afterEsc = strip.isVisible() ? "open" : "closed";
        if (strip.isVisible()) strip.reject();
    });
    driver.start(20);
    x.Click(pointer.x(), pointer.y(), 3);
    if (!WaitFor([&] { return strip.isVisible() || where != "not opened"; }, 5000))
        qttest::Keep(x.Screen(), "wayland-screen-after-right-click");
    EXPECT_TRUE(WaitFor([&] { return afterEsc != ""; }, 20000));
    EXPECT_EQ(where, "at the pointer");
    EXPECT_EQ(afterClick, "open");
    EXPECT_EQ(afterEsc, "closed");
    EXPECT_EQ(strip.m_selectedTool, tool);
    EXPECT_TRUE(frame->isVisible());
}
