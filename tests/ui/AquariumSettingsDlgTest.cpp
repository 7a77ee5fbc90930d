// The aquarium settings dialog, the colour swatch and the two about boxes, run the way a user runs
// them: opened from the settings file, clicked, keyed and closed, and their pictures read back.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "platform/IniFile.h"
#include "desktop/Sound.h"
#include "settings/GlobalSettings.h"
#include "shows/WavesSound.h"
#include "ui/AboutDlg.h"
#include "ui/AquariumSettingsDlg.h"
#include "ui/ColorButton.h"

namespace {

using qttest::Grab;
using qttest::Keep;
using qttest::ModalRun;
using qttest::RunModal;
using qttest::WaitFor;

// QTest takes the position in the widget's own coordinates, which is why rect() is used and not
// geometry(): the centre of an 88 by 22 swatch is near (44, 11) wherever the swatch stands in its
// dialog.
void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// Fixture for the dialog tests. They share two things that outlive a test, the process-wide
// g_settings and the settings file. Tests put file texts in place with Store before they build a
// dialog, since the dialog shows what it read on opening, and look at what it saved with Value.
class AquariumDlg : public ::testing::Test {
protected:
    void SetUp() override {
        path = SettingsFilePath();
        // Copied before WriteDefaultSettings is handed g_settings, so that TearDown undoes that
        // call as well as the test's own changes. TearDown puts back only the record and leaves
        // the file as the test left it.
        saved = g_settings;
        WriteDefaultSettings(g_settings);
    }
    void TearDown() override { g_settings = saved; }
    // A void function, as ASSERT_TRUE requires. A failed write leaves Store only: the test is
    // marked as failed, but its body goes on with the next line.
    void Store(const char* key, const std::string& text) {
        ASSERT_TRUE(platform::IniWriteString("Aquarium Settings", key, text, path));
    }
    std::string Value(const char* key) const {
        return platform::IniReadString("Aquarium Settings", key, "<none>", path);
    }
    std::string path;
    AquariumSettings saved;
    // The scene's cycling colours' phases, as the window hands them to the dialog.
    ColourPhases phases;
};

// ---------------------------------------------------------------------------------------------------
// Colour swatch
// ---------------------------------------------------------------------------------------------------

TEST(ColorButton, RedUntilSetFramedInWhiteInASunkenEdgeInEveryState) {
    CColorButton swatch;
    swatch.resize(88, 22);
    EXPECT_EQ(swatch.GetColor(), 0x0000FFu);
    // The colour is held twice because the byte orders differ: ColorRef has red in its lowest
    // byte, QRgb has blue there. So 0x804000 is blue 0x80, green 0x40 and red 0, which as a QRgb
    // is qRgb(0, 64, 128).
    struct Case {
        const char* state;
        std::function<void(CColorButton&)> set;
        ColorRef colour;
        QRgb fill;
    };
    const Case cases[] = {
        {"never set", [](CColorButton&) {}, 0x0000FF, qRgb(255, 0, 0)},
        {"set blue-green", [](CColorButton& b) { EXPECT_EQ(b.SetColor(0x804000), 1); }, 0x804000,
         qRgb(0, 64, 128)},
        {"pressed", [](CColorButton& b) { b.setDown(true); }, 0x804000, qRgb(0, 64, 128)},
        {"disabled", [](CColorButton& b) { b.setEnabled(false); }, 0x804000, qRgb(0, 64, 128)},
        {"black", [](CColorButton& b) { b.SetColor(0); }, 0, qRgb(0, 0, 0)},
    };
    // The cases share one swatch and their order matters, since each adds to the state left by the
    // last. The swatch is still down when it is disabled, and both down and disabled when black is
    // set, so the colour must survive each of those changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.set(swatch);
        EXPECT_EQ(swatch.GetColor(), c.colour);
        const QImage picture = Grab(swatch);
        EXPECT_EQ(picture.pixel(44, 11), c.fill);
        EXPECT_EQ(picture.pixel(2, 2), c.fill);
        // The white frame lies along the item, one pixel inside the sunken edge.
        for (const QPoint frame :
             {QPoint(1, 1), QPoint(86, 20), QPoint(44, 1), QPoint(1, 11), QPoint(86, 11)})
            EXPECT_EQ(picture.pixel(frame), qRgb(255, 255, 255)) << frame.x() << "," << frame.y();
        // The two end points, (86, 0) and (0, 20), stop one pixel short of the corners. At (87, 0)
        // and (0, 21) the light lines own the pixel, so the edge must be drawn with its right and
        // bottom lines over the shadow.
        for (const QPoint shadow : {QPoint(0, 0), QPoint(44, 0), QPoint(0, 11), QPoint(86, 0), QPoint(0, 20)})
            EXPECT_EQ(picture.pixel(shadow), qRgb(128, 128, 128)) << shadow.x() << "," << shadow.y();
        for (const QPoint light :
             {QPoint(87, 21), QPoint(87, 0), QPoint(44, 21), QPoint(0, 21), QPoint(87, 11)})
            EXPECT_EQ(picture.pixel(light), qRgb(255, 255, 255)) << light.x() << "," << light.y();
    }
}

