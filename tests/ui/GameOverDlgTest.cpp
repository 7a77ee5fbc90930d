// The game-over dialog run modally and driven the way a player would, and the skinned push button
// read back pixel by pixel.
#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "ui/DialogFont.h"
#include "ui/GameOverDlg.h"
#include "ui/MemoryDC.h"
#include "ui/SkinButton.h"
#include "ui/StaticColour.h"

namespace {

using qttest::Grab;
using qttest::WaitFor;

// Asks the window system for activation, waits up to two seconds for it, then sets the active
// window directly and waits up to two more, so a false answer can take about four seconds. Tests
// that depend on the keyboard focus assert on the result; the key cases of the dialog ignore it
// and let the dialog's result tell.
bool MakeActive(QWidget* window) {
    window->activateWindow();
    window->raise();
    if (WaitFor([&] { return QApplication::activeWindow() == window; }, 2000)) return true;
    // Without a window manager the activation request may go unanswered; take it directly.
    QApplication::setActiveWindow(window);
    return WaitFor([&] { return QApplication::activeWindow() == window; }, 2000);
}

// Sends press and release synchronously, so the handlers have run by the time this returns. The
// release matters: a Qt push button answers Space when the key comes up, not when it goes down.
// The release is sent even when the press has already ended the dialog, so the target must outlive
// its closing; in RunGameOver it does, since the dialog is a local there.
void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Delivers a left click at the widget's centre without going through the window system, so the
// real pointer does not matter. The held buttons are LeftButton during the press and NoButton at
// the release, as Qt reports a real click; a Qt button emits clicked at the release, if that lies
// inside it.
void ClickWithMouse(QWidget* widget) {
    const QPointF local = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Picks the widget that real typing would reach: the focused one if it belongs to this dialog,
// else the dialog itself. The answer changes as the focus moves, so ask again before each key
// instead of keeping it.
QWidget* KeyTarget(QWidget* dialog) {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == dialog ? focus : dialog;
}

// What one modal run left behind. The fallback and the guard both end the dialog with IDCANCEL,
// the same code several cases expect, so the result alone cannot show that the action ran; the two
// flags tell these runs apart.
struct ModalRun {
    int result = 0;
    bool sawDialog = false;
    bool timedOut = false;
};

// Runs a game-over dialog modally; `act` gets the dialog that is up and must end the run.
ModalRun RunGameOver(const std::function<void(CGameOverDlg&)>& act) {
    ModalRun run;
    CGameOverDlg dlg;
    // DoModal blocks, so the action has to be queued before it: a zero timer fires as soon as the
    // dialog's own event loop turns. The lambda holds run and dlg by reference, which works
    // because both stay in scope until DoModal has returned.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<CGameOverDlg*>(QApplication::activeModalWidget());
        // Takes the dialog from the application's modal state, not from dlg, so the action runs
        // only if a game-over dialog really is the active modal window. Otherwise the run is
        // cancelled and sawDialog stays false.
        if (!shown) {
            dlg.done(CGameOverDlg::IDCANCEL);
            return;
        }
        run.sawDialog = true;
        act(*shown);
    });
    // A run that nothing ended must not hang the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        run.timedOut = true;
        dlg.done(CGameOverDlg::IDCANCEL);
    });
    // Started before DoModal because nothing after that call runs until the dialog ends. The guard
    // is declared after dlg and so destroyed before it, which means its handler cannot call done
    // on a dialog that is gone.
    guard.start(15000);
    run.result = dlg.DoModal();
    return run;
}

// Bounding box of the dark (caption) pixels inside the face, clear of the rim.
QRect DarkPixels(const QImage& image, int threshold = 120) {
    // Leaving out three pixels on each side keeps the black outline from being taken for caption:
    // an 86 by 28 button is scanned over x 3 to 82 and y 3 to 24. A null rectangle united with
    // another gives the other, so the box starts null and stays null if nothing dark is found.
    // With the default limit of 120, the grey 128 of a disabled caption does not count as dark.
    QRect box;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < threshold && c.green() < threshold && c.blue() < threshold)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Bounding box of the pixels of exactly one colour within an area (the whole image by default).
