// Picking under the pointer: the point in the net's plane (thin bar proxies, first hit in index order
// per axis) and the predator under a click (a small square per predator, lowest index first).
//
// A proxy is under the pointer when any part of it lies inside the pick volume: the 45-degree
// perspective narrowed to a small window around the pointer, with the pass's viewport and modelview.
// That is what an OpenGL selection render of the proxy reports; clipping the proxy against the same
// volume here gives the same answer without a render-mode switch per proxy.
#include <epoxy/gl.h>
#include <GL/glu.h>

#include "view/AquariumWnd.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "models/fish/FishKinds.h"
#include "models/fish/Fish24.h"
#include "scene/Settings.h"

float g_pickX = 0.0f;
float g_pickY = 0.0f;
std::uint8_t g_pickXFound = 0;
std::uint8_t g_pickYFound = 0;

namespace {

constexpr int kBarWindow = 15;
constexpr int kCreatureWindowW = 30, kCreatureWindowH = 70;
constexpr float kSwayStep = 0.1f;
constexpr double kPickFovY = 45.0, kPickNear = 0.1, kPickFar = 1000.0;

using Quad = std::array<std::array<float, 3>, 4>;
constexpr Quad kVerticalBar{
    {{-0.5f, -45.0f, 1.0f}, {0.5f, -45.0f, 1.0f}, {0.5f, 45.0f, 1.0f}, {-0.5f, 45.0f, 1.0f}}};
constexpr Quad kHorizontalBar{
    {{-90.0f, -0.5f, 1.0f}, {90.0f, -0.5f, 1.0f}, {90.0f, 0.5f, 1.0f}, {-90.0f, 0.5f, 1.0f}}};
constexpr Quad kCreatureSquare{
    {{-1.0f, -1.0f, -1.0f}, {1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, -1.0f}, {-1.0f, 1.0f, -1.0f}}};

const Quad& ProxyQuad(CAquariumWnd::PickProxy proxy) {
    switch (proxy) {
        case CAquariumWnd::PickProxy::kVerticalBar:
            return kVerticalBar;
        case CAquariumWnd::PickProxy::kHorizontalBar:
            return kHorizontalBar;
        default:
            return kCreatureSquare;
    }
}

// Column-major 4 x 4 product out = a x b.
void Multiply(double out[16], const double a[16], const double b[16]) {
    double r[16];
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r[4 * c + row] = a[row] * b[4 * c] + a[4 + row] * b[4 * c + 1] + a[8 + row] * b[4 * c + 2] +
                             a[12 + row] * b[4 * c + 3];
    std::copy(r, r + 16, out);
}

struct ClipPoint {
    double v[4];  // x, y, z, w
};

// Signed distance to plane p of the clip volume (-w <= x, y, z <= w): inside while >= 0.
double PlaneDistance(const ClipPoint& q, int p) {
    const double coord = q.v[p / 2];
    return (p % 2 == 0) ? q.v[3] + coord : q.v[3] - coord;
}

// Whether a convex polygon in clip coordinates keeps any part inside the clip volume. Each plane adds
// at most one corner, so four corners never grow past ten.
bool PolygonInsideVolume(std::array<ClipPoint, 12>& poly, int n) {
    std::array<ClipPoint, 12> next;
    for (int p = 0; p < 6 && n > 0; ++p) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipPoint& a = poly[i];
            const ClipPoint& b = poly[(i + 1) % n];
            const double da = PlaneDistance(a, p), db = PlaneDistance(b, p);
            if (da >= 0.0) next[m++] = a;
            if ((da >= 0.0) != (db >= 0.0)) {
                const double t = da / (da - db);
                ClipPoint q;
                for (int k = 0; k < 4; ++k) q.v[k] = a.v[k] + t * (b.v[k] - a.v[k]);
                next[m++] = q;
            }
        }
        poly = next;
        n = m;
    }
    return n > 0;
}

