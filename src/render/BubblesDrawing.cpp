#include <epoxy/gl.h>

#include "render/BubblesDrawing.h"

#include "render/TextureLoader.h"
#include "settings/Settings.h"

void CBubblesDrawing::LoadTextures() {
    // The ray texture has no resource and stays empty; the quad that uses it is never asked for.
    LoadRcadBmpTexture(166, GetTempDir(), "Particle1", &m_names.particle1Tex);
    LoadRcadBmpTexture(308, GetTempDir(), "Particle2", &m_names.particle2Tex);
    LoadRcadBmpTexture(164, GetTempDir(), "GuangXian", &m_names.raysTex);
}

void CBubblesDrawing::DrawAdvanced(const CBubbleParticles& bubbles, bool showRays) const {
    EmitQuads(bubbles);
    if (showRays) EmitRays(bubbles);
}

void CBubblesDrawing::BindAsDrawn(const CBubbleParticles& bubbles, bool showRays) const {
    if (showRays) {
        glBindTexture(GL_TEXTURE_2D, m_names.raysTex);
        glTexCoord2f(bubbles.RayOffset(), 1.0f);
    } else if (bubbles.m_count > 0) {
        glBindTexture(GL_TEXTURE_2D, (bubbles.m_count - 1) % 2 ? m_names.particle1Tex : m_names.particle2Tex);
        glTexCoord2f(0.0f, 1.0f);
    }
}

void CBubblesDrawing::EmitQuads(const CBubbleParticles& bubbles) const {
    const int count = bubbles.m_count;
    if (count <= 0) return;
    // One batch per texture instead of one bind per bubble. The bubbles blend additively with the
    // depth test off, so the order they are drawn in does not change the picture. The batch of the
    // last bubble goes last so that its texture stays bound afterwards.
    const int lastParity = (count - 1) % 2;
    for (int parity : {1 - lastParity, lastParity}) {
        glBindTexture(GL_TEXTURE_2D, parity ? m_names.particle1Tex : m_names.particle2Tex);
        glBegin(GL_QUADS);
        for (int i = parity; i < count; i += 2) {
            for (const BubbleCorner& c : BubbleQuadCorners(bubbles.Quads()[i])) {
                glTexCoord2f(c.s, c.t);
                glVertex3f(c.x, c.y, c.z);
            }
        }
        glEnd();
    }
}

void CBubblesDrawing::EmitRays(const CBubbleParticles& bubbles) const {
    const float u = bubbles.RayOffset();
    glBindTexture(GL_TEXTURE_2D, m_names.raysTex);
    glBegin(GL_QUADS);
    glTexCoord2f(u, 0.0f);
    glVertex3f(-180.0f, -110.0f, -108.0f);
    glTexCoord2f(u + 1.0f, 0.0f);
    glVertex3f(200.0f, -110.0f, -108.0f);
    glTexCoord2f(u + 1.0f, 1.0f);
    glVertex3f(200.0f, 204.0f, -108.0f);
    glTexCoord2f(u, 1.0f);
    glVertex3f(-180.0f, 204.0f, -108.0f);
    glEnd();
}
