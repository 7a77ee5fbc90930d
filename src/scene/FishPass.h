#pragma once
// The fish pass, the game's turn, run once at the end of every scene pass: every creature drawn and
// then stepped, the stand-by fish, the end of the game, the net, the bubbles, the food and the tool
// under the pointer. Its rules are the scene state's (CSceneState::RunFishPass, FishPass.cpp); what
// it draws it hands to a drawer, which the renderer makes from GL and a test from a recorder.
#include "models/fish/FishKinds.h"

class CBubbleParticles;
class CPickProbe;
struct Point3;

// A creature as the pass hands it over: its class's draw, which also moves it one step, with the
// pointer for the classes that look at it.
struct PassCreature {
    CFishBase& fish;
    const FishKindOps& ops;
    int cursorX = 0, cursorY = 0;
    void Draw() const { ops.draw(fish, cursorX, cursorY); }
};

// What the pass draws with, called in the pass's order. It draws, and steps nothing but what a
// class's own draw moves.
class CFishPassDrawer {
public:
    virtual ~CFishPassDrawer() = default;
    // The stand-by fish, far behind the camera with kind 0's skin.
    virtual void DrawStandBy(const PassCreature& creature) = 0;
    // Kind `kind`'s creatures come next, `count` of them counted; its skin is bound even for none.
    virtual void BeginKind(int kind, int count) = 0;
    // A creature drawn where it swims; what is drawn until LeaveCreature (a held predator's sphere)
    // is drawn there too.
    virtual void DrawCreature(const PassCreature& creature) = 0;
    virtual void LeaveCreature() = 0;
    virtual void EndCreatures() = 0;
    // Around the net's step, which draws it through the draw sink.
    virtual void BeginNet() = 0;
    virtual void EndNet() = 0;
    // The bubbles' column standing at `origin`; `advanced`: they moved this pass (not while hidden).
    virtual void DrawBubbles(const CBubbleParticles& bubbles, const Point3& origin, bool advanced) = 0;
    // The food and the picking are drawn unlit; each falling drop draws itself through the draw
    // sink between BeginFoodDrop and EndFoodDrop.
    virtual void BeginFood() = 0;
    virtual void BeginFoodDrop() = 0;
    virtual void EndFoodDrop() = 0;
    // The colour the pointer tools' picking draws in, set before and after it, and what the pass
    // sees under the pointer.
    virtual void PickColour() = 0;
    virtual CPickProbe& Probe() = 0;
};
