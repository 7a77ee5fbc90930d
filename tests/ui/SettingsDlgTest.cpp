// The fish and plant settings dialogs, the link label and the tool bar popup, run modally and
// driven with key and mouse events the way a user drives them.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QFontMetrics>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "platform/IniFile.h"
#include "settings/GlobalSettings.h"
#include "ui/CountGridDlg.h"
#include "ui/DialogFont.h"
#include "ui/LinkLabel.h"
#include "ui/ToolPopupDlg.h"

namespace {

using qttest::Grab;
using qttest::Keep;
using qttest::ModalRun;
using qttest::RunModal;
using qttest::WaitFor;

QPoint CellCentre(int kind) {
    const GridCell c = CCountGrid::Cell(kind);
    return QPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2);
}

// The grid dialogs' template was drawn for five rows of cells; every further row of the larger grid
// moves the link, the buttons and the dialog's bottom edge down by a row's 90 pixels.
constexpr int kRowsBelowFive = kGridCellHeight * (GridRows(kGridMaxKinds) - 5);

void Wheel(QWidget* w, int delta) {
    const QPointF at(CellCentre(0));
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

class SettingsDlg : public ::testing::Test {
protected:
    void SetUp() override {
        path = SettingsFilePath();
        platform::IniDeleteSection("Fish Number", path);
        platform::IniDeleteSection("Plants Number", path);
        platform::IniDeleteKey("Custom Settings", "WebPage", path);
        saved = g_settings;
        WriteDefaultSettings(g_settings);
    }
    void TearDown() override { g_settings = saved; }
    std::string Value(const char* section, const std::string& key) const {
        return platform::IniReadString(section, key, "<none>", path);
    }
    std::string path;
    AquariumSettings saved;
};

}  // namespace

// Enter and the close box save what the dialog shows and hand it to the tank; Esc drops what changed
// since the last tick.
TEST_F(SettingsDlg, EnterAndCloseSaveEscapeDoesNot) {
    struct Case {
        const char* name;
        std::function<void(CCountGridDlg&)> end;
        int result;
        bool saved;
    } cases[] = {
        {"Enter", [](CCountGridDlg& d) { QTest::keyClick(&d.m_btnAdd, Qt::Key_Return); }, CCountGridDlg::IDOK,
         true},
        {"Close", [](CCountGridDlg& d) { d.close(); }, CCountGridDlg::IDOK, true},
        {"Escape", [](CCountGridDlg& d) { QTest::keyClick(&d.m_btnAdd, Qt::Key_Escape); },
         CCountGridDlg::IDCANCEL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDefaultSettings(g_settings);
        platform::IniWriteString("Fish Number", "Fish3", "1", path);
        CFishSettingsDlg dlg(g_settings);
        const ModalRun run = RunModal<CCountGridDlg>(dlg, [&](CCountGridDlg& d) {
            QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, CellCentre(3));
            QTest::keyClick(&d.m_btnAdd, Qt::Key_A);
            QTest::keyClick(&d.m_btnAdd, Qt::Key_A, Qt::ShiftModifier);
            c.end(d);
        });
        EXPECT_TRUE(run.sawDialog);
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(dlg.Grid().Count(3), 3);
        EXPECT_EQ(Value("Fish Number", "Fish3"), c.saved ? "3" : "1");
        EXPECT_EQ(g_settings.fishCount[3], c.saved ? 3 : 5);
    }
}

