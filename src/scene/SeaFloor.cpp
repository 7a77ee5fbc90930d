#include <epoxy/gl.h>

#include "scene/SeaFloor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "settings/Settings.h"

float g_causticJitter = 0.0f;
float g_causticScroll = 0.0f;

namespace {

bool IsTheme(int theme) {
    return theme >= 0 && theme <= 3;
}

}  // namespace

void CSeaFloor::Init(int width, int depth, int amplitude) {
    const std::string dir = GetTempDir();
    // "Water" and "GuangXian" are kept for the look they were made for; neither is bound.
    if (m_loadTexture) {
        m_loadTexture(165, dir, "Water", &m_waterTex);
        m_loadTexture(164, dir, "GuangXian", &m_rayTex);
        m_loadTexture(262, dir, "guangban0", &m_causticTex);
    }
    InitGrid(width, depth, amplitude);
    BuildList();
}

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

void CSeaFloor::SetTheme(int theme) {
    if (ChangeTheme(theme)) BuildList();
}

bool CSeaFloor::ChangeTheme(int theme) {
    if (theme == m_theme) return false;
    m_theme = theme;
    // Any other theme keeps the heights (and must not be taken for the start shape).
    if (IsTheme(theme)) FillSeabedGrid(m_width, m_depth, m_amplitude, theme);
    return true;
}

void CSeaFloor::Draw() {
    glCallList(m_list);
}

void CSeaFloor::BuildList() {
    // One list name for the floor's whole life: a theme change recompiles it in place.
    if (m_list == 0) m_list = glGenLists(1);
    ++m_listBuilds;
    glNewList(m_list, GL_COMPILE);
    glScalef(1.5f, 1.0f, 1.0f);
    DrawStrips();
    glEndList();
}

void CSeaFloor::BuildClippedList(const float clip[16]) {
    if (m_clippedList == 0) m_clippedList = glGenLists(1);
    glNewList(m_clippedList, GL_COMPILE);
    glScalef(1.5f, 1.0f, 1.0f);
    float scaled[16];
    std::copy(clip, clip + 16, scaled);
    for (int r = 0; r < 4; ++r) scaled[r] *= 1.5f;  // the list's own scale of x
    DrawStrips(scaled);
    glEndList();
}

int CSeaFloor::RowsReached(const float clip[16], int height) const {
    // A triangle in front of the eye projects inside the hull of its corners, so no fragment lies
    // above the highest projected point.
    float top = -1.0f;
    const int rows = SeabedRows(m_width), points = SeabedPointsPerRow(m_depth);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < points; ++j) {
            const SeabedPoint& p = g_seabedGrid[i][j];
            const float x = 1.5f * p.x;  // the list's own scale of x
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

void CSeaFloor::DrawClipped() {
    glCallList(m_clippedList);
}

namespace {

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

void CSeaFloor::DrawStrips(const float* clip) {
    float rgb[3];
    if (SeaFloorColour(m_theme, rgb)) glColor3f(rgb[0], rgb[1], rgb[2]);
    // With no picture of its own the floor shows the theme's picture the scene pass bound.
    if (m_floorTex != 0) glBindTexture(GL_TEXTURE_2D, m_floorTex);
    // The strips' texture coordinates stay theirs: what is drawn after the floor inherits the
    // current coordinates it had before it.
    glPushAttrib(GL_CURRENT_BIT);
    const int rows = SeabedRows(m_width), points = SeabedPointsPerRow(m_depth);
    const float w = static_cast<float>(m_width), d = static_cast<float>(m_depth);
    for (int i = 0; i + 1 < rows; ++i) {
        const float s0 = static_cast<float>(i) / w, s1 = static_cast<float>(i + 1) / w;
        auto pair = [&](int j) {
            const SeabedPoint& a = g_seabedGrid[i][j];
            const SeabedPoint& b = g_seabedGrid[i + 1][j];
            const float t = static_cast<float>(j) / d;
            // The scene pass binds the theme's picture on unit 1; without coordinates of its own there
            // the whole floor would show one texel of it.
            glTexCoord2f(s0, t);
            glMultiTexCoord2f(GL_TEXTURE1, s0, t);
            glVertex3f(a.x, a.y, a.z);
            glTexCoord2f(s1, t);
            glMultiTexCoord2f(GL_TEXTURE1, s1, t);
            glVertex3f(b.x, b.y, b.z);
        };
        if (!clip) {
            glBegin(GL_QUAD_STRIP);
            for (int j = 0; j < points; ++j) pair(j);
            glEnd();
            continue;
        }
        // Quad j lies between the point pairs j and j + 1.
        for (int j = 0; j + 1 < points;) {
            auto shows = [&](int q) {
                const SeabedPoint* corners[4] = {&g_seabedGrid[i][q], &g_seabedGrid[i + 1][q],
                                                 &g_seabedGrid[i][q + 1], &g_seabedGrid[i + 1][q + 1]};
                return !QuadOutside(clip, corners);
            };
            if (!shows(j)) {
                ++j;
                continue;
            }
            int end = j + 1;
            while (end + 1 < points && shows(end)) ++end;
            glBegin(GL_QUAD_STRIP);
            for (int k = j; k <= end; ++k) pair(k);
            glEnd();
            j = end;
        }
    }
    glPopAttrib();
    glColor3f(1.0f, 1.0f, 1.0f);
}

void CSeaFloor::ShowCaustics(int showA, int showB, int theme) {
    if (showA && showB && IsTheme(theme)) DrawCaustics(theme);
}

void CSeaFloor::DrawCaustics(int theme) {
    const float top = IsTheme(theme) ? -22.0f : -20.0f;
    g_causticScroll -= 0.003f;
    if (g_causticScroll < -10.0f) g_causticScroll = 0.0f;
    g_causticJitter = static_cast<float>((platform::Rand() % 10) * 0.0002);
    const float j0 = g_causticJitter, s = g_causticScroll;
    glBindTexture(GL_TEXTURE_2D, m_causticTex);
    glBegin(GL_QUADS);
    glTexCoord2f(j0, j0 - s);
    glVertex3f(-200.0f, -100.0f, -90.0f);
    glTexCoord2f(1.0f - j0, -s - j0);
    glVertex3f(70.0f, -100.0f, -90.0f);
    glTexCoord2f(1.0f + j0, 1.0f - s + j0);
    glVertex3f(70.0f, top, -90.0f);
    glTexCoord2f(-j0, 1.0f - s - j0);
    glVertex3f(-100.0f, top, -90.0f);
    glEnd();
}
