// Every dialog stands whole on the screen's work area, the window manager's frame with its caption
// and the dialog's buttons included, with a panel along the bottom of the screen as a desktop's task
// bar stands there; it first shows at its own size and place, opens centred over the window it
// belongs to, moved only as far as the work area asks, and the tool bar opens at the pointer within
// the work area. The desktop runs give the tests' 1280 x 800 screen at scale 1, at 1.25 (1024 x 640
// of the program's pixels) and at 1.5 (a common laptop setting: 853 x 533), where the fish and plant
// dialogs cannot keep their size and are laid out smaller, and a 1920 x 1080 screen at 2 (960 x 540).
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ModalOpeners.h"
#include "Patience.h"
#include "RenderFixture.h"
#include "WorkArea.h"
#include "XDesk.h"
#include "desktop/MessageDialog.h"
#include "desktop/WorkAreaFit.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "ui/AboutDlg.h"
#include "ui/FileChooser.h"
#include "ui/GameOverDlg.h"
#include "ui/ModelessDialogs.h"
#include "ui/OpenFileDialog.h"
#include "ui/ToolPopupDlg.h"

namespace {

using rendertest::WithModal;

// The server's pixels. The work area's bottom edge falls between two of the program's pixels at 1.25
// and at 1.5 (757 / 1.25 = 605.6, 757 / 1.5 = 504.67), and on 1920 x 1080 at 2 (1037 / 2 = 518.5),
// where Qt rounds it to the nearest, below it.
constexpr int kPanelHeight = 43;
// How far, in the server's pixels, a window may stand from where it is wanted: the rounding of the
// program's pixels to the server's at a scale of 1.5, and of a centre between two pixels.
constexpr int kSlack = 2;

std::string Text(const QRect& r) {
    std::ostringstream out;
    out << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
    return out.str();
}

// The tank's modal dialogs: those of the settings commands, the about box and the skinned one.
std::vector<ModalOpener> TanksModals() {
    std::vector<ModalOpener> modals = SettingsAndAboutOpeners();
    modals.push_back({"skinned about", [](CAquariumWnd&) {
                          CAboutBoxDlg box;
                          box.DoModal();
                      }});
    return modals;
}

class DialogFit : public rendertest::SettingsRestoringAquarium {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.Open());
        SettingsRestoringAquarium::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(x.Settle(FrameWindow()));
        panel = std::make_unique<xwork::BottomPanel>(kPanelHeight);
        // The manager keeps the panel's strip clear (on the bare server the panel says so itself),
        // and Qt hears of it.
        ASSERT_TRUE(desk::Await(
            View(), [&] { return panel->Kept(); }, "the panel's strip kept clear",
            [&] { return "the work area " + Text(xwork::WorkArea()); }));
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        ASSERT_TRUE(desk::Await(
            View(),
            [&] {
                const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
                return (available.bottom() + 1) * ratio <= xwork::WorkArea().bottom() + 2;
            },
            "Qt to hear of the work area",
            [&] { return "Qt's " + Text(QGuiApplication::primaryScreen()->availableGeometry()); }));
    }
    void TearDown() override {
        panel.reset();
        SettingsRestoringAquarium::TearDown();
    }
    unsigned long FrameWindow() { return frame->winId(); }
    CAquariumWnd& View() { return frame->m_wndView; }

    // Where the shown dialog stands once the desktop has settled: "whole", or what lies outside the
    // work area.
    std::string Whole(QWidget& dlg) {
        const std::string where = Settled([&] { return Outside(dlg); });
        return where.empty() ? "whole" : where;
    }

    // What `judge` says once it says nothing or the desktop has had its time to settle: the frame is
    // put right when the window manager has framed the window, a round or two.
    std::string Settled(const std::function<std::string()>& judge) {
        std::string said;
        const ::testing::AssertionResult settled = desk::Await(
            View(),
            [&] {
                const ::testing::AssertionResult answered = x.Settle(FrameWindow());
                said = answered ? judge() : answered.message();
                return said.empty();
            },
            "the desktop to settle");
        return settled ? said : said + " (" + settled.message() + ")";
    }

    // Where the shown dialog stands against its owner once the desktop has settled: "centred" when
    // its frame is centred over the owner's, or moved from there only as far as it must to lie whole
    // on the work area; else where it stands and where it would.
    std::string Placed(QWidget& dlg, QWidget& owner) {
        const std::string where = Settled([&] { return OffCentre(dlg, owner) + Outside(dlg); });
        return where.empty() ? "centred" : where;
    }

    std::string OffCentre(QWidget& dlg, QWidget& owner) {
        const QRect area = xwork::WorkArea();
        const QRect frameRect = xwork::FrameOnScreen(dlg.winId());
        const QRect ownerRect = xwork::FrameOnScreen(owner.winId());
        if (frameRect.isEmpty() || ownerRect.isEmpty()) return "not on the screen";
        // Centred, then moved onto the work area; one larger than the area keeps its caption on it.
        QRect wanted = frameRect;
        wanted.moveCenter(ownerRect.center());
        wanted.moveLeft(std::max(area.left(), std::min(wanted.left(), area.right() + 1 - wanted.width())));
        wanted.moveTop(std::max(area.top(), std::min(wanted.top(), area.bottom() + 1 - wanted.height())));
        const QPoint off = frameRect.topLeft() - wanted.topLeft();
        if (std::abs(off.x()) <= kSlack && std::abs(off.y()) <= kSlack) return "";
        if (ManagerPutAgainstTheEdge(dlg, wanted, area)) return "";
        // What the program had to go by, for a placement that went wrong: where it believes the
        // dialog and its owner stand, in its own pixels.
        const QWindow* ownerWindow = owner.windowHandle();
        const std::string believed = WhereTheProgramBelieves(dlg);
        return "the frame " + Text(frameRect) + " is not at " + Text(wanted) + " over its owner " +
               Text(ownerRect) + " on the work area " + Text(area) + " (the program has the dialog at " +
               Text(dlg.geometry()) + (believed.empty() ? ", as shown" : ", " + believed) +
               ", its owner's frame at " +
               (ownerWindow ? Text(ownerWindow->frameGeometry()) : std::string("none")) + ")";
    }

    // Moves a window that opens dialogs to the work area's bottom right corner, away from the
    // screen's middle where the tank's dialogs open, so that a dialog centred over it is told from
    // one centred on the screen. The tank covers the screen and stays.
    void MoveAside(QWidget& owner) {
        if (&owner == frame.get()) return;
        // Moved once the manager has taken it on, as a user moves a window in view.
        ASSERT_EQ(Settled([&] { return x.Viewable(owner.winId()) ? "" : "not in view"; }), "");
        const QRect area = xwork::WorkArea();
        const QRect before = xwork::FrameOnScreen(owner.winId());
        const QPoint by = (area.bottomRight() - before.bottomRight()) / owner.devicePixelRatio();
        if (by.manhattanLength() < 2) return;
        owner.move(owner.pos() + by);
        // Moved on the server, and the program told where: a click placed from the program's idea of
        // the window then lands where the server shows it.
        const std::string where = Settled([&] {
            const QRect now = xwork::FrameOnScreen(owner.winId());
            return now.topLeft() != before.topLeft() ? WhereTheProgramBelieves(owner)
                                                     : "still at " + Text(now);
        });
        ASSERT_EQ(where, "") << "moving a dialog's owner by " << by.x() << "," << by.y();
        // The user's click on the window's edge makes it the active one, as the click on its button
        // that opens the dialog would. At its lower corner, clear of the caption bar: a press there
        // may begin a move of the window, which the window manager takes over.
        if (!owner.isModal()) {
            const QPoint edge = xwork::ClientOnScreen(owner.winId()).bottomLeft() + QPoint(2, -2);
            x.Click(edge.x(), edge.y());
            ASSERT_TRUE(desk::Await(
                View(), [&] { return QApplication::activeWindow() == &owner; },
                "a click on its edge to make the dialog's owner the active window"));
        }
    }

    // "" when the server shows `window` where the program believes it stands (to the pixel a scale
    // may round away); else both places.
    static std::string WhereTheProgramBelieves(QWidget& window) {
        const QRect shown = xwork::ClientOnScreen(window.winId());
        const qreal ratio = window.devicePixelRatio();
        const QRect believed((QPointF(window.mapToGlobal(QPoint(0, 0))) * ratio).toPoint(),
                             (QSizeF(window.size()) * ratio).toSize());
        const QPoint off = shown.topLeft() - believed.topLeft();
        if (!shown.isEmpty() && std::abs(off.x()) <= ratio && std::abs(off.y()) <= ratio) return "";
        return "shown at " + Text(shown) + ", believed at " + Text(believed);
    }

    // Where the server shows `widget`, in its pixels: the widget's place in its window, from where the
    // server shows the window.
    static QRect OnServer(const QWidget& widget) {
        const QWidget& window = *widget.window();
        const qreal ratio = window.devicePixelRatio();
        const QRect local = widget.rect().translated(widget.mapTo(&window, QPoint(0, 0)));
        return QRect(xwork::ClientOnScreen(window.winId()).topLeft() + local.topLeft() * ratio,
                     local.size() * ratio);
    }

    std::string Outside(QWidget& dlg) {
        const QRect area = xwork::WorkArea();
        const QRect frameRect = xwork::FrameOnScreen(dlg.winId());
        const QRect client = xwork::ClientOnScreen(dlg.winId());
        std::string where;
        if (frameRect.isEmpty() || client.isEmpty()) return "not on the screen";
        if (!area.contains(frameRect))
            where += "the frame " + Text(frameRect) + " is not within the work area " + Text(area) + "; ";
        if (!frameRect.contains(client)) where += "the window " + Text(client) + " is not within its frame; ";
        // The buttons: every push button of the dialog, where the server shows it.
        for (QPushButton* button : dlg.findChildren<QPushButton*>()) {
            if (!button->isVisible()) continue;
            const QRect shown = OnServer(*button);
            if (!area.contains(shown.adjusted(1, 1, -1, -1)))
                where +=
                    "the button \"" + button->text().toStdString() + "\" " + Text(shown) + " is outside; ";
        }
        // A dialog is made no smaller than it must be: it is at its own size or fills the area one way.
        if (const auto* fit = desktop::CWorkAreaFit::Of(&dlg); fit && fit->Scale() < 1.0) {
            if (frameRect.width() < area.width() * 0.9 && frameRect.height() < area.height() * 0.9)
                where += "laid out smaller than it must be (" + Text(frameRect) + "); ";
        }
        return where;
    }

    // How the shown dialog came on the screen: "at its own size and place" when it was mapped at the
    // size it keeps, and its frame has stood in one place at one size on the screen from the map on;
    // else what the server showed. Where that place is, is the manager's to say as it maps the
    // window (see ManagerPutAgainstTheEdge) and Placed's to judge.
    std::string FirstShown(QWidget& dlg) {
        const std::string where = Settled([&] { return x.Viewable(dlg.winId()) ? "" : "not in view"; });
        if (!where.empty()) return where;
        const xwork::Showing showing = watch.Of(dlg.winId());
        const QRect client = xwork::ClientOnScreen(dlg.winId());
        const QRect frameRect = xwork::FrameOnScreen(dlg.winId());
        std::string said;
        if (std::abs(showing.asked.width() - client.width()) > kSlack ||
            std::abs(showing.asked.height() - client.height()) > kSlack)
            said += "mapped as " + Text(showing.asked) + ", where it stands as " + Text(client) + "; ";
        // Both are the server's own pixels: no rounding between them.
        for (const QRect& shown : showing.shown)
            if (shown != frameRect)
                said += "shown as " + Text(shown) + " before it settled as " + Text(frameRect) + "; ";
        if (showing.shown.empty()) said += "never seen mapped; ";
        return said.empty() ? "at its own size and place" : said;
    }

    // Whether the window manager, as it mapped the dialog, put its frame from `wanted`, where the
    // program had put it, against the work area's bottom or right edge, which it ended less than a
    // title bar's height (its left border's width, across) short of, and the frame has stood there
    // since. jwm does so by a rule of its own; the program leaves it there, as the dialog would
    // otherwise show in two places.
    bool ManagerPutAgainstTheEdge(QWidget& dlg, const QRect& wanted, const QRect& area) {
        const xwork::Showing showing = watch.Of(dlg.winId());
        const QRect client = xwork::ClientOnScreen(dlg.winId());
        const QRect frameRect = xwork::FrameOnScreen(dlg.winId());
        if (showing.shown.empty() || showing.shown.front() != frameRect) return false;
        const QPoint border = client.topLeft() - frameRect.topLeft();
        const QPoint asked = showing.asked.topLeft() - border;
        if (std::abs(asked.x() - wanted.x()) > kSlack || std::abs(asked.y() - wanted.y()) > kSlack)
            return false;
        const auto pushed = [](int moved, int end, int edge, int band) {
            return moved == 0 || (moved > 0 && moved < band && end == edge);
        };
        const QPoint moved = frameRect.topLeft() - asked;
        return pushed(moved.x(), frameRect.right(), area.right(), border.x()) &&
               pushed(moved.y(), frameRect.bottom(), area.bottom(), border.y());
    }

    XDesk x;
    xwork::MapWatch watch;
    std::unique_ptr<xwork::BottomPanel> panel;
};

}  // namespace