// The pick volume of the current pass at the pointer: pick window x 45-degree perspective x the
// pass's modelview.
class PickVolume {
public:
    PickVolume(int mouseX, int mouseY, int w, int h) {
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        double modelview[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);

        double pick[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const double px = mouseX, py = static_cast<double>(vp[3]) - mouseY;
        // The same window the GLU pick matrix cuts out: scale the w x h pixels around the point to
        // the whole clip square.
        pick[0] = vp[2] / static_cast<double>(w);
        pick[5] = vp[3] / static_cast<double>(h);
        pick[12] = (vp[2] - 2.0 * (px - vp[0])) / w;
        pick[13] = (vp[3] - 2.0 * (py - vp[1])) / h;

        const double aspect = static_cast<double>(vp[2] - vp[0]) / static_cast<double>(vp[3] - vp[1]);
        const double f = 1.0 / std::tan(kPickFovY * 0.5 * M_PI / 180.0);
        double perspective[16] = {};
        perspective[0] = f / aspect;
        perspective[5] = f;
        perspective[10] = (kPickFar + kPickNear) / (kPickNear - kPickFar);
        perspective[11] = -1.0;
        perspective[14] = 2.0 * kPickFar * kPickNear / (kPickNear - kPickFar);

        double projection[16];
        Multiply(projection, pick, perspective);
        Multiply(m_matrix, projection, modelview);
    }

    bool Contains(const Quad& quad, const Point3& at) const {
        std::array<ClipPoint, 12> poly;
        for (int i = 0; i < 4; ++i) {
            const double x = quad[i][0] + static_cast<double>(at.x),
                         y = quad[i][1] + static_cast<double>(at.y),
                         z = quad[i][2] + static_cast<double>(at.z);
            for (int r = 0; r < 4; ++r)
                poly[i].v[r] = m_matrix[r] * x + m_matrix[4 + r] * y + m_matrix[8 + r] * z + m_matrix[12 + r];
        }
        return PolygonInsideVolume(poly, 4);
    }

private:
    double m_matrix[16];
};

}  // namespace

bool CAquariumWnd::MakeContextCurrent() {
    return MakeCurrent();
}

bool CAquariumWnd::InCameraPass() const {
    // The depth pass from the light is the one pass drawn with colour writes off.
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    return mask[0] || mask[1] || mask[2] || mask[3];
}

void CAquariumWnd::SwayPickBars() {
    // The direction is tested before every bar, so in the pass it flips bar 0 has already moved the
    // old way.
    for (Point3& bar : m_verticalBarPos) {
        const float x0 = m_verticalBarPos[0].x;
        if (x0 < m_bounds.xMin - 1.0f)
            m_verticalSwayUp = 1;
        else if (x0 > m_bounds.xMin + 1.0f)
            m_verticalSwayUp = 0;
        bar.x += m_verticalSwayUp ? kSwayStep : -kSwayStep;
    }
    for (Point3& bar : m_horizontalBarPos) {
        const float y0 = m_horizontalBarPos[0].y;
        if (y0 < m_bounds.yMin - 1.0f)
            m_horizontalSwayUp = 1;
        else if (y0 > m_bounds.yMin + 1.0f)
            m_horizontalSwayUp = 0;
        bar.y += m_horizontalSwayUp ? kSwayStep : -kSwayStep;
    }
}

