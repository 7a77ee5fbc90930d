// The program started in odd environments (no runtime directory as under su or cron, a relative
// HOME, a sound stack that would try JACK): standard error holds only the program's own lines, and
// nothing is left in the temporary directory or in /dev/shm.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestEnv.h"

namespace {

// A second of silence as a WAV file, which the music player takes.
void WriteWav(const QString& path) {
    const auto le = [](std::uint32_t v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i) b.append(static_cast<char>(v >> (8 * i)));
        return b;
    };
    const auto u32 = [&](std::uint32_t v) { return le(v, 4); };
    const auto u16 = [&](std::uint16_t v) { return le(v, 2); };
    const std::uint32_t rate = 22050;
    const QByteArray data(static_cast<int>(rate * 2), '\0');
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
            u32(rate * 2) + u16(2) + u16(16) + "data" + u32(data.size()) + data);
}

// A scratch home for one start: cache, configuration and temporary directories of its own, and the
// user's own music on (a track that plays), so the sound stack is reached as well.
struct Home {
    QString root, tmp;
    QProcessEnvironment env;
};

Home MakeHome(const char* tag) {
    Home h;
    h.root = QString::fromStdString(testenv::MakeScratchDir(tag));
    h.tmp = h.root + "/tmp";
    for (const char* dir : {"/cache/quelvane", "/config", "/tmp", "/home", "/run"})
        QDir().mkpath(h.root + dir);
    QFile::setPermissions(h.root + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteWav(h.root + "/track.wav");
    QFile ini(h.root + "/cache/quelvane/Quelvane.ini");
    if (ini.open(QIODevice::WriteOnly))
        ini.write(("[Custom Settings]\nOwnMusic=1\nMusicSum=1\nMusicList0=" + h.root + "/track.wav\n")
                      .toLocal8Bit());
    h.env = QProcessEnvironment::systemEnvironment();
    h.env.insert("XDG_CACHE_HOME", h.root + "/cache");
    h.env.insert("XDG_CONFIG_HOME", h.root + "/config");
    h.env.insert("XDG_RUNTIME_DIR", h.root + "/run");
    h.env.insert("TMPDIR", h.tmp);
    h.env.insert("HOME", h.root + "/home");
    h.env.insert("QUELVANE_MESSAGES", "stderr");
    // No sound server: the sound stack tries what else it knows.
    h.env.insert("PULSE_SERVER", "unix:" + h.root + "/no-such-socket");
    h.env.remove("GST_PLUGIN_FEATURE_RANK");
    return h;
}

QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void ExpectOwnLinesOnly(const QString& err) {
    for (const QString& line : err.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith("Quelvane: ")) << "not the program's own line: " << line.toStdString();
}

// An environment the program may be started in that other libraries find odd.
struct OddEnvironment {
    const char* name;
    std::function<void(Home&)> prepare;
};

void PrintTo(const OddEnvironment& e, std::ostream* out) {
    *out << e.name;
}

void MakeFile(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

class OddEnvironments : public ::testing::TestWithParam<OddEnvironment> {};

// Fonts for fontconfig alone (FONTCONFIG_FILE): a folder of them whose cache must be written, as a
// fresh install leaves the system's cache stale for one folder, and a system folder of caches that
// cannot take it (it cannot be made: a file lies in its path). Past it, the user's own caches:
// $XDG_CACHE_HOME/fontconfig, else ~/.fontconfig. A read-only folder of caches would not do: for root
// it is writable, and fontconfig gives a user's own folder write permission back.
void UseFontsWhoseCacheMustBeWritten(Home& h) {
    const ProgramRun found = RunCommand("fc-match", {"--format=%{file}", "sans-serif"});
    ASSERT_EQ(found.exitCode, 0) << "fc-match (fontconfig) found no font: " << found.Log();
    const QString fonts = h.root + "/fonts", conf = h.root + "/fonts.conf";
    MakeFile(h.root + "/file");
    ASSERT_TRUE(QDir().mkpath(fonts));
    ASSERT_TRUE(QFile::copy(found.out, fonts + "/font" + found.out.mid(found.out.lastIndexOf('.'))));
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
             "<fontconfig>\n  <dir>" + fonts + "</dir>\n  <cachedir>" + h.root +
             "/file/system-cache</cachedir>\n  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
             "  <cachedir>~/.fontconfig</cachedir>\n</fontconfig>\n")
                .toUtf8());
    h.env.insert("FONTCONFIG_FILE", conf);
}

}  // namespace