// ---------------------------------------------------------------------------------------------------
// Aquarium settings dialog
// ---------------------------------------------------------------------------------------------------

TEST_F(AquariumDlg, OpeningShowsTheFileAndOneTickHandsAllOfItToTheTank) {
    // The texts are picked so that each one can be told apart later: odd switch values, a colour
    // that is not decimal, and numbers on both sides of the sliders' ranges. What the file says,
    // what the controls show, what the tank gets and what is saved back then differ in known ways.
    Store("FRONT GUDING", "0");
    Store("FRONT AUTOJIANBIAN", "1");
    Store("CHECK LOCKFORE", "2");  // not 1: off
    Store("BACK GUDING", "1");
    Store("BACK MANJIANBIAN", "1");  // two choices on, as the file says
    Store("CHECK LOCKBACK", "1");
    Store("FRONTCOLOR", "0xFF");  // not decimal: black
    Store("BACKCOLOR", "16711680");
    Store("BACK COLOR1", "255");
    Store("BACK COLOR2", "65280");
    Store("YINLIANG", "70000");  // beyond the slider
    Store("QIPAONUM", "150");
    Store("FOGNONGDU", "40");
    Store("LIGHTQIANGDU", "0");  // below the slider
    Store("FRONT MANJIANBIAN", "9");
    Store("LOCKFORE ROT", "12.5");
    // Different from the file's 16711680, so the wait further down can end only when the dialog
    // has handed its own colour over.
    g_settings.backColor = 0x00AA00;

    CAquariumSettingsDlg dlg(g_settings, phases);
    dlg.OnInitDialog();
    EXPECT_FALSE(dlg.m_radioFrontFixed.IsOn());
    EXPECT_TRUE(dlg.m_radioFrontAuto.IsOn());
    EXPECT_FALSE(dlg.m_checkLockFront.IsOn());
    EXPECT_TRUE(dlg.m_radioBackFixed.IsOn());
    EXPECT_TRUE(dlg.m_radioBackGradient.IsOn());
    EXPECT_FALSE(dlg.m_radioBackAuto.IsOn());
    EXPECT_TRUE(dlg.m_checkLockBack.IsOn());
    EXPECT_EQ(dlg.m_swatchFrontColor.GetColor(), 0u);
    EXPECT_EQ(dlg.m_swatchBackColor.GetColor(), 16711680u);
    EXPECT_EQ(dlg.m_swatchBackColor1.GetColor(), 255u);
    EXPECT_EQ(dlg.m_swatchBackColor2.GetColor(), 65280u);
    // The control stops at its end, 65535 for a stored 70000, and the bubble speed's 0 shows as 1.
    // The record behind the controls is not corrected by this, so the two may disagree until a
    // slider is moved.
    EXPECT_EQ(dlg.m_sliderVolume.value(), 65535);
    EXPECT_EQ(dlg.m_sliderBubbles.value(), 150);
    EXPECT_EQ(dlg.m_sliderLight.value(), 40);
    EXPECT_EQ(dlg.m_sliderBubbleSpeed.value(), 1);
    EXPECT_EQ(dlg.m_values.wavesVolume, 70000);  // kept as read
    EXPECT_FLOAT_EQ(phases.frontTint, 12.5f);
    // The pictures are the check and radio bitmaps.
    EXPECT_FALSE(dlg.m_radioFrontAuto.pixmap().isNull());

    dlg.show();
    // One field is waited for and the rest are checked with no further wait, so the tick that
    // brings the background colour must bring the whole record with it.
    ASSERT_TRUE(WaitFor([&] { return g_settings.backColor == 16711680u; }, 1000));
    EXPECT_EQ(g_settings.frontAuto, 1);
    EXPECT_EQ(g_settings.frontFixed, 0);
    EXPECT_EQ(g_settings.backFixed, 1);
    EXPECT_EQ(g_settings.backGradient, 1);
    EXPECT_EQ(g_settings.backLocked, 1);
    EXPECT_EQ(g_settings.frontLocked, 0);
    EXPECT_EQ(g_settings.wavesVolume, 65535);  // held to its range on the way in
    EXPECT_EQ(g_settings.bubbleSpeed, 1);
    EXPECT_EQ(g_settings.fogSetting, 40);
    // The save writes back what was understood, not what was read: the switch texts "2" and "9"
    // and the colour "0xFF" all become "0". Numbers out of range go back unchanged, so only the
    // tank's copy is clamped. The phase comes out with six decimals.
    EXPECT_EQ(Value("CHECK LOCKFORE"), "0");
    EXPECT_EQ(Value("FRONT MANJIANBIAN"), "0");
    EXPECT_EQ(Value("FRONTCOLOR"), "0");
    EXPECT_EQ(Value("YINLIANG"), "70000");
    EXPECT_EQ(Value("LIGHTQIANGDU"), "0");
    EXPECT_EQ(Value("LOCKFORE ROT"), "12.500000");
    dlg.hide();
}

