// The drawing half of furnishing the tank at start-up (the scene state places and primes everything):
// the bubbles' pictures, the display lists of the scenery that never moves and of the pick bars'
// proxies, and the ahead-of-time building of the start tank's mesh tables.
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "render/SceneRenderer.h"

#include "render/TextureLoader.h"
#include "scene/SceneState.h"
#include "settings/Settings.h"
#include "sim/PickRules.h"

namespace {

// A pick proxy's quad, as the bars' lists hold it.
void DrawPickQuad(const PickQuad& quad) {
    glBegin(GL_QUADS);
    for (const auto& corner : quad) glVertex3f(corner[0], corner[1], corner[2]);
    glEnd();
}

}  // namespace

void CSceneRenderer::StartBuildingAhead() {
    FinishBuildingAhead();
    // Every start begins with the same tank, whatever the settings file held. The tables are pure
    // functions of each class's constants, kept once built, so building them early changes nothing
    // but when.
    AquariumSettings start = m_state.Settings();
    ApplyStartValues(start);
    std::vector<void (*)()> builds;
    for (int k = 0; k < kCreatureKindCount; ++k) {
        const FishKindOps* ops = start.fishCount[k] > 0 ? FishKindTable(k) : nullptr;
        if (ops && ops->buildTables &&
            std::find(builds.begin(), builds.end(), ops->buildTables) == builds.end())
            builds.push_back(ops->buildTables);
    }
    m_buildAhead = std::thread([builds = std::move(builds)] {
        for (auto build : builds) build();
        MakeHelpGlyphsAhead();
    });
}

void CSceneRenderer::FinishBuildingAhead() {
    if (m_buildAhead.joinable()) m_buildAhead.join();
}

PlantSite CSceneRenderer::PlantSiteOf(const PlantKindOps& row) {
    PlantSite site = m_state.PlantSiteOf(row);
    for (int i = 0; i < row.pictureCount; ++i)
        site.textures[static_cast<std::size_t>(i)] =
            BuiltInTexture(BuiltInPictureOf(row.pictures[static_cast<std::size_t>(i)]));
    return site;
}

void CSceneRenderer::CompileSetUpLists() {
    // Kinds whose lists are large and seldom shown only name them here (CompileSceneryListsInUse).
    m_state.Plants().BuildLists([&](const PlantKindOps& row) { return PlantSiteOf(row); });

    m_gl.verticalBarList = glGenLists(1);
    glNewList(m_gl.verticalBarList, GL_COMPILE);
    DrawVerticalPickBar();
    glEndList();
    m_gl.horizontalBarList = glGenLists(1);
    glNewList(m_gl.horizontalBarList, GL_COMPILE);
    DrawHorizontalPickBar();
    glEndList();

    const TankBounds& b = m_state.Bounds();
    m_tripleMesh.Create(b.xMin, b.xMax, b.yMax, b.yMin, b.zMin, b.zMax);
}

void CSceneRenderer::DrawVerticalPickBar() {
    DrawPickQuad(kVerticalPickBar);
}

void CSceneRenderer::DrawHorizontalPickBar() {
    DrawPickQuad(kHorizontalPickBar);
}

void CSceneRenderer::LoadBubblePictures() {
    // The scene state has made the bubbles' records (none when they could not be had) and moved
    // them; the texture their last step would have drawn with is left bound, as a drawn step leaves
    // it.
    CBubbleParticles& bubbles = m_state.Bubbles();
    if (bubbles.Capacity() > 0) m_bubblesDrawing.LoadTextures();
    m_bubblesDrawing.BindAsDrawn(bubbles, false);
}

void CSceneRenderer::InitFoodDrops() {
    // One list for every drop: restarting a drop reuses it instead of compiling another.
    if (m_gl.pelletList == 0) m_gl.pelletList = CFoodDrop::CompilePelletList();
    m_state.Tank().InitFoodDrops(m_gl.pelletList);
}