QRect PixelsOf(const QImage& image, const QColor& colour, QRect area = QRect()) {
    // A null area stands for the whole image. The loops include right() and bottom(), because in a
    // QRect these are the last column and row inside it, not the ones after. As in DarkPixels, the
    // box stays null when no pixel matches.
    if (area.isNull()) area = image.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Turns a colour into text so that a failed comparison prints readable channel values. Alpha is
// left out, so colours differing in nothing else compare equal.
std::string Rgb(const QColor& c) {
    return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
}

// ---------------------------------------------------------------------------------------------
// The dialog's result for each way of ending it.

struct EndCase {
    // Also becomes the last part of the test's name, so it has to be unique among the cases and
    // made of letters and digits.
    const char* name;
    // Must end the dialog itself; otherwise the run lasts until the guard in RunGameOver fires and
    // the case fails on timedOut.
    std::function<void(CGameOverDlg&)> act;
    int expected;
};

// GoogleTest finds this overload by argument type and prints the case by its name when a test
// fails; without it the struct would be shown as raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class GameOverDlgEnds : public ::testing::TestWithParam<EndCase> {};

// The two flags are checked beside the result because a run that missed the dialog or hit the
// guard also returns IDCANCEL, and the cases expecting that code would otherwise pass without
// their action having worked.
TEST_P(GameOverDlgEnds, ReturnsTheButtonsIdentifier) {
    const ModalRun run = RunGameOver(GetParam().act);
    EXPECT_TRUE(run.sawDialog);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.result, GetParam().expected);
}

