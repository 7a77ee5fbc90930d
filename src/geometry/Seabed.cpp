/*
 * Shapes the sea floor as a wave height over a grid and supplies its colour per theme.
 * FillSeabedGrid rejects an unknown shape, clips the floor to the shared g_seabedGrid, then asks
 * SeabedHeight for each point. Points beyond a smaller floor keep what an earlier fill left there.
 */
#include "geometry/Seabed.h"

#include <algorithm>
#include <cmath>

SeabedPoint g_seabedGrid[kSeabedGridSize][kSeabedGridSize];

namespace {

bool IsTheme(int theme) {
    return theme >= 0 && theme <= 3;
}

}  // namespace

float SeabedHeight(int shape, int i, int j, int depth, int amplitude) {
    if (depth < 1) return 0.0f;
    // The wave runs diagonally, as its phase depends on i + j, and its height fades linearly along
    // z: dc is twice the amplitude at j = 0. With depth 100 and amplitude 5, c is 0.1, so dc falls
    // from 10 to 5 at j = 50.
    const float c = 2.0f * static_cast<float>(amplitude) / static_cast<float>(depth);
    const float dc = static_cast<float>(depth - j) * c;
    const double a = static_cast<double>(i + j);
    switch (shape) {
        case kSeabedStartShape:
            // Only the few lines farthest back ripple; the rest of the start floor is flat.
            return j < depth - 47 ? static_cast<float>(std::cos(a * 0.125) * dc) : 0.0f;
        case 1:
            return static_cast<float>(std::sin(a * 0.0625) * dc);
        case 2:
            return static_cast<float>(std::sin(a * 0.1) * dc);
        case 3:
            return static_cast<float>(std::fabs(std::cos(a * 0.05)) * dc);
        default:
            return 0.0f;
    }
}

int SeabedRows(int width) {
    return std::clamp(width, 0, kSeabedGridSize);
}

int SeabedPointsPerRow(int depth) {
    // Guard before subtracting so that the lowest int cannot wrap.
    return depth < 1 ? 0 : std::min(depth - 1, kSeabedGridSize);
}

bool FillSeabedGrid(int width, int depth, int amplitude, int shape) {
    if (shape != kSeabedStartShape && !IsTheme(shape)) return false;
    const int rows = SeabedRows(width), points = SeabedPointsPerRow(depth);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < points; ++j) {
            SeabedPoint& p = g_seabedGrid[i][j];
            // Integer halving centres the floor on x: width 5 gives -2 to 2.
            p.x = static_cast<float>(i - width / 2);
            p.y = SeabedHeight(shape, i, j, depth, amplitude);
            p.z = static_cast<float>(j - depth);
        }
    }
    return true;
}

bool SeaFloorColour(int theme, float rgb[3]) {
    static const float kColours[4][3] = {
        {0.0f, 0.0f, 0.4f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}};
    // The check also guards the table index; rgb stays untouched on failure.
    if (!IsTheme(theme)) return false;
    std::copy(kColours[theme], kColours[theme] + 3, rgb);
    return true;
}

