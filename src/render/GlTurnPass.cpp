// The GL turn pass: the scene state plays the game's turn (scene/GameTurn.cpp) through it, handing
// it the creatures to move and draw, the net, the bubbles, the food and picking, in its order. The
// creatures' classes move them in the same call that draws them; every other step of the game is the
// turn's own. The pass's GL state is set up around it.
#include <epoxy/gl.h>

#include "render/SceneRenderer.h"
#include "models/fish/FishKinds.h"
#include "render/GlDrawSink.h"
#include "render/GlPickProbe.h"
#include "render/GlState.h"

#include "geometry/MatrixUtils.h"
#include "geometry/ViewGeometry.h"
#include "scene/SceneState.h"
#include "scene/TurnPass.h"
#include "settings/Settings.h"

bool CSceneRenderer::CreatureAlphaIsOne() const {
    // A creature sets its colours with three components only and wears its skin replacing the
    // colour: a fragment's alpha is the skin's, or, for a skin without alpha, the colour's alpha
    // as lighting passes it on (the colour material's, as the colour tracks it).
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    if (colour[3] != 1.0f) return false;
    if (glIsEnabled(GL_LIGHTING) && !glIsEnabled(GL_COLOR_MATERIAL)) return false;
    // The other units the scene uses would combine their own alpha in.
    bool otherUnits = false;
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE2}) {
        glActiveTexture(unit);
        otherUnits = otherUnits || glIsEnabled(GL_TEXTURE_2D);
    }
    glActiveTexture(GL_TEXTURE0);
    return !otherUnits;
}

// What the scene state's turn hands over, drawn with GL in the order it comes.
class CSceneRenderer::CGlTurnPass final : public CTurnPass {
public:
    CGlTurnPass(CSceneRenderer& renderer, DrawSink& creatureSink, HiddenGlDrawSink& hidden)
        : m_r(renderer),
          m_creatureSink(creatureSink),
          m_hidden(hidden),
          m_probe(renderer.m_state.Road().pickMethod, renderer.m_gl) {}

    void MoveAndDrawStandBy(const TurnCreature& creature) override {
        glPushMatrix();
        glBindTexture(GL_TEXTURE_2D, m_r.SkinTexture(0, 1));
        // Behind the camera: it is never seen, only kept swimming.
        glTranslatef(0.0f, 0.0f, 1000.0f);
        MoveAndDrawThroughSink(creature);
        glPopMatrix();
    }

    void BeginKind(int kind, int count) override {
        if (!m_creaturesBegun) BeginCreatures();
        glBindTexture(GL_TEXTURE_2D, m_r.SkinTexture(kind, count));
        // A skin with an alpha channel gives the fragments its own alpha.
        DrawPlain(m_alphaOne && !m_r.m_gl.skinHasAlpha[kind]);
    }

    void MoveAndDrawCreature(const TurnCreature& creature) override {
        DirectGlCall("the turn pass between creatures");
        glPushMatrix();
        glTranslatef(creature.fish.m_pos[0], creature.fish.m_pos[1], creature.fish.m_pos[2]);
        MoveAndDrawThroughSink(creature);
    }
    void LeaveCreature() override { glPopMatrix(); }
    void EndCreatures() override { DrawPlain(false); }

    void BeginNet() override { glPushMatrix(); }
    void EndNet() override { glPopMatrix(); }

    void DrawBubbles(const CBubbleParticles& bubbles, const Point3& origin, bool advanced) override {
        // Additive, over everything behind them.
        glPushMatrix();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glPushMatrix();
        const auto base = BubbleColumnBase(origin.x, origin.y, origin.z);
        glTranslatef(base[0], base[1], base[2]);
        // With the depth test off they leave no depth: they show in the colour pass only.
        if (advanced && m_r.m_turnPassShows == TurnPassShows::kEverything)
            m_r.m_bubblesDrawing.DrawAdvanced(bubbles, false);
        else if (advanced)
            m_r.m_bubblesDrawing.BindAsDrawn(bubbles, false);
        glPopMatrix();
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glPopMatrix();
    }

    void BeginFood() override { glDisable(GL_LIGHTING); }
    void BeginFoodDrop() override { glPushMatrix(); }
    void EndFoodDrop() override { glPopMatrix(); }

    void PickColour() override { glColor4f(1.0f, 1.0f, 1.0f, 0.0f); }
    CPickProbe& Probe() override { return m_probe; }

private:
    // A class's draw makes every GL call through the sink, so its primitives may go as batches.
    void MoveAndDrawThroughSink(const TurnCreature& creature) {
        {
            ScopedDrawSink scope(m_creatureSink);
            GlDrawBatch batch;
            creature.MoveAndDraw();
        }
        m_hidden.Settle();
    }

    // With every fragment's alpha one, the alpha test passes them all and blending writes them as
    // they come, so both are left out; the depth pass writes no colour, so its texturing and fog
    // go too. The renderer can then test depth before it shades a fragment.
    void BeginCreatures() {
        m_creaturesBegun = true;
        m_alphaOne = m_r.m_turnPassShows != TurnPassShows::kNothing && DrawingToGl() &&
                     m_r.m_state.Road().creatureAlphaShortcut && m_r.CreatureAlphaIsOne();
        m_depthOnly = m_r.m_turnPassShows == TurnPassShows::kDepthOnly;
        m_fog = glIsEnabled(GL_FOG);
    }
    void DrawPlain(bool on) {
        if (on == m_plain) return;
        m_plain = on;
        for (GLenum cap : {GL_BLEND, GL_ALPHA_TEST}) on ? glDisable(cap) : glEnable(cap);
        if (!m_depthOnly) return;
        on ? glDisable(GL_TEXTURE_2D) : glEnable(GL_TEXTURE_2D);
        if (m_fog) on ? glDisable(GL_FOG) : glEnable(GL_FOG);
    }

    CSceneRenderer& m_r;
    DrawSink& m_creatureSink;
    HiddenGlDrawSink& m_hidden;
    CGlPickProbe m_probe;
    bool m_creaturesBegun = false;
    bool m_alphaOne = false, m_depthOnly = false, m_fog = false, m_plain = false;
};

void CSceneRenderer::RunTurnPass() {
    DirectGlCall("the turn pass");
    // A pass that shows nothing still moves everything: the game's pace is one step per pass.
    const bool shown = m_turnPassShows != TurnPassShows::kNothing;
    // The creatures' own drawing is dropped before it reaches GL (picking still draws its proxies);
    // the rest is small and drawn masked.
    HiddenGlDrawSink hidden;
    // A recording sink sees every pass as it is.
    DrawSink& creatureSink = shown || !DrawingToGl() ? CurrentDrawSink() : hidden;
    if (!shown) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
    }

    glPushMatrix();
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    SetShadowTexGen(false);
    ApplyFogSetting(m_state.Settings().fogSetting);

    CGlTurnPass pass(*this, creatureSink, hidden);
    m_state.PlayTurn(pass);

    RestoreLitState(m_gl.shadowTexture);
    glPopMatrix();
    if (!shown) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
    }
}