// With the settings file unwritable (a directory in its place), the dialog's saves, every tick and at
// the close box, say so once; the tank keeps what was chosen, and the dialog opened again shows it.
TEST_F(AquariumDlg, AFailedSaveIsSaidOnceAndTheChoiceStaysForTheRun) {
    // The unsaved choice outlives the dialog that made it, as the second dialog below proves. It
    // is dropped here and again at the end so that no test starts with another's choice.
    ForgetUnsavedSettings();
    // QDir::remove fails when there is no such file, so this also requires that the settings file
    // exists by now. A directory of the same name then blocks writing even for a user whom file
    // permissions would not stop.
    ASSERT_TRUE(QDir().remove(QString::fromStdString(path)));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path)));
    ::testing::internal::CaptureStderr();
    {
        CAquariumSettingsDlg dlg(g_settings, phases);
        dlg.OnInitDialog();
        dlg.show();
        dlg.m_sliderBubbles.setValue(123);
        dlg.OnVScroll();
        // The tank must get the choice although the save cannot succeed, so handing over must not
        // depend on the file.
        ASSERT_TRUE(WaitFor([&] { return g_settings.bubbleSetting == 123; }, 1000));
        // Runs for five save intervals to give the failing save several chances to repeat its
        // message; the close box then adds one more.
        QElapsedTimer ticks;
        ticks.start();
        while (ticks.elapsed() < 5 * CAquariumSettingsDlg::kSaveIntervalMs) QApplication::processEvents();
        dlg.close();
    }
    // Read after the inner block has ended, so anything said while the dialog is destroyed counts
    // too. The one newline means one message, and rfind from position 0 can match only at the
    // start, which makes it a test for the prefix.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("Quelvane: ", 0), 0u) << said;
    EXPECT_NE(said.find(path), std::string::npos) << said;

    CAquariumSettingsDlg again(g_settings, phases);
    again.OnInitDialog();
    EXPECT_EQ(again.m_sliderBubbles.value(), 123);
    ForgetUnsavedSettings();
    // rmdir removes only an empty directory, so this also shows that no save left anything inside
    // it. The path is then free for a file again.
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(path)));
}

