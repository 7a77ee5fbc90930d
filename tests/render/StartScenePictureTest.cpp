// The start scene as the user first sees it, kept against a picture recorded from the program: the
// way a frame is drawn may get cheaper, what it shows may not change.
//
// The reference (tests/data/start-scene-cells.txt, with 122 turn passes) holds the mean colour of every 32 x
// 32 cell of frame 40 of a fresh start at 1280 x 800. To record it again from a build you trust:
//   QUELVANE_PICTURE_PROGRAM=<that build>/src/app/quelvane QUELVANE_WRITE_PICTURE=<file>
//     build/tests/quelvane_render_tests --gtest_filter='StartScenePicture.*'
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestEnv.h"

namespace {

constexpr int kCell = 32;
constexpr int kFrames = 40;

struct Cells {
    int columns = 0, rows = 0;
    std::vector<double> rgb;  // row by row from the top, three values a cell
};

Cells CellsOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Cells c;
    c.columns = rgb.width() / kCell;
    c.rows = rgb.height() / kCell;
    for (int cy = 0; cy < c.rows; ++cy)
        for (int cx = 0; cx < c.columns; ++cx) {
            double sum[3] = {};
            for (int y = cy * kCell; y < (cy + 1) * kCell; ++y) {
                const uchar* line = rgb.constScanLine(y);
                for (int x = cx * kCell; x < (cx + 1) * kCell; ++x)
                    for (int ch = 0; ch < 3; ++ch) sum[ch] += line[3 * x + ch];
            }
            for (double s : sum) c.rgb.push_back(s / (kCell * kCell));
        }
    return c;
}

bool ReadCells(const QString& path, Cells& c) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&f);
    in >> c.columns >> c.rows;
    c.rgb.resize(static_cast<std::size_t>(c.columns) * c.rows * 3);
    for (double& v : c.rgb) in >> v;
    return in.status() == QTextStream::Ok;
}

void WriteCells(const QString& path, const Cells& c) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&f);
    out << c.columns << ' ' << c.rows << '\n';
    const std::size_t perRow = 3 * static_cast<std::size_t>(c.columns);
    for (std::size_t i = 0; i < c.rgb.size(); ++i)
        out << QString::number(c.rgb[i], 'f', 1) << (i % perRow == perRow - 1 ? '\n' : ' ');
}

QImage ShootStartScene(const QString& program, QString& stats) {
    const std::string root = testenv::MakeScratchDir("picture");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CACHE_HOME", QString::fromStdString(root));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root));
    env.insert("QUELVANE_MESSAGES", "stderr");
    const QString shot = QString::fromStdString(root) + "/start.png";
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {"--frames", QString::number(kFrames), "--screenshot", shot, "--stats"});
    if (!p.waitForStarted(10000) || !p.waitForFinished(90000)) {
        p.kill();
        return {};
    }
    stats = QString::fromLocal8Bit(p.readAllStandardOutput());
    return QImage(shot);
}

}  // namespace

TEST(StartScenePicture, MatchesTheRecordedStartScene) {
    const char* other = std::getenv("QUELVANE_PICTURE_PROGRAM");
    QString stats;
    const QImage image = ShootStartScene(other ? QString(other) : QString(QUELVANE_EXE), stats);
    ASSERT_FALSE(image.isNull()) << "the program saved no picture";
    // The game's pace: the start-up's depth pass, the frames' three passes each and those of the
    // frames the window's first paints add. With the fish in their recorded places below, the
    // random sequence is the recorded one too.
    EXPECT_TRUE(stats.contains(QString("frames %1 fish-passes 122 ").arg(kFrames))) << stats.toStdString();
    const Cells got = CellsOf(image);
    if (const char* out = std::getenv("QUELVANE_WRITE_PICTURE")) {
        WriteCells(out, got);
        GTEST_SKIP() << "reference written to " << out;
    }
    Cells want;
    ASSERT_TRUE(ReadCells(QUELVANE_SOURCE_DIR "/tests/data/start-scene-cells.txt", want));
    ASSERT_EQ(got.columns, want.columns) << "the reference was recorded at another screen size";
    ASSERT_EQ(got.rows, want.rows);

    // The renderer draws the same frame every run, so the reference holds to within rounding: a cell
    // is off when one of its channels moved by more than a level on average, and only a handful may
    // be (a driver that rounds a little differently); a fish, plant or shadow that moved is not.
    int off = 0;
    double worst = 0, total = 0;
    for (std::size_t cell = 0; cell < got.rgb.size() / 3; ++cell) {
        double d = 0;
        for (int ch = 0; ch < 3; ++ch)
            d = std::max(d, std::fabs(got.rgb[3 * cell + ch] - want.rgb[3 * cell + ch]));
        worst = std::max(worst, d);
        total += d;
        off += d > 1.0 ? 1 : 0;
    }
    const int cells = got.columns * got.rows;
    EXPECT_LE(off, cells / 100) << off << " of " << cells << " cells changed";
    EXPECT_LT(worst, 4.0) << "a cell changed by " << worst << " levels";
    EXPECT_LT(total / cells, 0.1) << "the picture as a whole moved";
}
