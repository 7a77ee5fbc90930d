// The real program started as a user starts it: exit codes, the single-instance rule, screenshots.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "ProgramRun.h"
#include "ReadOnlyPlace.h"
#include "TestEnv.h"
#include "desktop/QtMessages.h"

namespace {

QProcessEnvironment FreshEnvironment() {
    const std::string root = testenv::MakeScratchDir("proc");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CACHE_HOME", QString::fromStdString(root));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root));
    env.insert("QUELVANE_MESSAGES", "stderr");
    return env;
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
    first.start(QUELVANE_EXE, {"--frames", "100"});
    ASSERT_TRUE(first.waitForStarted(10000));
    // Give the first copy time to take its locks and open its window.
    QThread::msleep(1500);
    ASSERT_EQ(first.state(), QProcess::Running);

    const ProgramRun second = RunProgram({"--frames", "1000"}, env, 10000);
    EXPECT_TRUE(second.finished);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.err.trimmed().toStdString(), "Quelvane: a copy of the program is already running.");
    // The lock lies beside the settings file: a copy with a runtime directory of its own (su, cron, a
    // second login) on the same settings file is refused too, and leaves the first copy's temporary
    // file alone.
    {
        QProcessEnvironment other = env;
        const QString root = env.value("XDG_RUNTIME_DIR");
        const QString run = root + "/other-run";
        QDir().mkpath(run);
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        other.insert("XDG_RUNTIME_DIR", run);
        const QString rewrite = root + "/quelvane/Quelvane.ini.tmp1f2e3d";
        QFile tmp(rewrite);
        ASSERT_TRUE(tmp.open(QIODevice::WriteOnly));
        tmp.close();
        const ProgramRun elsewhere = RunProgram({"--frames", "1000"}, other, 10000);
        EXPECT_TRUE(elsewhere.finished);
        EXPECT_EQ(elsewhere.exitCode, 0);
        EXPECT_EQ(elsewhere.err.trimmed().toStdString(),
                  "Quelvane: a copy of the program is already running.");
        EXPECT_TRUE(QFile::exists(rewrite)) << "a refused copy removed the running one's temporary file";
        QFile::remove(rewrite);
    }
    // A screenshot asked of the second copy is not taken: that is a failure, and it says so.
    QTemporaryDir shots;
    const ProgramRun shooting = RunProgram({"--screenshot", shots.filePath("shot.png")}, env, 10000);
    EXPECT_TRUE(shooting.finished);
    EXPECT_EQ(shooting.exitCode, 1);
    EXPECT_TRUE(shooting.err.contains("already running")) << shooting.err.toStdString();
    EXPECT_FALSE(QFile::exists(shots.filePath("shot.png")));
    EXPECT_EQ(first.state(), QProcess::Running);

    ASSERT_TRUE(first.waitForFinished(kHungAfterMs));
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
    // The message stays readable for two seconds before the program goes.
    EXPECT_GE(r.elapsedMs, 2000);
}

namespace {

int NonEmptyLines(const QString& text) {
    int n = 0;
    for (const QString& line : text.split('\n'))
        if (!line.trimmed().isEmpty()) ++n;
    return n;
}

QProcessEnvironment WithoutDisplay(QProcessEnvironment env) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"})
        env.remove(name);
    return env;
}

}  // namespace

// Help and option errors need no display. Each error names the program, says what is wrong and
// points to --help, and ends with 2.
TEST(Program, HelpAndBadOptionsWorkWithoutADisplay) {
    const QProcessEnvironment env = WithoutDisplay(FreshEnvironment());
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const ProgramRun r = RunProgram({help}, env, 20000);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        for (const char* option : {"--frames <n>", "--screenshot <file>", "--stats", "--help"})
            EXPECT_TRUE(r.out.contains(option)) << option << "\n" << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("--help-all")) << r.out.toStdString();
    }
    const ProgramRun version = RunProgram({"--version"}, env, 20000);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("Quelvane 1.0")) << version.out.toStdString();

    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--frames", "zero"}, "--frames needs a whole number of at least 1, not 'zero'."},
        {{"--frames", "0"}, "--frames needs a whole number of at least 1, not '0'."},
        {{"--frames", "2147483648"}, "--frames 2147483648 is too large: at most 2147483647 frames."},
        {{"--frames", "99999999999999999999999"}, "is too large"},
        {{"--frames"}, "Missing value after '--frames'."},
        {{"--help-all"}, "Unknown option 'help-all'."},
        {{"--shots"}, "Unknown option 'shots'."},
        {{"tank"}, "unexpected argument 'tank'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun r = RunProgram(c.args, env, 20000);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.startsWith("Quelvane: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("Try 'quelvane --help'")) << r.err.toStdString();
        EXPECT_EQ(NonEmptyLines(r.err), 2) << r.err.toStdString();
    }
}

// The help lists every key and mouse action the tank answers, each on its line with what it does.
TEST(Program, HelpListsTheKeysAndMouseActions) {
    const ProgramRun r = RunProgram({"--help"}, WithoutDisplay(FreshEnvironment()), 20000);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const struct {
        const char* input;
        const char* action;
    } rows[] = {
        {"Esc ", "quit"},
        {"F1 ", "help"},
        {"F2 ", "restart"},
        {"F3 / F4 / F5 ", "fish / aquarium / plant settings"},
        {"F6 / F7 ", "music / background settings"},
        {"F12 ", "about"},
        {"1 ... 9, 0 ",
         "1 touch, 2 feed, 3 grow, 4 shrink, 5 camera, 6 ripple, 7 point picking, 8 net (the "
         "tool at the start), 9 zoom in, 0 zoom out (the top row's digit keys on any keyboard "
         "layout, and the keypad's)"},
        {"X/x, Y/y, Z/z ", "turn the big plant"},
        {"r/l, u/d, w/n ", "move the big plant"},
        {"mouse move ", "net follows the pointer"},
        {"left click ", "the tool acts"},
        {"right click ", "tool bar"},
        {"middle release ", "cancels a pending click"},
    };
    // A row is its line and the lines its description runs on to (those with nothing in the first
    // column), read as one.
    QStringList lines;
    for (const QString& line : r.out.split('\n')) {
        if (line.startsWith("   ") && !lines.isEmpty())
            lines.last() += ' ' + line.trimmed();
        else
            lines << line;
    }
    for (const auto& row : rows) {
        const bool listed = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            const QString t = line.trimmed();
            return t.startsWith(QLatin1String(row.input)) && t.contains(QLatin1String(row.action));
        });
        EXPECT_TRUE(listed) << row.input << row.action << "\n" << r.out.toStdString();
    }
    EXPECT_TRUE(r.out.contains("\"Game Over\"")) << r.out.toStdString();
}