TEST_F(AquariumDlg, RadioGroupsKeepOneChoiceAndLocksToggle) {
    // After loading, the background group has none on; every click leaves exactly the clicked one on.
    Store("BACK GUDING", "0");
    Store("BACK MANJIANBIAN", "0");
    Store("BACK AUTOJIANBIAN", "0");
    CAquariumSettingsDlg dlg(g_settings, phases);
    dlg.OnInitDialog();
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return dlg.isVisible(); }));

    struct Step {
        CBitmapStatic* click;
        bool fixed, gradient, autoCycle;
    };
    // The cycling radio is clicked twice running: a click on the choice already on must leave it
    // on, unlike the locks further down, which toggle. The last step leaves the gradient on, which
    // the checks of the saved values rely on.
    const Step back[] = {
        {&dlg.m_radioBackGradient, false, true, false}, {&dlg.m_radioBackAuto, false, false, true},
        {&dlg.m_radioBackAuto, false, false, true},     {&dlg.m_radioBackFixed, true, false, false},
        {&dlg.m_radioBackGradient, false, true, false},
    };
    for (const Step& s : back) {
        SCOPED_TRACE(s.click->objectName().toStdString());
        Click(s.click);
        EXPECT_EQ(dlg.m_values.backFixed, s.fixed);
        EXPECT_EQ(dlg.m_values.backGradient, s.gradient);
        EXPECT_EQ(dlg.m_values.backAuto, s.autoCycle);
        EXPECT_EQ(dlg.m_radioBackFixed.IsOn(), s.fixed);
        EXPECT_EQ(dlg.m_radioBackGradient.IsOn(), s.gradient);
        EXPECT_EQ(dlg.m_radioBackAuto.IsOn(), s.autoCycle);
    }
    Click(&dlg.m_radioFrontAuto);
    EXPECT_TRUE(dlg.m_values.frontAuto);
    EXPECT_FALSE(dlg.m_values.frontFixed);
    Click(&dlg.m_radioFrontFixed);
    EXPECT_TRUE(dlg.m_values.frontFixed);
    EXPECT_FALSE(dlg.m_values.frontAuto);
    EXPECT_FALSE(dlg.m_radioFrontAuto.IsOn());

    // The "on" radio picture differs from the "off" one.
    EXPECT_NE(dlg.m_radioFrontFixed.pixmap().toImage(), dlg.m_radioFrontAuto.pixmap().toImage());

    // The first click must turn both locks on, so they have to start off. Three clicks, an odd
    // number, leave them on, and the wait below looks for that state.
    for (const bool expected : {true, false, true}) {
        Click(&dlg.m_checkLockFront);
        Click(&dlg.m_checkLockBack);
        EXPECT_EQ(dlg.m_values.frontLocked, expected);
        EXPECT_EQ(dlg.m_values.backLocked, expected);
        EXPECT_EQ(dlg.m_checkLockFront.IsOn(), expected);
    }
    // Both conditions are needed, since a tick may already have passed between the clicks and
    // handed over part of the changes. The file is read straight afterwards, so it must be written
    // by the time g_settings has changed.
    ASSERT_TRUE(WaitFor([&] { return g_settings.frontLocked == 1 && g_settings.backGradient == 1; }, 1000));
    EXPECT_EQ(Value("CHECK LOCKBACK"), "1");
    EXPECT_EQ(Value("BACK MANJIANBIAN"), "1");
    EXPECT_EQ(Value("BACK GUDING"), "0");
    dlg.hide();
}