TEST_F(DialogFit, EveryDialogLiesWholeOnTheWorkAreaFrameAndButtonsIncluded) {
    const auto settle = [&] { ASSERT_TRUE(x.Settle(FrameWindow())); };
    ExpectEveryDialog(
        View(), TanksModals(), [&](QWidget& dlg) { return Whole(dlg); }, "whole", settle);
    // The choosers and the message boxes, over the windows they come from.
    ExpectEveryOwnedDialog(
        View(), [&](QWidget& dlg, QWidget&) { return Whole(dlg); }, "whole", {}, settle);
}

// Every dialog first shows at its own size and place, never at another one: none flashes full screen
// (as jwm showed a fixed-size dialog at first, when it counted its size in resize steps of two pixels).
TEST_F(DialogFit, EveryDialogFirstShowsAtItsOwnSizeAndPlace) {
    const auto settle = [&] { ASSERT_TRUE(x.Settle(FrameWindow())); };
    const std::string wanted = "at its own size and place";
    ExpectEveryDialog(
        View(), TanksModals(), [&](QWidget& dlg) { return FirstShown(dlg); }, wanted, settle);
    ExpectEveryOwnedDialog(
        View(), [&](QWidget& dlg, QWidget&) { return FirstShown(dlg); }, wanted, {}, settle);
}

