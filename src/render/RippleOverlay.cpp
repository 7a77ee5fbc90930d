// The ripple tool's overlay: the frame copied into a texture and drawn back distorted.
#include <epoxy/gl.h>

#include "render/SceneRenderer.h"

#include <algorithm>

#include "render/RippleDrawing.h"
#include "scene/Ripple.h"
#include "scene/SceneState.h"

namespace {

// How far in front of the eye the grid is drawn; the frustum's shorter half extent there is
// 0.4 * 2.4.
constexpr float kOverlayDistance = 2.4f;

}  // namespace

void CSceneRenderer::TakeRippleDrops() {
    for (const RippleDrop& drop : m_state.Input().TakeRippleDrops())
        if (m_ripple) m_ripple->AddDrop(drop.x, drop.y);
}

void CSceneRenderer::DrawRippleOverlay() {
    TakeRippleDrops();
    if (!m_ripple) return;
    const CViewSizes& sizes = m_state.Sizes();
    const int screenWidth = sizes.ScreenWidth(), screenHeight = sizes.ScreenHeight();
    const int windowWidth = sizes.WindowWidth(), windowHeight = sizes.WindowHeight();
    glBindTexture(GL_TEXTURE_2D, m_gl.rippleTex);
    if (!m_rippleTexSized) {
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, screenWidth, screenHeight, 0);
        m_rippleTexSized = true;
    }
    // Waves push coordinates past the picture's edges; stretch the edge there rather than wrap
    // round to the opposite one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint texWidth = 0, texHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texHeight);

    // The texture holds one screen; a window smaller than the screen fills only part of it, so
    // copy what the window has and map the grid onto that part.
    const int copyWidth = std::min({screenWidth, windowWidth, static_cast<int>(texWidth)});
    const int copyHeight = std::min({screenHeight, windowHeight, static_cast<int>(texHeight)});
    if (copyWidth > 0 && copyHeight > 0) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, copyWidth, copyHeight);

        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        glScalef(static_cast<float>(copyWidth) / texWidth, static_cast<float>(copyHeight) / texHeight, 1.0f);
        glMatrixMode(GL_MODELVIEW);

        // Fill the view exactly: the frustum's half extents at the grid's distance, the shorter
        // side being 0.4 at the near plane 1.
        const float aspect = static_cast<float>(std::max(windowWidth, 1)) / std::max(windowHeight, 1);
        const float halfShortSide = 0.4f * kOverlayDistance;
        const float scaleX = halfShortSide * std::max(aspect, 1.0f);
        const float scaleY = halfShortSide * std::max(1.0f / aspect, 1.0f);
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, m_state.Input().Zoom() - kOverlayDistance);
        glScalef(scaleX, scaleY, 1.0f);
        DrawRippleGrid(*m_ripple);
        glPopMatrix();

        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    m_ripple->Update(m_state.Input().X(), m_state.Input().Y());
}