namespace {

void PutFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// A stand-in program at `path` that runs `script`: its owner's to read and run, no one else's.
void PutProgram(const QString& path, const QString& script) {
    ASSERT_NO_FATAL_FAILURE(PutFile(path, script.toUtf8()));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
}

// Stand-ins for scripts/run's package and build tools in `tools`: each notes its name in `calls` and
// fails, so a test sees whether the script would have installed or built anything.
void WriteStandInTools(const QTemporaryDir& tools, const QString& calls) {
    for (const char* tool : {"dpkg-query", "apt-get", "sudo", "cmake", "ninja"})
        ASSERT_NO_FATAL_FAILURE(PutProgram(tools.filePath(tool),
                                           QString("#!/bin/sh\necho %1 >>'%2'\nexit 1\n").arg(tool, calls)));
}

}  // namespace

// scripts/run --help and --version answer at once, as the program does: nothing is installed or
// built for them. Its package and build tools are stand-ins that note being called.
TEST(Program, RunScriptShowsTheHelpAndTheVersionWithoutInstallingOrBuilding) {
    QTemporaryDir tools;
    const QString calls = tools.filePath("calls");
    ASSERT_NO_FATAL_FAILURE(WriteStandInTools(tools, calls));
    QTemporaryDir nowhere;
    QProcessEnvironment env = WithoutDisplay(FreshEnvironment());
    const ProgramRun help = RunProgram({"--help"}, env, 20000);
    const ProgramRun version = RunProgram({"--version"}, env, 20000);
    ASSERT_EQ(version.exitCode, 0) << version.err.toStdString();
    env.insert("PATH", tools.path() + ":" + env.value("PATH"));
    env.insert("QUELVANE_BUILD_DIR", nowhere.filePath("build"));
    // The help: the same text but for the usage line's name, and a last word on the first start.
    const QString body = help.out.section('\n', 1);
    ASSERT_FALSE(body.isEmpty());
    const struct {
        QStringList args;
        QString out;  // what the script's answer starts with
    } cases[] = {
        {{"--frames", "3", "--help"}, "Usage: scripts/run [options]\n" + body},
        {{"--version", "-help"}, "Usage: scripts/run [options]\n" + body},
        {{"--version"}, version.out},
        {{"--frames", "3", "-version"}, version.out},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun script = RunProgram(QStringList{QUELVANE_SOURCE_DIR "/scripts/run"} + c.args, env,
                                             20000, nowhere.path(), "bash");
        ASSERT_EQ(script.exitCode, 0) << script.err.toStdString();
        EXPECT_TRUE(script.err.isEmpty()) << script.err.toStdString();
        EXPECT_TRUE(script.out.startsWith(c.out)) << script.out.toStdString();
        EXPECT_FALSE(QFile::exists(calls)) << "a package or build tool was called";
        EXPECT_FALSE(QFileInfo::exists(nowhere.filePath("build")));
    }
}