// The timer saves and hands over every 500 ms while the dialog stays open, every plant key at each
// tick.
TEST_F(SettingsDlg, CountsReachTheFileAndTheTankEveryHalfSecond) {
    CPlantSettingsDlg dlg(g_settings);
    std::vector<std::string> atFirstTick, atSecondTick;
    const ModalRun run = RunModal<CCountGridDlg>(dlg, [&](CCountGridDlg& d) {
        // The dialog's one timer, at the interval the event loop was given for it.
        std::vector<int> intervals;
        for (const QAbstractEventDispatcher::TimerInfo& timer :
             QAbstractEventDispatcher::instance()->registeredTimers(&d))
            intervals.push_back(timer.interval);
        EXPECT_EQ(intervals, std::vector<int>{500});
        QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, CellCentre(9));
        QTest::keyClick(&d, Qt::Key_A);
        ASSERT_TRUE(WaitFor([&] { return Value("Plants Number", "Plants9") == "1"; }, 2000));
        EXPECT_EQ(g_settings.plantCount[9], 1);
        for (int k = 0; k < kPlantKindCount; ++k)
            atFirstTick.push_back(Value("Plants Number", "Plants" + std::to_string(k)));
        QTest::keyClick(&d, Qt::Key_D);
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(WaitFor([&] { return g_settings.plantCount[9] == 0; }, 2000));
        EXPECT_GE(t.elapsed(), 50);  // not at once: at the next tick
        d.reject();
    });
    EXPECT_TRUE(run.sawDialog);
    // A first run starts from the tank's plants (kinds 3 and 5).
    std::vector<std::string> expected(kPlantKindCount, "0");
    expected[3] = expected[5] = expected[9] = "1";
    EXPECT_EQ(atFirstTick, expected);
}

// The buttons' mnemonics, the wheel, the double clicks and the arrows, with the keyboard focus on a
// button: the arrows never move the focus.
TEST_F(SettingsDlg, MnemonicsWheelDoubleClicksAndArrowsActOnTheGrid) {
    CFishSettingsDlg dlg(g_settings);
    bool focusStayed = false;
    std::vector<int> afterRandom;
    RunModal<CCountGridDlg>(dlg, [&](CCountGridDlg& d) {
        QTest::keyClick(d.windowHandle(), Qt::Key_C, Qt::AltModifier);
        WaitFor([&] { return d.Grid().Total() == 0; }, 2000);
        EXPECT_EQ(d.Grid().Total(), 0);

        QTest::mouseDClick(d.windowHandle(), Qt::LeftButton, Qt::NoModifier, CellCentre(7));
        EXPECT_EQ(d.Grid().Selected(), 7);
        EXPECT_EQ(d.Grid().Count(7), 1);
        Wheel(&d, 120);
        Wheel(&d, 360);  // one step, however far the wheel turned
        EXPECT_EQ(d.Grid().Count(7), 3);
        Wheel(&d, -120);
        QTest::mouseDClick(d.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(d.Grid().Count(7), 1);

        d.m_btnDelete.setFocus();
        QTest::keyClick(&d.m_btnDelete, Qt::Key_Right);
        QTest::keyClick(&d.m_btnDelete, Qt::Key_Down);
        QTest::keyClick(&d.m_btnDelete, Qt::Key_Down);
        QTest::keyClick(&d.m_btnDelete, Qt::Key_Down);  // stays in the last row
        EXPECT_EQ(d.Grid().Selected(), 23);
        focusStayed = d.m_btnDelete.hasFocus();

        QTest::keyClick(d.windowHandle(), Qt::Key_R, Qt::AltModifier);
        WaitFor([&] { return d.Grid().Selected() == -1; }, 2000);
        for (int k = 0; k < kCreatureKindCount; ++k) afterRandom.push_back(d.Grid().Count(k));
        d.reject();
    });
    EXPECT_TRUE(focusStayed);
    EXPECT_EQ(dlg.Grid().Selected(), -1);
    ASSERT_EQ(afterRandom.size(), static_cast<std::size_t>(kCreatureKindCount));
    for (int n : afterRandom) EXPECT_TRUE(n == 0 || n == 1);
}

// The grid picture with its counts, and the selected cell inverted by its ellipse.
TEST_F(SettingsDlg, PaintsTheGridPictureCountsAndTheInvertedSelection) {
    for (const CountGridParams* params : {&kFishGrid, &kPlantGrid}) {
        SCOPED_TRACE(params->caption);
        CCountGridDlg dlg(*params, g_settings);
        dlg.OnInitDialog();
        dlg.show();
        ASSERT_TRUE(WaitFor([&] { return dlg.isVisible(); }));
        const QImage plain = Grab(dlg);
        EXPECT_EQ(dlg.windowTitle().toStdString(), params->caption);
        EXPECT_EQ(plain.size(), QSize(512, 540 + kRowsBelowFive));
        // Below the picture the dialog's grey shows; the cells are the picture's.
        EXPECT_EQ(plain.pixelColor(470, plain.height() - 10), QColor(115, 115, 115));
        EXPECT_NE(plain.pixelColor(CellCentre(0)), QColor(115, 115, 115));

        dlg.Grid().SelectKind(2);
        dlg.update();
        const QImage selected = Grab(dlg);
        const QPoint centre = CellCentre(2);
        const QColor a = plain.pixelColor(centre), b = selected.pixelColor(centre);
        EXPECT_EQ(b, QColor(255 - a.red(), 255 - a.green(), 255 - a.blue()));
        // The cell's corner lies outside the ellipse.
        const GridCell c = CCountGrid::Cell(2);
        EXPECT_EQ(selected.pixelColor(c.right - 2, c.bottom - 2),
                  plain.pixelColor(c.right - 2, c.bottom - 2));
        Keep(selected, params->bitmapId == 129 ? "fish_settings" : "plant_settings");
        dlg.reject();
    }
}

// The web link and the buttons lie under the grid, one below the other, and the dialog's edge under
// them: at five rows at the template's own pixels, and a row lower for every further row.
TEST_F(SettingsDlg, LinkAndButtonsLieUnderTheGridAtTheTemplatesPlaces) {
    platform::IniWriteString("Custom Settings", "WebPage", "https://example.org/quelvane", path);
    const struct {
        const CountGridParams* params;
        int linkTop;  // pixels, at five rows
    } cases[] = {{&kFishGrid, 490}, {&kPlantGrid, 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params->caption);
        CCountGridDlg dlg(*c.params, g_settings);
        dlg.show();
        ASSERT_TRUE(WaitFor([&] { return dlg.isVisible(); }));
        ASSERT_EQ(dlg.Scale(), 1.0);
        EXPECT_EQ(dlg.size(), QSize(512, 540 + kRowsBelowFive));
        const QRect link = dlg.m_link->geometry();
        EXPECT_EQ(link.top(), c.linkTop + kRowsBelowFive);
        EXPECT_EQ(link.left(), 18);
        EXPECT_GE(link.top(), CCountGrid::Cell(c.params->kinds - 1).bottom) << "the link lies on the grid";
        const std::pair<CSkinButton*, QRect> buttons[] = {{&dlg.m_btnAdd, QRect(100, 516, 78, 22)},
                                                          {&dlg.m_btnDelete, QRect(178, 516, 78, 22)},
                                                          {&dlg.m_btnRandom, QRect(258, 516, 88, 22)},
                                                          {&dlg.m_btnClear, QRect(348, 516, 76, 22)}};
        for (const auto& [button, place] : buttons) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_EQ(button->geometry(), place.translated(0, kRowsBelowFive));
            EXPECT_GT(button->geometry().top(), link.bottom()) << "the buttons lie on the link";
            EXPECT_LE(button->geometry().bottom(), dlg.height() - 1);
        }
        dlg.reject();
    }
}

