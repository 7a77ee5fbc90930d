// The plant layer in front of the scene, its tint, and the coloured wall behind the tank.
#include <epoxy/gl.h>

#include "view/AquariumWnd.h"
#include "view/GlDrawSink.h"
#include "view/GlState.h"

#include <algorithm>
#include <cmath>

#include "scene/Settings.h"
#include "ui/ModelessDialogs.h"

namespace {

// Sets the layer's colour and draws either the user's picture or the plants, and separately paints
// an untextured wall behind the tank. DrawPlantLayer asks OwnPictureShown which of the two to
// draw, and ApplyFrontTint sets the current colour that the textures are then multiplied by.
// DrawBackdropQuad works apart from them. Both animated colours run on a phase kept in a function
// static, seeded from the settings on first use and copied to a global when it steps, so the
// phases outlive a single view.
void ColourBytes(ColorRef c) {
    CurrentDrawSink().ColorBytes(static_cast<std::uint8_t>(c & 0xFF),
                                 static_cast<std::uint8_t>((c >> 8) & 0xFF),
                                 static_cast<std::uint8_t>((c >> 16) & 0xFF));
}

void White() {
    CurrentDrawSink().ColorBytes(255, 255, 255);
}

// Counts beyond the objects the view holds draw the one object once.
int Repeats(int count, int objects) {
    return std::clamp(count, 0, objects);
}

}  // namespace

// The fixed colour goes out first, so the automatic one replaces it when both are on. With neither
// on, the current colour stays as the caller left it.
void CAquariumWnd::ApplyFrontTint() {
    static bool started = false;
    static float phase = 0.0f;
    const AquariumSettings& s = g_settings;
    if (s.frontFixed != 0) ColourBytes(s.frontColor);
    if (s.frontAuto == 1) {
        if (!started) {
            started = true;
            phase = s.frontPhase;
        }
        // Only the upper end needs a cap: 1 - cos runs from 0 to 2, and the blue term never falls
        // below 0.5. At phase 0 the colour is (0, 1, 0.5).
        CurrentDrawSink().Color(std::min(1.0f, 1.0f - std::cos(phase / 2)),
                                std::min(1.0f, 1.0f - std::sin(phase / 5)),
                                std::min(1.0f, 1.0f - 0.5f * std::cos(phase / 8)));
        // The step follows the colour, so the first call shows the stored phase itself. Each
        // unlocked call steps once, however many calls a frame makes. The wrap keeps the float
        // small: past about two million, adding 0.1 would round away and the tint would stop.
        if (s.frontLocked == 0) {
            phase += 0.1f;
            if (phase > 10000.0f) phase = 0.0f;
            g_frontTintPhase = phase;
        }
    }
}

bool CAquariumWnd::OwnPictureShown() const {
    // Until one of the user's pictures is current the tank keeps its own floor and plants: with
    // none loaded there is nothing to put in their place.
    return g_ownBackground && m_backgroundDlg && m_backgroundDlg->ShowsPicture();
}

