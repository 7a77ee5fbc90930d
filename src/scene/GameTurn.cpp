// The game's turn: what moves, in which order, and what is handed to the turn pass when. The order
// is the game's: a creature is moved and drawn before its turn in the catch game, so a fish eaten in
// this turn was still counted, the fish meet the predators where the last turn left them, and the
// net, the bubbles, the food and the pointer tools come after every creature.
#include <algorithm>

#include "scene/SceneState.h"
#include "scene/Tools.h"
#include "scene/TurnPass.h"

void CSceneState::PlayTurn(CTurnPass& pass) {
    m_stats.TurnBegins();
    const ToolTraits& tool = ToolTraitsOf(m_input.Tool());
    const bool netOut = tool.netOut;

    // While kind 0 has none, one hidden fish of kind 3's class swims on behind the camera; no rule
    // of the game ever looks at it.
    if (m_settings.fishCount[0] == 0)
        if (const FishKindOps* ops = FishKindTable(3); ops && ops->draw)
            pass.MoveAndDrawStandBy({m_tank.StandByFish(*ops), *ops, m_input.X(), m_input.Y()});

    m_tank.CheckAllEaten(m_settings.fishCount);
    for (int k = 0; k < kCreatureKindCount; ++k) {
        pass.BeginKind(k, m_settings.fishCount[k]);
        const FishKindOps* ops = FishKindTable(k);
        if (!ops || !ops->draw) continue;
        const int n = std::min<int>(m_settings.fishCount[k], m_tank.CreatureCount(k));
        for (int i = 0; i < n; ++i) {
            CFishBase& fish = *m_tank.Creature(k, i);
            if (fish.m_eaten) continue;
            pass.MoveAndDrawCreature({fish, *ops, m_input.X(), m_input.Y()});
            if (k == kPredatorFishKind) m_tank.DrawTrapOrFreeSlot(i);
            pass.LeaveCreature();
            m_tank.StepCreature(k, i, netOut);
        }
    }
    pass.EndCreatures();

    // The dialog is modal: the window opens it after the frame, never inside a pass.
    TakeGameOver();

    if (netOut) {
        pass.BeginNet();
        m_tank.DrawAndGlideNet(m_input.TakeMoved());
        pass.EndNet();
    }

    const bool advanced = AdvanceBubbles();
    pass.DrawBubbles(m_bubbles, m_bubbleOrigin, advanced);

    pass.BeginFood();
    for (int d = 0; d < CTank::kFoodDrops; ++d) {
        if (!m_tank.FoodDrop(d).IsActive()) continue;
        pass.BeginFoodDrop();
        m_tank.DrawAndMoveFoodDrop(d);
        pass.EndFoodDrop();
    }

    // The tool under the pointer: a drop started here is first drawn in the next pass.
    if (tool.picksUnderPointer) {
        pass.PickColour();
        m_picking.Sway(m_bounds);
        PickUnderCursor(pass.Probe());
        pass.PickColour();
    }
    if (tool.picksFish) PickFish(pass.Probe());
}
