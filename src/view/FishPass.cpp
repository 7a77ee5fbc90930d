// The game's step, run at the end of every scene pass: creatures, net, bubbles, food and the tool
// under the pointer.
#include <epoxy/gl.h>

#include "view/AquariumWnd.h"

#include "scene/Settings.h"

// The push and pop pairs here restore matrices only. Enables, blend function, fog and texture
// binding outlive the pass, so the closing block sets the state that later drawing inherits.
void CAquariumWnd::RunFishPass() {
    ++m_fishPassCount;
    const AquariumSettings& s = g_settings;

    glPushMatrix();
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_GEN_Q);
    glDisable(GL_FOG);
    // The setting scales linearly: 100 gives a density of 0.05.
    glFogf(GL_FOG_DENSITY, s.fogSetting * 0.0005f);
    glEnable(GL_FOG);

    // Bubbles: additive, over everything behind them.
    glPushMatrix();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    // With the depth test off, OpenGL writes no depth either, so the bubbles leave no trace in the
    // depth buffer.
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glTranslatef(m_bubbleOrigin.x + 5.5f, m_bubbleOrigin.y - 45.0f, m_bubbleOrigin.z - 85.0f);
    m_bubbles.Draw(200 - s.bubbleSetting, false, s.bubbleSpeed);
    // Drops the bubble offset so that the caustics are drawn from the pass's own origin.
    glPopMatrix();
    m_seaFloor.ShowCaustics(false, false, 0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();

    glDisable(GL_LIGHTING);

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_GEN_R);
    glEnable(GL_TEXTURE_GEN_Q);
    glEnable(GL_LIGHTING);
    // The binding holds even though 2D texturing is disabled above.
    glBindTexture(GL_TEXTURE_2D, g_shadowTexture);
    glPopMatrix();
}

void CAquariumWnd::SetFishCount(int, int) {}

void CAquariumWnd::PrimeBubbles() {
    m_bubbles.Init(200);
    m_bubbles.SetHidden(false);
    // Uses the same arguments as RunFishPass: a bubbleSetting of 50 passes 150.
    for (int i = 0; i < 200; ++i) m_bubbles.Draw(200 - g_settings.bubbleSetting, false, g_settings.bubbleSpeed);
}

void CAquariumWnd::PlaceNet() {}