// scripts/run with no display at all (a login over SSH) says what the program would say, before it
// installs or builds anything; with a display named only on the command line it goes on. Its package
// and build tools are stand-ins that note being called.
TEST(Program, RunScriptWithoutADisplayEndsBeforeInstallingOrBuilding) {
    QTemporaryDir tools;
    const QString calls = tools.filePath("calls");
    ASSERT_NO_FATAL_FAILURE(WriteStandInTools(tools, calls));
    QProcessEnvironment env = WithoutDisplay(FreshEnvironment());
    env.insert("PATH", tools.path() + ":" + env.value("PATH"));
    QTemporaryDir nowhere;
    env.insert("QUELVANE_BUILD_DIR", nowhere.filePath("build"));
    const ProgramRun program = RunProgram({"--frames", "3"}, env, 20000);
    ASSERT_EQ(program.exitCode, 1);
    for (const QStringList& args : {QStringList{"--frames", "3"}, QStringList{"--screenshot", "shot.png"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ProgramRun script = RunProgram(QStringList{QUELVANE_SOURCE_DIR "/scripts/run"} + args, env,
                                             20000, nowhere.path(), "bash");
        EXPECT_EQ(script.exitCode, 1);
        EXPECT_EQ(script.err, program.err);
        EXPECT_FALSE(QFile::exists(calls)) << "a package or build tool was called";
        EXPECT_FALSE(QFileInfo::exists(nowhere.filePath("build")));
    }
    // A display on the command line, or no need of one: the script goes on to the package check.
    for (const QStringList& args : {QStringList{"-display", ":0"}, QStringList{"--display=:0"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QFile::remove(calls);
        RunProgram(QStringList{QUELVANE_SOURCE_DIR "/scripts/run"} + args, env, 20000, nowhere.path(),
                   "bash");
        EXPECT_TRUE(QFile::exists(calls));
    }
}

// scripts/deps as a user who is not root, every package missing: when sudo refuses (here a stand-in
// that says why, as sudo does) it says so and gives the command that installs them as root, the one
// it gives without sudo; apt-get never runs, and nothing says it is installing. Where sudo lets the
// user in, apt-get does, and only then is "Installing" said. The tools are stand-ins that note being
// called.
TEST(Program, DepsScriptGivesTheRootCommandWhenSudoRefuses) {
    QTemporaryDir tools;
    const QString calls = tools.filePath("calls");
    const auto tool = [&](const char* name, const QString& body) {
        PutProgram(tools.filePath(name),
                   "#!/bin/sh\necho " + QString(name) + " \"$*\" >>'" + calls + "'\n" + body);
    };
    ASSERT_NO_FATAL_FAILURE(tool("id", "echo 1000\n"));
    ASSERT_NO_FATAL_FAILURE(tool("dpkg-query", "exit 1\n"));
    ASSERT_NO_FATAL_FAILURE(tool("apt-get", "exit 0\n"));
    const QString system = QProcessEnvironment::systemEnvironment().value("PATH");
    const struct {
        const char* what;
        QString sudo;  // the stand-in's script; empty: no sudo at all
        QString path;
        int exitCode;
        const char* said;  // what the script says before the root command
    } cases[] = {
        {"no sudo", "", tools.path(), 1, ""},
        {"sudo refuses", "echo 'Sorry, user tester may not run sudo on here.' >&2\nexit 1\n",
         tools.path() + ":" + system, 1,
         "Sorry, user tester may not run sudo on here.\n"
         "Quelvane: sudo would not run apt-get for you (its reason is above).\n"},
        {"sudo lets the user in", "exec \"$@\"\n", tools.path() + ":" + system, 0, nullptr},
    };
    QString rootCommand;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(calls);
        QFile::remove(tools.filePath("sudo"));
        if (!c.sudo.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(tool("sudo", c.sudo));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", c.path);
        env.remove("QUELVANE_EXTRA_PACKAGES");
        const ProgramRun script =
            RunProgram({QUELVANE_SOURCE_DIR "/scripts/deps"}, env, 60000, tools.path(), "/bin/bash");
        EXPECT_EQ(script.exitCode, c.exitCode) << script.Log();
        QFile f(calls);
        const QString called = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        if (!c.said) {
            EXPECT_TRUE(called.contains("apt-get -qq -o APT::Status-Fd=3 update")) << called.toStdString();
            EXPECT_TRUE(script.err.contains(QRegularExpression(
                "^Installing [0-9]+ packages and what they need", QRegularExpression::MultilineOption)))
                << script.Log();
            EXPECT_TRUE(called.contains("apt-get -qq -o APT::Status-Fd=3 install -y"))
                << called.toStdString();
            continue;
        }
        EXPECT_FALSE(called.contains("apt-get")) << called.toStdString();
        EXPECT_FALSE(script.err.contains("Installing")) << script.Log();
        // The last line: the command that installs them as root, after sudo's reason and the
        // script's word on it.
        const QString command = script.err.section('\n', -2);
        EXPECT_TRUE(command.startsWith("Quelvane: ") &&
                    command.contains("su -c 'apt-get update && apt-get "
                                     "install -y --no-install-recommends "))
            << script.Log();
        EXPECT_TRUE(script.err.endsWith(c.said + command)) << script.Log();
        if (rootCommand.isEmpty()) rootCommand = command;
        EXPECT_EQ(command, rootCommand) << "not the command given without sudo";
    }
}

// scripts/deps counts as words count: one missing package is "1 package", more are "N packages", in
// what it says before installing, in "Installing" and in the line for a user who cannot install.
TEST(Program, DepsScriptCountsPackagesAsWordsCount) {
    QTemporaryDir tools;
    const auto tool = [&](const char* name, const QString& body) {
        PutProgram(tools.filePath(name), "#!/bin/sh\n" + body);
    };
    ASSERT_NO_FATAL_FAILURE(tool("id", "echo 1000\n"));
    ASSERT_NO_FATAL_FAILURE(tool("apt-get", "exit 0\n"));
    ASSERT_NO_FATAL_FAILURE(tool("sudo", "exec \"$@\"\n"));
    const QString system = QProcessEnvironment::systemEnvironment().value("PATH");
    // Every package but those named in MISSING is installed.
    ASSERT_NO_FATAL_FAILURE(tool("dpkg-query",
                                 "for p in \"$@\"; do\n"
                                 "  case \" $MISSING \" in *\" $p \"*) continue ;; esac\n"
                                 "  case $p in -*) ;; *) echo \"$p install ok installed\" ;; esac\n"
                                 "done\n"));
    const struct {
        const char* missing;
        const char* needs;
        const char* installing;
        const char* cannot;
    } cases[] = {
        {"locales", "Quelvane needs 1 package that is missing: locales\n",
         "Installing 1 package and what it needs ...\n", "Quelvane: 1 package is missing; install it "},
        {"locales xauth", "Quelvane needs 2 packages that are missing: xauth locales\n",
         "Installing 2 packages and what they need ...\n", "Quelvane: 2 packages are missing; install them "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QUELVANE_EXTRA_PACKAGES");
        env.insert("MISSING", c.missing);
        env.insert("PATH", tools.path() + ":" + system);
        const ProgramRun installs =
            RunProgram({QUELVANE_SOURCE_DIR "/scripts/deps"}, env, 60000, tools.path(), "/bin/bash");
        EXPECT_EQ(installs.exitCode, 0) << installs.Log();
        EXPECT_TRUE(installs.err.startsWith(QString(c.needs) + c.installing)) << installs.Log();
        // Without sudo it cannot install: the root command's line counts the same way.
        env.insert("PATH", tools.path());
        QFile::remove(tools.filePath("sudo"));
        const ProgramRun cannot =
            RunProgram({QUELVANE_SOURCE_DIR "/scripts/deps"}, env, 60000, tools.path(), "/bin/bash");
        EXPECT_EQ(cannot.exitCode, 1) << cannot.Log();
        EXPECT_TRUE(cannot.err.startsWith(c.cannot)) << cannot.Log();
        ASSERT_NO_FATAL_FAILURE(tool("sudo", "exec \"$@\"\n"));
    }
}

// scripts/package dates the package's files by the tree: by its last commit, and in a tree without
// git (a downloaded one) by its newest source file, so two packages of one tree agree. Here the tree
// is a copy of the script beside stand-ins of the build and the package tools, which note the date
// they were given; `date` counts up at every call, as the clock moves between two builds.
TEST(Program, PackageScriptDatesATreeWithoutGitByItsSources) {
    QTemporaryDir scratch;
    const QString tree = scratch.filePath("tree"), tools = scratch.filePath("tools");
    for (const QString& dir : {tree + "/scripts", tree + "/src/app", tree + "/build-package", tools})
        ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(QFile::copy(QUELVANE_SOURCE_DIR "/scripts/package", tree + "/scripts/package"));
    ASSERT_NO_FATAL_FAILURE(PutProgram(tree + "/scripts/deps", "#!/bin/sh\n"));
    ASSERT_NO_FATAL_FAILURE(
        PutProgram(tree + "/scripts/build", "#!/bin/sh\necho \"$SOURCE_DATE_EPOCH\" >>\"$DATES\"\n"));
    ASSERT_NO_FATAL_FAILURE(PutProgram(tools + "/cpack", "#!/bin/sh\n: >quelvane_1.0-1_amd64.deb\n"));
    ASSERT_NO_FATAL_FAILURE(PutProgram(tools + "/dpkg-buildflags", "#!/bin/sh\n"));
    ASSERT_NO_FATAL_FAILURE(PutProgram(tools + "/date",
                                       "#!/bin/sh\nn=$(cat \"$CLOCK\" 2>/dev/null || echo 1000)\n"
                                       "echo $((n + 1)) >\"$CLOCK\"\necho $((n + 1))\n"));
    // The sources: the newest of them is the tree's date; a build folder's newer files are not sources.
    const QDateTime sourcesDate = QDateTime::fromSecsSinceEpoch(1700000000);
    for (const auto& [file, date] :
         {std::pair{QString("CMakeLists.txt"), sourcesDate.addDays(-3)},
          std::pair{QString("src/app/main.cpp"), sourcesDate},
          std::pair{QString("build-package/CMakeCache.txt"), sourcesDate.addDays(5)}}) {
        ASSERT_NO_FATAL_FAILURE(PutFile(tree + "/" + file, "x\n"));
        QFile f(tree + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(date, QFileDevice::FileModificationTime));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("SOURCE_DATE_EPOCH");
    env.remove("QUELVANE_PACKAGE_BUILD_DIR");
    env.insert("PATH", tools + ":" + env.value("PATH"));
    env.insert("DATES", scratch.filePath("dates"));
    env.insert("CLOCK", scratch.filePath("clock"));
    // Outside any repository, however the git found on the way answers.
    env.insert("GIT_CEILING_DIRECTORIES", scratch.path());
    for (int build = 0; build < 2; ++build) {
        const ProgramRun run = RunProgram({tree + "/scripts/package"}, env, 60000, tree, "/bin/bash");
        ASSERT_EQ(run.exitCode, 0) << run.Log();
        EXPECT_TRUE(run.out.trimmed().endsWith("/build-package/quelvane_1.0-1_amd64.deb")) << run.Log();
    }
    QFile dates(scratch.filePath("dates"));
    ASSERT_TRUE(dates.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(dates.readAll()), "1700000000\n1700000000\n")
        << "two packages of one tree without git are dated apart, or not by the tree's newest source";
}

// scripts/test's summary counts the failed tests as words count, from CTest's count of its tests or
// GoogleTest's of its own; where nothing counts them (a build that failed, a crash, a sanitizer's
// report after every test passed) it says FAILED alone, never an exit status.
TEST(Program, TestScriptSummaryCountsTheFailedTests) {
    QTemporaryDir dir;
    const QByteArray ctest = "Test project /b\n1/3 Test #1: a ....   Passed    0.1 sec\n";
    // A desktop run (one CTest test) whose own GoogleTest summary CTest shows on its failure.
    const QByteArray desktopRun =
        "[  FAILED  ] 2 tests, listed below:\n[  FAILED  ] D.One\n[  FAILED  ] D.Two\n";
    const QByteArray gtest =
        "[==========] 9 tests from 2 test suites ran. (5 ms total)\n[  PASSED  ] 6 tests.\n"
        "[  SKIPPED ] 2 tests, listed below:\n[  SKIPPED ] A.B\n[  SKIPPED ] A.C\n";
    const struct {
        const char* what;
        const char* status;
        QByteArray log;  // null: the part left no log
        const char* verdict;
    } cases[] = {
        {"passed", "0", ctest + "\n100% tests passed, 0 tests failed out of 3\n", "passed"},
        {"not run", "skipped", QByteArray(), "not run"},
        {"one CTest test", "8", ctest + desktopRun + "\n67% tests passed, 1 tests failed out of 3\n",
         "FAILED: 1 test"},
        {"three CTest tests", "8", ctest + "\n99% tests passed, 3 tests failed out of 1370\n",
         "FAILED: 3 tests"},
        {"one GoogleTest test", "1", gtest + "[  FAILED  ] 1 test, listed below:\n[  FAILED  ] A.D\n",
         "FAILED: 1 test"},
        {"two GoogleTest tests", "1", gtest + desktopRun, "FAILED: 2 tests"},
        {"a crash", "139", "[ RUN      ] A.B\nSegmentation fault\n", "FAILED"},
        {"a leak after every test passed", "23", gtest + "ERROR: LeakSanitizer: detected memory leaks\n",
         "FAILED"},
        {"CTest ended before its count", "1", ctest + desktopRun, "FAILED"},
        {"a build that failed", "1", QByteArray(), "FAILED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList args = {QUELVANE_SOURCE_DIR "/scripts/test-verdict", c.status};
        if (!c.log.isNull()) {
            ASSERT_NO_FATAL_FAILURE(PutFile(dir.filePath("log"), c.log));
            args << dir.filePath("log");
        }
        const ProgramRun run =
            RunProgram(args, QProcessEnvironment::systemEnvironment(), 20000, dir.path(), "bash");
        EXPECT_EQ(run.exitCode, 0) << run.Log();
        EXPECT_EQ(run.out.toStdString(), std::string(c.verdict) + "\n") << run.Log();
        EXPECT_TRUE(run.err.isEmpty()) << run.Log();
    }
}

// Qt's own options still reach Qt: with them the program runs as without them.
TEST(Program, QtOptionsPassThroughToQt) {
    QProcessEnvironment env = FreshEnvironment();
    const ProgramRun r = RunProgram({"-platform", "xcb", "--frames", "2", "--stats"}, env);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("frames 2")) << r.out.toStdString();
}

// A screenshot that cannot be written is a failed run: one line says where and why, exit code 1.
TEST(Program, AScreenshotThatCannotBeSavedEndsWithOne) {
    QTemporaryDir dir;
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString& shot : {dir.filePath("missing/shot.png"), dir.filePath("plain/shot.png")}) {
        SCOPED_TRACE(shot.toStdString());
        const ProgramRun r = RunProgram({"--frames", "2", "--screenshot", shot}, FreshEnvironment());
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.count("Quelvane: cannot save the screenshot to " + shot + ": "), 1)
            << r.err.toStdString();
        EXPECT_EQ(NonEmptyLines(r.err), 1) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(shot));
    }
}

TEST(Program, MissingShadowSupportIsReportedAndEndsWithOne) {
    QProcessEnvironment env = FreshEnvironment();
    env.insert("MESA_GL_VERSION_OVERRIDE", "1.3");
    env.insert("MESA_EXTENSION_OVERRIDE", "-GL_ARB_shadow");
    const ProgramRun r = RunProgram({"--frames", "3"}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Neither OpenGL 1.4 nor GL_ARB_shadow extension is available!"))
        << r.err.toStdString();
    EXPECT_GE(r.elapsedMs, 2000);
}

namespace {

QString Root(const QProcessEnvironment& env) {
    return env.value("XDG_RUNTIME_DIR");
}

// Share of pixels that are (nearly) black.
double BlackShare(const QImage& image) {
    qint64 black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 8) ++black;
    return static_cast<double>(black) / (static_cast<qint64>(image.width()) * image.height());
}

void ExpectWholeScene(const QImage& image) {
    ASSERT_FALSE(image.isNull());
    EXPECT_LT(BlackShare(image), 0.05);
    // The floor fills the bottom rows; it was black in early frames.
    const int floorY = image.height() - 20;
    for (int x = image.width() / 8; x < image.width(); x += image.width() / 4)
        EXPECT_GT(qGray(image.pixel(x, floorY)), 8) << "floor at x " << x;
}

}  // namespace

// Each way the environment can refuse the program: one clear line, exit code 1, no hang and no
// abort.
TEST(ProgramStart, EnvironmentFailuresEndWithOneAndSayWhy) {
    struct Case {
        const char* what;
        std::function<void(QProcessEnvironment&)> prepare;
        const char* message;
    };
    const Case cases[] = {
        {"no display", [](QProcessEnvironment& env) { env = WithoutDisplay(env); }, "Quelvane: no display"},
        // Where Qt's Wayland plugin is installed (most desktops), the display is tried, and fails;
        // elsewhere the plugin is named.
        {"only a Wayland display, and nobody serves it",
         [](QProcessEnvironment& env) {
             env = WithoutDisplay(env);
             env.insert("WAYLAND_DISPLAY", "wayland-quelvane-test");
         },
         // From a deep TMPDIR the socket's path is too long for any server, which the line says too.
         desktop::HasWaylandPlugin() ? "Quelvane: cannot open the display \"wayland-quelvane-test\""
                                     : "Quelvane: only a Wayland display is set (WAYLAND_DISPLAY), and Qt's "
                                       "Wayland platform plugin is "
                                       "not installed"},
        {"a display nobody serves",
         [](QProcessEnvironment& env) {
             env.remove("WAYLAND_DISPLAY");
             env.remove("QT_QPA_PLATFORM");
             env.insert("DISPLAY", ":987");
         },
         "Quelvane: cannot open the display \":987\": "},
        {"no private directory at all",
         [](QProcessEnvironment& env) {
             const QString file = Root(env) + "/file";
             QFile f(file);
             f.open(QIODevice::WriteOnly);
             for (const char* name : {"XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "HOME", "TMPDIR"})
                 env.insert(name, file);
         },
         "ERROR: Error Find TempPath."},
        {"a directory in place of the lock file",
         [](QProcessEnvironment& env) { QDir().mkpath(Root(env) + "/quelvane/Ardeskope.lock"); },
         "Cannot open the lock file"},
        {"a FIFO in place of the lock file",
         [](QProcessEnvironment& env) {
             QDir().mkpath(Root(env) + "/quelvane");
             mkfifo((Root(env) + "/quelvane/Quelvane.lock").toLocal8Bit().constData(), 0600);
         },
         "is not a regular file"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    if (desktop::HasWaylandPlugin())
        all.push_back({"Qt's Wayland platform asked for, beside an X display, and no Wayland display",
                       [](QProcessEnvironment& env) {
                           env.remove("WAYLAND_DISPLAY");
                           env.insert("QT_QPA_PLATFORM", "wayland");
                       },
                       "Quelvane: cannot open the display \"wayland-0\""});
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment env = FreshEnvironment();
        c.prepare(env);
        const ProgramRun r = RunProgram({"--frames", "3"}, env, 20000);
        ASSERT_TRUE(r.finished) << "still running";
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.count(c.message), 1) << r.err.toStdString();
        EXPECT_EQ(NonEmptyLines(r.err), 1) << r.err.toStdString();
    }
}

namespace {

// A private virtual X server that lets in only the clients holding its cookie, ended with the
// object.
class GuardedServer {
public:
    explicit GuardedServer(const QString& dir) : m_dir(dir) {
        // The server reads its cookies whatever display they name.
        if (!Xauth(m_dir + "/server", ":0", kCookie)) return;
        m_server.start("Xvfb", {"-displayfd", "1", "-auth", m_dir + "/server", "-screen", "0", "640x480x24",
                                "-nolisten", "tcp", "-noreset"});
        if (!m_server.waitForStarted(10000)) return;
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(30000))
            number += m_server.readAllStandardOutput();
        number = number.trimmed();
        if (!number.isEmpty()) m_display = ":" + QString::fromLatin1(number);
    }
    ~GuardedServer() {
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) m_server.kill();
    }
    const QString& Display() const { return m_display; }

    // A client's cookie file for the server holding `cookie`; its path.
    QString Cookies(const QString& name, const char* cookie) const {
        const QString file = m_dir + "/" + name;
        return Xauth(file, m_display, cookie) ? file : QString();
    }

    static constexpr const char* kCookie = "5a1e7c3b9d2f4e6a8c0b1d3f5e7a9c2b";

private:
    static bool Xauth(const QString& file, const QString& display, const char* cookie) {
        QProcess p;
        p.start("xauth", {"-q", "-f", file, "add", display, ".", cookie});
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QString m_dir;
    QProcess m_server;
    QString m_display;
};

}  // namespace

// A display that refuses the program (started with sudo or su, or on another user's display) is
// said in one line of the program's own with the server's reason; the X library's own line does not
// reach the user. With the cookie, the same display lets the program in.
TEST(ProgramStart, ADisplayThatRefusesTheProgramIsSaidInOneLineWithItsReason) {
    QTemporaryDir dir;
    const GuardedServer server(dir.path());
    ASSERT_FALSE(server.Display().isEmpty()) << "xauth or Xvfb did not start";
    const std::string said = "Quelvane: cannot open the display \"" + server.Display().toStdString() + "\": ";
    struct Case {
        const char* what;
        QString cookies;  // XAUTHORITY
        int exitCode;
        std::string err;
    };
    const Case cases[] = {
        {"no cookie", dir.filePath("none"), 1,
         said + "Authorization required, but no authorization protocol specified.\n"},
        {"a wrong cookie", server.Cookies("wrong", "00112233445566778899aabbccddeeff"), 1,
         said + "Invalid MIT-MAGIC-COOKIE-1 key.\n"},
        {"the server's cookie", server.Cookies("right", GuardedServer::kCookie), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.cookies.isEmpty()) << "xauth did not write the cookie";
        QProcessEnvironment env = WithoutDisplay(FreshEnvironment());
        env.insert("DISPLAY", server.Display());
        env.insert("XAUTHORITY", c.cookies);
        const ProgramRun r = RunProgram({"--frames", "2"}, env, 120000);
        ASSERT_TRUE(r.finished) << "still running";
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(r.err.toStdString(), c.err);
    }
    // Nobody at the display: the system's reason, on the one line.
    QProcessEnvironment env = WithoutDisplay(FreshEnvironment());
    env.insert("DISPLAY", ":987");
    const ProgramRun r = RunProgram({"--frames", "2"}, env, 20000);
    ASSERT_TRUE(r.finished) << "still running";
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("Quelvane: cannot open the display \":987\": ") && r.err.endsWith(".\n") &&
                r.err.count('\n') == 1)
        << r.err.toStdString();
}

// A cache that cannot be used (here a file in its place) costs nothing but the settings' memory:
// the runtime directory, or else a directory of the run's own, takes its place.
TEST(ProgramStart, AnUnusableCacheFallsBackToAPrivateDirectory) {
    QProcessEnvironment env = FreshEnvironment();
    const QString root = Root(env);
    QDir().mkpath(root + "/cache");
    QFile(root + "/cache/quelvane").open(QIODevice::WriteOnly);
    env.insert("XDG_CACHE_HOME", root + "/cache");
    QDir().mkpath(root + "/run");
    QFile::setPermissions(root + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("XDG_RUNTIME_DIR", root + "/run");
    ProgramRun r = RunProgram({"--frames", "2"}, env);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Said once: why, where the settings go, how long they last there, and that they may not be kept.
    EXPECT_EQ(r.err.trimmed(), "Quelvane: the settings cannot be kept in " + root + "/cache/quelvane (" +
                                   root + "/cache/quelvane is not a directory); they go to " + root +
                                   "/run/quelvane (until logout) instead and may not be kept.");
    EXPECT_TRUE(QFile::exists(root + "/run/quelvane/Quelvane.ini"));

    // No runtime directory either: a fresh one under TMPDIR, with the whole scene, gone at exit.
    env.remove("XDG_RUNTIME_DIR");
    QDir().mkpath(root + "/tmp");
    env.insert("TMPDIR", root + "/tmp");
    QTemporaryDir shots;
    r = RunProgram({"--frames", "2", "--screenshot", shots.filePath("shot.png")}, env);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.count("Quelvane: the settings cannot be kept in " + root + "/cache/quelvane (" + root +
                          "/cache/quelvane is not a directory); they go to " + root + "/tmp/quelvane-"),
              1)
        << r.err.toStdString();
    EXPECT_EQ(r.err.count(" (until the program ends) instead and may not be kept.\n"), 1)
        << r.err.toStdString();
    EXPECT_EQ(NonEmptyLines(r.err), 1) << r.err.toStdString();
    ExpectWholeScene(QImage(shots.filePath("shot.png")));
    EXPECT_EQ(QDir(root + "/tmp").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// Things that are not files where the program reads its pictures and settings are skipped, never
// waited on.
TEST(ProgramStart, FifosDevicesAndDirectoriesInPlaceOfFilesDoNotBlock) {
    struct Case {
        const char* what;
        std::function<void(const QString& path)> plant;
    };
    const Case cases[] = {
        {"FIFO", [](const QString& p) { mkfifo(p.toLocal8Bit().constData(), 0600); }},
        {"directory", [](const QString& p) { QDir().mkpath(p); }},
        {"device", [](const QString& p) { QFile::link("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment env = FreshEnvironment();
        QTemporaryDir work;
        c.plant(work.filePath("KikuM0.mp_0.bmp"));
        QDir().mkpath(Root(env) + "/quelvane");
        c.plant(Root(env) + "/quelvane/Quelvane.ini");
        const ProgramRun r = RunProgram({"--frames", "2"}, env, kHungAfterMs, work.path());
        ASSERT_TRUE(r.finished) << "blocked";
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
}

// What a crashed rewrite left beside the settings file goes at the start; the user's own files of
// like names stay.
TEST(ProgramStart, TemporariesOfACrashedRewriteAreRemoved) {
    const QProcessEnvironment env = FreshEnvironment();
    const QString dir = Root(env) + "/quelvane/";
    QDir().mkpath(dir);
    const QStringList users = {"Quelvane.ini.tmpl", "Quelvane.ini.tmp-backup"};
    for (const QString& name : QStringList{"Quelvane.ini.tmp4d2a7f0b1", "Quelvane.ini.tmp9c1"} + users) {
        QFile f(dir + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Aquarium Settings]\n");
    }
    const ProgramRun r = RunProgram({"--frames", "2"}, env);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(dir).entryList({"Quelvane.ini.tmp*"}, QDir::AllEntries | QDir::Hidden, QDir::Name),
              QStringList({"Quelvane.ini.tmp-backup", "Quelvane.ini.tmpl"}));
    EXPECT_TRUE(QFile::exists(dir + "Quelvane.ini"));
}

namespace {

QString FileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A settings file as a user leaves it: fish counts, a playlist, a picture list whose one picture is
// gone (the start says so: the sign that it read the list) and the choosers' folders.
constexpr char kUsersSettings[] =
    "[Fish Number]\nFish0=3\n"
    "[Custom Settings]\nMusicSum=1\nMusicList0=/music/a.mp3\n"
    "[Custom Images]\nImageSum=1\nImageList0=/pictures/gone.png\n"
    "[File Chooser]\nMusicFolder=/music\n";
constexpr char kGonePictureSaid[] = "Quelvane: (/pictures/gone.png)image loading error.";

// A run's own directories: the cache's settings folder, the runtime directory and a dotfile repository.
QProcessEnvironment HomeEnvironment(QString& root) {
    QProcessEnvironment env = FreshEnvironment();
    root = Root(env);
    QDir().mkpath(root + "/cache/quelvane");
    QDir().mkpath(root + "/run");
    QDir().mkpath(root + "/repo");
    QFile::setPermissions(root + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("XDG_CACHE_HOME", root + "/cache");
    env.insert("XDG_RUNTIME_DIR", root + "/run");
    return env;
}

}  // namespace

// A settings file a dotfile manager links into place (relative to the link's folder) is saved
// through the link: the start's save lands in the user's own file, which keeps what it held, and
// the link stays. The locks stay beside the link, out of the user's repository.
TEST(ProgramStart, ASettingsFileThatIsALinkIsSavedWhereItLeadsAndTheLinkStays) {
    QString root;
    const QProcessEnvironment env = HomeEnvironment(root);
    const QString real = root + "/repo/Quelvane.ini", link = root + "/cache/quelvane/Quelvane.ini";
    PutFile(real, kUsersSettings);
    ASSERT_EQ(symlink("../../repo/Quelvane.ini", link.toLocal8Bit().constData()), 0);

    const ProgramRun r = RunProgram({"--frames", "2"}, env);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.trimmed(), kGonePictureSaid);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(real).canonicalFilePath());
    const QString text = FileText(real);
    EXPECT_TRUE(text.startsWith(kUsersSettings)) << text.toStdString();
    EXPECT_TRUE(text.contains("[Aquarium Settings]\nShow Water=1\n")) << text.toStdString();
    struct stat st {};
    ASSERT_EQ(stat(real.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(QDir(root + "/repo").entryList(QDir::Files | QDir::Hidden), QStringList{"Quelvane.ini"});
    EXPECT_TRUE(QFile::exists(root + "/cache/quelvane/Quelvane.lock"));
    EXPECT_FALSE(QFile::exists(root + "/run/quelvane"));
}

// A settings folder that cannot be written (a read-only mount, or a folder without write bits for a
// user): the run starts from the user's file (its picture list is read: the gone picture is said)
// and keeps its changes, and its locks, in the runtime directory, said in one line. The user's file
// is left as it was.
// Once the folder can be written again, the next run takes what the runs kept into the user's file,
// says so, and the kept file goes.
TEST(ProgramStart, ASettingsFolderThatCannotBeWrittenStillGivesTheUsersSettings) {
    QString root;
    const QProcessEnvironment env = HomeEnvironment(root);
    const QString user = root + "/cache/quelvane/Quelvane.ini", own = root + "/run/quelvane/Quelvane.ini";
    PutFile(user, kUsersSettings);
    {
        const testenv::ReadOnlyPlace readOnly((root + "/cache/quelvane").toStdString());
        if (!readOnly.Why().empty()) GTEST_SKIP() << readOnly.Why();

        QTemporaryDir shots;
        const ProgramRun r = RunProgram({"--frames", "2", "--screenshot", shots.filePath("shot.png")}, env);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = r.err.trimmed().split('\n');
        ASSERT_EQ(lines.size(), 2) << r.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith("Quelvane: the settings file " + user + " cannot be written ("))
            << r.err.toStdString();
        EXPECT_TRUE(lines[0].endsWith("); the run starts from what it holds and keeps its changes in " + own +
                                      " (until logout) instead; they may not be kept."))
            << r.err.toStdString();
        EXPECT_EQ(lines[1], kGonePictureSaid);
        ExpectWholeScene(QImage(shots.filePath("shot.png")));
        EXPECT_EQ(FileText(user), kUsersSettings);
        const QString text = FileText(own);
        EXPECT_TRUE(text.startsWith(kUsersSettings)) << text.toStdString();
        EXPECT_TRUE(text.contains("[Aquarium Settings]\nShow Water=1\n")) << text.toStdString();
        EXPECT_TRUE(QFile::exists(root + "/run/quelvane/Quelvane.lock"));
    }
    const QString kept = FileText(own);
    const ProgramRun r = RunProgram({"--frames", "2"}, env);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.trimmed(), "Quelvane: the settings file " + user +
                                   " can be written: the changes earlier runs kept in " + own +
                                   " instead are in it now.\n" + kGonePictureSaid);
    EXPECT_EQ(FileText(user), kept);
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_FALSE(QFile::exists(own + ".from"));
}

// A cache that links to another disk, or a program folder linked in from a dotfile repository (a
// relative link, as stow makes it), is the user's: the run reads and saves the user's file there,
// keeps its locks beside it, and says nothing of it.
TEST(ProgramStart, LinkedCacheAndProgramFoldersAreTheUsers) {
    const struct {
        const char* what;
        const char* folder;  // where the program folder really is, in the run's root
        std::function<void(const QString& root)> link;
    } cases[] = {
        {"the cache a link to another disk", "/disk/cache/quelvane",
         [](const QString& root) {
             QDir(root + "/cache").removeRecursively();
             QFile::link(root + "/disk/cache", root + "/cache");
         }},
        {"the program folder a relative link", "/dotfiles/quelvane",
         [](const QString& root) {
             QDir(root + "/cache/quelvane").removeRecursively();
             QFile::link("../dotfiles/quelvane", root + "/cache/quelvane");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString root;
        const QProcessEnvironment env = HomeEnvironment(root);
        const QString folder = root + c.folder;
        QDir().mkpath(folder);
        c.link(root);
        PutFile(folder + "/Quelvane.ini", kUsersSettings);

        const ProgramRun r = RunProgram({"--frames", "2"}, env);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed(), kGonePictureSaid);
        const QString text = FileText(folder + "/Quelvane.ini");
        EXPECT_TRUE(text.startsWith(kUsersSettings)) << text.toStdString();
        EXPECT_TRUE(text.contains("[Aquarium Settings]\nShow Water=1\n")) << text.toStdString();
        EXPECT_TRUE(QFile::exists(folder + "/Quelvane.lock"));
        EXPECT_FALSE(QFile::exists(root + "/run/quelvane"));
    }
}

// A run with --frames, --screenshot or --input-script never waits on a message box: the message goes
// to standard error and the run goes on to its last frame and its screenshot. Nor on a dialog its
// script opens: the frames go on behind it.
TEST(ProgramStart, AnUnattendedRunNeverWaitsOnAMessageBox) {
    QTemporaryDir dir;
    const QString script = dir.filePath("end.script");
    PutFile(script, "3 key Escape\n");
    // The fish settings, then the about box over them: the frames go on behind both.
    const QString dialogs = dir.filePath("dialogs.script");
    PutFile(dialogs, "2 key F3\n4 key F12\n");
    struct Case {
        const char* what;
        std::function<void(const QString& file)> plant;
        QStringList args;
        const char* said;
    } cases[] = {
        {"a directory in place of the settings file",
         [](const QString& f) { QDir().mkpath(f); },
         {"--frames", "3", "--screenshot", dir.filePath("shot.png")},
         ": Is a directory. The changes stay"},
        {"a link to a device in place of the settings file",
         [](const QString& f) { QFile::link("/dev/zero", f); },
         {"--frames", "3", "--screenshot", dir.filePath("shot.png")},
         ": it is not a regular file. The changes stay"},
        {"a playlist count that cannot be read",
         [](const QString& f) { PutFile(f, "[Custom Settings]\nMusicSum=abc\nMusicList0=/music/a.mp3\n"); },
         {"--frames", "3", "--screenshot", dir.filePath("shot.png")},
         "Quelvane: The music list is saved without a track count"},
        {"the same, with a script that ends the run",
         [](const QString& f) { QDir().mkpath(f); },
         {"--input-script", script},
         ": Is a directory. The changes stay"},
        {"a script that opens modal dialogs",
         [](const QString&) {},
         {"--frames", "6", "--input-script", dialogs, "--screenshot", dir.filePath("shot.png")},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment env = FreshEnvironment();
        env.remove("QUELVANE_MESSAGES");
        QDir().mkpath(Root(env) + "/quelvane");
        c.plant(Root(env) + "/quelvane/Quelvane.ini");
        QFile::remove(dir.filePath("shot.png"));
        const ProgramRun r = RunProgram(c.args, env);
        EXPECT_TRUE(r.finished) << "waited";
        if (!r.finished) continue;
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        if (c.said) {
            EXPECT_EQ(r.err.count(c.said), 1) << r.err.toStdString();
        }
        if (c.args.contains("--screenshot")) ExpectWholeScene(QImage(dir.filePath("shot.png")));
    }
}

// Without a sound server the program runs silently and says nothing about it.
TEST(ProgramStart, NoSoundServerKeepsStandardErrorQuiet) {
    QProcessEnvironment env = FreshEnvironment();
    env.insert("PULSE_SERVER", "unix:" + Root(env) + "/no-such-socket");
    const ProgramRun r = RunProgram({"--frames", "3"}, env);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST(Program, AScreenshotAloneSavesTheFirstWholeFrame) {
    QTemporaryDir dir;
    const QString shot = dir.filePath("first.png");
    const ProgramRun r = RunProgram({"--screenshot", shot, "--stats"}, FreshEnvironment());
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("frames 1 ")) << r.out.toStdString();
    ExpectWholeScene(QImage(shot));
}

// scripts/run starts the program in its build folder; a relative screenshot path still names a
// file where the user started it. The script is given this build, already made: its build tools are
// stand-ins that do nothing, so the test suite never configures or rebuilds the folder it runs from.
TEST(Program, RunScriptSavesARelativeScreenshotWhereItWasStarted) {
    QTemporaryDir tools;
    for (const char* tool : {"cmake", "ninja"})
        ASSERT_NO_FATAL_FAILURE(PutProgram(tools.filePath(tool), "#!/bin/sh\nexit 0\n"));
    QProcessEnvironment env = FreshEnvironment();
    env.insert("PATH", tools.path() + ":" + env.value("PATH"));
    env.insert("QUELVANE_BUILD_DIR", QUELVANE_SCRIPTS_BUILD_DIR);
    QTemporaryDir work;
    QDir().mkpath(work.filePath("shots"));
    const ProgramRun r =
        RunProgram({QUELVANE_SOURCE_DIR "/scripts/run", "--frames", "2", "--screenshot", "shots/rel.png"},
                   env, 600000, work.path(), "bash");
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    ExpectWholeScene(QImage(work.filePath("shots/rel.png")));
}

// When Qt gives up for a reason other than an unreachable display, its own words reach the user,
// with what it said before giving up.
TEST(ProgramStart, QtsOwnReasonIsReportedWhenItCannotStart) {
    QProcessEnvironment env = FreshEnvironment();
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    const ProgramRun r = RunProgram({"--frames", "2"}, env, 20000);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Could not find the Qt platform plugin \"no-such-platform\""))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Quelvane: Qt could not start: This application failed to start"))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("cannot open the display")) << r.err.toStdString();
}

// The frame hashes and the input script (the test hooks behind bench/frame_hashes): one hash per
// frame drawn; a script's keys and clicks land between the same two frames in every run, so two
// runs hash alike; a script that cannot be read is refused before any window, with its line.
TEST(Program, FrameHashesAndInputScriptRepeatFrameForFrame) {
    QTemporaryDir dir;
    const QString script = dir.filePath("run.script");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "# help off, the feed tool, a click that drops food, the pointer moves\n"
            "2 key F1\n3 key 2\n3 click 640 300\n4 move 500 400\n5 count 24 0\n");
    }
    QStringList hashes[2];
    for (int run = 0; run < 2; ++run) {
        const QString out = dir.filePath(QStringLiteral("hashes%1").arg(run));
        const ProgramRun r = RunProgram({"--frames", "8", "--frame-hashes", out, "--input-script", script},
                                        FreshEnvironment());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        hashes[run] = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(hashes[run].size(), 8);
        for (int i = 0; i < 8; ++i) {
            const QStringList words = hashes[run][i].split(QLatin1Char(' '));
            ASSERT_EQ(words.size(), 3) << hashes[run][i].toStdString();
            EXPECT_EQ(words[0], QString::number(i + 1));
            EXPECT_EQ(words[2].size(), 32);
        }
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    // Without the script the first two frames are the same and the third is not: the F1 after
    // frame 2 takes the help away from frame 3 on.
    const QString plainOut = dir.filePath("plain");
    const ProgramRun plain = RunProgram({"--frames", "3", "--frame-hashes", plainOut}, FreshEnvironment());
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    QFile plainFile(plainOut);
    ASSERT_TRUE(plainFile.open(QIODevice::ReadOnly));
    const QStringList plainHashes =
        QString::fromLatin1(plainFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(plainHashes.size(), 3);
    EXPECT_EQ(plainHashes[0], hashes[0][0]);
    EXPECT_EQ(plainHashes[1], hashes[0][1]);
    EXPECT_NE(plainHashes[2], hashes[0][2]);

    const struct {
        const char* text;
        const char* says;
    } bad[] = {
        {"1 jump\n", ":1: cannot read '1 jump'"},
        {"0 key F1\n", ":1: cannot read '0 key F1'"},
        {"# fine\n2 click 10\n", ":2: cannot read '2 click 10'"},
        {"3 count 25 1\n", ":1: cannot read '3 count 25 1'"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        const ProgramRun r = RunProgram({"--frames", "2", "--input-script", script}, FreshEnvironment());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.says))) << r.err.toStdString();
    }
    const ProgramRun missing =
        RunProgram({"--frames", "2", "--input-script", dir.filePath("none")}, FreshEnvironment());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("cannot read the input script")) << missing.err.toStdString();
}

// Esc asked from inside a frame (the input script acts as a frame begins), alone or with a settings
// window open: the frame it was asked in is still drawn and shown, no other follows, and the program
// ends with 0. With a settings window up, the user clicks in the tank first: until then an Esc the
// tank gets is that window's.
TEST(Program, AQuitAskedInsideAFrameEndsTheProgramAfterThatFrame) {
    QTemporaryDir dir;
    const char* const scripts[] = {"3 key Escape\n", "2 key F6\n3 click 5 5\n3 key Escape\n",
                                   "2 key F7\n3 click 5 5\n3 key Escape\n"};
    for (const char* text : scripts) {
        SCOPED_TRACE(text);
        const QString script = dir.filePath("quit.script");
        {
            QFile f(script);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        const QString out = dir.filePath("quit.hashes");
        const ProgramRun r =
            RunProgram({"--frames", "40", "--frame-hashes", out, "--input-script", script, "--stats"},
                       FreshEnvironment());
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList hashes =
            QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(hashes.size(), 4);
        EXPECT_TRUE(hashes[3].startsWith("4 ")) << hashes[3].toStdString();
        EXPECT_TRUE(r.out.contains("frames 4 ")) << r.out.toStdString();
    }
}