TEST_F(AquariumDlg, AnySliderMoveReadsAllFourAndSetsTheWavesVolumeAtOnce) {
    Store("YINLIANG", "-500");  // below the slider: handed over as read until a slider moves
    Store("QIPAONUM", "100");
    Store("FOGNONGDU", "10");
    Store("LIGHTQIANGDU", "20");
    CAquariumSettingsDlg dlg(g_settings, phases);
    dlg.OnInitDialog();
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return dlg.isVisible(); }));
    EXPECT_EQ(dlg.m_values.wavesVolume, -500);
    // A level that no expected result equals, so the change to 1.0 proves that the key press set
    // the volume.
    desktop::SetLoopingSoundVolume(0.5f);

    // The bubble slider one step toward its top: the waves slider's position sets the volume too.
    dlg.m_sliderBubbles.setFocus();
    // The top of the slider is its minimum, so Up takes 100 to 99. Reading all four sliders also
    // replaces the stored -500 with 0, where the waves slider had stopped, and position 0 is full
    // volume, 1.0.
    QTest::keyClick(&dlg.m_sliderBubbles, Qt::Key_Up);
    EXPECT_EQ(dlg.m_values.bubbleSetting, 99);
    EXPECT_EQ(dlg.m_values.wavesVolume, 0);
    EXPECT_EQ(dlg.m_values.fogSetting, 10);
    EXPECT_EQ(dlg.m_values.bubbleSpeed, 20);
    EXPECT_FLOAT_EQ(desktop::LoopingSoundVolume(), 1.0f);

    struct Move {
        CRoundSlider* slider;
        int key;
        int AquariumSection::*field;
        int expected;
    };
    // The moves build on each other. End takes the volume to 65535, and Page Up then takes off one
    // page, a fifth of the range: 65535 / 5 = 13107, leaving 52428. Down adds one, so the light
    // goes from 10 to 11.
    const Move moves[] = {
        {&dlg.m_sliderVolume, Qt::Key_End, &AquariumSection::wavesVolume, 65535},
        {&dlg.m_sliderVolume, Qt::Key_PageUp, &AquariumSection::wavesVolume, 65535 - 13107},
        {&dlg.m_sliderLight, Qt::Key_Down, &AquariumSection::fogSetting, 11},
        {&dlg.m_sliderBubbleSpeed, Qt::Key_Home, &AquariumSection::bubbleSpeed, 1},
        {&dlg.m_sliderBubbles, Qt::Key_End, &AquariumSection::bubbleSetting, 200},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.slider->objectName().toStdString());
        m.slider->setFocus();
        QTest::keyClick(m.slider, Qt::Key(m.key));
        EXPECT_EQ(dlg.m_values.*m.field, m.expected);
        // Checked after each move, not just those of the volume slider, because a move of another
        // slider sets the volume again from the waves slider's position.
        EXPECT_FLOAT_EQ(desktop::LoopingSoundVolume(), WavesVolumeLevel(dlg.m_sliderVolume.value()));
    }
    ASSERT_TRUE(WaitFor([&] { return g_settings.bubbleSetting == 200; }, 1000));
    EXPECT_EQ(g_settings.wavesVolume, 65535 - 13107);
    EXPECT_EQ(Value("YINLIANG"), std::to_string(65535 - 13107));
    dlg.hide();
}

