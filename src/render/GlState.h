#pragma once
// Small pieces of GL state that several passes of the frame set and restore the same way.
#include <epoxy/gl.h>

#include <initializer_list>

// Eye-linear texture coordinates of the shadow lookup, for S, T, R and Q together.
inline void SetShadowTexGen(bool on) {
    for (GLenum coord : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) {
        if (on)
            glEnable(coord);
        else
            glDisable(coord);
    }
}

// Fog density from the setting; switching fog off and on around it, as every pass that sets it does.
// At zero density exponential fog leaves every colour as it is, so it stays off: a software renderer
// would still work out the fog of every fragment.
inline void ApplyFogSetting(int fogSetting) {
    glDisable(GL_FOG);
    glFogf(GL_FOG_DENSITY, fogSetting * 0.0005f);
    if (fogSetting != 0) glEnable(GL_FOG);
}

// What the turn pass and the plant layer leave behind for the lit passes: no colour texture,
// blending or alpha test; shadow lookup and lighting on; the shadow map bound on the active unit.
inline void RestoreLitState(unsigned shadowTexture) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    SetShadowTexGen(true);
    glEnable(GL_LIGHTING);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
}