// Every dialog opens centred over the window it belongs to: the tank's over the tank, the choosers
// and message boxes over the window they come from, moved aside for the purpose; one too large for
// that spot moves only as far as it must to lie whole on the work area.
TEST_F(DialogFit, EveryDialogOpensCentredOverItsOwnerMovedOnlyAsFarAsTheWorkAreaAsks) {
    const auto settle = [&] { ASSERT_TRUE(x.Settle(FrameWindow())); };
    ExpectEveryDialog(
        View(), TanksModals(), [&](QWidget& dlg) { return Placed(dlg, *frame); }, "centred", settle);
    ExpectEveryOwnedDialog(
        View(), [&](QWidget& dlg, QWidget& owner) { return Placed(dlg, owner); }, "centred",
        [&](QWidget& owner) { MoveAside(owner); }, settle);
}

// A window manager that does not say in time what frame it will put around a dialog (on a loaded
// machine): the dialog is placed with a frame guessed on the large side, and placed again once the
// real frame is there, where it would have stood had the manager answered, not where the guess
// pushed it. The fish and plant dialogs, laid out to the work area's height at 150 %, are laid out
// again for the real frame.
TEST_F(DialogFit, ADialogPlacedWithAGuessedFrameIsPlacedAgainWithTheRealOne) {
    if (!x.HasWindowManager()) GTEST_SKIP() << "no window manager, no frame";
    const auto settle = [&] { ASSERT_TRUE(x.Settle(FrameWindow())); };
    struct Unasked {
        Unasked() { desktop::CWorkAreaFit::SetFrameAnswerWait(0); }
        ~Unasked() { desktop::CWorkAreaFit::SetFrameAnswerWait(250); }
    } unasked;
    ExpectEveryDialog(
        View(), TanksModals(), [&](QWidget& dlg) { return Placed(dlg, *frame); }, "centred", settle);
}

