#include "scene/SeaFloor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "geometry/ViewGeometry.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"

namespace {

// How far back the grid is drawn.
constexpr float kShiftZ = -50.0f;

bool IsTheme(int theme) {
    return theme >= 0 && theme <= 3;
}

// Whether a quad lies wholly beyond one plane of the clip volume: then none of it can be drawn.
bool QuadOutside(const float clip[16], const SeabedPoint* corners[4]) {
    int outside[6] = {};
    for (int k = 0; k < 4; ++k) {
        const SeabedPoint& p = *corners[k];
        float c[4];
        for (int r = 0; r < 4; ++r)
            c[r] = clip[r] * p.x + clip[4 + r] * p.y + clip[8 + r] * p.z + clip[12 + r];
        outside[0] += c[0] < -c[3];
        outside[1] += c[0] > c[3];
        outside[2] += c[1] < -c[3];
        outside[3] += c[1] > c[3];
        outside[4] += c[2] < -c[3];
        outside[5] += c[2] > c[3];
    }
    return std::find(std::begin(outside), std::end(outside), 4) != std::end(outside);
}

// A point of the floor under a clip matrix: what the near plane and the window's rows need.
struct ClipPoint {
    float y = 0, z = 0, w = 0;
    // Clip z at or above -w: on the near plane or beyond it, where GL keeps it.
    bool Kept() const { return z + w >= 0.0f; }
};

}  // namespace

std::array<float, 3> SeaFloorShift(float tankFloorY) {
    return {0.0f, tankFloorY, kShiftZ};
}

void CSeaFloor::InitGrid(int width, int depth, int amplitude) {
    m_width = width;
    m_depth = depth;
    m_amplitude = amplitude;
    m_sideRows = 0;  // until the window is known
    const bool tooBig = static_cast<std::int64_t>(width) * depth > 1000000;
    const bool outsideGrid = width > kSeabedGridSize || (depth > 0 && depth - 1 > kSeabedGridSize);
    // Whatever does not fit is left out rather than written past the grid.
    if (tooBig || outsideGrid) platform::ShowMessage("MAP SIZE ERROR");
    FillSeabedGrid(width, depth, amplitude, kSeabedStartShape);
}

bool CSeaFloor::ChangeTheme(int theme) {
    if (theme == m_theme) return false;
    m_theme = theme;
    // Any other theme keeps the heights (and must not be taken for the start shape).
    if (IsTheme(theme)) FillSeabedGrid(m_width, m_depth, m_amplitude, theme);
    return true;
}

int CSeaFloor::ApronPoints() const {
    const int points = SeabedPointsPerRow(m_depth);
    if (points < 1) return 0;
    // The camera stands no nearer the viewer than where its zoom ends, plus a step, and sees nothing
    // closer than its near plane one unit ahead: a floor reaching that plane meets the window's
    // bottom edge however tall the window.
    const float front = static_cast<float>(points - 1 - m_depth);
    const float reach = kZoomOutLimit - kShiftZ;
    return std::max(0, static_cast<int>(std::ceil(reach - front)));
}

int CSeaFloor::DrawnPoints() const {
    return SeabedPointsPerRow(m_depth) + ApronPoints();
}

bool CSeaFloor::FitWindow(int width, int height) {
    const int rows = SeabedRows(m_width), last = rows - 1;
    int sideRows = 0;
    if (rows > 1 && SeabedPointsPerRow(m_depth) > 0) {
        // The camera looks straight down the z axis, so what it sees to each side grows with the
        // distance: most along the grid's back line.
        const double reach = ViewReachAt(width, height, kShiftZ + g_seabedGrid[0][0].z).x / kSeaFloorScaleX;
        const double nearer = std::min(-g_seabedGrid[0][0].x, g_seabedGrid[last][0].x);
        const int beyond = std::max(0, static_cast<int>(std::ceil(reach - nearer)));
        // Rows a unit apart out to a whole mirror of the grid, then a mirror's width apart.
        sideRows = beyond <= last ? beyond : last - 1 + (beyond + last - 1) / last;
    }
    if (sideRows == m_sideRows) return false;
    m_sideRows = sideRows;
    return true;
}

int CSeaFloor::RowNumber(int i) const {
    const int last = SeabedRows(m_width) - 1;
    const int out = i < 0 ? -i : i - last;  // how many rows past the nearer edge row
    if (out <= 0) return i;
    const int step = out <= last ? out : last * (out - last + 1);
    return i < 0 ? -step : last + step;
}

SeabedPoint CSeaFloor::Point(int i, int j) const {
    const int lastRow = SeabedRows(m_width) - 1, last = SeabedPointsPerRow(m_depth) - 1;
    const int row = RowNumber(i), gridRow = std::clamp(row, 0, std::max(lastRow, 0));
    if (row == gridRow && j <= last) return g_seabedGrid[i][j];
    SeabedPoint p = g_seabedGrid[gridRow][std::min(j, last)];
    p.x += static_cast<float>(row - gridRow);
    if (j > last) p.z += static_cast<float>(j - last);
    return p;
}