// Covers the mouse, the keyboard and endings that bypass both buttons. The last three close, hide,
// or finish the dialog with the code 0, and each still has to come back from DoModal as IDCANCEL,
// so a caller sees no result but the two button identifiers in these cases.
INSTANTIATE_TEST_SUITE_P(
    GameOver, GameOverDlgEnds,
    ::testing::Values(
        EndCase{"RestartClicked", [](CGameOverDlg& d) { ClickWithMouse(&d.m_restart); }, CGameOverDlg::IDOK},
        EndCase{"ExitClicked", [](CGameOverDlg& d) { ClickWithMouse(&d.m_exit); }, CGameOverDlg::IDCANCEL},
        EndCase{"Escape", [](CGameOverDlg& d) { SendKey(KeyTarget(&d), Qt::Key_Escape, Qt::NoModifier); },
                CGameOverDlg::IDCANCEL},
        EndCase{"AltR",
                [](CGameOverDlg& d) {
                    MakeActive(&d);
                    SendKey(KeyTarget(&d), Qt::Key_R, Qt::AltModifier, QStringLiteral("r"));
                },
                CGameOverDlg::IDOK},
        EndCase{"AltE",
                [](CGameOverDlg& d) {
                    MakeActive(&d);
                    SendKey(KeyTarget(&d), Qt::Key_E, Qt::AltModifier, QStringLiteral("e"));
                },
                CGameOverDlg::IDCANCEL},
        EndCase{"ReturnOnTheFocusedRestart",
                [](CGameOverDlg& d) {
                    MakeActive(&d);
                    // Nothing moves the focus before this key, so the case rests on the dialog
                    // opening with Restart focused, which a test further down checks by itself.
                    SendKey(KeyTarget(&d), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                },
                CGameOverDlg::IDOK},
        EndCase{"SpaceAfterTabbingToExit",
                [](CGameOverDlg& d) {
                    MakeActive(&d);
                    SendKey(KeyTarget(&d), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
                    // KeyTarget is asked a second time on purpose: the Tab just sent has moved the
                    // focus, and Space must go to the button that has it now.
                    SendKey(KeyTarget(&d), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                },
                CGameOverDlg::IDCANCEL},
        EndCase{"ClosedByTheWindowSystem", [](CGameOverDlg& d) { d.close(); }, CGameOverDlg::IDCANCEL},
        EndCase{"Hidden", [](CGameOverDlg& d) { d.hide(); }, CGameOverDlg::IDCANCEL},
        EndCase{"DoneWithAnotherCode", [](CGameOverDlg& d) { d.done(0); }, CGameOverDlg::IDCANCEL}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(GameOverDlg, ShowsItsTextsWithoutCloseBoxAndOpensWithRestartFocused) {
    // A failed ASSERT inside the lambda leaves just the lambda, before d.reject(), so the run
    // would end by the guard after fifteen seconds. The flag is set as the last step before the
    // dialog ends, and the check after the run therefore also notices an action that stopped half
    // way.
    bool checked = false;
    const ModalRun run = RunGameOver([&](CGameOverDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Game Over"));
        EXPECT_EQ(d.m_restart.text(), QStringLiteral("&Restart"));
        EXPECT_EQ(d.m_exit.text(), QStringLiteral("&Exit"));
        const auto labels = d.findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.front()->text(), QStringLiteral("The game is over!"));
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_TRUE(d.windowFlags() & Qt::WindowTitleHint);
        EXPECT_TRUE(d.isModal());
        // The dialog's own focusWidget() remembers the child that has or will get the focus, so
        // this holds even if the window system has not activated the dialog.
        EXPECT_EQ(d.focusWidget(), &d.m_restart);
        // Both buttons lie inside the dialog, on one row, "&Restart" on the left.
        EXPECT_TRUE(d.rect().contains(d.m_restart.geometry()));
        EXPECT_TRUE(d.rect().contains(d.m_exit.geometry()));
        EXPECT_EQ(d.m_restart.y(), d.m_exit.y());
        EXPECT_LT(d.m_restart.geometry().right(), d.m_exit.x());
        checked = true;
        d.reject();
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(run.result, CGameOverDlg::IDCANCEL);
}

TEST(GameOverDlg, StandsOverTheWindowThatWasActive) {
    QWidget frame;
    frame.setGeometry(100, 80, 700, 500);
    frame.show();
    ASSERT_TRUE(WaitFor([&] { return frame.isVisible(); }));
    // The frame has to be active before the dialog is built: RunGameOver passes no parent, so the
    // active window is all the dialog has to find its owner by.
    ASSERT_TRUE(MakeActive(&frame));
    bool checked = false;
    RunGameOver([&](CGameOverDlg& d) {
        // windowHandle() is null until a native window exists, and the next line calls through it.
        ASSERT_NE(d.windowHandle(), nullptr);
        EXPECT_EQ(d.windowHandle()->transientParent(), frame.windowHandle());
        const QPoint offset = d.frameGeometry().center() - frame.frameGeometry().center();
        // Leaves room for rounding when the two centres are cut to whole pixels: an offset of (1,
        // -1) has length 2 and passes, one of (2, 1) has length 3 and fails.
        EXPECT_LE(offset.manhattanLength(), 2);
        checked = true;
        d.reject();
    });
    EXPECT_TRUE(checked);
}

TEST(GameOverDlg, MessageShowsTheDialogBackgroundThroughIt) {
    CGameOverDlg dlg;
    QPalette palette = dlg.palette();
    // A colour unlike a default window's, so finding it under the label proves that the dialog's
    // palette shows there. Its lightness is (120 + 20) / 2 = 70, above the limit of 60 used for
    // text below, so neither this colour nor slightly lighter blends of it count as text.
    const QColor background(20, 120, 110);
    palette.setColor(QPalette::Window, background);
    dlg.setPalette(palette);
    const auto labels = dlg.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    QLabel* message = labels.front();
    EXPECT_FALSE(message->autoFillBackground());

    const QImage image = Grab(dlg);
    const QRect area = message->geometry();
    int backgroundPixels = 0, textPixels = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == background) {
                ++backgroundPixels;
            } else if (c.lightness() < 60) {
                ++textPixels;
            }
        }
    }
    EXPECT_GT(textPixels, 50);
    // A label painting a background of its own would leave hardly any pixel of exactly this
    // colour; letters cover far less than half of the area.
    EXPECT_GT(backgroundPixels, area.width() * area.height() / 2);
}

// Puts a label and a plain widget, both set to fill themselves red, on a green parent and applies
// the handler to the parent. The label has to lose its fill and the plain widget has to keep it.
TEST(GameOverDlg, StaticColourHandlerClearsOnlyStaticBackgrounds) {
    QWidget parent;
    parent.resize(120, 60);
    QPalette green = parent.palette();
    green.setColor(QPalette::Window, QColor(0, 160, 0));
    parent.setPalette(green);
    parent.setAutoFillBackground(true);

    // Sets both the Window colour and the automatic fill, since either alone would leave the
    // widget unfilled in red. Without the handler, both sampled points would therefore read
    // 200,0,0.
    auto makeFilled = [&](QWidget* w, const QRect& geometry) {
        QPalette red = w->palette();
        red.setColor(QPalette::Window, QColor(200, 0, 0));
        w->setPalette(red);
        w->setAutoFillBackground(true);
        w->setGeometry(geometry);
    };
    auto* label = new QLabel(QString(), &parent);
    makeFilled(label, QRect(0, 0, 50, 20));
    auto* other = new QWidget(&parent);
    makeFilled(other, QRect(60, 0, 50, 20));

    ApplyCtlColor(&parent);
    const QImage image = Grab(parent);
    // The points are the middles of the two widgets: the label spans x 0 to 49, the other one x 60
    // to 109, and both y 0 to 19.
    EXPECT_EQ(Rgb(image.pixelColor(25, 10)), "0,160,0");  // label: the parent shows through
    EXPECT_EQ(Rgb(image.pixelColor(85, 10)), "200,0,0");  // anything else keeps its colours
}

// ---------------------------------------------------------------------------------------------
// The skinned push button.

constexpr int kW = 86, kH = 28;

// A button of the game-over dialog's size in the dialog's font.
std::unique_ptr<CSkinButton> MakeButton(const QString& text) {
    // The font is fitted to the Restart caption whatever text is asked for, so buttons made here
    // share one font and their pictures can be compared. The button has no parent, and the
    // returned pointer owns it.
    auto button = std::make_unique<CSkinButton>(text);
    button->setFont(FitCaptionFont(DialogFont(13), {{QStringLiteral("&Restart"), kW, kH}}));
    button->resize(kW, kH);
    return button;
}

TEST(GameOverSkinButton, FaceIsAGreyGradientBluerWhilePressedAndTheCaptionMovesOnePixel) {
    auto button = MakeButton(QStringLiteral("&Restart"));
    const QImage normal = Grab(*button);
    // setDown changes the look alone: no mouse event is sent and clicked is not emitted.
    button->setDown(true);
    const QImage pressed = Grab(*button);
    ASSERT_EQ(normal.size(), QSize(kW, kH));
    EXPECT_NE(normal, pressed);

    // Black outline, white rim, then the face: band 0 on its top row, band 63 on its bottom row.
    EXPECT_EQ(Rgb(normal.pixelColor(kW / 2, 0)), "0,0,0");
    EXPECT_EQ(Rgb(normal.pixelColor(kW / 2, 1)), "255,255,255");
    EXPECT_EQ(Rgb(normal.pixelColor(1, kH / 2)), "255,255,255");
    EXPECT_EQ(Rgb(normal.pixelColor(5, 2)), "205,205,205");
    // With a height of 28 the face's last row is 26 and the outline is row 27. Pressed and normal
    // agree in the top band and part towards the bottom, where the blue channel is 190 instead of
    // 193.
    EXPECT_EQ(Rgb(normal.pixelColor(5, kH - 2)), "184,184,193");
    EXPECT_EQ(Rgb(pressed.pixelColor(5, 2)), "205,205,205");
    EXPECT_EQ(Rgb(pressed.pixelColor(5, kH - 2)), "184,184,190");
    EXPECT_EQ(Rgb(normal.pixelColor(kW / 2, kH - 1)), "0,0,0");

    const QRect up = DarkPixels(normal), down = DarkPixels(pressed);
    ASSERT_FALSE(up.isEmpty());
    // The same size at an offset of one pixel each way shows that the pressed caption is moved as
    // a whole and not redrawn differently or cut off.
    EXPECT_EQ(down.topLeft(), up.topLeft() + QPoint(1, 1));
    EXPECT_EQ(down.size(), up.size());
    // Without an icon too the caption stands 15 pixels right of the face's middle (2 + 82 / 2).
    EXPECT_NEAR(up.center().x(), 43 + 15, 2);
    EXPECT_NEAR(up.center().y(), kH / 2, 3);
}

// One combination of hover and focus with the colours expected at two points of the face. Two
// points are needed because the frame varies down the face as the gradient does, so one colour
// would not tell a frame from a flat fill.
struct FrameCase {
    const char* name;
    bool hover;
    bool focus;
    const char* leftEdge;    // colour at the face's left edge, mid-height (the gradient's band 31 bare)
    const char* bottomEdge;  // colour at the face's bottom row, beside the left edge
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class GameOverSkinButtonFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GameOverSkinButtonFrame, ShowsOrangeWhenHoveredElseBlueWhenFocused) {
    const FrameCase& c = GetParam();
    QWidget window;
    window.resize(200, 60);
    auto button = MakeButton(QStringLiteral("&Exit"));
    button->setParent(&window);
    button->move(10, 10);
    // Gives the focus somewhere else to go. Without a second focusable widget, activating the
    // window could hand the focus to the button and spoil the cases that need it unfocused.
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(120, 10, 20, 20);
    window.show();
    ASSERT_TRUE(WaitFor([&] { return window.isVisible(); }));
    ASSERT_TRUE(MakeActive(&window));
    if (c.focus) {
        button->setFocus();
        ASSERT_TRUE(WaitFor([&] { return button->hasFocus(); }));
    } else {
        other->setFocus();
        ASSERT_TRUE(WaitFor([&] { return other->hasFocus(); }));
    }
    if (c.hover) {
        const QPointF centre(kW / 2.0, kH / 2.0);
        // Hover is set off by a sent enter event, so the test does not depend on where the real
        // pointer is. The matching leave event further down has to clear the state again.
        QEnterEvent enter(centre, centre, button->mapToGlobal(centre));
        QApplication::sendEvent(button.get(), &enter);
    }
    ASSERT_EQ(button->IsHovered(), c.hover);

    // The picture is taken before WasFocused is asked, so the answer belongs to a button that has
    // painted itself in the present focus state.
    const QImage image = Grab(*button);
    EXPECT_EQ(button->WasFocused(), c.focus);
    // x 2 is the first column of the face and row 26 its last, so both samples fall where a hover
    // or focus frame is drawn and well away from the caption.
    EXPECT_EQ(Rgb(image.pixelColor(2, kH / 2)), c.leftEdge);
    EXPECT_EQ(Rgb(image.pixelColor(20, kH - 2)), c.bottomEdge);

    if (c.hover) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button.get(), &leave);
        EXPECT_FALSE(button->IsHovered());
    }
    // Takes the button out of the window again, leaving the unique_ptr as its one owner.
    button->setParent(nullptr);
}

// The last two cases expect the same colours, which is how the table says that hover wins over
// focus. The first case gives the bare gradient for comparison.
INSTANTIATE_TEST_SUITE_P(
    GameOver, GameOverSkinButtonFrame,
    ::testing::Values(FrameCase{"Neither", false, false, "195,195,199", "184,184,193"},
                      FrameCase{"Focused", false, true, "153,198,252", "162,201,255"},
                      FrameCase{"Hovered", true, false, "250,196,88", "229,151,0"},
                      FrameCase{"HoveredAndFocused", true, true, "250,196,88", "229,151,0"}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(GameOverSkinButton, DisabledCaptionIsEmbossedOverTheSameGradient) {
    auto button = MakeButton(QStringLiteral("&Exit"));
    const QImage enabled = Grab(*button);
    button->setEnabled(false);
    const QImage disabled = Grab(*button);
    EXPECT_TRUE(DarkPixels(disabled).isEmpty());  // no black caption
    const QRect shadow = PixelsOf(disabled, QColor(128, 128, 128));
    // The search area starts three pixels in, at (3, 3) and 80 by 22 in size, because the button's
    // white rim has the same colour as the light copy of the caption.
    const QRect light = PixelsOf(disabled, QColor(255, 255, 255), QRect(3, 3, kW - 6, kH - 6));
    ASSERT_FALSE(shadow.isEmpty());
    ASSERT_FALSE(light.isEmpty());
    // An embossed caption is a light copy one pixel right of and below the grey one, so the light
    // box has to reach exactly one pixel further at that corner.
    EXPECT_EQ(light.bottomRight(), shadow.bottomRight() + QPoint(1, 1));
    EXPECT_EQ(disabled.pixelColor(5, 2), enabled.pixelColor(5, 2));
    EXPECT_EQ(disabled.pixelColor(5, kH - 2), enabled.pixelColor(5, kH - 2));
}

TEST(GameOverSkinButton, IconIsCentredWithoutCaptionAndLeftWithCaptionWhichStaysPut) {
    QPixmap icon(16, 16);
    const QColor red(220, 0, 0);
    icon.fill(red);

    auto bare = MakeButton(QString());
    // The second pixmap is left null, so the one icon has to serve by itself; its size is given
    // explicitly as 16 by 16.
    bare->SetIcon(icon, QPixmap(), 16, 16);
    // Worked out, the expected place is x 2 + 66 / 2 = 35 and y 2 + 8 / 2 + 2 = 8, so the red
    // square covers (35, 8) with a size of 16 by 16.
    const QRect centred = PixelsOf(Grab(*bare), red);
    // Face from x 2 to 84, y 2 to 26: centred across, (26 - 16 - 2) / 2 + 2 down.
    EXPECT_EQ(centred, QRect(2 + (84 - 16 - 2) / 2, 2 + (26 - 16 - 2) / 2 + 2, 16, 16));

    auto plain = MakeButton(QStringLiteral("Go"));
    auto withIcon = MakeButton(QStringLiteral("Go"));
    withIcon->SetIcon(icon, QPixmap(), 16, 16);
    const QImage withIconImage = Grab(*withIcon);
    EXPECT_EQ(PixelsOf(withIconImage, red).left(), 2);
    // The red of the icon, 220, is over the dark limit, so DarkPixels still finds just the
    // caption, and equal left edges show that the icon did not push it.
    EXPECT_EQ(DarkPixels(withIconImage).left(), DarkPixels(Grab(*plain)).left());
}

// The pixels where a button's caption changed its face: the button against the same button with no
// caption.
QRect CaptionInk(CSkinButton& button) {
    // Compares two grabs instead of looking for a colour, so it finds the caption's soft edges too
    // and works in either pressed state. The text is put back before returning. An empty caption
    // gives a null box.
    const QString caption = button.text();
    const QImage with = Grab(button);
    button.setText(QString());
    const QImage without = Grab(button);
    button.setText(caption);
    QRect box;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// Every caption stands 15 pixels right of its face's middle and still lies wholly on the face inside
// the hover and focus frames (4 pixels in at the sides, 3 at the top and bottom), pressed or not: the
// game-over dialog's buttons as the dialog makes them, and the fish settings dialog's shown captions
// at their template sizes (dialog units of 2 pixels) in the dialog face fitted to them.
TEST(SkinButtonCaptions, FitTheirButtonsBesideTheShift) {
    CGameOverDlg dlg;
    // Plain pointers to buttons owned elsewhere: the dialog's are its members, the fish ones
    // belong to fishButtons. Growing that vector moves the unique_ptrs but not the buttons, so the
    // addresses stay good.
    std::vector<CSkinButton*> buttons{&dlg.m_restart, &dlg.m_exit};

    const std::vector<SkinButtonCaption> fish{{QStringLiteral("Add(&A)"), 78, 22},
                                              {QStringLiteral("Delete(&D)"), 78, 22},
                                              {QStringLiteral("Random(&R)"), 88, 22},
                                              {QStringLiteral("Clear(&C)"), 76, 22}};
    const QFont fishFont = FitCaptionFont(DialogFont(13), fish);
    // Fitting starts at 13 pixels and may shrink the font until the captions fit; this bounds how
    // small it may get before the text is hard to read.
    EXPECT_GE(fishFont.pixelSize(), 10);
    std::vector<std::unique_ptr<CSkinButton>> fishButtons;
    for (const SkinButtonCaption& c : fish) {
        fishButtons.push_back(std::make_unique<CSkinButton>(c.text));
        fishButtons.back()->setFont(fishFont);
        fishButtons.back()->resize(c.buttonWidth, c.buttonHeight);
        buttons.push_back(fishButtons.back().get());
    }

    for (CSkinButton* button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        // For a button 78 by 22, face spans x 2 to 75 and y 2 to 19, and clear spans x 4 to 73 and
        // y 3 to 18. The face's middle is x 38, so the unpressed caption has to be centred at 53,
        // give or take 2.
        const QRect face = button->rect().adjusted(2, 2, -2, -2), clear = face.adjusted(2, 1, -2, -1);
        for (bool down : {false, true}) {
            button->setDown(down);
            const QRect ink = CaptionInk(*button);
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_TRUE(clear.contains(ink))
                << "ink " << ink.left() << ".." << ink.right() << " x " << ink.top() << ".." << ink.bottom();
            if (!down) {
                EXPECT_NEAR(ink.center().x(), face.center().x() + 15, 2);
            }
        }
        button->setDown(false);
    }
}

// Qt reports the second press of a quick pair as a double click instead of a press. A button that
// ignored that event would count one click here and lose half of a player's fast clicking.
TEST(GameOverSkinButton, DoubleClickCountsAsTwoClicks) {
    auto button = MakeButton(QStringLiteral("&Restart"));
    int clicks = 0;
    QObject::connect(button.get(), &QPushButton::clicked, [&] { ++clicks; });
    const QPointF p(10, 10);
    const QPointF g = button->mapToGlobal(p);
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent e(type, p, g, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(button.get(), &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(clicks, 2);
}

TEST(GameOverSkinButton, TooltipKeepsItsFirstAreaAndTakesTheLatestText) {
    QWidget window;
    window.resize(200, 60);
    auto button = MakeButton(QStringLiteral("&Exit"));
    button->setParent(&window);
    window.show();
    ASSERT_TRUE(WaitFor([&] { return window.isVisible(); }));

    // Returns the tip shown for a point, or an empty text if none comes up. The earlier tip has to
    // be gone first, since hideText does not hide at once and a leftover tip would be taken for
    // the answer.
    auto ask = [&](const QPoint& at) {
        QToolTip::hideText();
        WaitFor([] { return !QToolTip::isVisible(); }, 2000);
        QHelpEvent help(QEvent::ToolTip, at, button->mapToGlobal(at));
        QApplication::sendEvent(button.get(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    button->SetTooltipText(QString(), true);  // a null text does nothing
    EXPECT_EQ(ask(QPoint(10, 10)), QString());
    button->SetTooltipText(QStringLiteral("first"), true);
    // Doubles the button to 172 pixels after the first text was set. The point at x 96 asked for
    // below then lies on the button but outside the first 86 pixels, which is what tells a fixed
    // area from one that follows the size.
    button->resize(kW * 2, kH);
    button->SetTooltipText(QStringLiteral("second"), true);
    EXPECT_EQ(ask(QPoint(10, 10)), QStringLiteral("second"));
    EXPECT_EQ(ask(QPoint(kW + 10, 10)), QString());  // outside the area the first call fixed
    // A text given with false turns the tip off: even the point that answered before now shows
    // nothing.
    button->SetTooltipText(QStringLiteral("third"), false);
    EXPECT_EQ(ask(QPoint(10, 10)), QString());
    button->setParent(nullptr);
}

TEST(GameOverMemoryDC, CopiesItsDrawingToTheTargetOnlyWhenItEnds) {
    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(QColor(10, 20, 30));
    {
        QPainter painter(&target);
        painter.setBackground(QColor(90, 80, 70));
        {
            // The rectangle covers x 10 to 29 and y 5 to 14, and the red square x 12 to 15 and y 7
            // to 10. So (13, 8) is drawn, (25, 12) lies inside but undrawn, and (30, 15) is the
            // first pixel outside at the corner. The inner block ends the buffer while the painter
            // is still active, which it needs for copying.
            CMemoryDC dc(painter, QRect(10, 5, 20, 10));
            dc->fillRect(QRect(12, 7, 4, 4), QColor(250, 0, 0));
            // Until it ends nothing reaches the target.
            EXPECT_EQ(Rgb(target.pixelColor(13, 8)), "10,20,30");
        }
    }
    EXPECT_EQ(Rgb(target.pixelColor(13, 8)), "250,0,0");    // drawn at the same position
    EXPECT_EQ(Rgb(target.pixelColor(25, 12)), "90,80,70");  // the rest of its rectangle: background
    EXPECT_EQ(Rgb(target.pixelColor(5, 5)), "10,20,30");    // outside it: untouched
    EXPECT_EQ(Rgb(target.pixelColor(30, 15)), "10,20,30");
}

}  // namespace