// The link label opens the web page of the settings (http and https only), with the hand cursor
// and the address as its tip; without such a page it is not shown at all.
TEST_F(SettingsDlg, LinkLabelShowsAndOpensOnlyAWebPageFromTheSettings) {
    struct Case {
        const char* setting;
        bool shown;
    } cases[] = {{"", false}, {"https://example.org/quelvane", true}, {"file:///etc/passwd", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        platform::IniWriteString("Custom Settings", "WebPage", c.setting, path);
        CFishSettingsDlg dlg(g_settings);
        std::vector<std::string> opened;
        dlg.m_link->m_open = [&](const std::string& a, std::string*) {
            opened.push_back(a);
            return true;
        };
        dlg.show();
        ASSERT_TRUE(WaitFor([&] { return dlg.isVisible(); }));
        EXPECT_EQ(dlg.m_link->isVisible(), c.shown);
        if (!c.shown) {
            // Nothing there to point at or click.
            EXPECT_NE(dlg.childAt(dlg.m_link->geometry().center()), dlg.m_link);
            dlg.reject();
            continue;
        }
        EXPECT_EQ(dlg.m_link->text().toStdString(), c.setting);
        EXPECT_EQ(dlg.m_link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(dlg.m_link->TextColour(), CLinkLabel::kLinkColour);
        QHelpEvent tip(QEvent::ToolTip, QPoint(3, 3), dlg.m_link->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(dlg.m_link, &tip);
        EXPECT_TRUE(WaitFor([] { return QToolTip::isVisible(); }, 2000));
        EXPECT_EQ(QToolTip::text().toStdString(), c.setting);
        QToolTip::hideText();
        QTest::mouseClick(dlg.m_link, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_EQ(opened, std::vector<std::string>{c.setting});
        EXPECT_EQ(dlg.m_link->TextColour(), CLinkLabel::kVisitedColour);
        dlg.reject();
    }
}

// Both grid dialogs open with the focus on "Add", the first button, and draw the counts in the
// dialog's face at its full size, not in the smaller face the buttons' captions need.
TEST_F(SettingsDlg, OpensOnAddAndDrawsTheCountsInTheDialogFace) {
    for (const CountGridParams* params : {&kFishGrid, &kPlantGrid}) {
        SCOPED_TRACE(params->caption);
        CCountGridDlg dlg(*params, g_settings);
        dlg.OnInitDialog();
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(WaitFor([&] { return dlg.isActiveWindow(); }));
        EXPECT_EQ(dlg.focusWidget(), &dlg.m_btnAdd);
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dlg.focusWidget(), &dlg.m_btnDelete);

        // "0" and "1" in the first cell differ over the digits' whole height.
        dlg.Grid().Clear();
        dlg.update();
        const QImage zero = Grab(dlg);
        dlg.Grid().SelectKind(0);
        dlg.Grid().Add();
        dlg.Grid().SelectKind(-1);
        dlg.update();
        const QImage one = Grab(dlg);
        const GridCell c = CCountGrid::Cell(0);
        QRect ink;
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x)
                if (zero.pixel(x, y) != one.pixel(x, y)) ink |= QRect(x, y, 1, 1);
        const QRect digit = QFontMetrics(DialogFont(13)).tightBoundingRect(QStringLiteral("0"));
        const QRect small = QFontMetrics(dlg.font()).tightBoundingRect(QStringLiteral("0"));
        EXPECT_EQ(ink.height(), digit.height()) << "buttons' face " << small.height();
        EXPECT_GT(digit.height(), small.height()) << "the buttons' face is the smaller one";
        dlg.reject();
    }
}

// ---------------------------------------------------------------------------------------------------
// Tool bar

namespace {

ModalRun RunStrip(CToolPopupDlg& strip, const QPoint& at, const std::function<void(CToolPopupDlg&)>& act) {
    ModalRun run;
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() != &strip) {
            strip.reject();
            return;
        }
        run.sawDialog = true;
        act(strip);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { strip.reject(); });
    guard.start(15000);
    run.result = strip.DoModal(at);
    return run;
}

}  // namespace

