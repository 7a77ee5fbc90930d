// How the dialogs look where no other test looks: the lists' grid lines, the music volume slider's
// background, the aquarium dialog's untitled group frames, and where a dialog stands on a screen
// too small for it.
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "QtTestSupport.h"
#include "platform/IniFile.h"
#include "settings/GlobalSettings.h"
#include "ui/AboutDlg.h"
#include "ui/AquariumSettingsDlg.h"
#include "ui/CountGridDlg.h"
#include "ui/DialogUnits.h"
#include "ui/GameOverDlg.h"
#include "ui/GridListCtrl.h"
#include "ui/ModelessDialogs.h"
#include "render/UserPictureTextures.h"

#include "SteppedShow.h"

namespace {

using qttest::Grab;
using qttest::Keep;
using qttest::WaitFor;

QRgb Grid() {
    return CGridListCtrl::kGridColour.rgb();
}

// Rows of grid lines from the first row down to the list's bottom, every RowHeight() pixels, and a
// line at each column's right edge.
void ExpectGridLines(CGridListCtrl& list, const char* name) {
    SCOPED_TRACE(name);
    const QImage shot = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int step = list.RowHeight();
    ASSERT_GT(step, 8);
    const int x = std::min(30, list.header()->sectionSize(0) / 2);
    int lines = 0;
    for (int y = step - 1; y < shot.height(); y += step) {
        EXPECT_EQ(shot.pixel(x, y), Grid()) << "row line at " << y;
        // Between two lines, the row's own colour.
        EXPECT_NE(shot.pixel(x, y - step / 2), Grid()) << "inside the row above " << y;
        ++lines;
    }
    EXPECT_GE(lines, 4);
    for (int c = 0; c + 1 < list.columnCount(); ++c) {
        const int edge = list.header()->sectionViewportPosition(c) + list.header()->sectionSize(c) - 1;
        for (int y : {step / 2, shot.height() - 3}) EXPECT_EQ(shot.pixel(edge, y), Grid()) << "column " << c;
        EXPECT_NE(shot.pixel(edge - 3, step / 2), Grid());
    }
}

}  // namespace

TEST(DialogLooks, ListsHaveGridLinesUnderRowsAndDownTheEmptyPart) {
    CGridListCtrl list;
    list.setColumnCount(2);
    list.setColumnWidth(0, 120);
    list.resize(260, 200);
    for (const char* name : {"a", "b", "c"})
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{name, "x"}));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(list.RowHeight(), list.visualItemRect(list.topLevelItem(0)).height());
    ExpectGridLines(list, "rows and empty part");

    list.clear();
    list.update();
    QApplication::processEvents();
    ExpectGridLines(list, "empty");
}

TEST(DialogLooks, MusicAndPictureListsHaveGridLinesAndTheVolumeSliderItsBlueGrey) {
    platform::IniDeleteSection(kCustomSettingsSection, SettingsFilePath());
    platform::IniDeleteSection(kCustomImagesSection, SettingsFilePath());
    SteppedMusic musicShow;
    CMusicSettingsDlg music(nullptr, musicShow);
    ASSERT_TRUE(music.Create());
    music.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&music));
    ExpectGridLines(music.m_playlist, "music");
    const QImage shot = Grab(music);
    // The slider's face away from its channel, thumb and end markers.
    const QRect slider = music.m_volumeSlider.geometry();
    EXPECT_EQ(shot.pixel(slider.left() + slider.width() / 3, slider.bottom() - 1), qRgb(154, 159, 172));
    Keep(shot, "music-dialog-empty");
    music.hide();

    std::vector<unsigned> pictureTextures;
    SteppedShow picturesShow(std::make_unique<CGlPictureLoader>(pictureTextures));

    CBackgroundSettingsDlg pictures(nullptr, picturesShow);
    ASSERT_TRUE(pictures.Create());
    pictures.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pictures));
    auto* list = dynamic_cast<CGridListCtrl*>(pictures.m_list);
    ASSERT_NE(list, nullptr);
    ExpectGridLines(*list, "pictures");
    // The columns keep their widths, the state's too, however wide the list is.
    EXPECT_GT(list->viewport()->width(), 320 + 50);
    EXPECT_EQ(list->header()->sectionSize(0), 320);
    EXPECT_EQ(list->header()->sectionSize(1), 50);
    pictures.hide();
}

