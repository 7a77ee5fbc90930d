// The program started on a full home disk: Mesa's shader cache would take the process down there.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "FullDisk.h"
#include "TestEnv.h"

namespace {

struct Outcome {
    int exitCode = -1;  // -1: killed by a signal, or hung
    QString err;
};

Outcome Start(const QString& cacheHome, const QString& shot) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const std::string runtime = testenv::MakeScratchDir("fulldisk-run");
    env.insert("XDG_CACHE_HOME", cacheHome);
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    env.insert("QUELVANE_MESSAGES", "stderr");
    for (const char* name : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE", "MESA_SHADER_CACHE_DIR",
                             "MESA_GLSL_CACHE_DIR"})
        env.remove(name);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QUELVANE_EXE, {"--frames", "3", "--screenshot", shot});
    Outcome r;
    if (!p.waitForStarted(10000)) return r;
    if (!p.waitForFinished(600000)) p.kill();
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