// Each tool button stores its tool and closes the strip; Esc keeps the tool; the settings buttons
// run their dialog, close the strip and keep the tool.
TEST(ToolPopup, ButtonsChooseTheirToolOrRunTheirDialog) {
    struct Case {
        const char* button;
        int tool;
        int result;
        const char* ran;
    } cases[] = {
        {"feed", ID_TOOL_FEED, CToolPopupDlg::IDOK, ""},
        {"touch", ID_TOOL_TOUCH, CToolPopupDlg::IDOK, ""},
        {"camera", ID_TOOL_CAMERA, CToolPopupDlg::IDOK, ""},
        {"ripple", ID_TOOL_RIPPLE, CToolPopupDlg::IDOK, ""},
        {"pointer", ID_TOOL_POINT, CToolPopupDlg::IDOK, ""},
        {"net", ID_TOOL_NET, CToolPopupDlg::IDOK, ""},
        {"fish", ID_TOOL_ZOOM_IN, CToolPopupDlg::IDOK, "fish"},
        {"aquarium", ID_TOOL_ZOOM_IN, CToolPopupDlg::IDOK, "aquarium"},
        {nullptr, ID_TOOL_ZOOM_IN, CToolPopupDlg::IDCANCEL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "Esc");
        CToolPopupDlg strip;
        strip.m_selectedTool = ID_TOOL_ZOOM_IN;
        std::string ran;
        bool stripUpWhileRunning = false;
        strip.m_runFishSettings = [&] {
            ran = "fish";
            stripUpWhileRunning = strip.isVisible();
        };
        strip.m_runAquariumSettings = [&] { ran = "aquarium"; };
        const ModalRun run = RunStrip(strip, QPoint(100, 200), [&](CToolPopupDlg& s) {
            if (c.button) {
                auto* b = s.findChild<CSkinButton*>(QString::fromLatin1(c.button));
                ASSERT_NE(b, nullptr);
                QTest::mouseClick(b, Qt::LeftButton);
            } else {
                QTest::keyClick(&s, Qt::Key_Escape);
            }
        });
        EXPECT_TRUE(run.sawDialog);
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(strip.m_selectedTool, c.tool);
        EXPECT_EQ(ran, c.ran);
        if (ran == "fish") {
            EXPECT_TRUE(stripUpWhileRunning);
        }
    }
}