// A right click opens the tool bar with its corner at the pointer; low on the screen or at its
// right edge, the bar moves only as far as it must to lie on the work area, clear of the panel.
TEST_F(DialogFit, TheToolBarOpensAtThePointerWithinTheWorkArea) {
    const CToolPopupDlg& strip = View().ToolPopup();
    const int tool = strip.m_selectedTool;
    const QRect area = xwork::WorkArea();
    // The screen's middle, low on it, at its right edge and in its bottom right corner.
    const QRect screen = xwork::Screen();
    const int right = screen.right() + 1, bottom = screen.bottom() + 1;
    for (const QPoint pointer : {QPoint(right / 2, bottom / 2), QPoint(300, bottom - 20),
                                 QPoint(right - 10, 200), QPoint(right - 5, bottom - 5)}) {
        std::string where = "not opened";
        QRect wanted;
        WithModal<CToolPopupDlg>(
            [&] {
                x.Click(pointer.x(), pointer.y(), 3);
                desk::Await(
                    View(), [&] { return where != "not opened"; }, "the tool bar to open");
            },
            [&](CToolPopupDlg& dlg) {
                where = Settled([&] {
                    const QRect now = xwork::FrameOnScreen(dlg.winId());
                    if (now.width() <= 1) return std::string("not on the screen");
                    wanted = QRect(pointer, now.size());
                    wanted.moveRight(std::min(wanted.right(), area.right()));
                    wanted.moveBottom(std::min(wanted.bottom(), area.bottom()));
                    const QPoint off = now.topLeft() - wanted.topLeft();
                    if (!area.contains(now)) return "at " + Text(now) + ", not within the work area";
                    return std::abs(off.x()) <= kSlack && std::abs(off.y()) <= kSlack ? std::string()
                                                                                      : "at " + Text(now);
                });
                dlg.reject();
            },
            false);
        EXPECT_EQ(where, "") << "a right click at (" << pointer.x() << "," << pointer.y() << "): wanted at "
                             << Text(wanted) << " on the work area " << Text(area);
        EXPECT_EQ(strip.m_selectedTool, tool);
        ASSERT_TRUE(x.Settle(FrameWindow()));
    }
}

