#pragma once
// CFish24: the predator of creature kind 24.
//
// It never travels in x or z. It stands in the column where it was placed, rests on the floor of its
// swim box head up, shoots upward when the game reports a fish swimming toward it, dives after a catch,
// after a touch, at the top of its box or when its climb runs out of speed, opens its jaws when a fish
// comes close, and can be held by the net for 50 passes and then dropped back to the floor at a new x.
//
// What the catch game uses: m_course (90 climbing, -90 diving), SteerVertical, m_flap (clear: jaws
// open), m_trapped and m_trapPasses, m_pos and m_head.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish24 : public CFishClass<CFish24> {
public:
    static constexpr int kSegments = 15;  // the predator bends the first 12
    static constexpr int kBodyRings = 12;
    static constexpr int kTrapPasses = 50;
    static constexpr float kReleaseY = -30.5f;

    // Bend-wave blocks.
    enum Wave : int { kBodyWave, kLowerJaw, kUpperJaw, kDorsal, kPectoral, kPelvic, kAnal, kTailFin };
    // The bend tables of a pass.
    enum Table : int {
        kLowerJawT,
        kUpperJawT,
        kSegmentsT,
        kBodyT,
        kDorsalT,
        kRearDorsalT,
        kPectoralT,
        kPelvicT,
        kAnalT,
        kTailFinT
    };

    // Modes of SteerVertical.
    static constexpr int kSteerStrike = 7;  // up: strike at a fish; down: dive after a catch
    static constexpr int kSteerTurn = 3;    // at the floor and the top of the box
    static constexpr int kSteerTouch = 4;   // the touch tool: a fast dive

    CFish24();

    // --- What the game calls ---
    // One pass: draws the predator at the current origin and moves it.
    void Draw() { CFishClass::Draw(0); }
    void SteerVertical(float angle, bool up, int mode);
    int TurnHeading(float angle, bool up, int mode);
    // Does nothing: the predator's speed is its own.
    void SpeedStep(float /*step*/, float /*target*/) {}

    // --- Its own rules in the pass ---
    static constexpr bool kSways = false;
    static constexpr bool kTurnsAtDepthWalls = true;
    // The mesh lies along x with its back up (z); stand it in the scene with the head toward the
    // viewer, from where the pitch turns it up or down.
    void OrientMesh() { CurrentDrawSink().Rotate(90, 0, 0, 1); }
    // Up by 45 toward a climb; then, compared afresh, down by the sink step toward a dive.
    void EasePitch();
    void Steer() { EaseSpeed(); }
    void EaseSpeed();
    // Held by the net it keeps its place; otherwise it swims.
    void Move();
    // The course stands in the place of the pitch target, and the predator keeps its column.
    float ClimbTarget() const { return static_cast<float>(m_course); }
    void Advance() { m_pos[1] += std::sin(static_cast<float>(m_course) * kFishDegToRad) * m_speed; }
    void TurnBack(bool up) { SteerVertical(0, up, kSteerTurn); }
    void KeepInBox();

    // The class's data: its ten meshes in part order, fills, parts and skin "fish24".
    FISH_CLASS_DATA_ACCESSORS();

    // --- State of its own ---
    int m_course = 90;   // in the place of the pitch target: 90 climbing, -90 diving
    int m_sinkStep = 0;  // degrees per pass the pitch falls toward a dive
    bool m_trapped = false;
    int m_trapPasses = 0;
};
