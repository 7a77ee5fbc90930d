// Picking under the pointer: the point in the net's plane (thin bar proxies, first hit in index order
// per axis) and the predator under a click (a small square per predator, lowest index first). The
// rules are in sim/PickRules; this side reads the pass's viewport and modelview, or renders a proxy
// in selection mode.
#include <epoxy/gl.h>
#include <GL/glu.h>

#include "render/SceneRenderer.h"

#include <algorithm>
#include <iterator>

#include "models/fish/FishKinds.h"
#include "models/fish/Fish24.h"
#include "settings/Settings.h"
#include "sim/PickRules.h"

float g_pickX = 0.0f;
float g_pickY = 0.0f;
std::uint8_t g_pickXFound = 0;
std::uint8_t g_pickYFound = 0;

namespace {

constexpr float kSwayStep = 0.1f;

const PickQuad& ProxyQuad(CSceneRenderer::PickProxy proxy) {
    switch (proxy) {
        case CSceneRenderer::PickProxy::kVerticalBar:
            return kVerticalPickBar;
        case CSceneRenderer::PickProxy::kHorizontalBar:
            return kHorizontalPickBar;
        default:
            return kCreaturePickSquare;
    }
}

// The pick volume of the current pass at the pointer: pick window x pick perspective x the pass's
// modelview.
PickVolume PassPickVolume(int mouseX, int mouseY, int w, int h) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    double modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    double projection[16];
    PickProjection(PickWindowAt(mouseX, mouseY, w, h, vp), vp, projection);
    return PickVolume(projection, modelview);
}

}  // namespace

bool CSceneRenderer::InCameraPass() const {
    // The depth pass from the light is the one pass drawn with colour writes off.
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    return mask[0] || mask[1] || mask[2] || mask[3];
}

void CSceneRenderer::SwayPickBars() {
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

bool CSceneRenderer::ProxyUnderPointer(PickProxy proxy, const Point3& at, int w, int h, CFishBase* creature) {
    if (m_pickMethod == PickMethod::kClipping)
        return PassPickVolume(m_mouseX, m_mouseY, w, h).Contains(ProxyQuad(proxy), at.x, at.y, at.z);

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
    const PickWindow window = PickWindowAt(m_mouseX, m_mouseY, w, h, vp);
    gluPickMatrix(window.x, window.y, window.width, window.height, vp);
    const Perspective perspective = PickPerspective(vp);
    gluPerspective(perspective.fovY, perspective.aspect, perspective.zNear, perspective.zFar);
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
                for (const auto& v : kCreaturePickSquare) glVertex3f(v[0], v[1], v[2]);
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

int CSceneRenderer::FirstPickBarHit(PickProxy proxy, std::span<const Point3> bars) {
    if (m_pickMethod == PickMethod::kClipping)
        return FirstBarUnder(PassPickVolume(m_mouseX, m_mouseY, kBarPickWidth, kBarPickHeight),
                             proxy == PickProxy::kVerticalBar ? kVerticalPickBar : kHorizontalPickBar, bars);
    for (int i = 0; i < static_cast<int>(bars.size()); ++i)
        if (ProxyUnderPointer(proxy, bars[i], kBarPickWidth, kBarPickHeight)) return i;
    return -1;
}

float CSceneRenderer::PickCursorX() {
    const int hit = FirstPickBarHit(PickProxy::kVerticalBar, m_verticalBarPos);
    if (hit >= 0) m_lastPickX = m_verticalBarPos[hit].x;
    return m_lastPickX;
}

float CSceneRenderer::PickCursorY() {
    const int hit = FirstPickBarHit(PickProxy::kHorizontalBar, m_horizontalBarPos);
    if (hit >= 0) m_lastPickY = m_horizontalBarPos[hit].y;
    return m_lastPickY;
}

void CSceneRenderer::PickUnderCursor() {
    // Only the camera sees the pointer; the light's pass keeps what the camera's pass latched.
    if ((m_feedClick || m_pointClick || m_netClick) && InCameraPass()) {
        glPushMatrix();
        const float x = PickCursorX();
        glPopMatrix();
        glPushMatrix();
        const float y = PickCursorY();
        glPopMatrix();
        if (!g_pickXFound && PickAccepted(x, m_bounds.xMin, m_bounds.xMax)) {
            g_pickX = x;
            g_pickXFound = 1;
        }
        if (!g_pickYFound && PickAccepted(y, m_bounds.yMin, m_bounds.yMax)) {
            g_pickY = y;
            g_pickYFound = 1;
        }
    }
    if (m_feedClick && g_pickXFound && g_pickYFound) {
        g_pickXFound = 0;
        g_pickYFound = 0;
        m_feedClick = 0;
        // With all ten drops falling the click is used up and nothing starts.
        m_tank.DropFood(g_pickX, g_pickY);
    }
    if (m_tool == ID_TOOL_NET && g_pickXFound && g_pickYFound) {
        g_pickXFound = 0;
        g_pickYFound = 0;
        m_tank.AimNet(g_pickX, g_pickY);
    }
}

void CSceneRenderer::PickFish() {
    if (!(m_buttonDown || m_sizeClick) || !InCameraPass()) return;
    m_buttonDown = 0;
    m_sizeClick = 0;
    auto& predators = m_tank.m_fishArrays[kPredatorFishKind];
    const int count =
        std::min<int>(m_settings.fishCount[kPredatorFishKind], static_cast<int>(predators.size()));
    int picked = -1;
    if (m_pickMethod == PickMethod::kClipping) {
        const PickVolume volume = PassPickVolume(m_mouseX, m_mouseY, kCreaturePickWidth, kCreaturePickHeight);
        for (int i = 0; i < count && picked < 0; ++i) {
            const auto& p = predators[i]->m_pos;
            if (volume.Contains(kCreaturePickSquare, p[0], p[1], p[2])) picked = i;
        }
    } else {
        // Every predator is rendered; the first hit wins whatever lies in front.
        for (int i = 0; i < count; ++i) {
            const auto& p = predators[i]->m_pos;
            const bool hit = ProxyUnderPointer(PickProxy::kCreature, Point3{p[0], p[1], p[2]},
                                               kCreaturePickWidth, kCreaturePickHeight, predators[i].get());
            if (hit && picked < 0) picked = i;
        }
    }
    if (picked < 0) return;

    CFishBase& fish = *predators[picked];
    switch (m_tool) {
        case ID_TOOL_TOUCH:
            if (CFish24* predator = m_tank.Predator(picked))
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
