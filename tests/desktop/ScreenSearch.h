#pragma once
// What the user sees, read back from the X server's screen and searched for the program's windows
// and cursors: for desktops whose stacking and drawing are a compositor's own.
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "QtTestSupport.h"
#include "XDesk.h"

// Whether the picture shows on the screen with its top-left corner at `at`: nearly all of a sample
// of its pixels are there (a button under the pointer may be drawn hot). The compositor may put a
// window partly beyond the screen's right or bottom edge: what lies there is not asked for, but at
// least a quarter of the picture must show.
inline bool ShownAt(const QImage& screen, const QImage& picture, QPoint at) {
    const QRect seen = QRect(at, picture.size()).intersected(screen.rect());
    if (seen.topLeft() != at || seen.width() * seen.height() * 4 < picture.width() * picture.height())
        return false;
    int same = 0, all = 0;
    for (int y = 0; y < seen.height(); y += 3)
        for (int x = 0; x < seen.width(); x += 3) {
            ++all;
            same += screen.pixel(at.x() + x, at.y() + y) == picture.pixel(x, y);
        }
    return all > 0 && same * 100 >= all * 95;
}

// Where on the screen the picture shows, wherever the compositor put it.
inline std::optional<QPoint> FindOnScreen(const QImage& screen, const QImage& picture) {
    // A stretch of a row near the top left picks the places worth a closer look.
    const int row = std::min(picture.height() / 2, 20), from = std::min(4, picture.width() / 4);
    const int to = std::min(picture.width(), from + 160);
    const auto* probe = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
    for (int y = row; y < screen.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = from; x + to - from <= screen.width(); ++x) {
            int miss = 0;
            for (int i = from; i < to && miss <= (to - from) / 10; ++i)
                miss += line[x - from + i] != probe[i];
            if (miss > (to - from) / 10) continue;
            const QPoint at(x - from, y - row);
            if (ShownAt(screen, picture, at)) return at;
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

// Whether the screen shows what `seen` looks for within a good while. Reading the screen back
// and searching it is slow on a loaded machine: between two looks the program and the
// compositor get time of their own to draw, which a busy loop of looks would starve.
inline bool ScreenShows(XDesk& x, const std::function<bool(const QImage&)>& seen, int ms = 20000) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (seen(x.Screen())) return true;
        if (waited.elapsed() > ms) return false;
        qttest::WaitFor([] { return false; }, 250);
    }
}
