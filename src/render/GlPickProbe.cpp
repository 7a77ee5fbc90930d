/*
 * Answers which proxy lies under the pick window from the viewport and modelview that GL holds at
 * the call. FirstUnder either hands both to CViewPickProbe or has SelectionHit render the proxies
 * one by one in selection mode. The pass must therefore have its camera matrix in place, with
 * modelview as the current matrix mode, before picking.
 */
#include <epoxy/gl.h>
#include <GL/glu.h>

#include "render/GlPickProbe.h"

#include "models/fish/FishKinds.h"
#include "render/SceneGlObjects.h"

bool CGlPickProbe::CameraPass() {
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    return mask[0] || mask[1] || mask[2] || mask[3];
}

int CGlPickProbe::FirstUnder(PickProxy proxy, std::span<const Point3> at, int x, int y, int w, int h,
                             std::span<CFishBase* const> creatures) {
    if (m_method == PickMethod::kClipping) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        double modelview[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        return CViewPickProbe(viewport, modelview).FirstUnder(proxy, at, x, y, w, h, creatures);
    }
    int first = -1;
    for (std::size_t i = 0; i < at.size(); ++i) {
        // `creatures` may be shorter than `at`; a position past its end gets null, and
        // SelectionHit then draws the fixed square.
        CFishBase* creature = i < creatures.size() ? creatures[i] : nullptr;
        if (!SelectionHit(proxy, at[i], x, y, w, h, creature)) continue;
        // Keeps the lowest index: if creatures 2 and 5 are hit, the result is 2.
        if (first < 0) first = static_cast<int>(i);
        // Every creature is rendered, whatever lies in front; the first bar hit ends the search.
        if (proxy != PickProxy::kCreature) break;
    }
    return first;
}

bool CGlPickProbe::SelectionHit(PickProxy proxy, const Point3& at, int x, int y, int w, int h,
                                CFishBase* creature) {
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
    const PickWindow window = PickWindowAt(x, y, w, h, vp);
    // Multiplied in before the perspective, so that the pick window alone fills the clip volume
    // and whatever falls outside it makes no hit.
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
    // Leaving selection mode returns the number of hit records, or -1 when the buffer overflowed,
    // which counts as a miss.
    const GLint hits = glRenderMode(GL_RENDER);
    glPopMatrix();
    return hits > 0;
}