TEST_F(AquariumDlg, ColourChoiceTakesOkAndIgnoresCancel) {
    Store("BACKCOLOR", "255");
    CAquariumSettingsDlg dlg(g_settings, phases);
    dlg.OnInitDialog();
    std::optional<ColorRef> answer;
    int asked = 0;
    // Stands in for the colour chooser. It captures by reference, so each case can change the
    // answer without setting it again. No value means Cancel.
    dlg.m_chooseColor = [&] {
        ++asked;
        return answer;
    };
    struct Case {
        CColorButton* swatch;
        std::optional<ColorRef> answer;
        ColorRef AquariumSection::*field;
        ColorRef expected;
        const char* key;
        const char* text;
    };
    // The first two cases belong together: Cancel keeps 255, then black is chosen. Black is 0 but
    // still an answer, so the dialog must ask whether there is a value and not whether it is
    // non-zero. The file holds decimal text: 0x00FF00 is saved as 65280.
    const Case cases[] = {
        {&dlg.m_swatchBackColor, std::nullopt, &AquariumSection::backColor, 255, "BACKCOLOR", "255"},
        {&dlg.m_swatchBackColor, 0u, &AquariumSection::backColor, 0, "BACKCOLOR", "0"},
        {&dlg.m_swatchFrontColor, 0x00FF00u, &AquariumSection::frontColor, 0x00FF00, "FRONTCOLOR", "65280"},
        {&dlg.m_swatchBackColor1, 0x123456u, &AquariumSection::backColor1, 0x123456, "BACK COLOR1",
         "1193046"},
        {&dlg.m_swatchBackColor2, 0xABCDEFu, &AquariumSection::backColor2, 0xABCDEF, "BACK COLOR2",
         "11259375"},
    };
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return dlg.isVisible(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        answer = c.answer;
        const int before = asked;
        Click(c.swatch);
        EXPECT_EQ(asked, before + 1);
        EXPECT_EQ(dlg.m_values.*c.field, c.expected);
        EXPECT_EQ(c.swatch->GetColor(), c.expected);
        // Saves directly, so the file can be checked without waiting for a tick.
        dlg.SaveSettings();
        EXPECT_EQ(Value(c.key), c.text);
    }
    dlg.hide();
}

// Enter and Esc end the dialog without a last save; the close box saves once more.
TEST_F(AquariumDlg, EnterAndEscapeEndWithoutSavingTheCloseBoxSaves) {
    struct Case {
        const char* name;
        std::function<void(CAquariumSettingsDlg&)> end;
        int result;
        bool saved;
    };
    const Case cases[] = {
        {"Enter", [](CAquariumSettingsDlg& d) { QTest::keyClick(&d.m_sliderBubbles, Qt::Key_Return); },
         CAquariumSettingsDlg::IDOK, false},
        {"Escape", [](CAquariumSettingsDlg& d) { QTest::keyClick(&d.m_sliderBubbles, Qt::Key_Escape); },
         CAquariumSettingsDlg::IDCANCEL, false},
        {"Close box", [](CAquariumSettingsDlg& d) { d.close(); }, CAquariumSettingsDlg::IDCANCEL, true},
    };
    // Escape and the close box give the same result, so only the saved text tells them apart. The
    // lock starts at "0" and is toggled once, so "1" in the file means a save came after the
    // toggle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store("CHECK LOCKFORE", "0");
        CAquariumSettingsDlg dlg(g_settings, phases);
        const ModalRun run = RunModal<CAquariumSettingsDlg>(dlg, [&](CAquariumSettingsDlg& d) {
            // Let a tick pass, then change one thing and end before the next tick.
            WaitFor([] { return false; }, 150);
            d.OnLockFront();
            c.end(d);
        });
        EXPECT_TRUE(run.sawDialog);
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(Value("CHECK LOCKFORE"), c.saved ? "1" : "0");
        // The timer ends with the dialog.
        Store("CHECK LOCKFORE", "0");
        // The dialog object still exists here, with its lock on. A timer still running would write
        // "1" over the "0" just stored.
        WaitFor([] { return false; }, 250);
        EXPECT_EQ(Value("CHECK LOCKFORE"), "0");
    }
}