TEST_F(DialogFit, TheGameOverBoxLiesWholeOnTheWorkArea) {
    std::string where = "not opened";
    WithModal<CGameOverDlg>(
        [&] {
            for (int k = 0; k < kCreatureKindCount; ++k)
                if (k != kPredatorFishKind) g_settings.fishCount[k] = 0;
            desk::Await(
                View(), [&] { return !frame->isVisible(); }, "the Game Over box to open and end the tank");
        },
        [&](CGameOverDlg& dlg) {
            where = Whole(dlg);
            dlg.m_exit.click();
        },
        false);
    EXPECT_EQ(where, "whole");
}

// A message box that reports what a dialog did stands over that dialog, moved aside, and leaves it
// the active window as it closes: "Add Image" through the real chooser, the name of a file that is
// not a picture typed and Enter. The failure comes once the picture has been tried, off the
// interface's thread, when the window the manager made active after the chooser was any.
TEST_F(DialogFit, TheBoxOfAPictureThatCannotLoadStandsOverTheBackgroundWindowAndHandsItBackTheKeyboard) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile words(folder.filePath(QStringLiteral("notapicture.png")));
    ASSERT_TRUE(words.open(QIODevice::WriteOnly));
    words.write("these are words, not a picture");
    words.close();
    // What the test changes comes back as it was, however it ends.
    struct Restore {
        const QByteArray messages = qgetenv("QUELVANE_MESSAGES");
        ~Restore() {
            platform::SetMessageReporter(nullptr);
            if (!messages.isEmpty()) qputenv("QUELVANE_MESSAGES", messages);
            platform::IniDeleteKey(kChooserFoldersSection, PictureFileKind().folderKey, SettingsFilePath());
        }
    } restore;
    // The chooser opens where this list was last used.
    ASSERT_TRUE(platform::IniWriteString(kChooserFoldersSection, PictureFileKind().folderKey,
                                         QFile::encodeName(folder.path()).toStdString(), SettingsFilePath()));
    desktop::InstallMessageDialog();
    unsetenv("QUELVANE_MESSAGES");

    View().OnCommand(ID_BACKGROUND_SETTINGS);
    // Watched: it goes with the tank, should an Esc end the program.
    const QPointer<QWidget> background = View().BackgroundDialog();
    ASSERT_TRUE(background && background->isVisible());
    MoveAside(*background);
    ASSERT_FALSE(HasFatalFailure());
    QAbstractButton& add = View().BackgroundDialog()->m_addButton;
    std::string chooser = "not opened", where = "no box";
    // The box, once the chooser has gone and the picture has failed: where it stands, then closed
    // with its own key.
    rendertest::WithModal<QMessageBox>(
        [&] {
            rendertest::WithModal<CFileChooser>(
                [&] {
                    // Where the server shows the button, once it shows the window where the program
                    // believes it stands.
                    const std::string believed =
                        Settled([&] { return WhereTheProgramBelieves(*background); });
                    const QPoint at = OnServer(add).center();
                    x.Click(at.x(), at.y());
                    const ::testing::AssertionResult done = desk::Await(
                        View(), [&] { return chooser != "not opened" && where != "no box"; },
                        "the chooser to open and close, and the box to come");
                    if (!done && chooser == "not opened")
                        chooser += " by a click at " + std::to_string(at.x()) + "," + std::to_string(at.y()) +
                                   " (the background window " + (believed.empty() ? "in place" : believed) +
                                   ", now " + Text(xwork::ClientOnScreen(background->winId())) +
                                   "): " + done.message();
                },
                [&](CFileChooser& dlg) {
                    if (!desk::Await(
                            View(), [&] { return QApplication::activeWindow() == &dlg; },
                            "the chooser to take the keyboard")) {
                        chooser = "without the keyboard";
                        dlg.reject();
                        return;
                    }
                    chooser = "a name typed";
                    x.Type("notapicture.png");
                    x.Key("Return");
                    desk::RejectIfStillOpen(View(), dlg, chooser);
                },
                false);
        },
        [&](QMessageBox& box) {
            where = Placed(box, *background);
            if (!desk::Await(
                    View(), [&] { return QApplication::activeWindow() == &box; },
                    "the box to take the keyboard")) {
                box.reject();
                return;
            }
            x.Key("Return");
            desk::RejectIfStillOpen(View(), box, where);
        },
        false);
    EXPECT_EQ(chooser, "a name typed");
    EXPECT_EQ(where, "centred");
    EXPECT_TRUE(desk::Await(
        View(), [&] { return QApplication::activeWindow() == background; },
        "the background window to have the keyboard again after the box",
        [] {
            const QWidget* active = QApplication::activeWindow();
            return active ? "the active window is \"" + active->windowTitle().toStdString() + "\""
                          : std::string("no window of the program is active");
        }));
    // Its Esc, then, closes it, and only it.
    x.Key("Escape");
    desk::Await(
        View(), [&] { return !frame->isVisible() || !background->isVisible(); },
        "Esc to close the background window");
    ASSERT_TRUE(frame->isVisible()) << "the Esc meant for the background window ended the program";
    EXPECT_FALSE(background->isVisible());
    background->hide();
}
