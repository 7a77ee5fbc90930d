// The program as `cmake --install` puts it on a desktop: the files under the prefix and nothing else,
// a desktop entry and AppStream metadata that the desktop's own validators accept, the icon at every
// size, and an installed copy that runs with the build and source trees out of its reach and draws
// the tank as the build's copy does.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ProgramRun.h"
#include "TestEnv.h"

namespace {

const QString kAppId = QUELVANE_APP_ID;
const QString kBuildDir = QUELVANE_SCRIPTS_BUILD_DIR;
const QString kSourceDir = QUELVANE_SOURCE_DIR;
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The validators come with the packages scripts/deps installs; without them the check cannot be made.
QString Tool(const char* name) {
    const QString path = QStandardPaths::findExecutable(name);
    EXPECT_FALSE(path.isEmpty()) << name << " is not installed (scripts/deps installs it)";
    return path;
}

// A run of the program with a home of its own and nothing else of the user's. Mesa takes its shader
// cache from the password database's home, not from HOME: it is named here as the cache of the run's
// own home, so that the run leaves the real home of whoever runs the tests alone.
QProcessEnvironment ProgramEnvironment(const QString& root) {
    QDir().mkpath(root + "/home");
    QDir().mkpath(root + "/run");
    QFile::setPermissions(root + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", root + "/home");
    env.remove("XDG_CACHE_HOME");
    env.remove("XDG_CONFIG_HOME");
    env.insert("XDG_RUNTIME_DIR", root + "/run");
    env.insert("MESA_SHADER_CACHE_DIR", root + "/home/.cache");
    env.remove("MESA_GLSL_CACHE_DIR");
    env.insert("QUELVANE_MESSAGES", "stderr");
    return env;
}

bool Inside(const QString& path, const QString& dir) {
    return path == dir || path.startsWith(dir + "/");
}

// A sanitizer build's runs read their leak suppressions from the source tree, which the installed
// run must not reach: the run gets a copy of its own.
QProcessEnvironment WithOwnSuppressions(QProcessEnvironment env, const QString& root) {
    const QString options = env.value("LSAN_OPTIONS");
    const QRegularExpressionMatch m = QRegularExpression("(?:^|:)suppressions=([^:]+)").match(options);
    if (!m.hasMatch()) return env;
    const QString copy = root + "/lsan.supp";
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(m.captured(1), copy)) << m.captured(1).toStdString();
    QString replaced = options;
    replaced.replace(m.capturedStart(1), m.capturedLength(1), copy);
    env.insert("LSAN_OPTIONS", replaced);
    return env;
}

// A desktop entry's key, as its readers take it: the value's escapes read; a null string when the
// entry has no such key.
QString EntryValue(const QString& entry, const QString& key) {
    const QRegularExpressionMatch m = QRegularExpression("^" + QRegularExpression::escape(key) + "=(.*)$",
                                                         QRegularExpression::MultilineOption)
                                          .match(entry);
    if (!m.hasMatch()) return QString();
    const QString raw = m.captured(1);
    QString value = "";
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        const QChar next = raw[++i];
        value += next == 's'   ? QChar(' ')
                 : next == 'n' ? QChar('\n')
                 : next == 't' ? QChar('\t')
                 : next == 'r' ? QChar('\r')
                               : next;
    }
    return value;
}

// An Exec value's arguments as a launcher reads them: split at blanks, but not inside double quotes,
// where a backslash takes the next character as it is; "%%" is a percent sign.
QStringList ExecArguments(const QString& exec) {
    QStringList arguments;
    QString argument;
    bool inArgument = false, quoted = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
            argument += c;
            inArgument = true;
            ++i;
        } else if (quoted) {
            if (c == '"')
                quoted = false;
            else
                argument += c == '\\' && i + 1 < exec.size() ? exec[++i] : c;
        } else if (c == ' ') {
            if (inArgument) arguments << argument;
            argument.clear();
            inArgument = false;
        } else {
            inArgument = true;
            if (c == '"')
                quoted = true;
            else
                argument += c;
        }
    }
    if (inArgument) arguments << argument;
    return arguments;
}

class InstalledProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_root = QString::fromStdString(testenv::MakeScratchDir("install"));
        s_dest = s_root + "/dest";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DESTDIR", s_dest);
        s_install = RunCommand(QUELVANE_CMAKE_COMMAND, {"--install", kBuildDir, "--prefix", "/usr"}, env);
    }

    void SetUp() override {
        ASSERT_FALSE(s_root.isEmpty());
        ASSERT_TRUE(s_install.finished && s_install.exitCode == 0) << s_install.Log();
    }

    static QString Installed(const QString& path) { return s_dest + "/usr/" + path; }

    static QString s_root, s_dest;
    static ProgramRun s_install;
};

QString InstalledProgram::s_root, InstalledProgram::s_dest;
ProgramRun InstalledProgram::s_install;

TEST_F(InstalledProgram, PutsTheProgramAndItsDesktopFilesUnderThePrefixAndNothingElse) {
    std::set<std::string> expected = {
        "usr/bin/quelvane",
        "usr/share/applications/" + kAppId.toStdString() + ".desktop",
        "usr/share/metainfo/" + kAppId.toStdString() + ".metainfo.xml",
        "usr/share/man/man6/quelvane.6.gz",
    };
    for (int size : kIconSizes)
        expected.insert("usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                        "/apps/" + kAppId.toStdString() + ".png");
    std::set<std::string> found;
    QDirIterator it(s_dest, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) found.insert(QDir(s_dest).relativeFilePath(it.next()).toStdString());
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(QFileInfo(Installed("bin/quelvane")).isExecutable());
}

TEST_F(InstalledProgram, ItsDesktopEntryAndMetainfoPassTheDesktopsValidators) {
    const QString entry = Installed("share/applications/" + kAppId + ".desktop");
    const QString metainfo = Installed("share/metainfo/" + kAppId + ".metainfo.xml");

    const ProgramRun desktop = RunCommand(Tool("desktop-file-validate"), {entry});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.Log();
    EXPECT_EQ(desktop.Log(), "") << "warnings and hints too";

    // Not even a remark (its pedantic level alone would like the id in lower case, which desktop
    // entries' names seldom are).
    const ProgramRun appstream = RunCommand(Tool("appstreamcli"), {"validate", "--no-net", metainfo});
    EXPECT_EQ(appstream.exitCode, 0) << appstream.Log();
    EXPECT_FALSE(appstream.out.contains(QRegularExpression("^[EWI]:", QRegularExpression::MultilineOption)))
        << appstream.Log();

    // What the validators do not check: the three name the same program, by its installed names.
    QFile e(entry);
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(e.readAll());
    EXPECT_TRUE(text.contains(QRegularExpression("^Exec=quelvane$", QRegularExpression::MultilineOption)))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\nIcon=" + kAppId + "\n")) << text.toStdString();
    QFile m(metainfo);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    const QString meta = QString::fromUtf8(m.readAll());
    EXPECT_TRUE(meta.contains("<id>" + kAppId + "</id>"));
    EXPECT_TRUE(meta.contains("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"));
    EXPECT_TRUE(meta.contains("<release version=\"" QUELVANE_VERSION "\""));
}

// Wherever it is installed, the entry starts the program: by its name from a bin folder on a user's
// default PATH, as a distribution's package does; by its full path (in TryExec too, which a menu
// checks before it shows the entry) from any other, however odd the folder's name.
TEST_F(InstalledProgram, ItsDesktopEntryStartsTheProgramFromAnyPrefix) {
    const struct {
        const char* what;
        QString prefix;
        bool staged;  // into a staging folder (DESTDIR), as a package is made
        bool byName;
    } cases[] = {
        {"/usr/local, on the PATH", "/usr/local/", true, true},
        {"a folder off the PATH", s_root + "/opt/quelvane", false, false},
        {"a folder whose name a command line reads otherwise",
         s_root + "/opt/Quelvane's \"tank\" $HOME (1) #2 `x` & more", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dest = s_root + "/prefixes";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DESTDIR");
        if (c.staged) env.insert("DESTDIR", dest);
        const ProgramRun install =
            RunCommand(QUELVANE_CMAKE_COMMAND, {"--install", kBuildDir, "--prefix", c.prefix}, env);
        ASSERT_EQ(install.exitCode, 0) << install.Log();
        const QString root = (c.staged ? dest : QString()) + c.prefix;
        const QString path = root + "/share/applications/" + kAppId + ".desktop";

        const ProgramRun valid = RunCommand(Tool("desktop-file-validate"), {path});
        EXPECT_EQ(valid.exitCode, 0) << valid.Log();
        EXPECT_EQ(valid.Log(), "") << "warnings and hints too";

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString entry = QString::fromUtf8(file.readAll());
        const QString tryExec = EntryValue(entry, "TryExec");
        const QStringList exec = ExecArguments(EntryValue(entry, "Exec"));
        if (c.byName) {
            EXPECT_EQ(exec, QStringList{"quelvane"}) << entry.toStdString();
            EXPECT_TRUE(tryExec.isNull()) << entry.toStdString();
        } else {
            const QString program = QDir::cleanPath(root + "/bin/quelvane");
            EXPECT_EQ(exec, QStringList{program}) << entry.toStdString();
            EXPECT_EQ(tryExec, program) << entry.toStdString();
            const ProgramRun version = RunCommand(exec.value(0), {"--version"});
            EXPECT_EQ(version.out.trimmed().toStdString(), "Quelvane " QUELVANE_VERSION) << version.Log();
        }
        QDir(c.staged ? dest : s_root + "/opt").removeRecursively();
    }
}

// Each size is the pane of water seen whole: clear corners, and the orange fish on green water.
TEST_F(InstalledProgram, ItsIconAtEverySizeIsTheFishInTheTank) {
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const QImage icon =
            QImage(Installed(QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId)))
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
        int orange = 0, green = 0, clear = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb p = icon.pixel(x, y);
                if (qAlpha(p) == 0) ++clear;
                if (qAlpha(p) < 255) continue;
                if (qRed(p) > 200 && qGreen(p) > 80 && qGreen(p) < 200 && qBlue(p) < 90) ++orange;
                if (qGreen(p) > 120 && qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40) ++green;
            }
        const int area = size * size;
        EXPECT_GT(orange, area / 12) << "the fish";
        EXPECT_GT(green, area / 10) << "the water";
        EXPECT_LT(clear, area / 3) << "the pane fills the icon but for its margin and corners";
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
}