TEST_F(AquariumDlg, ControlsStandWhereTheTemplatePutsThem) {
    CAquariumSettingsDlg dlg(g_settings, phases);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Quelvane - Aquarium Settings"));
    EXPECT_EQ(dlg.size(), QSize(488, 486));
    EXPECT_EQ(dlg.m_sliderVolume.geometry(), QRect(24, 80, 22, 292));
    EXPECT_EQ(dlg.m_sliderBubbles.geometry(), QRect(434, 80, 22, 292));
    EXPECT_EQ(dlg.m_sliderLight.geometry(), QRect(74, 124, 24, 202));
    EXPECT_EQ(dlg.m_sliderBubbleSpeed.geometry(), QRect(382, 124, 24, 202));
    EXPECT_EQ(dlg.m_swatchFrontColor.geometry(), QRect(246, 114, 88, 22));
    EXPECT_EQ(dlg.m_radioBackAuto.geometry(), QRect(116, 320, 16, 16));
    for (CRoundSlider* s :
         {&dlg.m_sliderVolume, &dlg.m_sliderBubbles, &dlg.m_sliderLight, &dlg.m_sliderBubbleSpeed})
        EXPECT_EQ(s->orientation(), Qt::Vertical);
    // The limits are given as plain numbers here and as the shared ranges in the loop below.
    // Changing a range and its slider together would pass the loop but fail here.
    EXPECT_EQ(dlg.m_sliderVolume.maximum(), 65535);
    EXPECT_EQ(dlg.m_sliderBubbles.maximum(), 200);
    EXPECT_EQ(dlg.m_sliderLight.maximum(), 100);
    EXPECT_EQ(dlg.m_sliderBubbleSpeed.minimum(), 1);
    // Each slider spans the range the record's clamp holds its setting to.
    for (const auto& [slider, range] : {std::pair{&dlg.m_sliderVolume, &kWavesVolumeRange},
                                        {&dlg.m_sliderBubbles, &kBubbleSettingRange},
                                        {&dlg.m_sliderLight, &kFogSettingRange},
                                        {&dlg.m_sliderBubbleSpeed, &kBubbleSpeedRange}}) {
        EXPECT_EQ(slider->minimum(), range->min) << range->key;
        EXPECT_EQ(slider->maximum(), range->max) << range->key;
    }
    // The hand over every switch, swatch and slider; the arrow elsewhere.
    for (QWidget* w : std::initializer_list<QWidget*>{&dlg.m_sliderVolume, &dlg.m_swatchBackColor2,
                                                      &dlg.m_radioBackGradient, &dlg.m_checkLockFront})
        EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor) << w->objectName().toStdString();
    EXPECT_EQ(dlg.cursor().shape(), Qt::ArrowCursor);

    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return dlg.isVisible(); }));
    // Taken while the dialog is shown; the pixels below are in the dialog's coordinates. Each
    // slider is sampled at its column 20 of 22, close to its right edge: for the volume slider
    // that is (24 + 20, 80 + 40) = (44, 120).
    const QImage shot = Grab(dlg);
    Keep(shot, "aquarium-settings");
    // Each slider on its own shade, the labels on the dialog's face.
    EXPECT_EQ(shot.pixel(dlg.m_sliderVolume.geometry().topLeft() + QPoint(20, 40)), qRgb(152, 157, 171));
    EXPECT_EQ(shot.pixel(dlg.m_sliderBubbles.geometry().topLeft() + QPoint(20, 40)), qRgb(161, 164, 178));
    EXPECT_EQ(shot.pixel(0, 0), qRgb(156, 156, 173));
    dlg.hide();
}

TEST_F(AquariumDlg, AboutCommandRunsTheSkinnedBox) {
    CAquariumSettingsDlg dlg(g_settings, phases);
    int runs = 0;
    // Replaces the box with a counter, so no modal loop starts and the test need not close
    // anything.
    dlg.m_runAbout = [&] { ++runs; };
    dlg.OnAbout();
    EXPECT_EQ(runs, 1);
}

// ---------------------------------------------------------------------------------------------------
// About boxes
// ---------------------------------------------------------------------------------------------------

