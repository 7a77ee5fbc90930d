#pragma once
// What the user sees, read back from the X server's screen and searched for the program's windows
// and cursors: for desktops whose stacking and drawing are a compositor's own.
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Patience.h"
#include "QtTestSupport.h"
#include "XDesk.h"
#include "view/AquariumWnd.h"

// Whether the picture shows on the screen with its top-left corner at `at`: nearly all of a sample
// of its pixels are there (a button under the pointer may be drawn hot). The compositor may put a
// window partly beyond the screen's right or bottom edge: what lies there is not asked for, but at
// least a quarter of the picture must show. Both pictures are in QImage::Format_RGB32.
inline bool ShownAt(const QImage& screen, const QImage& picture, QPoint at) {
    const QRect seen = QRect(at, picture.size()).intersected(screen.rect());
    if (seen.topLeft() != at || seen.width() * seen.height() * 4 < picture.width() * picture.height())
        return false;
    // Every third pixel of every third row; no more than one in twenty may differ, and the look
    // ends at the first one too many, as most places looked at are not the picture's.
    const int all = ((seen.width() + 2) / 3) * ((seen.height() + 2) / 3);
    const int allowed = all / 20;
    int miss = 0;
    for (int y = 0; y < seen.height(); y += 3) {
        const auto* shown = reinterpret_cast<const QRgb*>(screen.constScanLine(at.y() + y)) + at.x();
        const auto* drawn = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < seen.width(); x += 3)
            if (shown[x] != drawn[x] && ++miss > allowed) return false;
    }
    return all > 0;
}

// Stretches of rows of the picture that say where it stands: those whose colour changes most often
// along them. A stretch of one colour (a dialog's plain face) would match at every place of a
// plain area of the screen, and each such place would be looked at closely.
struct ScreenProbe {
    int row = 0, from = 0, to = 0;
};

inline std::vector<ScreenProbe> Probes(const QImage& picture, int count) {
    constexpr int kLength = 160;
    const int length = std::min(kLength, picture.width());
    std::vector<std::pair<int, ScreenProbe>> scored;
    // From the top quarter's rows, which show whenever a quarter of the picture does (see ShownAt).
    for (int y = 0; y < std::max(1, picture.height() / 4); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        // The stretch's start in steps of a quarter of its length.
        for (int from = 0; from + length <= picture.width(); from += std::max(1, length / 4)) {
            int changes = 0;
            for (int x = from + 1; x < from + length; ++x) changes += line[x] != line[x - 1];
            scored.push_back({changes, ScreenProbe{y, from, from + length}});
        }
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // The best few, each from rows of its own, so that one part drawn otherwise on the screen (a
    // hot button, a blinking caret) does not hide the picture.
    std::vector<ScreenProbe> probes;
    for (const auto& [changes, probe] : scored) {
        if (static_cast<int>(probes.size()) == count) break;
        bool apart = true;
        for (const ScreenProbe& p : probes) apart = apart && std::abs(p.row - probe.row) >= 8;
        if (apart) probes.push_back(probe);
    }
    return probes;
}

// Where on the screen the picture shows, wherever the compositor put it.
inline std::optional<QPoint> FindOnScreen(const QImage& screen, const QImage& picture) {
    if (picture.isNull()) return std::nullopt;
    for (const ScreenProbe& probe : Probes(picture, 3)) {
        const int length = probe.to - probe.from, tolerated = length / 10;
        const auto* drawn = reinterpret_cast<const QRgb*>(picture.constScanLine(probe.row)) + probe.from;
        for (int y = probe.row; y < screen.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
            for (int x = probe.from; x + length <= screen.width(); ++x) {
                // Eight pixels spread along the stretch first: most places differ in five of them
                // at once, where a stretch that shows differs in at most a cluster of its pixels.
                int miss = 0;
                for (int i = 0; i < 8 && miss < 5; ++i)
                    miss += line[x + i * length / 8] != drawn[i * length / 8];
                if (miss >= 5) continue;
                miss = 0;
                for (int i = 0; i < length && miss <= tolerated; ++i) miss += line[x + i] != drawn[i];
                if (miss > tolerated) continue;
                const QPoint at(x - probe.from, y - probe.row);
                if (ShownAt(screen, picture, at)) return at;
            }
        }
    }
    return std::nullopt;
}

// Where on the screen the cursor's picture shows with its top-left corner, looked for within two
// picture sizes up and left of the pointer: every opaque pixel of the picture is there. The
// compositor draws the picture over whatever lies under it; only its opaque pixels are certain.
inline std::optional<QPoint> FindCursor(const QImage& screen, const QImage& picture, QPoint pointer) {
    std::vector<std::pair<QPoint, QRgb>> opaque;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255)
                opaque.push_back({QPoint(x, y), picture.pixel(x, y) | 0xff000000});
    if (opaque.empty()) return std::nullopt;
    for (int top = pointer.y() - 2 * picture.height(); top <= pointer.y(); ++top)
        for (int left = pointer.x() - 2 * picture.width(); left <= pointer.x(); ++left) {
            bool all = true;
            for (const auto& [at, colour] : opaque) {
                const QPoint p(left + at.x(), top + at.y());
                if (!screen.rect().contains(p) || screen.pixel(p) != colour) {
                    all = false;
                    break;
                }
            }
            if (all) return QPoint(left, top);
        }
    return std::nullopt;
}

inline QImage Drawn(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A wait on the screen gives up once the screen has looked different this many times (a look that
// finds it changed since the last look) without showing what it waits for, and desk::kLeastMs have
// passed. The measure is the compositor's: each change is a picture it showed of the program's later
// frames, after it had taken in what the program asked of it before them.
constexpr std::uint64_t kScreenChanges = 10;

// Whether the screen shows what `seen` looks for, looked at again each time the tank has drawn a
// couple of frames, for as long as the compositor shows new pictures (kScreenChanges) or until the
// screen has not changed for desk::kStallMs. Reading the screen back and searching it takes a while
// on a loaded machine: between two looks the program and the compositor get time of their own to
// draw. The failure names `what`, the looks taken and how often the screen changed.
inline ::testing::AssertionResult ScreenShows(XDesk& x, CAquariumWnd& view,
                                              const std::function<bool(const QImage&)>& seen,
                                              const std::string& what) {
    int looks = 0;
    std::uint64_t lookedAt = 0, changes = 0;
    qint64 lookMs = 0;
    QElapsedTimer sinceLook;
    QImage last;
    const desk::Progress compositor{
        [&] { return changes; }, kScreenChanges,
        [](std::uint64_t changed) { return "the screen changed " + std::to_string(changed) + " times"; }};
    return desk::Await(
        compositor,
        [&] {
            // The next look once the tank has drawn two frames (or half a second has passed), and
            // the program has had twice the last look's time to itself.
            const std::uint64_t frames = view.Scene().Stats().FrameCount();
            if (looks > 0 &&
                (sinceLook.elapsed() < 2 * lookMs || (frames < lookedAt + 2 && sinceLook.elapsed() < 500)))
                return false;
            ++looks;
            lookedAt = frames;
            QElapsedTimer look;
            look.start();
            QImage screen = x.Screen();
            if (!last.isNull() && screen != last) ++changes;
            const bool found = seen(screen);
            last = std::move(screen);
            lookMs = look.elapsed();
            sinceLook.start();
            return found;
        },
        what + " on the screen", [&] { return "not in " + std::to_string(looks) + " looks at the screen"; });
}