// The program runs, says only its own lines, and leaves the temporary directory as empty as it found
// it. Qt used to say the runtime directory was missing or unfit and make one of its own there, the
// sound server's client another, and the sound server's client said a relative HOME was no home.
TEST_P(OddEnvironments, OnlyTheProgramsOwnLinesAndNothingLeftBehind) {
    Home h = MakeHome("odd");
    GetParam().prepare(h);
    if (IsSkipped() || HasFatalFailure()) return;
    const ProgramRun r = RunCommand(QUELVANE_EXE, {"--frames", "10"}, h.env);
    ASSERT_TRUE(r.finished) << "still running";
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    ExpectOwnLinesOnly(r.err);
    EXPECT_EQ(Entries(h.tmp), QStringList()) << "left in the temporary directory";
}

INSTANTIATE_TEST_SUITE_P(
    Program, OddEnvironments,
    ::testing::Values(
        OddEnvironment{"NoRuntimeDirectory", [](Home& h) { h.env.remove("XDG_RUNTIME_DIR"); }},
        OddEnvironment{"AnEmptyRuntimeDirectoryVariable",
                       [](Home& h) { h.env.insert("XDG_RUNTIME_DIR", ""); }},
        OddEnvironment{"ARuntimeDirectoryThatIsAFile",
                       [](Home& h) {
                           MakeFile(h.root + "/file");
                           h.env.insert("XDG_RUNTIME_DIR", h.root + "/file");
                       }},
        OddEnvironment{"ARuntimeDirectoryOpenToOthers",
                       [](Home& h) {
                           QFile::setPermissions(h.root + "/run", QFile::ReadOwner | QFile::WriteOwner |
                                                                      QFile::ExeOwner | QFile::ReadOther |
                                                                      QFile::ExeOther);
                       }},
        OddEnvironment{"ARuntimeDirectoryOfAnotherUser",
                       [](Home& h) {
                           if (geteuid() != 0) GTEST_SKIP() << "only root can give a directory away";
                           ASSERT_EQ(chown(QFile::encodeName(h.root + "/run").constData(), 65534, 65534), 0);
                       }},
        OddEnvironment{"ARelativeHome", [](Home& h) { h.env.insert("HOME", "home"); }},
        OddEnvironment{"AnEmptyHome", [](Home& h) { h.env.insert("HOME", ""); }},
        OddEnvironment{"NoRuntimeDirectoryAndARelativeHome",
                       [](Home& h) {
                           h.env.remove("XDG_RUNTIME_DIR");
                           h.env.insert("HOME", ".");
                       }},
        // The run's own directory serves, and goes at exit.
        OddEnvironment{"NoCacheAndNoRuntimeDirectory",
                       [](Home& h) {
                           MakeFile(h.root + "/file");
                           h.env.insert("XDG_CACHE_HOME", h.root + "/file");
                           h.env.insert("HOME", h.root + "/file");
                           h.env.remove("XDG_RUNTIME_DIR");
                       }}),
    [](const ::testing::TestParamInfo<OddEnvironment>& info) { return std::string(info.param.name); });

