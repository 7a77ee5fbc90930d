// Furnishing the tank once at start-up: the plant rows' scenery placed, pick bars, bubbles, creatures
// and the display lists of the scenery that never moves.
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "render/SceneRenderer.h"

#include "render/TextureLoader.h"
#include "scene/SeaFloor.h"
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
    AquariumSettings start = m_settings;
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
    PlantSite site;
    site.xMin = m_bounds.xMin;
    site.xMax = m_bounds.xMax;
    site.yMin = m_bounds.yMin;
    site.zMin = m_bounds.zMin;
    for (int i = 0; i < row.pictureCount; ++i)
        site.textures[static_cast<std::size_t>(i)] =
            BuiltInTexture(BuiltInPictureOf(row.pictures[static_cast<std::size_t>(i)]));
    return site;
}

void CSceneRenderer::PopulateScene() {
    const int W = static_cast<int>(m_bounds.xMax - m_bounds.xMin);
    const int H = static_cast<int>(m_bounds.yMax - m_bounds.yMin);
    const int H15 = static_cast<int>(H * 1.5);

    m_plants.Place([&](const PlantKindOps& row) { return PlantSiteOf(row); });
    // The leaf-ring plant's picture, a file of its own.
    LoadTexture(CLeafRingPlant::kTextureFile, &m_gl.leafRingTex);

    const float sx = static_cast<float>(W) / 101.0f;
    const float sy = static_cast<float>(H15) / 50.0f;
    for (int c = 0; c <= 100; ++c) m_verticalBarPos[c] = {m_bounds.xMin + c * sx, 0.0f, -77.5f};
    for (int r = 0; r <= 50; ++r) m_horizontalBarPos[r] = {0.0f, m_bounds.yMin + r * sy, -77.5f};

    const SeabedPoint& b = g_seabedGrid[W / 2 - 5][10];
    m_bubbleOrigin = {b.x, m_bounds.yMin - b.y - 5.0f, m_bounds.zMin + b.z};
    PrimeBubbles();

    for (int k = 0; k < kCreatureKindCount; ++k) SetFishCount(k, m_settings.fishCount[k]);

    BuildSceneryLists();

    m_tripleMesh.Create(m_bounds.xMin, m_bounds.xMax, m_bounds.yMax, m_bounds.yMin, m_bounds.zMin,
                        m_bounds.zMax);
    m_tank.PlaceNet();
}

void CSceneRenderer::BuildSceneryLists() {
    // Kinds whose lists are large and seldom shown only name them here (CompileSceneryListsInUse).
    m_plants.BuildLists([&](const PlantKindOps& row) { return PlantSiteOf(row); });

    m_gl.verticalBarList = glGenLists(1);
    glNewList(m_gl.verticalBarList, GL_COMPILE);
    DrawVerticalPickBar();
    glEndList();
    m_gl.horizontalBarList = glGenLists(1);
    glNewList(m_gl.horizontalBarList, GL_COMPILE);
    DrawHorizontalPickBar();
    glEndList();
}

void CSceneRenderer::DrawVerticalPickBar() {
    DrawPickQuad(kVerticalPickBar);
}

void CSceneRenderer::DrawHorizontalPickBar() {
    DrawPickQuad(kHorizontalPickBar);
}

void CSceneRenderer::InitFoodDrops() {
    // One list for every drop: restarting a drop reuses it instead of compiling another.
    if (m_gl.pelletList == 0) m_gl.pelletList = CFoodDrop::CompilePelletList();
    for (CFoodDrop& drop : m_tank.m_foodDrops) {
        drop.SetPelletList(m_gl.pelletList);
        drop.InitPellets();
    }
}
