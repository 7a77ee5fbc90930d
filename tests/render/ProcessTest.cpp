// The real program started as a user starts it: exit codes, the single-instance rule, screenshots.
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "TestEnv.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    bool finished = false;
    QString err;
    QString out;
};

QProcessEnvironment FreshEnvironment() {
    const std::string root = testenv::MakeScratchDir("proc");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CACHE_HOME", QString::fromStdString(root));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root));
    env.insert("QUELVANE_MESSAGES", "stderr");
    return env;
}

ProgramRun RunProgram(const QStringList& args, const QProcessEnvironment& env, int timeoutMs = 60000) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QUELVANE_EXE, args);
    ProgramRun r;
    if (!p.waitForStarted(10000)) return r;
    r.finished = p.waitForFinished(timeoutMs);
    if (!r.finished) p.kill();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return r;
}

}  // namespace

TEST(Program, RendersTheRequestedFramesAndSavesAScreenOfPixels) {
    QTemporaryDir dir;
    const QString shot = dir.filePath("shot.png");
    const ProgramRun r = RunProgram({"--frames", "5", "--screenshot", shot, "--stats"}, FreshEnvironment());
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    const QSize screen =
        QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio();
    EXPECT_EQ(image.size(), screen);
    EXPECT_TRUE(r.out.contains("frames 5")) << r.out.toStdString();
}

TEST(Program, ASecondCopyEndsAtOnceWhileTheFirstRuns) {
    const QProcessEnvironment env = FreshEnvironment();
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QUELVANE_EXE, {"--frames", "75"});
    ASSERT_TRUE(first.waitForStarted(10000));
    // Give the first copy time to take its locks and open its window.
    QThread::msleep(1500);
    ASSERT_EQ(first.state(), QProcess::Running);

    const ProgramRun second = RunProgram({"--frames", "1000"}, env, 10000);
    EXPECT_TRUE(second.finished);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);

    const ProgramRun third = RunProgram({"--frames", "3", "--stats"}, env);
    EXPECT_EQ(third.exitCode, 0);
    EXPECT_TRUE(third.out.contains("frames 3")) << third.out.toStdString();
}

TEST(Program, AMissingFramebufferFeatureIsReportedAndEndsWithOne) {
    QProcessEnvironment env = FreshEnvironment();
    env.insert("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_object");
    const ProgramRun r = RunProgram({"--frames", "3"}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("GL_EXT_framebuffer_object extension is unavailable!")) << r.err.toStdString();
}

TEST(Program, BadOptionsAreRefused) {
    const ProgramRun r = RunProgram({"--frames", "zero"}, FreshEnvironment());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("--frames")) << r.err.toStdString();
}

TEST(Program, MissingShadowSupportIsReportedAndEndsWithOne) {
    QProcessEnvironment env = FreshEnvironment();
    env.insert("MESA_GL_VERSION_OVERRIDE", "1.3");
    env.insert("MESA_EXTENSION_OVERRIDE", "-GL_ARB_shadow");
    const ProgramRun r = RunProgram({"--frames", "3"}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Neither OpenGL 1.4 nor GL_ARB_shadow extension is available!"))
        << r.err.toStdString();
}
