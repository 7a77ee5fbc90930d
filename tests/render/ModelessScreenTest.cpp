// A screen whose only output has no mode, as after a monitor is switched off: Qt reports it with no
// size. The tank still covers the X screen, is shown, and keeps covering it as the mode comes and
// goes. Reproduced on a private virtual X server: a framebuffer change that fails half-way leaves
// the output without a mode.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "TestEnv.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// A private virtual X server of kWidth x kHeight, ended with the object.
class PrivateServer {
public:
    PrivateServer() {
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", QString("%1x%2x24").arg(kWidth).arg(kHeight),
                                "-nolisten", "tcp", "-noreset"});
        if (!m_server.waitForStarted(10000)) return;
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(30000)) number += m_server.readAllStandardOutput();
        number = number.trimmed();
        if (!number.isEmpty()) m_display = ":" + QString::fromLatin1(number);
    }
    ~PrivateServer() {
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) m_server.kill();
    }
    const QString& Display() const { return m_display; }

    // xrandr's exit code with these arguments on this server.
    int Xrandr(const QStringList& args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        p.setProcessEnvironment(env);
        p.start("xrandr", args);
        if (!p.waitForFinished(30000)) return -1;
        return p.exitCode();
    }
    // Leaves the only output without a mode, the screen at its old size.
    void DropTheMode() const {
        Xrandr({"--fb", "800x600"});  // refused for the output, after the output was switched off
        Xrandr({"--fb", QString("%1x%2").arg(kWidth).arg(kHeight)});
    }
    bool OutputHasAMode() const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        p.setProcessEnvironment(env);
        p.start("xrandr", {"--query"});
        p.waitForFinished(30000);
        return p.readAllStandardOutput().contains('*');
    }

private:
    QProcess m_server;
    QString m_display;
};

QString MissingTool() {
    for (const char* tool : {"Xvfb", "xrandr"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return QString(tool) + " is missing (scripts/deps installs it)";
    return {};
}

QProcessEnvironment ProgramEnvironment(const QString& display) {
    const std::string root = testenv::MakeScratchDir("modeless");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("XDG_CACHE_HOME", QString::fromStdString(root));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root));
    env.insert("QUELVANE_MESSAGES", "stderr");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    return env;
}

// The program's top-level windows on the server as they stand: viewable ones by title.
struct Shown {
    bool tank = false;  // the tank's frame, viewable
    QRect tankRect;
    bool gameOver = false;
};

Shown Look(Display* display) {
    Shown shown;
    XSync(display, False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return shown;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        char* name = nullptr;
        if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
        if (XFetchName(display, children[i], &name) && name) {
            const std::string title = name;
            XFree(name);
            if (title == "Game Over") shown.gameOver = true;
            if (title == "Quelvane" && a.width > 1) {
                shown.tank = true;
                shown.tankRect = QRect(a.x, a.y, a.width, a.height);
            }
        }
    }
    if (children) XFree(children);
    return shown;
}

// Polls until `done` holds or `seconds` pass.
bool Within(int seconds, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        QThread::msleep(100);
    }
    return done();
}

}  // namespace

