#include "scene/SeaFloor.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/MessageBox.h"
#include "platform/Random.h"

namespace {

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

}  // namespace

void CSeaFloor::InitGrid(int width, int depth, int amplitude) {
    m_width = width;
    m_depth = depth;
    m_amplitude = amplitude;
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

std::vector<SeabedStrip> CSeaFloor::Strips(const float* clip) const {
    std::vector<SeabedStrip> strips;
    const int rows = SeabedRows(m_width), points = SeabedPointsPerRow(m_depth);
    float scaled[16];
    if (clip) {
        std::copy(clip, clip + 16, scaled);
        for (int r = 0; r < 4; ++r) scaled[r] *= kSeaFloorScaleX;  // the floor's own stretch of x
    }
    for (int i = 0; i + 1 < rows; ++i) {
        if (!clip) {
            strips.push_back({i, 0, points - 1});
            continue;
        }
        // Quad j lies between the point pairs j and j + 1.
        auto shows = [&](int q) {
            const SeabedPoint* corners[4] = {&g_seabedGrid[i][q], &g_seabedGrid[i + 1][q],
                                             &g_seabedGrid[i][q + 1], &g_seabedGrid[i + 1][q + 1]};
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
    // A triangle in front of the eye projects inside the hull of its corners, so no fragment lies
    // above the highest projected point.
    float top = -1.0f;
    const int rows = SeabedRows(m_width), points = SeabedPointsPerRow(m_depth);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < points; ++j) {
            const SeabedPoint& p = g_seabedGrid[i][j];
            const float x = kSeaFloorScaleX * p.x;
            const float y = clip[1] * x + clip[5] * p.y + clip[9] * p.z + clip[13];
            const float w = clip[3] * x + clip[7] * p.y + clip[11] * p.z + clip[15];
            if (!(w > 0.0f)) return height;
            top = std::max(top, y / w);
        }
    }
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