void CAquariumWnd::DrawPlantLayer() {
    const AquariumSettings& s = g_settings;
    glPushMatrix();
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_2D);
    glAlphaFunc(GL_GREATER, 0.0f);
    // Modulation multiplies texture by current colour; with replacement the front tint would have
    // no effect.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    SetShadowTexGen(false);

    ApplyFogSetting();

    // The plants and the picture go through the drawing sink, so a recorder sees the layer's output.
    DrawSink& sink = CurrentDrawSink();
    const float yMin = m_bounds.yMin, zMin = m_bounds.zMin;
    // The dialog pointer is used without a test in this branch because OwnPictureShown has already
    // refused a null one.
    if (OwnPictureShown()) {
        ApplyFrontTint();
        sink.PushMatrix();
        BindSceneryTexture(m_backgroundDlg->CurrentTexture());
        sink.Begin(kDrawQuads);
        // The texture runs once from 0 to 1 across the width and from y -38 to 39, so the picture
        // is stretched to the quad whatever its proportions.
        sink.TexturedVertex(m_bounds.xMin, -38, -90, 0, 0);
        sink.TexturedVertex(m_bounds.xMax, -38, -90, 1, 0);
        sink.TexturedVertex(m_bounds.xMax, 39, -90, 1, 1);
        sink.TexturedVertex(m_bounds.xMin, 39, -90, 0, 1);
        sink.End();
        sink.PopMatrix();
        sink.Color(1, 1, 1);
        // With no tint on, this call changes nothing and the white set just above remains;
        // otherwise the tint is left as the current colour.
        ApplyFrontTint();
    } else {
        // Everything the plants draw goes through the sink, up to the end of this block.
        GlDrawBatch batch;
        ApplyFrontTint();
        // Each kind: its texture, then n placed copies.
        auto placed = [&](int count, const Point3& p, float dx, float dy, float dz, auto draw) {
            // Stored y and z are relative to the tank's lowest y and z, which are added here; x is
            // already absolute and takes only the kind's own shift.
            DrawPlacedCopies(count, p.x + dx, yMin + p.y + dy, zMin + p.z + dz, draw);
        };
        auto scaled = [&](int count, float z, auto draw) {
            for (int i = 0; i < count; ++i) {
                sink.PushMatrix();
                // Scaling before translating scales the offset too: x becomes -5.8 * 1.2 = -6.96
                // and y -5.1 * 1.5 = -7.65, while z is kept. The loop index is not used, so all
                // copies start from the same place.
                sink.Scale(1.2f, 1.5f, 1.0f);
                sink.Translate(-5.8f, -5.1f, z);
                draw();
                sink.PopMatrix();
            }
        };
        const int* n = s.plantCount;

        BindSceneryTexture(PlantTexture(0, n[0]));
        placed(std::max(n[0], 0), m_plant00Pos[0], 10, 0, 17, [&] { m_plant00[0].Draw(0); });
        BindSceneryTexture(PlantTexture(4, n[1]));
        placed(Repeats(n[1], 1), m_plant01Pos, 17, 5, 14.5f, [&] { m_plant01.Draw(); });
        BindSceneryTexture(PlantTexture(5, n[2]));
        placed(Repeats(n[2], 1), m_plant02Pos, 20, -3, 17, [&] {
            sink.Rotate(180, 1, 0, 0);
            m_plant02.Draw();
        });
        BindSceneryTexture(PlantTexture(16, n[3]));
        placed(Repeats(n[3], 1), m_plant03Pos, 27, 4, -11, [&] { m_plant03.Draw(1); });
        BindSceneryTexture(PlantTexture(4, n[4]));
        placed(Repeats(n[4], 1), m_plant04Pos, 41.42f, -2, -11.3f, [&] { m_plant04.Draw(1); });
        BindSceneryTexture(PlantTexture(8, n[5]));
        placed(Repeats(n[5], 1), m_plant05Pos, 47, 6, 0, [&] { m_plant05.Draw(1); });
        // Kinds 3 and 6 share one object, position and texture number; only the argument to Draw
        // tells them apart.
        BindSceneryTexture(PlantTexture(16, n[6]));
        placed(Repeats(n[6], 1), m_plant03Pos, 27, 4, -11, [&] { m_plant03.Draw(0); });
        // Kinds 7, 8 and 10 share one object, so its three textures are chosen by their joint
        // count. Each count is floored first, so 2, -1 and 3 give 5, not 4.
        const int n07 = std::max(n[7], 0) + std::max(n[8], 0) + std::max(n[10], 0);
        const unsigned a = PlantTexture(12, n07), b = PlantTexture(15, n07), c = PlantTexture(17, n07);
        scaled(std::max(n[7], 0), -80, [&] { m_plant07.Draw(0, a, b, c); });
        scaled(std::max(n[8], 0), -85, [&] { m_plant07.Draw(1, a, b, c); });
        BindSceneryTexture(PlantTexture(9, n[9]));
        placed(Repeats(n[9], 1), m_plant09Pos, 5, -2, 0, [&] { m_plant09.Draw(); });
        scaled(std::max(n[10], 0), -85, [&] { m_plant07.Draw(2, a, b, c); });
        BindSceneryTexture(PlantTexture(0, n[11]));
        placed(Repeats(n[11], 1), m_plant11Pos, 20, -2, -5, [&] { m_plant11.Draw(1); });
        BindSceneryTexture(SkinTexture(9, n[12]));
        placed(Repeats(n[12], 1), m_plant12Pos, -10.8f, -2, -3, [&] { m_plant12.Draw(); });
        BindSceneryTexture(PlantTexture(13, n[13]));
        placed(Repeats(n[13], 1), m_plant13Pos, 60.2f, 3, 28, [&] { m_plant13.Draw(); });
    }

    glActiveTexture(GL_TEXTURE0);
    RestoreLitState();
    glPopMatrix();
}

void CAquariumWnd::DrawBackdropQuad(bool draw) {
    static bool started = false;
    static float phase = 0.0f;
    const AquariumSettings& s = g_settings;
    auto step = [&] {
        if (!started) {
            started = true;
            phase = s.backPhase;
        }
        if (s.backLocked == 0) {
            phase += 0.1f;
            if (phase >= 10000.0f) phase = 0.0f;
            g_backdropPhase = phase;
        }
    };
    // A pass that does not show the wall can still advance its automatic colour.
    if (!draw) {
        if (s.backAuto != 0) step();
        return;
    }
    const float x0 = 2 * m_bounds.xMin, x1 = 2 * m_bounds.xMax;
    const float y0 = 3 * m_bounds.yMin, y1 = 3 * m_bounds.yMax, z = 3 * m_bounds.zMin;
    auto prepare = [] {
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_2D);
        glShadeModel(GL_SMOOTH);
    };
    DrawSink& sink = CurrentDrawSink();
    // A vertex takes the colour current when it is issued, so lower() colours the bottom edge and
    // upper() the top. The corners go round the edge; swapping the last two would twist the quad.
    // White afterwards keeps the wall's colour off later drawing.
    auto quad = [&](auto lower, auto upper) {
        sink.Begin(kDrawQuads);
        lower();
        sink.PlainVertex(x0, y0, z);
        sink.PlainVertex(x1, y0, z);
        upper();
        sink.PlainVertex(x1, y1, z);
        sink.PlainVertex(x0, y1, z);
        sink.End();
        White();
    };

    if (s.backFixed != 0) {
        prepare();
        sink.PushMatrix();
        ColourBytes(s.backColor);
        quad([] {}, [] {});
        sink.PopMatrix();
    }
    if (s.backGradient != 0) {
        prepare();
        quad([&] { ColourBytes(s.backColor2); }, [&] { ColourBytes(s.backColor1); });
    }
    if (s.backAuto != 0) {
        prepare();
        // Unlike the front tint, the step comes before the colour is read, so an unlocked first
        // draw shows the stored phase plus 0.1.
        step();
        const float q = phase;
        // Negative half-waves become 0. At phase 0 the bottom edge is (1, 0, 1) and the top (0, 1,
        // 0).
        auto pos = [](float v) { return std::max(0.0f, v); };
        quad([&] { sink.Color(pos(std::cos(q / 30)), pos(std::sin(q / 25)), pos(std::cos(q / 17))); },
             [&] { sink.Color(pos(std::sin(q / 30)), pos(std::cos(q / 25)), pos(std::sin(q / 17))); });
    }
}