// Started on the screen without a mode, the tank covers the X screen's size and draws the scene
// there (it used to stay unmapped, running the game unseen into a Game Over box, and crash now
// and then).
TEST(ModelessScreen, TheTankCoversTheXScreenAndIsDrawn) {
    if (const QString why = MissingTool(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    const PrivateServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    server.DropTheMode();
    ASSERT_FALSE(server.OutputHasAMode()) << "xrandr no longer leaves the output without a mode";

    QTemporaryDir shots;
    const QString shot = shots.filePath("shot.png");
    QProcess p;
    p.setProcessEnvironment(ProgramEnvironment(server.Display()));
    p.start(QUELVANE_EXE, {"--frames", "20", "--screenshot", shot});
    ASSERT_TRUE(p.waitForStarted(10000));
    const bool finished = p.waitForFinished(300000);
    if (!finished) p.kill();
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    ASSERT_TRUE(finished) << err.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    const QImage image(shot);
    EXPECT_EQ(image.size(), QSize(kWidth, kHeight));
}

namespace {

struct Step {
    const char* what;
    std::function<void()> act;
    QRect covered;
};

// Starts the program on `server` and takes it through `steps`: after each, the tank is shown
// covering that step's rectangle, stays so, and no game runs on unseen into a Game Over box.
void RunSteps(const PrivateServer& server, const std::vector<Step>& steps) {
    Display* display = XOpenDisplay(server.Display().toLocal8Bit().constData());
    ASSERT_NE(display, nullptr);
    QProcess p;
    p.setProcessEnvironment(ProgramEnvironment(server.Display()));
    p.start(QUELVANE_EXE, {});
    ASSERT_TRUE(p.waitForStarted(10000));
    // A Game Over box may come in a tank that is seen (the start's fish do get eaten), never
    // without one.
    bool unseenGameOver = false;
    const auto covering = [&](const QRect& wanted) {
        const Shown s = Look(display);
        if (s.gameOver && !s.tank) unseenGameOver = true;
        return s.tank && s.tankRect == wanted;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_TRUE(Within(120, [&] { return covering(step.covered); }))
            << "tank viewable " << Look(display).tank << " at " << Look(display).tankRect.width() << "x"
            << Look(display).tankRect.height();
        // Settled: it stays so.
        QThread::msleep(1500);
        EXPECT_TRUE(covering(step.covered));
        EXPECT_FALSE(unseenGameOver);
        EXPECT_EQ(p.state(), QProcess::Running);
    }
    p.terminate();
    if (!p.waitForFinished(30000)) p.kill();
    XCloseDisplay(display);
}

QString Mode() {
    return QString("%1x%2").arg(kWidth).arg(kHeight);
}

}  // namespace

// Started without a mode, then the X screen changes size, and the mode comes back and goes again
// while the tank runs: the tank is shown covering the screen all along, and no game runs on unseen
// into a Game Over box.
TEST(ModelessScreen, TheTankKeepsCoveringTheScreenAsTheModeComesAndGoes) {
    if (const QString why = MissingTool(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    const PrivateServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    server.DropTheMode();
    const QRect whole(0, 0, kWidth, kHeight);
    const auto shrink = [&] { server.Xrandr({"--fb", "900x700"}); };
    const auto modeBack = [&] { server.Xrandr({"--output", "screen", "--mode", Mode()}); };
    const auto dropTheMode = [&] { server.DropTheMode(); };
    RunSteps(server, {{"started without a mode", [] {}, whole},
                      {"the X screen shrinks, still without a mode", shrink, QRect(0, 0, 900, 700)},
                      {"mode back", modeBack, whole},
                      {"mode lost again", dropTheMode, whole}});
}

// Started with a mode, which the output then loses while the X screen shrinks: the tank follows the
// X screen (it used to stay at the mode's old size, its sea floor off the screen, until a mode came
// back), and covers the whole screen again as the X screen grows and the mode returns.
TEST(ModelessScreen, TheTankFollowsTheXScreenWhenTheModeIsLostWhileItRuns) {
    if (const QString why = MissingTool(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    const PrivateServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    ASSERT_TRUE(server.OutputHasAMode());
    const QRect whole(0, 0, kWidth, kHeight);
    const auto loseTheMode = [&] {
        server.Xrandr({"--fb", "800x600"});  // refused for the output, after it was switched off
        EXPECT_FALSE(server.OutputHasAMode()) << "xrandr no longer leaves the output without a mode";
    };
    const auto growBack = [&] { server.Xrandr({"--fb", Mode()}); };
    const auto modeBack = [&] { server.Xrandr({"--output", "screen", "--mode", Mode()}); };
    RunSteps(server, {{"started with a mode", [] {}, whole},
                      {"the mode lost, the X screen shrunk", loseTheMode, QRect(0, 0, 800, 600)},
                      {"the X screen grows back, still without a mode", growBack, whole},
                      {"mode back", modeBack, whole}});
}