// With no cache directory of the user's, fontconfig writes the cache it must write in the program's
// fallback, and says nothing; the program still looks for its settings where the user's cache is,
// and says where they go instead. It used to say "No writable cache directories", also as the program
// ended for want of any directory of its own.
TEST(OwnLinesOnly, AFontCacheToWriteFindsTheFallbackWithNoCacheDirectory) {
    const struct {
        const char* what;
        std::function<void(Home&)> prepare;
        int exitCode;
    } cases[] = {
        {"the runtime directory's", [](Home&) {}, 0},
        {"the run's own, without a runtime directory", [](Home& h) { h.env.remove("XDG_RUNTIME_DIR"); }, 0},
        {"none at all: the program ends",
         [](Home& h) {
             h.env.insert("XDG_RUNTIME_DIR", h.root + "/file");
             h.env.insert("TMPDIR", h.root + "/file");
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Home h = MakeHome("fonts");
        UseFontsWhoseCacheMustBeWritten(h);
        if (HasFatalFailure()) return;
        h.env.insert("XDG_CACHE_HOME", h.root + "/file");
        h.env.insert("HOME", h.root + "/file");
        c.prepare(h);
        const ProgramRun r = RunCommand(QUELVANE_EXE, {"--frames", "5"}, h.env);
        ASSERT_TRUE(r.finished) << "still running";
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_EQ(r.err.trimmed().toStdString(), "ERROR: Error Find TempPath.");
            continue;
        }
        ExpectOwnLinesOnly(r.err);
        EXPECT_TRUE(r.err.contains(h.root + "/file/quelvane")) << "the user's place not named: " << r.Log();
        EXPECT_EQ(Entries(h.tmp), QStringList()) << "left in the temporary directory";
    }
}

// Where no JACK server has run for the user, the sound stack does not try JACK, whose client library
// would leave its database in /dev/shm for good. The program runs with a /dev/shm of its own, empty
// as on a machine where JACK never ran.
TEST(OwnLinesOnly, JacksDatabaseIsNotLeftInSharedMemory) {
    if (QStandardPaths::findExecutable("unshare").isEmpty())
        GTEST_SKIP() << "unshare (util-linux) is missing";
    const QString probe = "mount -t tmpfs none /dev/shm";
    const ProgramRun tried = RunCommand("unshare", {"-m", "--propagation", "private", "sh", "-c", probe},
                                        QProcessEnvironment::systemEnvironment());
    // Root may be refused too (in a chroot, whose root is no mount point): the tools' own reason.
    if (tried.exitCode != 0) {
        if (geteuid() != 0) GTEST_SKIP() << "a /dev/shm of the program's own needs root (a mount namespace)";
        const QString why = tried.err.simplified();
        GTEST_SKIP()
            << "a /dev/shm of the program's own cannot be made here: "
            << (why.isEmpty() ? "unshare ended with " + QString::number(tried.exitCode) : why).toStdString();
    }
    Home h = MakeHome("jack");
    const QString listing = h.root + "/shm-after";
    h.env.insert("SHM_LISTING", listing);
    // The program, then what it left in its /dev/shm, written down before the namespace goes.
    const QString script =
        probe + " && \"$0\" \"$@\"; code=$?; ls -A /dev/shm > \"$SHM_LISTING\"; exit $code";
    const ProgramRun r = RunCommand(
        "unshare", {"-m", "--propagation", "private", "sh", "-c", script, QUELVANE_EXE, "--frames", "60"},
        h.env);
    ASSERT_TRUE(r.finished) << "still running";
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    ExpectOwnLinesOnly(r.err);
    QFile f(listing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no listing of /dev/shm was written";
    EXPECT_EQ(QString::fromLocal8Bit(f.readAll()).trimmed().toStdString(), "") << "left in /dev/shm";
}

namespace {

// The program started with its cache in `cache`, a folder that is not the user's own: it runs, says
// in its one line why the cache is not used and where the settings go instead, and makes nothing in
// that folder, Mesa's shader cache included, which goes to the fallback with the program's own files.
void ExpectTheCacheNotUsed(Home& h, const QString& cache, const QString& why) {
    h.env.insert("XDG_CACHE_HOME", cache);
    const QStringList before = Entries(cache);
    const ProgramRun r = RunCommand(QUELVANE_EXE, {"--frames", "5"}, h.env);
    ASSERT_TRUE(r.finished) << "still running";
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.trimmed().toStdString(),
              ("Quelvane: the settings cannot be kept in " + cache + "/quelvane (" + why + "); they go to " +
               h.root + "/run/quelvane (until logout) instead and may not be kept.")
                  .toStdString());
    EXPECT_EQ(Entries(cache), before) << "made in a cache that is not the user's own";
    EXPECT_TRUE(QFile::exists(h.root + "/run/quelvane/cache/mesa_shader_cache/index"));
}

// A folder `shared` of `mode` holding Mesa's cache folder open to all, where another user planted the
// index as a link to `victim`, a file of the user's of 18 bytes.
void PlantIndexLink(const QString& shared, mode_t mode, const QString& victim) {
    ASSERT_TRUE(QDir().mkpath(shared + "/mesa_shader_cache"));
    ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), mode), 0);
    ASSERT_EQ(chmod(QFile::encodeName(shared + "/mesa_shader_cache").constData(), 0777), 0);
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the user's words\n\n");
    f.close();
    ASSERT_TRUE(QFile::link(victim, shared + "/mesa_shader_cache/index"));
}

}  // namespace

