// The program started on a full home disk, or on one that fills while it starts: Mesa's shader cache
// would take the process down there.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "FullDisk.h"
#include "TestEnv.h"

namespace {

struct Outcome {
    int exitCode = -1;  // -1: killed by a signal, or hung
    QString err;
};

QProcessEnvironment StartEnvironment(const QString& cacheHome) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const std::string runtime = testenv::MakeScratchDir("fulldisk-run");
    env.insert("XDG_CACHE_HOME", cacheHome);
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    env.insert("QUELVANE_MESSAGES", "stderr");
    for (const char* name :
         {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE", "MESA_SHADER_CACHE_DIR",
          "MESA_GLSL_CACHE_DIR", "MESA_DISK_CACHE_SINGLE_FILE", "MESA_DISK_CACHE_DATABASE"})
        env.remove(name);
    return env;
}

// Runs the program to its end; `meanwhile` runs beside it from its start until it ends.
Outcome Start(const QString& cacheHome, const QString& shot,
              const std::function<void(const std::atomic<bool>& ended)>& meanwhile = {}) {
    QProcess p;
    p.setProcessEnvironment(StartEnvironment(cacheHome));
    p.start(QUELVANE_EXE, {"--frames", "3", "--screenshot", shot});
    Outcome r;
    if (!p.waitForStarted(10000)) return r;
    std::atomic<bool> ended{false};
    std::thread beside;
    if (meanwhile) beside = std::thread([&] { meanwhile(ended); });
    if (!p.waitForFinished(600000)) p.kill();
    ended = true;
    if (beside.joinable()) beside.join();
    if (p.exitStatus() == QProcess::NormalExit) r.exitCode = p.exitCode();
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A full disk as the cache: the program starts, draws the picture of a normal start to the byte,
// and says no more than the lines about its own files (nothing of Mesa's).
TEST(FullDiskStart, RunsAndDrawsTheSamePictureAsANormalStart) {
    const std::string root = testenv::MakeScratchDir("fulldisk");
    const testenv::FullDisk disk(root + "/full");
    if (!disk.Why().empty()) GTEST_SKIP() << disk.Why();
    QTemporaryDir shots;
    const QString cache = QString::fromStdString(root + "/cache");
    const Outcome normal = Start(cache, shots.filePath("normal.png"));
    ASSERT_EQ(normal.exitCode, 0) << normal.err.toStdString();
    ASSERT_TRUE(normal.err.isEmpty()) << normal.err.toStdString();
    // Mesa's writer thread died now and then, not every time: a few starts.
    const QByteArray picture = Bytes(shots.filePath("normal.png"));
    ASSERT_FALSE(picture.isEmpty());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString shot = shots.filePath(QString("full%1.png").arg(i));
        const Outcome full = Start(QString::fromStdString(root + "/full"), shot);
        EXPECT_EQ(full.exitCode, 0) << full.err.toStdString();
        EXPECT_TRUE(Bytes(shot) == picture) << "the picture differs from a normal start's, or is missing";
        for (const QString& line : full.err.split('\n', Qt::SkipEmptyParts)) {
            EXPECT_TRUE(line.startsWith("Quelvane: ")) << line.toStdString();
            EXPECT_FALSE(line.contains("MESA", Qt::CaseInsensitive)) << line.toStdString();
        }
        EXPECT_TRUE(full.err.contains("they are read from memory")) << full.err.toStdString();
    }
}

namespace {

// When another program fills the cache's disk: once a file has appeared in the cache home, or once
// `afterMs` have passed since the start.
struct FillMoment {
    const char* name;
    const char* appeared;  // relative to the cache home; empty for none
    int afterMs;
};

class DiskFillsWhileStarting : public ::testing::TestWithParam<FillMoment> {};

void PrintTo(const FillMoment& moment, std::ostream* out) {
    *out << moment.name;
}

}  // namespace

// The disk had room when the program started, and another program fills it while the shaders are
// being compiled and stored: the program still ends normally, saying only its own lines. Mesa's
// cache index used to be a file of holes on the disk, and its first write into a hole after the disk
// had filled ended the process with SIGBUS.
TEST_P(DiskFillsWhileStarting, TheProgramEndsNormallyAndSaysOnlyItsOwnLines) {
    const FillMoment moment = GetParam();
    const std::string root = testenv::MakeScratchDir("filling");
    QTemporaryDir shots;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const std::string dir = root + "/disk" + std::to_string(start);
        // Room for the cache's index and the program's files, and not much more.
        const testenv::FullDisk disk(dir, 4096, false);
        if (!disk.Why().empty()) GTEST_SKIP() << disk.Why();
        const QString cacheHome = QString::fromStdString(dir);
        const QString shot = shots.filePath(QString("shot%1.png").arg(start));
        std::atomic<bool> filled{false};
        const Outcome r = Start(cacheHome, shot, [&](const std::atomic<bool>& ended) {
            const auto begin = std::chrono::steady_clock::now();
            while (!ended) {
                const bool late =
                    std::chrono::steady_clock::now() - begin >= std::chrono::milliseconds(moment.afterMs);
                if (late && (!*moment.appeared || QFile::exists(cacheHome + "/" + moment.appeared))) {
                    disk.Fill();
                    filled = disk.Full();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        EXPECT_TRUE(filled) << "the disk was not filled while the program ran";
        EXPECT_EQ(r.exitCode, 0) << "ended by a signal or with an error\n" << r.err.toStdString();
        for (const QString& line : r.err.split('\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(line.startsWith("Quelvane: ")) << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, DiskFillsWhileStarting,
    ::testing::Values(FillMoment{"WhenTheCacheIndexIsMade", "mesa_shader_cache/index", 0},
                      // When a user's disk filled: another writer, a quarter second in.
                      FillMoment{"AQuarterSecondIn", "", 250}),
    [](const ::testing::TestParamInfo<FillMoment>& info) { return std::string(info.param.name); });
