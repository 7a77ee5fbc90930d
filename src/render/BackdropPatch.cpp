// The curved backdrop: a degree-5 Bezier patch in the plane z = -90, tessellated into a display
// list at start-up.
#include <epoxy/gl.h>

#include "render/SceneRenderer.h"

#include <vector>

#include "scene/SceneState.h"
#include "settings/Settings.h"

Point3d EvalBezier5(float t, const Point3d* p) {
    const float s = 1.0f - t;
    const double w[6] = {
        static_cast<double>(t * t * t * t * t),      static_cast<double>(5 * t * t * t * t * s),
        static_cast<double>(10 * t * t * t * s * s), static_cast<double>(10 * t * t * s * s * s),
        static_cast<double>(5 * t * s * s * s * s),  static_cast<double>(s * s * s * s * s),
    };
    Point3d r;
    for (int i = 0; i < 6; ++i) r = AddPoints(r, ScalePoint(w[i], p[i]));
    return r;
}

void CSceneRenderer::InitBackdropNet() {
    const int theme = m_state.Settings().background;
    if (theme >= 0 && theme <= 2) {
        // Each call moves the wave by 0.02, turning once it passes 2.5 either way; other themes
        // leave it as it stood.
        m_backdropWave += m_backdropWaveRising ? 0.02f : -0.02f;
        if (m_backdropWave > 2.5f) m_backdropWaveRising = false;
        if (m_backdropWave < -2.5f) m_backdropWaveRising = true;
    }
    m_backdropDivisions = 2;
    const float rowStep = 15.4f;
    const TankBounds& bounds = m_state.Bounds();
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            double x = bounds.xMin + c * (bounds.xMax - bounds.xMin) / 5;
            // Only the top row sways, and its two middle points stay put.
            if (r == 0 && (c == 0 || c == 1 || c == 4 || c == 5)) x += m_backdropWave;
            m_backdropPatch.points[r][c] = Point3d{x, 39 - rowStep * r, -90};
        }
    }
    m_backdropPatch.list = 0;
}

// patch is a copy, so the caller learns of the new list only from the returned id.
unsigned CSceneRenderer::BuildBackdropList(BackdropPatch patch, int n) {
    const unsigned id = glGenLists(1);
    if (patch.list != 0) glDeleteLists(patch.list, 1);
    glNewList(id, GL_COMPILE);

    // Only n = 2 fills the vertex record exactly; larger n would not fit it.
    if (n < 1) n = 1;
    Point3d column5[6];
    for (int r = 0; r < 6; ++r) column5[r] = patch.points[r][5];
    // prev is the edge a strip starts from; parameter 0 picks the last point, so it begins at
    // column 5, the xMax side.
    std::vector<Point3d> prev(n + 1);
    for (int k = 0; k <= n; ++k) prev[k] = EvalBezier5(static_cast<float>(k) / n, column5);

    int emitted = 0;
    auto record = [&](const Point3d& p) {
        if (emitted < 18) {
            m_backdropVertX[emitted] = p.x;
            m_backdropVertY[emitted] = p.y;
            m_backdropVertZ[emitted] = p.z;
        }
        ++emitted;
    };
    // At i = 0 the rows give column 5 again, so that strip has no width; with n = 2, three strips
    // of six vertices fill the record.
    for (int i = 0; i <= n; ++i) {
        const float v = static_cast<float>(i) / n, vPrev = static_cast<float>(i - 1) / n;
        Point3d rows[6];
        for (int r = 0; r < 6; ++r) rows[r] = EvalBezier5(v, patch.points[r]);
        glBegin(GL_TRIANGLE_STRIP);
        for (int k = 0; k <= n; ++k) {
            const float u = static_cast<float>(k) / n;
            glMultiTexCoord2f(GL_TEXTURE1, vPrev, u);
            glVertex3d(prev[k].x, prev[k].y, prev[k].z);
            record(prev[k]);
            // The old point is already emitted; the next strip starts from this one, so neighbours
            // share an edge exactly.
            prev[k] = EvalBezier5(u, rows);
            glMultiTexCoord2f(GL_TEXTURE1, v, u);
            glVertex3d(prev[k].x, prev[k].y, prev[k].z);
            record(prev[k]);
        }
        glEnd();
    }
    glEndList();
    return id;
}