namespace {

// Line `k` folded back and forth over lines 0..last, as a picture mirrored about its first and last
// lines repeats: last + 1 takes last - 1, -1 takes 1.
int Folded(int k, int last) {
    if (k >= 0 && k <= last) return k;
    if (last < 1) return 0;  // one line has nothing to mirror
    const int period = 2 * last;
    const int folded = (k % period + period) % period;
    return folded <= last ? folded : period - folded;
}

}  // namespace

int CSeaFloor::PictureLine(int j) const {
    // The apron's first point takes the line before the front one, and so on.
    return Folded(j, SeabedPointsPerRow(m_depth) - 1);
}

int CSeaFloor::PictureRow(int i) const {
    return Folded(RowNumber(i), SeabedRows(m_width) - 1);
}

std::vector<SeabedStrip> CSeaFloor::Strips(const float* clip) const {
    std::vector<SeabedStrip> strips;
    const int rows = SeabedRows(m_width), points = DrawnPoints();
    float scaled[16];
    if (clip) {
        std::copy(clip, clip + 16, scaled);
        for (int r = 0; r < 4; ++r) scaled[r] *= kSeaFloorScaleX;  // the floor's own stretch of x
    }
    for (int i = -m_sideRows; i + 1 < rows + m_sideRows; ++i) {
        if (!clip) {
            strips.push_back({i, 0, points - 1});
            continue;
        }
        // Quad j lies between the point pairs j and j + 1.
        auto shows = [&](int q) {
            const SeabedPoint a = Point(i, q), b = Point(i + 1, q), c = Point(i, q + 1),
                              d = Point(i + 1, q + 1);
            const SeabedPoint* corners[4] = {&a, &b, &c, &d};
            return !QuadOutside(scaled, corners);
        };
        for (int j = 0; j + 1 < points;) {
            if (!shows(j)) {
                ++j;
                continue;
            }
            int end = j + 1;
            while (end + 1 < points && shows(end)) ++end;
            strips.push_back({i, j, end});
            j = end;
        }
    }
    return strips;
}

int CSeaFloor::RowsReached(const float clip[16], int height) const {
    // Indexed from the first side row.
    const int rows = SeabedRows(m_width) + 2 * m_sideRows, points = DrawnPoints();
    std::vector<ClipPoint> at(static_cast<std::size_t>(rows) * points);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < points; ++j) {
            const SeabedPoint p = Point(i - m_sideRows, j);
            const float x = kSeaFloorScaleX * p.x;
            ClipPoint& c = at[static_cast<std::size_t>(i) * points + j];
            c.y = clip[1] * x + clip[5] * p.y + clip[9] * p.z + clip[13];
            c.z = clip[2] * x + clip[6] * p.y + clip[10] * p.z + clip[14];
            c.w = clip[3] * x + clip[7] * p.y + clip[11] * p.z + clip[15];
        }
    }
    // GL cuts each triangle at the near plane, and a triangle in front of the eye projects inside
    // the hull of its corners: no fragment lies above the highest kept corner or the highest point
    // where an edge meets the plane. The edges of a quad strip's quads are the grid's lines and
    // either diagonal.
    float top = -1.0f;
    bool bounded = false, unbounded = false;
    auto take = [&](float y, float w) {
        if (!(w > 0.0f)) {
            unbounded = true;
            return;
        }
        top = std::max(top, y / w);
        bounded = true;
    };
    for (int i = 0; i < rows && !unbounded; ++i) {
        for (int j = 0; j < points; ++j) {
            const ClipPoint& c = at[static_cast<std::size_t>(i) * points + j];
            if (c.Kept()) take(c.y, c.w);
            const int ends[4][2] = {{i + 1, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j - 1}};
            for (const auto& [ei, ej] : ends) {
                if (ei >= rows || ej < 0 || ej >= points) continue;
                const ClipPoint& e = at[static_cast<std::size_t>(ei) * points + ej];
                if (c.Kept() == e.Kept()) continue;
                const float s = (c.z + c.w) / ((c.z + c.w) - (e.z + e.w));
                take(c.y + s * (e.y - c.y), c.w + s * (e.w - c.w));
            }
        }
    }
    if (unbounded || !bounded) return height;
    const double reached = (static_cast<double>(top) + 1.0) * 0.5 * height;
    if (!(reached < height)) return height;
    return std::clamp(static_cast<int>(reached) + 2, 1, height);
}

bool CSeaFloor::StepCaustics(int showA, int showB, int theme, CausticQuad& quad) {
    if (!(showA && showB && IsTheme(theme))) return false;
    m_causticScroll -= 0.003f;
    if (m_causticScroll < -10.0f) m_causticScroll = 0.0f;
    m_causticJitter = static_cast<float>((platform::Rand() % 10) * 0.0002);
    quad.jitter = m_causticJitter;
    quad.scroll = m_causticScroll;
    quad.top = IsTheme(theme) ? -22.0f : -20.0f;
    return true;
}