// The strip opens with its top-left corner at the pointer, 405 x 40 pixels: the six buttons with
// an icon and a tip show, and the net and pointer buttons lie beyond its right edge.
TEST(ToolPopup, OpensAtThePointerAs405By40ShowingSixButtons) {
    CToolPopupDlg strip;
    QRect geometry;
    QImage picture;
    std::vector<std::pair<std::string, QRect>> buttons;
    RunStrip(strip, QPoint(120, 300), [&](CToolPopupDlg& s) {
        geometry = QRect(s.mapToGlobal(QPoint(0, 0)), s.size());
        picture = Grab(s);
        for (CSkinButton* b : s.findChildren<CSkinButton*>())
            buttons.emplace_back(b->objectName().toStdString(), b->geometry());
        s.reject();
    });
    EXPECT_EQ(geometry, QRect(120, 300, 405, 40));
    EXPECT_EQ(picture.size(), QSize(405, 40));
    ASSERT_EQ(buttons.size(), 8u);
    for (const auto& [name, rect] : buttons) {
        SCOPED_TRACE(name);
        const bool plain = name == "net" || name == "pointer";
        if (plain) {
            EXPECT_GE(rect.left(), 405) << "beyond the strip";
            continue;
        }
        EXPECT_TRUE(QRect(QPoint(0, 0), geometry.size()).contains(rect));
        // An icon brings colour into the grey face.
        bool coloured = false;
        for (int y = rect.top() + 3; y < rect.bottom() - 3; ++y)
            for (int x = rect.left() + 3; x < rect.right() - 3; ++x) {
                const QColor p = picture.pixelColor(x, y);
                coloured |= std::abs(p.red() - p.blue()) > 40 || std::abs(p.green() - p.blue()) > 40;
            }
        EXPECT_TRUE(coloured);
    }
    Keep(picture, "tool_bar");

    // Near the screen's corner it moves back onto the screen instead of leaving buttons off it.
    RunStrip(strip, QPoint(1270, 795), [&](CToolPopupDlg& s) {
        geometry = QRect(s.mapToGlobal(QPoint(0, 0)), s.size());
        s.reject();
    });
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(geometry));
}

// A button under the pointer when the strip closes shows no hover frame when it opens again: it
// looks as it did before it was ever hovered.
TEST(ToolPopup, ReopensWithoutTheHoverFrameOfTheLastShowing) {
    CToolPopupDlg strip;
    QRect feed;
    QImage fresh, hovered, reopened;
    bool hoverShown = true;
    RunStrip(strip, QPoint(100, 200), [&](CToolPopupDlg& s) {
        CSkinButton* b = &s.m_feedButton;
        feed = b->geometry();
        fresh = Grab(s).copy(feed);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(b->mapToGlobal(QPoint(5, 5))));
        QApplication::sendEvent(b, &enter);
        hovered = Grab(s).copy(feed);
        QTest::keyClick(&s, Qt::Key_Escape);
    });
    RunStrip(strip, QPoint(100, 200), [&](CToolPopupDlg& s) {
        reopened = Grab(s).copy(feed);
        hoverShown = s.m_feedButton.IsHovered();
        s.reject();
    });
    // The orange frame's bottom line.
    EXPECT_EQ(hovered.pixelColor(feed.width() / 2, feed.height() - 2), QColor(229, 151, 0));
    EXPECT_NE(hovered, fresh);
    EXPECT_FALSE(hoverShown);
    EXPECT_EQ(reopened, fresh);
}
