#pragma once
// The pass the game's turn runs through. The turn's rules are the scene state's
// (CSceneState::PlayTurn, scene/GameTurn.cpp): what moves, in which order, and what is handed over
// when. A turn pass is handed the creatures, the net, the bubbles, the food and picking in that
// order; the renderer's draws them with GL (render/GlTurnPass.cpp), a test's records them.
//
// A creature's class draws and moves it in one call (its kind's `draw`), and so do the net's glide
// and a food drop's fall: the pass that runs that call for the turn moves the creature too.
#include "models/fish/FishKinds.h"

class CBubbleParticles;
class CPickProbe;
struct Point3;

// A creature as the turn hands it over, with the pointer for the classes that look at it.
// MoveAndDraw runs its class's draw, which moves it one step and draws it (through the draw sink).
struct TurnCreature {
    CFishBase& fish;
    const FishKindOps& ops;
    int cursorX = 0, cursorY = 0;
    void MoveAndDraw() const { ops.draw(fish, cursorX, cursorY); }
};

// What the turn runs through, called in the turn's order. Besides what it draws, it moves the
// creatures it is handed (the MoveAndDraw calls below); everything else the turn steps itself.
class CTurnPass {
public:
    virtual ~CTurnPass() = default;
    // The stand-by fish, far behind the camera with kind 0's skin: moved and drawn.
    virtual void MoveAndDrawStandBy(const TurnCreature& creature) = 0;
    // Kind `kind`'s creatures come next, `count` of them counted; its skin is bound even for none.
    virtual void BeginKind(int kind, int count) = 0;
    // A creature moved and drawn where it swims; what is drawn until LeaveCreature (a held
    // predator's sphere) is drawn there too.
    virtual void MoveAndDrawCreature(const TurnCreature& creature) = 0;
    virtual void LeaveCreature() = 0;
    virtual void EndCreatures() = 0;
    // Around the net's glide, which draws it through the draw sink.
    virtual void BeginNet() = 0;
    virtual void EndNet() = 0;
    // The bubbles' column standing at `origin`; `advanced`: they moved this turn (not while hidden).
    virtual void DrawBubbles(const CBubbleParticles& bubbles, const Point3& origin, bool advanced) = 0;
    // The food and the picking are drawn unlit; each falling drop draws itself through the draw
    // sink, and falls, between BeginFoodDrop and EndFoodDrop.
    virtual void BeginFood() = 0;
    virtual void BeginFoodDrop() = 0;
    virtual void EndFoodDrop() = 0;
    // The colour the pointer tools' picking draws in, set before and after it, and what the pass
    // sees under the pointer.
    virtual void PickColour() = 0;
    virtual CPickProbe& Probe() = 0;
};