// Nothing in the installed file points back into the build (no library search path at all), and it
// answers as the program.
TEST_F(InstalledProgram, NamesNoLibraryPathAndAnswersItsVersion) {
    const QString program = Installed("bin/quelvane");
    const ProgramRun dynamic = RunCommand("readelf", {"--dynamic", program});
    ASSERT_EQ(dynamic.exitCode, 0) << dynamic.Log();
    EXPECT_FALSE(dynamic.out.contains("RPATH")) << dynamic.Log();
    EXPECT_FALSE(dynamic.out.contains("RUNPATH")) << dynamic.Log();

    const ProgramRun version = RunCommand(program, {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.Log();
    EXPECT_EQ(version.out.trimmed().toStdString(), "Quelvane " QUELVANE_VERSION);
}

// Started from the prefix with the build and source trees hidden (a private mount namespace with an
// empty file system over each), from a working directory of its own and with a home of its own, the
// installed copy finds all it needs, keeps its settings where the README says, and draws frame for
// frame what the build's copy draws in its build folder. Hiding the trees takes a user namespace,
// which a chroot and many containers refuse: there the test is skipped, as a run that can still
// reach the build proves nothing.
TEST_F(InstalledProgram, RunsWithTheBuildTreeOutOfReachAndDrawsWhatTheBuildDraws) {
    const QString program = Installed("bin/quelvane");

    // The trees to hide, the outer one alone where one holds the other; one that holds this test's
    // scratch folder or the display's key (a TMPDIR inside the checkout) cannot be hidden from the run.
    QStringList keep = {QDir(s_root).canonicalPath()};
    if (const QString key = qEnvironmentVariable("XAUTHORITY"); !key.isEmpty())
        keep << QFileInfo(key).canonicalFilePath();
    QStringList hide;
    for (const QString& tree : {QDir(kSourceDir).canonicalPath(), QDir(kBuildDir).canonicalPath()})
        if (std::none_of(keep.begin(), keep.end(), [&](const QString& k) { return Inside(k, tree); }) &&
            std::none_of(hide.begin(), hide.end(), [&](const QString& h) { return Inside(tree, h); }))
            hide << tree;
    if (hide.isEmpty())
        GTEST_SKIP() << "the build tree holds the test's scratch folder or the display's key, so it cannot "
                        "be hidden from the installed copy";
    const QString hider = QStandardPaths::findExecutable("unshare");
    if (hider.isEmpty()) GTEST_SKIP() << "unshare is not installed: the build tree cannot be hidden";
    const ProgramRun probe = RunCommand(
        hider, {"--user", "--map-root-user", "--mount", "sh", "-c", "mount -t tmpfs none \"$0\"", hide[0]});
    if (probe.exitCode != 0)
        GTEST_SKIP() << "the build tree cannot be hidden from the installed copy: no user namespace with a "
                        "mount of its own here; "
                     << (probe.out + probe.err).simplified().toStdString();

    const QString installedRoot = s_root + "/installed-run";
    QDir().mkpath(installedRoot + "/work");
    const QString installedShot = installedRoot + "/tank.png";
    // The script mounts over each tree given before the "--", then starts what follows it.
    const QString script =
        "while [ \"$1\" != -- ]; do mount -t tmpfs none \"$1\" || exit 97; shift; done; shift; exec "
        "\"$@\"";
    QStringList shArgs = {"--user", "--map-root-user", "--mount", "sh", "-c", script, "sh"};
    shArgs << hide << "--" << QStringList{program, "--frames", "20", "--screenshot", installedShot};
    const ProgramRun installed =
        RunCommand(hider, shArgs, WithOwnSuppressions(ProgramEnvironment(installedRoot), installedRoot),
                   installedRoot + "/work");
    ASSERT_TRUE(installed.finished);
    ASSERT_EQ(installed.exitCode, 0) << installed.Log();
    EXPECT_TRUE(QFileInfo::exists(installedRoot + "/home/.cache/quelvane/Quelvane.ini"));
    // Mesa's cache too lies in the run's home, not in the home of whoever runs the tests.
    EXPECT_TRUE(QFileInfo(installedRoot + "/home/.cache/mesa_shader_cache").isDir())
        << "the run's shader cache is not in its own home";

    // The build's copy, started where scripts/run starts it.
    const QString buildRoot = s_root + "/build-run";
    const QString buildShot = buildRoot + "/tank.png";
    const QFileInfo built(QUELVANE_EXE);
    const ProgramRun fromBuild = RunCommand(built.filePath(), {"--frames", "20", "--screenshot", buildShot},
                                            ProgramEnvironment(buildRoot), built.path());
    ASSERT_EQ(fromBuild.exitCode, 0) << fromBuild.Log();

    const QImage a(installedShot), b(buildShot);
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    // The tank, not a black or empty window: the floor fills the bottom rows.
    int dark = 0;
    for (int y = 0; y < a.height(); y += 8)
        for (int x = 0; x < a.width(); x += 8) dark += qGray(a.pixel(x, y)) < 8;
    EXPECT_LT(dark, (a.width() / 8) * (a.height() / 8) / 20);
    EXPECT_GT(qGray(a.pixel(a.width() / 2, a.height() - 20)), 8);
    EXPECT_TRUE(a == b) << "the installed copy draws another picture than the build's";
}

}  // namespace