// Untitled group boxes are etched frames, their top where a title's middle would be, with the
// dialog's face inside them as outside.
TEST(DialogLooks, AquariumGroupBoxesAreEtchedFramesOverTheDialogFace) {
    ColourPhases phases;
    CAquariumSettingsDlg dlg(g_settings, phases);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QImage shot = Grab(dlg);
    Keep(shot, "aquarium-settings-frames");
    const QList<CGroupFrame*> frames = dlg.findChildren<CGroupFrame*>();
    ASSERT_EQ(frames.size(), 6);
    const QRect outer = DialogUnits(52, 38, 133, 67);
    const CGroupFrame* box = nullptr;
    for (const CGroupFrame* f : frames)
        if (f->geometry() == outer) box = f;
    ASSERT_NE(box, nullptr);
    const int top = outer.top() + box->FrameTop();
    EXPECT_GT(box->FrameTop(), 3);
    const int x = outer.left() + 12;
    EXPECT_EQ(shot.pixel(x, top), CGroupFrame::kShadow.rgb());
    EXPECT_EQ(shot.pixel(x, top + 1), CGroupFrame::kLight.rgb());
    EXPECT_EQ(shot.pixel(outer.left(), top + 20), CGroupFrame::kShadow.rgb());
    EXPECT_EQ(shot.pixel(outer.left() + 1, top + 20), CGroupFrame::kLight.rgb());
    EXPECT_EQ(shot.pixel(outer.right() - 1, top + 20), CGroupFrame::kShadow.rgb());
    EXPECT_EQ(shot.pixel(outer.right(), top + 20), CGroupFrame::kLight.rgb());
    EXPECT_EQ(shot.pixel(x, outer.bottom() - 1), CGroupFrame::kShadow.rgb());
    EXPECT_EQ(shot.pixel(x, outer.bottom()), CGroupFrame::kLight.rgb());
    // Above the frame's top line, inside it, and on the empty bottom of the dialog: one face.
    const QRgb face = shot.pixel(outer.center().x(), dlg.height() - 10);
    EXPECT_EQ(shot.pixel(x, top - 2), face);
    EXPECT_EQ(shot.pixel(x, top + 8), face);
    dlg.hide();
}

// The fixed-size dialogs ask the desktop for their caption and no minimise or maximise button; the
// close box only where the dialog has one (Game Over has none). Without the customising hint the
// desktop's defaults would decide.
TEST(DialogLooks, TitleBarsAskForTheirOwnButtonsOnly) {
    CFishSettingsDlg fish(g_settings);
    CPlantSettingsDlg plant(g_settings);
    ColourPhases phases;
    CAquariumSettingsDlg aquarium(g_settings, phases);
    CAboutDlg about;
    CGameOverDlg gameOver;
    const struct {
        const char* name;
        QWidget& dialog;
        bool closeBox;
    } dialogs[] = {{"fish", fish, true},
                   {"plant", plant, true},
                   {"aquarium", aquarium, true},
                   {"about", about, true},
                   {"game over", gameOver, false}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        const Qt::WindowFlags flags = d.dialog.windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), d.closeBox);
        EXPECT_EQ(d.dialog.minimumSize(), d.dialog.maximumSize());
    }
}

TEST(DialogPlacement, KeepOnScreenMovesAsLittleAsItMustAndKeepsTheCaption) {
    const QRect screen(0, 0, 640, 400);
    const struct {
        QRect frame;
        QPoint topLeft;
    } cases[] = {
        {QRect(100, 50, 300, 200), QPoint(100, 50)},    // fits: stays
        {QRect(-20, -30, 300, 200), QPoint(0, 0)},      // off the top-left: moved on
        {QRect(500, 300, 300, 200), QPoint(340, 200)},  // off the bottom-right: moved back
        {QRect(64, -70, 512, 540), QPoint(64, 0)},      // taller than the screen: top on it
        {QRect(-100, -70, 900, 540), QPoint(0, 0)},     // larger both ways: top-left on it
    };
    for (const auto& c : cases) {
        const QRect placed = KeepOnScreen(c.frame, screen);
        EXPECT_EQ(placed.topLeft(), c.topLeft) << c.frame.x() << "," << c.frame.y();
        EXPECT_EQ(placed.size(), c.frame.size());
    }
}

// A dialog taller than the screen opens with its top on the screen; the fish and plant dialogs,
// which fit, open wholly on it (at any scale: the test is run with QT_SCALE_FACTOR=2 too).
TEST(DialogPlacement, DialogsOpenOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog tall;
    tall.resize(area.width() / 2, area.height() + 200);
    CentreOnOwner(&tall, nullptr);
    tall.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tall));
    EXPECT_EQ(tall.frameGeometry().top(), area.top());
    EXPECT_NEAR(tall.frameGeometry().center().x(), area.center().x(), 1);
    tall.hide();

    for (const CountGridParams* params : {&kFishGrid, &kPlantGrid}) {
        SCOPED_TRACE(params->caption);
        CCountGridDlg dlg(*params, g_settings);
        CentreOnOwner(&dlg, nullptr);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        const QRect frame = dlg.frameGeometry();
        if (frame.height() <= area.height() && frame.width() <= area.width()) {
            EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y();
        } else {
            EXPECT_EQ(frame.top(), area.top());
        }
        EXPECT_GE(frame.left(), area.left());
        dlg.hide();
    }
}
