// The plant layer in front of the scene, its tint, and the coloured wall behind the tank.
#include <epoxy/gl.h>

#include "render/SceneRenderer.h"
#include "render/GlDrawSink.h"
#include "render/GlState.h"

#include <algorithm>
#include <cmath>

#include "geometry/ViewGeometry.h"
#include "shows/PictureShow.h"
#include "scene/SceneState.h"
#include "settings/Settings.h"

namespace {

void ColourBytes(ColorRef c) {
    CurrentDrawSink().ColorBytes(static_cast<std::uint8_t>(c & 0xFF),
                                 static_cast<std::uint8_t>((c >> 8) & 0xFF),
                                 static_cast<std::uint8_t>((c >> 16) & 0xFF));
}

void White() {
    CurrentDrawSink().ColorBytes(255, 255, 255);
}

}  // namespace

void CSceneRenderer::ApplyFrontTint() {
    const AquariumSettings& s = m_state.Settings();
    if (s.frontFixed != 0) ColourBytes(s.frontColor);
    if (s.frontAuto == 1) {
        const float phase = m_state.Colours().NextFrontTint(s);
        CurrentDrawSink().Color(std::min(1.0f, 1.0f - std::cos(phase / 2)),
                                std::min(1.0f, 1.0f - std::sin(phase / 5)),
                                std::min(1.0f, 1.0f - 0.5f * std::cos(phase / 8)));
    }
}

bool CSceneRenderer::OwnPictureShown() const {
    // Until one of the user's pictures is current the tank keeps its own floor and plants: with
    // none loaded there is nothing to put in their place.
    return m_pictureShow && m_pictureShow->OwnPictureShown();
}

void CSceneRenderer::DrawPlantKinds(PlantPass pass, unsigned untextured) {
    const AquariumSettings& s = m_state.Settings();
    const TankBounds& bounds = m_state.Bounds();
    for (int kind = 0; kind < kPlantKindCount; ++kind) {
        const PlantKindOps* row = PlantKindTable(kind);
        if (!row || row->pass != pass) continue;
        PlantDrawing d;
        d.count = s.plantCount[kind];
        for (int i = 0; i < row->pictureCount; ++i) {
            const std::size_t picture = BuiltInPictureOf(row->pictures[static_cast<std::size_t>(i)]);
            if (d.count > 0) EnsurePicture(picture);
            d.textures[static_cast<std::size_t>(i)] = BuiltInTexture(picture);
        }
        d.yMin = bounds.yMin;
        d.zMin = bounds.zMin;
        d.theme = s.background;
        d.untextured = untextured;
        d.tuning = m_state.Tuning();
        if (row->bindFirstPicture) BindSceneryTexture(d.textures[0]);
        row->draw(m_state.Plants().ObjectsOf(*row), d);
    }
}

void CSceneRenderer::DrawPlantLayer() {
    glPushMatrix();
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_2D);
    glAlphaFunc(GL_GREATER, 0.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    SetShadowTexGen(false);

    ApplyFogSetting(m_state.Settings().fogSetting);

    // The plants and the picture go through the drawing sink, so a recorder sees the layer's output.
    DrawSink& sink = CurrentDrawSink();
    if (OwnPictureShown()) {
        ApplyFrontTint();
        sink.PushMatrix();
        BindSceneryTexture(m_pictureShow->CurrentTexture());
        sink.Begin(kDrawQuads);
        const TankBounds& bounds = m_state.Bounds();
        sink.TexturedVertex(bounds.xMin, -38, -90, 0, 0);
        sink.TexturedVertex(bounds.xMax, -38, -90, 1, 0);
        sink.TexturedVertex(bounds.xMax, 39, -90, 1, 1);
        sink.TexturedVertex(bounds.xMin, 39, -90, 0, 1);
        sink.End();
        sink.PopMatrix();
        sink.Color(1, 1, 1);
        ApplyFrontTint();
    } else {
        // Everything the plants draw goes through the sink, up to the end of this block.
        GlDrawBatch batch;
        ApplyFrontTint();
        DrawPlantKinds(PlantPass::kPlantLayer);
    }

    glActiveTexture(GL_TEXTURE0);
    RestoreLitState(m_gl.shadowTexture);
    glPopMatrix();
}

void CSceneRenderer::DrawBackdropQuad(bool draw) {
    const AquariumSettings& s = m_state.Settings();
    if (!draw) {
        if (s.backAuto != 0) m_state.Colours().NextBackdrop(s);
        return;
    }
    const TankBounds& bounds = m_state.Bounds();
    const float z = 3 * bounds.zMin;
    // Twice the tank's width and three times its height; on a window wider than 16:10 (or a tall
    // one) the camera sees past that, so the wall reaches as far as it sees at the sides and the top
    // rather than leave black there. Its lower edge stays: from every zoom it lies behind the sea
    // floor, which runs on to the window's bottom edge.
    const ViewReach reach = ViewReachAt(m_state.Sizes().WindowWidth(), m_state.Sizes().WindowHeight(), z);
    const float x0 = std::min(2 * bounds.xMin, static_cast<float>(-reach.x));
    const float x1 = std::max(2 * bounds.xMax, static_cast<float>(reach.x));
    const float y0 = 3 * bounds.yMin;
    const float y1 = std::max(3 * bounds.yMax, static_cast<float>(reach.y));
    auto prepare = [] {
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_2D);
        glShadeModel(GL_SMOOTH);
    };
    DrawSink& sink = CurrentDrawSink();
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
        const BackdropColours c = CyclingBackdropColours(m_state.Colours().NextBackdrop(s));
        quad([&] { sink.Color(c.lower[0], c.lower[1], c.lower[2]); },
             [&] { sink.Color(c.upper[0], c.upper[1], c.upper[2]); });
    }
}