bool ShowsText(QWidget& dlg, const QString& text) {
    // The whole text must match. isVisibleTo asks whether the label would be seen if the dialog
    // were shown, so this also works before the dialog has been opened; isVisible would be false
    // then.
    for (QLabel* l : dlg.findChildren<QLabel*>())
        if (l->text() == text && l->isVisibleTo(&dlg)) return true;
    return false;
}

TEST(AboutBox, SkinnedBoxShowsNameAndVersionAndEndsByEnterEscOrTheCross) {
    struct Case {
        const char* name;
        std::function<void(CAboutBoxDlg&)> end;
        int result;
    };
    const Case cases[] = {
        {"Enter", [](CAboutBoxDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }, CAboutBoxDlg::IDOK},
        {"Escape", [](CAboutBoxDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, CAboutBoxDlg::IDCANCEL},
        {"Cross",
         [](CAboutBoxDlg& d) {
             // The place of the cross is worked out from the dialog's own size, client area and
             // caption position, so the click follows the layout when those change.
             const SkinFrameLayout l = CSkinFrame::Layout(d.size(), d.ClientRect().size(), d.CaptionX());
             QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, l.closeCross.center());
         },
         CAboutBoxDlg::IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAboutBoxDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("About"));
        EXPECT_EQ(dlg.CaptionText(), QStringLiteral(" About "));
        EXPECT_EQ(dlg.CaptionX(), 60);
        EXPECT_EQ(dlg.ClientRect().size(), QSize(410, 218));
        EXPECT_TRUE(ShowsText(dlg, QStringLiteral("Quelvane   Version 1.0")));
        const ModalRun run = RunModal<CAboutBoxDlg>(dlg, [&](CAboutBoxDlg& d) {
            // Made into a std::string because comparing two char pointers would compare addresses,
            // not text. The picture is kept for one case only, and before the dialog is ended.
            if (std::string(c.name) == "Enter") Keep(Grab(d), "about-skinned");
            c.end(d);
        });
        EXPECT_TRUE(run.sawDialog);
        EXPECT_EQ(run.result, c.result);
    }
}

TEST(AboutBox, PlainBoxShowsOnlyItsIconAndOkAndEndsOnOk) {
    struct Case {
        const char* name;
        std::function<void(CAboutDlg&)> end;
        int result;
    };
    // Enter is sent to the dialog and not to the button, so it must reach the same result as a
    // click on OK without the button's help.
    const Case cases[] = {
        {"OK", [](CAboutDlg& d) { Click(d.m_btnOK); }, CAboutDlg::IDOK},
        {"Enter", [](CAboutDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }, CAboutDlg::IDOK},
        {"Escape", [](CAboutDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, CAboutDlg::IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAboutDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("About  Quelvane"));
        EXPECT_EQ(dlg.size(), QSize(470, 110));
        // The icon and the button are all it holds: the name is in the title, and no text says more.
        const QList<QLabel*> labels = dlg.findChildren<QLabel*>();
        // Fatal, because first() on the next line must not be called on an empty list.
        ASSERT_EQ(labels.size(), 1);
        EXPECT_TRUE(labels.first()->text().isEmpty());
        EXPECT_EQ(dlg.findChildren<QPushButton*>().size(), 1);
        auto* icon = dlg.findChild<QLabel*>(QStringLiteral("icon"));
        // findChild gives null when no label has that object name, so the test has to stop here
        // before the pointer is used.
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->pixmap().isNull());
        EXPECT_EQ(icon->geometry(), QRect(22, 34, 40, 40));
        const ModalRun run = RunModal<CAboutDlg>(dlg, [&](CAboutDlg& d) {
            if (std::string(c.name) == "OK") Keep(Grab(d), "about-plain");
            c.end(d);
        });
        EXPECT_TRUE(run.sawDialog);
        EXPECT_EQ(run.result, c.result);
    }
}

}  // namespace
