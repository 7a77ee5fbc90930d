// The program as a user starts it with Qt's display options and screenshot names: what it writes,
// what it refuses, and the one line it says when it cannot go on.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "ProgramRun.h"
#include "TestEnv.h"

namespace {

struct Outcome {
    int exitCode = -1;
    QString err;
};

QProcessEnvironment Fresh() {
    const std::string root = testenv::MakeScratchDir("options");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CACHE_HOME", QString::fromStdString(root));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root));
    env.insert("QUELVANE_MESSAGES", "stderr");
    env.remove("QT_QPA_PLATFORM");
    env.remove("WAYLAND_DISPLAY");
    return env;
}

Outcome Start(const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QUELVANE_EXE, args);
    Outcome r;
    if (!p.waitForStarted(10000)) return r;
    // Generous: a busy machine under the sanitizer renders slowly; a hang still fails.
    if (!p.waitForFinished(300000)) p.kill();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return r;
}

}  // namespace

TEST(ProgramOptions, TheDisplayNamedOnTheCommandLineIsTheOneOpenedOrNamed) {
    const QString ours = qEnvironmentVariable("DISPLAY");
    struct Case {
        const char* what;
        QStringList args;
        std::function<void(QProcessEnvironment&)> prepare;
        int exitCode;
        QString says;  // the one line on standard error; empty: nothing
        // The line only starts with `says`: the system's reason follows, which depends on the
        // machine (a display nobody serves is "Connection refused" where localhost resolves, "No such
        // file or directory" where it does not).
        bool reasonFollows = false;
    };
    const Case cases[] = {
        {"-display names the display, DISPLAY unset",
         {"-display", ours},
         [](QProcessEnvironment& env) { env.remove("DISPLAY"); },
         0,
         ""},
        {"--display too",
         {"--display", ours},
         [](QProcessEnvironment& env) { env.remove("DISPLAY"); },
         0,
         ""},
        {"a -display nobody serves, DISPLAY set",
         {"-display", ":987"},
         [](QProcessEnvironment&) {},
         1,
         "Quelvane: cannot open the display \":987\": ",
         true},
        {"the offscreen platform without a display",
         {},
         [](QProcessEnvironment& env) {
             env.remove("DISPLAY");
             env.insert("QT_QPA_PLATFORM", "offscreen");
         },
         1,
         "Quelvane: Qt's \"offscreen\" platform shows no window, and the aquarium needs a display: set "
         "DISPLAY to an X display (or WAYLAND_DISPLAY) and leave the platform unset."},
        {"Qt's X platform without a display",
         {},
         [](QProcessEnvironment& env) {
             env.remove("DISPLAY");
             env.insert("QT_QPA_PLATFORM", "xcb");
         },
         1,
         "Quelvane: no display to show the aquarium on (DISPLAY is not set, and the chosen Qt platform "
         "\"xcb\" needs an X display)."},
        {"-platform xcb with only a Wayland display",
         {"-platform", "xcb"},
         [](QProcessEnvironment& env) {
             env.remove("DISPLAY");
             env.insert("WAYLAND_DISPLAY", "wayland-quelvane-test");
         },
         1,
         "Quelvane: no display to show the aquarium on (DISPLAY is not set, and the chosen Qt platform "
         "\"xcb\" needs an X display)."},
        {"the minimal platform, even with a display",
         {"-platform", "minimal"},
         [](QProcessEnvironment&) {},
         1,
         "Quelvane: Qt's \"minimal\" platform shows no window, and the aquarium needs a display: set "
         "DISPLAY to an X display (or WAYLAND_DISPLAY) and leave the platform unset."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment env = Fresh();
        c.prepare(env);
        const Outcome r = Start(c.args + QStringList{"--frames", "2"}, env);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        if (c.reasonFollows) {
            EXPECT_TRUE(r.err.startsWith(c.says)) << r.err.toStdString();
            const QString reason = r.err.mid(c.says.size());
            EXPECT_TRUE(reason.size() > 1 && reason.endsWith('.') && !reason.contains('\n'))
                << "one line with a reason: " << r.err.toStdString();
        } else {
            EXPECT_EQ(r.err, c.says);
        }
    }
}

TEST(ProgramOptions, AScreenshotIsWrittenInTheFormatItsNameAsksFor) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray magic;
    } cases[] = {{"shot.jpg", "\xff\xd8\xff"}, {"shot.BMP", "BM"}, {"shot", "\x89PNG"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        const Outcome r = Start({"--frames", "2", "--screenshot", path}, Fresh());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(c.magic.size()) == c.magic);
    }
}

TEST(ProgramOptions, AScreenshotNameQtCannotWriteIsAnOptionError) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shot.txt");
    const Outcome r = Start({"--frames", "2", "--screenshot", path}, Fresh());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "Quelvane: --screenshot " + path +
                         ": pictures of that kind cannot be written; name a .png, .jpg or .bmp file.\n"
                         "Try 'quelvane --help' for the options.");
    EXPECT_FALSE(QFile::exists(path));
}

// A write that fails after the file opened (a full disk) is said once, in the program's words,
// and the device is left alone.
TEST(ProgramOptions, AScreenshotThatCannotBeWrittenIsSaidInOneLine) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const Outcome r = Start({"--frames", "2", "--screenshot", "/dev/full"}, Fresh());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Quelvane: cannot save the screenshot to /dev/full: No space left on device");
    EXPECT_TRUE(QFile::exists("/dev/full"));
}

// --help as a user reads it, in a terminal or as the manual page, which is the same text indented by
// 7 columns: in each table (a heading ending in ':' and the indented lines under it) every
// description, and every line a description runs on to, starts in one column; each line fits an
// 80-column terminal in the manual page; and nothing sends the user to the program's sources, which
// an installed copy does not have.
TEST(ProgramOptions, TheHelpLinesUpItsColumnsAndNamesNoSourceFile) {
    QProcessEnvironment env = Fresh();
    env.remove("DISPLAY");
    const ProgramRun help = RunProgram({"--help"}, env);
    ASSERT_EQ(help.exitCode, 0) << help.Log();
    const QStringList lines = help.out.split('\n');

    static const QRegularExpression row("^  (\\S+(?: \\S+)*)  +\\S");  // a term, then what it does
    static const QRegularExpression runOn("^ +\\S");                   // what the row above does, continued
    QStringList tables;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(' ') || !lines[i].endsWith(':')) continue;
        tables << lines[i];
        int column = -1;
        for (int j = i + 1; j < lines.size() && lines[j].startsWith("  "); ++j) {
            SCOPED_TRACE(lines[j].toStdString());
            const QRegularExpressionMatch r = row.match(lines[j]);
            const int start = r.hasMatch() ? r.capturedEnd() - 1 : runOn.match(lines[j]).capturedEnd() - 1;
            ASSERT_TRUE(r.hasMatch() || column > 0) << "a table's first line is a row";
            if (column < 0) column = start;
            EXPECT_EQ(start, column) << "under " << lines[i].toStdString();
        }
    }
    EXPECT_TRUE(tables.contains("Options:")) << help.Log();
    EXPECT_TRUE(tables.contains("Keys and mouse:")) << help.Log();

    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 72) << "with the manual page's indent of 7: " << line.toStdString();
        EXPECT_FALSE(line.contains(QRegularExpression("\\bsrc/|\\.(h|cpp)\\b"))) << line.toStdString();
    }
}
