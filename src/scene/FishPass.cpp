// The fish pass's rules: what moves, in which order, and what is handed to the drawer when. The
// order is the game's: a creature is drawn before its own step, so a fish eaten in this pass was
// still counted, the fish meet the predators where the last pass left them, and the net, the
// bubbles, the food and the pointer tools come after every creature.
#include <algorithm>

#include "scene/Commands.h"
#include "scene/FishPass.h"
#include "scene/SceneState.h"

void CSceneState::RunFishPass(CFishPassDrawer& drawer) {
    m_stats.FishPassBegins();
    const int tool = m_input.Tool();
    const bool netOut = tool == ID_TOOL_NET;

    // While kind 0 has none, one hidden fish of kind 3's class swims on behind the camera; no rule
    // of the game ever looks at it.
    if (m_settings.fishCount[0] == 0)
        if (const FishKindOps* ops = FishKindTable(3); ops && ops->draw)
            drawer.DrawStandBy({m_tank.StandByFish(*ops), *ops, m_input.X(), m_input.Y()});

    m_tank.CheckAllEaten(m_settings.fishCount);
    for (int k = 0; k < kCreatureKindCount; ++k) {
        drawer.BeginKind(k, m_settings.fishCount[k]);
        const FishKindOps* ops = FishKindTable(k);
        if (!ops || !ops->draw) continue;
        const int n = std::min<int>(m_settings.fishCount[k], m_tank.CreatureCount(k));
        for (int i = 0; i < n; ++i) {
            CFishBase& fish = *m_tank.Creature(k, i);
            if (fish.m_eaten) continue;
            drawer.DrawCreature({fish, *ops, m_input.X(), m_input.Y()});
            if (k == kPredatorFishKind) m_tank.MarkTrap(i);
            drawer.LeaveCreature();
            m_tank.StepCreature(k, i, netOut);
        }
    }
    drawer.EndCreatures();

    // The dialog is modal: the window opens it after the frame, never inside a pass.
    TakeGameOver();

    if (netOut) {
        drawer.BeginNet();
        m_tank.StepNet(m_input.TakeMoved());
        drawer.EndNet();
    }

    const bool advanced = m_bubbles.Advance(200 - m_settings.bubbleSetting, false, m_settings.bubbleSpeed);
    drawer.DrawBubbles(m_bubbles, m_bubbleOrigin, advanced);

    drawer.BeginFood();
    for (int d = 0; d < CTank::kFoodDrops; ++d) {
        if (!m_tank.FoodDrop(d).IsActive()) continue;
        drawer.BeginFoodDrop();
        m_tank.StepFoodDrop(d);
        drawer.EndFoodDrop();
    }

    // The tool under the pointer: a drop started here is first drawn in the next pass.
    if (tool == ID_TOOL_FEED || tool == ID_TOOL_POINT || tool == ID_TOOL_NET) {
        drawer.PickColour();
        m_picking.Sway(m_bounds);
        PickUnderCursor(drawer.Probe());
        drawer.PickColour();
    }
    if (tool == ID_TOOL_NET || tool == ID_TOOL_TOUCH || tool == ID_TOOL_GROW || tool == ID_TOOL_SHRINK)
        PickFish(drawer.Probe());
}