bool CAquariumWnd::ProxyUnderPointer(PickProxy proxy, const Point3& at, int w, int h, CFishBase* creature) {
    if (m_pickMethod == PickMethod::kClipping)
        return PickVolume(m_mouseX, m_mouseY, w, h).Contains(ProxyQuad(proxy), at);

    GLuint buffer[512];
    glPushMatrix();
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glSelectBuffer(512, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(m_mouseX, vp[3] - m_mouseY, w, h, vp);
    gluPerspective(kPickFovY, static_cast<double>(vp[2] - vp[0]) / static_cast<double>(vp[3] - vp[1]),
                   kPickNear, kPickFar);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(at.x, at.y, at.z);
    switch (proxy) {
        case PickProxy::kVerticalBar:
            glCallList(m_gl.verticalBarList);
            break;
        case PickProxy::kHorizontalBar:
            glCallList(m_gl.horizontalBarList);
            break;
        case PickProxy::kCreature: {
            const FishKindOps* ops = FishKindTable(kPredatorFishKind);
            if (creature && ops) {
                ops->drawPickQuad(*creature);
            } else {
                glBegin(GL_QUADS);
                for (const auto& v : kCreatureSquare) glVertex3f(v[0], v[1], v[2]);
                glEnd();
            }
            break;
        }
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint hits = glRenderMode(GL_RENDER);
    glPopMatrix();
    return hits > 0;
}

float CAquariumWnd::PickCursorX() {
    if (m_pickMethod == PickMethod::kClipping) {
        const PickVolume volume(m_mouseX, m_mouseY, kBarWindow, kBarWindow);
        for (const Point3& bar : m_verticalBarPos)
            if (volume.Contains(kVerticalBar, bar)) return m_lastPickX = bar.x;
        return m_lastPickX;
    }
    for (const Point3& bar : m_verticalBarPos)
        if (ProxyUnderPointer(PickProxy::kVerticalBar, bar, kBarWindow, kBarWindow))
            return m_lastPickX = bar.x;
    return m_lastPickX;
}

float CAquariumWnd::PickCursorY() {
    if (m_pickMethod == PickMethod::kClipping) {
        const PickVolume volume(m_mouseX, m_mouseY, kBarWindow, kBarWindow);
        for (const Point3& bar : m_horizontalBarPos)
            if (volume.Contains(kHorizontalBar, bar)) return m_lastPickY = bar.y;
        return m_lastPickY;
    }
    for (const Point3& bar : m_horizontalBarPos)
        if (ProxyUnderPointer(PickProxy::kHorizontalBar, bar, kBarWindow, kBarWindow))
            return m_lastPickY = bar.y;
    return m_lastPickY;
}

void CAquariumWnd::PickUnderCursor() {
    // Only the camera sees the pointer; the light's pass keeps what the camera's pass latched.
    if ((m_feedClick || m_pointClick || m_netClick) && InCameraPass()) {
        glPushMatrix();
        const float x = PickCursorX();
        glPopMatrix();
        glPushMatrix();
        const float y = PickCursorY();
        glPopMatrix();
        if (!g_pickXFound && m_bounds.xMin <= x && x <= m_bounds.xMax) {
            g_pickX = x;
            g_pickXFound = 1;
        }
        if (!g_pickYFound && m_bounds.yMin <= y && y <= m_bounds.yMax) {
            g_pickY = y;
            g_pickYFound = 1;
        }
    }
    if (m_feedClick && g_pickXFound && g_pickYFound) {
        g_pickXFound = 0;
        g_pickYFound = 0;
        m_feedClick = 0;
        // With all ten drops falling the click is used up and nothing starts.
        for (CFoodDrop& drop : m_tank.m_foodDrops) {
            if (drop.IsActive()) continue;
            drop.Start(g_pickX, g_pickY - 2.0f, -70.0f);
            drop.SetActive(true);
            break;
        }
    }
    if (m_tool == ID_TOOL_NET && g_pickXFound && g_pickYFound) {
        g_pickXFound = 0;
        g_pickYFound = 0;
        m_tank.m_net.SetTarget(g_pickX, g_pickY - 2.0f, -77.5f);
    }
}

void CAquariumWnd::PickFish() {
    if (!(m_buttonDown || m_sizeClick) || !InCameraPass()) return;
    m_buttonDown = 0;
    m_sizeClick = 0;
    auto& predators = m_tank.m_fishArrays[kPredatorFishKind];
    const int count =
        std::min<int>(g_settings.fishCount[kPredatorFishKind], static_cast<int>(predators.size()));
    int picked = -1;
    if (m_pickMethod == PickMethod::kClipping) {
        const PickVolume volume(m_mouseX, m_mouseY, kCreatureWindowW, kCreatureWindowH);
        for (int i = 0; i < count && picked < 0; ++i) {
            const auto& p = predators[i]->m_pos;
            if (volume.Contains(kCreatureSquare, Point3{p[0], p[1], p[2]})) picked = i;
        }
    } else {
        // Every predator is rendered; the first hit wins whatever lies in front.
        for (int i = 0; i < count; ++i) {
            const auto& p = predators[i]->m_pos;
            const bool hit = ProxyUnderPointer(PickProxy::kCreature, Point3{p[0], p[1], p[2]},
                                               kCreatureWindowW, kCreatureWindowH, predators[i].get());
            if (hit && picked < 0) picked = i;
        }
    }
    if (picked < 0) return;

    CFishBase& fish = *predators[picked];
    switch (m_tool) {
        case ID_TOOL_TOUCH:
            if (CFish24* predator = Predator(picked))
                if (predator->m_course == 90 || predator->m_course == -90)
                    predator->SteerVertical(0.0f, false, CFish24::kSteerTouch);
            break;
        case ID_TOOL_GROW:
        case ID_TOOL_SHRINK:
            if (const FishKindOps* ops = FishKindTable(kPredatorFishKind))
                ops->changeSize(fish, 1.0f, m_tool == ID_TOOL_GROW);
            break;
        default:
            break;
    }
}
