// The sea floor's picture as the camera sees it, kept in a window-sized texture.
//
// The floor shows its theme's picture filtered anisotropically, which on a software renderer is the
// costliest fill of the frame. The camera, the floor's relief and the picture only change with the
// zoom, the window's size and the theme, so the filtered picture is drawn once into a texture of
// the window's size, and every frame reads it back one texel per pixel: each pixel gets the very
// texel its own filtering gave. Lighting, fog and the shadow are applied per frame as before. The
// same key says when the floor's quads outside the view are to be sorted out again.
#include <epoxy/gl.h>

#include "render/SceneRenderer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "geometry/MatrixUtils.h"
#include "scene/SceneState.h"
#include "settings/Settings.h"

namespace {

// Texture space 0..1 across the window from clip space: s = (x + w) / 2, t = (y + w) / 2, q = w.
void ScreenPlanes(const float projection[16], float s[4], float t[4], float q[4]) {
    for (int c = 0; c < 4; ++c) {
        const float x = projection[4 * c + 0], y = projection[4 * c + 1], w = projection[4 * c + 3];
        s[c] = 0.5f * (x + w);
        t[c] = 0.5f * (y + w);
        q[c] = w;
    }
}

// How many rows from the foot of the bound framebuffer have no texel of zero alpha: there the floor
// covers every pixel. A see-through texel of the picture only makes the count smaller.
int CoveredRows(int width, int height) {
    constexpr int kRowsAtOnce = 16;
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * kRowsAtOnce);
    int covered = 0;
    for (int y = 0; y < height && covered == y; y += kRowsAtOnce) {
        const int rows = std::min(kRowsAtOnce, height - y);
        glReadPixels(0, y, width, rows, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
        for (int r = 0; r < rows; ++r) {
            const auto row = alpha.begin() + static_cast<std::ptrdiff_t>(r) * width;
            if (std::find(row, row + width, 0) != row + width) break;
            ++covered;
        }
    }
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    return covered;
}

}  // namespace

bool CSceneRenderer::FloorPictureKey::operator==(const FloorPictureKey& o) const {
    return theme == o.theme && zoom == o.zoom && width == o.width && height == o.height &&
           floorBuilds == o.floorBuilds;
}

bool CSceneRenderer::PrepareFloorPicture(unsigned picture) {
    const DriverRoad& road = m_state.Road();
    if (road.floorPictureBroken || !road.npotTextures || picture == 0) return false;
    const CViewSizes& sizes = m_state.Sizes();
    const FloorPictureKey key{m_state.Settings().background, m_state.Input().Zoom(), sizes.WindowWidth(),
                              sizes.WindowHeight(), m_floorDrawing.ListBuilds()};
    if (m_gl.floorPictureTex != 0 && key == m_floorPictureKey) return true;
    if (key.width < 1 || key.height < 1) return false;
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    if (key.width > maxTexture || key.height > maxTexture) return false;

    // Only the window rows the floor can reach are kept: at the start's camera about a quarter of
    // the window, so the picture and the depth buffer drawing it take a quarter of the storage. The
    // picture is drawn through the whole window's viewport, so every pixel it keeps is the same.
    float projection[16], modelview[16], clip[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    MultiplyMatrix(clip, projection, modelview);
    const int rows = m_state.SeaFloor().RowsReached(clip, key.height);

    if (m_gl.floorPictureTex == 0) {
        glGenTextures(1, &m_gl.floorPictureTex);
        glGenFramebuffersEXT(1, &m_gl.floorPictureFbo);
        glGenRenderbuffersEXT(1, &m_gl.floorPictureDepth);
    }
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_VIEWPORT_BIT | GL_CURRENT_BIT);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_gl.floorPictureTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, key.width, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The depth buffer only settles where the relief hides itself, as the frame's own depth test
    // does; it holds storage only while the picture is drawn.
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, m_gl.floorPictureDepth);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, key.width, rows);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_gl.floorPictureFbo);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                              m_gl.floorPictureTex, 0);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 m_gl.floorPictureDepth);
    const bool complete = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    if (complete) {
        glViewport(0, 0, key.width, key.height);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE2}) {
            glActiveTexture(unit);
            glDisable(GL_TEXTURE_2D);
        }
        glActiveTexture(GL_TEXTURE1);
        glEnable(GL_TEXTURE_2D);
        for (GLenum coord : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
            glDisable(coord);
        glBindTexture(GL_TEXTURE_2D, picture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glPushMatrix();
        m_floorDrawing.Draw();
        glPopMatrix();
        m_floorCoveredRows = CoveredRows(key.width, key.height);
    }
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, 0, 0);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    glPopAttrib();
    if (!complete) {
        // Drawn straight from the picture from now on: this driver's road has no kept floor picture.
        DriverRoad broken = road;
        broken.floorPictureBroken = true;
        m_state.TakeRoad(broken);
        return false;
    }
    // Only the quads inside the view are sent from now on; the rest never reached a pixel.
    m_floorDrawing.BuildClippedList(m_state.SeaFloor(), clip);
    m_floorPictureKey = key;
    m_floorPictureRows = rows;
    return true;
}

void CSceneRenderer::BeginFloorPicture() {
    float projection[16], s[4], t[4], q[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    ScreenPlanes(projection, s, t, q);
    // t runs 0..1 over the rows kept, not over the window.
    const float rowsScale =
        static_cast<float>(m_floorPictureKey.height) / static_cast<float>(m_floorPictureRows);
    for (float& c : t) c *= rowsScale;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_gl.floorPictureTex);
    // Eye planes are taken through the modelview at the time they are given: given under the
    // identity, they apply to eye coordinates as they stand.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (GLenum coord : {GL_S, GL_T, GL_Q}) glTexGeni(coord, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    glTexGenfv(GL_S, GL_EYE_PLANE, s);
    glTexGenfv(GL_T, GL_EYE_PLANE, t);
    glTexGenfv(GL_Q, GL_EYE_PLANE, q);
    glPopMatrix();
    for (GLenum coord : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_Q}) glEnable(coord);
}

void CSceneRenderer::EndFloorPicture(unsigned picture) {
    glActiveTexture(GL_TEXTURE1);
    for (GLenum coord : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_Q}) glDisable(coord);
    glBindTexture(GL_TEXTURE_2D, picture);
}
