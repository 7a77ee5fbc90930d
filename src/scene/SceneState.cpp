/*
 * Sets the scene up once and then joins its parts: picking, input, bubbles and the tank get the
 * settings and bounds they need from here. Populate's order matters, because its steps draw random
 * numbers in turn and bubblesPrimed expects the origin and the moved records.
 */
#include "scene/SceneState.h"

#include "geometry/Seabed.h"

CSceneState::CSceneState(AquariumSettings& settings, std::optional<DriverRoad> road)
    : m_settings(settings), m_road(road.value_or(DriverRoad{})), m_roadGiven(road.has_value()) {}

void CSceneState::TakeDriverRoad(const DriverRoad& driver) {
    // A road given at construction wins over the driver's.
    if (!m_roadGiven) m_road = driver;
}

PlantSite CSceneState::PlantSiteOf(const PlantKindOps&) const {
    PlantSite site;
    site.xMin = m_bounds.xMin;
    site.xMax = m_bounds.xMax;
    site.yMin = m_bounds.yMin;
    site.zMin = m_bounds.zMin;
    return site;
}

void CSceneState::Populate(const SetUpSteps& steps) {
    m_plants.Place(
        [&](const PlantKindOps& row) { return steps.plantSite ? steps.plantSite(row) : PlantSiteOf(row); });

    m_picking.PlaceBars(m_bounds);

    const int W = static_cast<int>(m_bounds.xMax - m_bounds.xMin);
    // Integer division: a tank 100 wide takes grid row 45, a little off the middle.
    const SeabedPoint& b = g_seabedGrid[W / 2 - 5][10];
    m_bubbleOrigin = {b.x, m_bounds.yMin - b.y - 5.0f, m_bounds.zMin + b.z};
    PrimeBubbles();
    if (steps.bubblesPrimed) steps.bubblesPrimed();

    for (int k = 0; k < kCreatureKindCount; ++k) SetFishCount(k, m_settings.fishCount[k]);

    if (steps.compileLists) steps.compileLists();
    m_tank.PlaceNet();
}

void CSceneState::PrimeBubbles() {
    // The column stands risen at the first frame: its records moved as 200 turns would move them.
    m_bubbles.Init(kBubbleRecords);
    m_bubbles.SetHidden(false);
    for (int i = 0; i < kBubblePrimingSteps; ++i) AdvanceBubbles();
}

bool CSceneState::AdvanceBubbles() {
    return m_bubbles.Advance(kBubbleRecords - m_settings.bubbleSetting, false, m_settings.bubbleSpeed);
}

void CSceneState::TakeGameOver() {
    // The flag is only ever set here, since the tank reports the end once and a later pass must
    // not erase a request still waiting.
    if (m_tank.TakeGameOverRequest()) m_gameOverRequested = true;
}

void CSceneState::PickFish(CPickProbe& probe) {
    m_picking.PickFish(probe, m_input, m_tank, m_settings.fishCount[kPredatorFishKind]);
}

bool CSceneState::OnKeyDown(SceneKey key, char ch, bool autoRepeat) {
    const bool help = key == SceneKey::kF1 && !autoRepeat;
    if (help) m_help.Show(!m_help.Shown());
    if (key == SceneKey::kF2 && !autoRepeat) RestartGame();
    const TuningStep step = TuningStepOf(ch);
    // The step goes through a pointer to member, so 'X' adds 0.1 to angleX; without a matching
    // letter it is null.
    if (step.value) m_tuning.*step.value += step.step;
    return help;
}
