// The game's step, run at the end of every scene pass: the creatures drawn and stepped, the net, the
// bubbles, the food and the tool under the pointer (the game's rules are the scene state's).
#include <epoxy/gl.h>

#include "render/SceneRenderer.h"
#include "models/fish/FishKinds.h"
#include "render/GlDrawSink.h"
#include "render/GlPickProbe.h"
#include "render/GlState.h"

#include "geometry/MatrixUtils.h"
#include "geometry/ViewGeometry.h"
#include "scene/SceneState.h"
#include "scene/SeaFloor.h"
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

void CSceneRenderer::RunFishPass() {
    m_state.Stats().FishPassBegins();
    const AquariumSettings& s = m_state.Settings();
    CTank& tank = m_state.Tank();
    CSceneInput& input = m_state.Input();
    const int tool = input.Tool();
    DirectGlCall("the fish pass");
    // A pass that shows nothing still moves everything: the game's pace is one step per pass.
    const bool shown = m_fishPassShows != FishPassShows::kNothing;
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
    ApplyFogSetting(s.fogSetting);

    if (s.fishCount[0] == 0) {
        if (const FishKindOps* ops = FishKindTable(3); ops && ops->draw) {
            glPushMatrix();
            CFishBase& standBy = tank.StandByFish(*ops);
            glBindTexture(GL_TEXTURE_2D, SkinTexture(0, 1));
            glTranslatef(0.0f, 0.0f, 1000.0f);
            {
                ScopedDrawSink scope(creatureSink);
                GlDrawBatch batch;
                ops->draw(standBy, input.X(), input.Y());
            }
            hidden.Settle();
            glPopMatrix();
        }
    }

    // With every fragment's alpha one, the alpha test passes them all and blending writes them as
    // they come, so both are left out; the depth pass writes no colour, so its texturing and fog
    // go too. The renderer can then test depth before it shades a fragment.
    const bool alphaOne =
        shown && DrawingToGl() && m_state.Road().creatureAlphaShortcut && CreatureAlphaIsOne();
    const bool depthOnly = m_fishPassShows == FishPassShows::kDepthOnly;
    const bool fog = glIsEnabled(GL_FOG);
    bool plain = false;
    auto drawPlain = [&](bool on) {
        if (on == plain) return;
        plain = on;
        for (GLenum cap : {GL_BLEND, GL_ALPHA_TEST}) on ? glDisable(cap) : glEnable(cap);
        if (!depthOnly) return;
        on ? glDisable(GL_TEXTURE_2D) : glEnable(GL_TEXTURE_2D);
        if (fog) on ? glDisable(GL_FOG) : glEnable(GL_FOG);
    };

    tank.CheckAllEaten(s.fishCount);
    for (int k = 0; k < kCreatureKindCount; ++k) {
        glBindTexture(GL_TEXTURE_2D, SkinTexture(k, s.fishCount[k]));
        // A skin with an alpha channel gives the fragments its own alpha.
        drawPlain(alphaOne && !m_gl.skinHasAlpha[k]);
        const FishKindOps* ops = FishKindTable(k);
        const int n = std::min<int>(s.fishCount[k], tank.CreatureCount(k));
        if (!ops || !ops->draw) continue;
        for (int i = 0; i < n; ++i) {
            CFishBase& f = *tank.Creature(k, i);
            if (f.m_eaten) continue;
            DirectGlCall("the fish pass between creatures");
            glPushMatrix();
            glTranslatef(f.m_pos[0], f.m_pos[1], f.m_pos[2]);
            {
                ScopedDrawSink scope(creatureSink);
                // A creature's draw makes every GL call through the sink.
                GlDrawBatch batch;
                ops->draw(f, input.X(), input.Y());
            }
            hidden.Settle();
            if (k == kPredatorFishKind) tank.MarkTrap(i);
            glPopMatrix();
            tank.StepCreature(k, i, tool == ID_TOOL_NET);
        }
    }

    drawPlain(false);

    // The dialog is modal: it opens from the frame tick, after this frame, not in here.
    m_state.TakeGameOver();

    if (tool == ID_TOOL_NET) {
        glPushMatrix();
        tank.StepNet(input.TakeMoved());
        glPopMatrix();
    }

    // Bubbles: additive, over everything behind them.
    glPushMatrix();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    const Point3& origin = m_state.BubbleOrigin();
    const auto base = BubbleColumnBase(origin.x, origin.y, origin.z);
    glTranslatef(base[0], base[1], base[2]);
    // With the depth test off they leave no depth: they show in the colour pass only.
    if (m_fishPassShows == FishPassShows::kEverything)
        m_bubblesDrawing.Draw(m_state.Bubbles(), 200 - s.bubbleSetting, false, s.bubbleSpeed);
    else
        m_bubblesDrawing.Step(m_state.Bubbles(), 200 - s.bubbleSetting, false, s.bubbleSpeed);
    glPopMatrix();
    m_floorDrawing.ShowCaustics(m_state.SeaFloor(), false, false, 0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();

    glDisable(GL_LIGHTING);
    for (int d = 0; d < CTank::kFoodDrops; ++d) {
        if (!tank.FoodDrop(d).IsActive()) continue;
        glPushMatrix();
        tank.StepFoodDrop(d);
        glPopMatrix();
    }

    // The tool under the pointer: a drop started here is first drawn in the next pass.
    CGlPickProbe probe(m_state.Road().pickMethod, m_gl);
    if (tool == ID_TOOL_FEED || tool == ID_TOOL_POINT || tool == ID_TOOL_NET) {
        glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
        m_state.Picking().Sway(m_state.Bounds());
        m_state.PickUnderCursor(probe);
        glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
    }
    if (tool == ID_TOOL_NET || tool == ID_TOOL_TOUCH || tool == ID_TOOL_GROW || tool == ID_TOOL_SHRINK)
        m_state.PickFish(probe);

    RestoreLitState(m_gl.shadowTexture);
    glPopMatrix();
    if (!shown) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
    }
}

void CSceneRenderer::PrimeBubbles() {
    if (m_state.Bubbles().Init(200)) m_bubblesDrawing.LoadTextures();
    m_state.Bubbles().SetHidden(false);
    for (int i = 0; i < 200; ++i)
        m_bubblesDrawing.Step(m_state.Bubbles(), 200 - m_state.Settings().bubbleSetting, false,
                              m_state.Settings().bubbleSpeed);
}