// A cache open to all (a sticky folder, as /tmp) where another user planted Mesa's index as a link
// to a file of the user's: the program's own shader-cache code used to open it through the link and
// grow the file to the index's size, and the program kept its settings and locks there.
TEST(OwnLinesOnly, ACacheOpenToAllIsNotUsedAndAPlantedIndexIsNotFollowed) {
    Home h = MakeHome("shared");
    const QString shared = h.root + "/shared", victim = h.root + "/important.txt";
    PlantIndexLink(shared, 01777, victim);
    if (HasFatalFailure()) return;
    ExpectTheCacheNotUsed(h, shared, shared + " is open to others");
    EXPECT_EQ(Entries(shared + "/mesa_shader_cache"), QStringList{"index"});
    EXPECT_EQ(QFileInfo(victim).size(), 18);
}

// A shader-cache folder the user named (MESA_SHADER_CACHE_DIR) open to all, where another user planted
// Mesa's index as a link to a file of the user's: Mesa followed it and grew the file past a megabyte,
// writing over its first bytes. The cache is switched off there, and one line says so.
TEST(OwnLinesOnly, AShaderCacheNamedInAFolderOpenToAllIsSwitchedOffWithOneLine) {
    Home h = MakeHome("named");
    const QString shared = h.root + "/shared", victim = h.root + "/important.txt";
    PlantIndexLink(shared, 0777, victim);
    if (HasFatalFailure()) return;
    h.env.insert("MESA_SHADER_CACHE_DIR", shared);
    // No music, whose line about the sound server would come when the player is reached in time.
    QFile::remove(h.root + "/cache/quelvane/Quelvane.ini");
    const ProgramRun r = RunCommand(QUELVANE_EXE, {"--frames", "5"}, h.env);
    ASSERT_TRUE(r.finished) << "still running";
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.trimmed().toStdString(), ("Quelvane: the shader cache cannot be kept in " + shared +
                                              " (" + shared + " is open to others); it is switched off.")
                                                 .toStdString());
    EXPECT_EQ(QFileInfo(victim).size(), 18);
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(18).toStdString(), "the user's words\n\n");
    EXPECT_EQ(Entries(shared + "/mesa_shader_cache"), QStringList{"index"});
}

// Root, started with a user's HOME and cache kept (sudo -E, su -m), leaves that user's cache alone:
// it used to make the program's folder there as root's, which every later start of the user's then
// refused, and which the user could not remove.
TEST(OwnLinesOnly, RootLeavesAnotherUsersCacheAlone) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a directory away";
    Home h = MakeHome("theirs");
    const QString theirs = h.root + "/theirs";
    ASSERT_TRUE(QDir().mkpath(theirs));
    ASSERT_EQ(chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    ExpectTheCacheNotUsed(h, theirs, theirs + " is another user's");
}
