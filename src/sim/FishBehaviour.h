#pragma once
// CFishBehaviour<Fish>: the swimming behaviour every fish class shares, written once over the class.
//
// The common forms call the class's own operations (Self().TurnHeading, Self().SetPace, ...), so a
// class that changes one operation hides that one with its own of the same name and keeps the rest;
// nothing is copied and no call is virtual. The hooks a class may hide, with their common forms:
//   ClimbTarget()      the value in the place of the pitch target for the motion, flags and box
//   Advance()          one step along the current yaw and climb
//   TurnBack(up)       at the top (up false) or the bottom (up true) of the swim box
//   kTurnsAtDepthWalls whether the near and far walls clamp the heading (TurnHeading mode 2)
// and any of Wander, SwimStep, KeepInBox, SpeedStep, TurnHeading, ChangePitch, SetPace.
#include <cmath>

#include "platform/Random.h"
#include "sim/FishBase.h"

template <class Fish>
class CFishBehaviour : public CFishBase {
public:
    explicit CFishBehaviour(const FishClassData& data) : CFishBase(data) {}
    CFishBehaviour(const FishClassData&&) = delete;

    // --- Hooks, common forms ---
    static constexpr bool kTurnsAtDepthWalls = false;
    float ClimbTarget() const { return m_pitchTarget; }
    void Advance() { StepAlongYaw(Self().ClimbTarget()); }
    void TurnBack(bool up) { Self().ChangePitch(0, up, kPitchNegate); }

    // --- The shared behaviour ---
    // A free-swimming fish, now and then: a new speed, a new heading and pitch when it is not
    // turning, the flap toggled, and the pace set for the new speed.
    void Wander();
    // The start of every step: a fish turning about after a side wall holds still; otherwise it
    // advances and keeps in its box.
    void SwimStep() {
        if (HeldAtSideWall(Self().ClimbTarget())) return;
        Self().Advance();
        Self().KeepInBox();
    }
    void KeepInBox() {
        KeepInBoxFor(Self(), Fish::kTurnsAtDepthWalls, [this](bool up) { Self().TurnBack(up); });
    }
    void UpdateDirFlags() { UpdateDirFlagsWith(Self().ClimbTarget()); }
    void UpdateBox() { UpdateBoxWith(Self().ClimbTarget()); }

protected:
    Fish& Self() { return static_cast<Fish&>(*this); }
    const Fish& Self() const { return static_cast<const Fish&>(*this); }
};

template <class Fish>
void CFishBehaviour<Fish>::Wander() {
    if (m_mode != 8 || m_held || m_attracted) return;
    const int c = m_wanderCalls;
    m_wanderCalls = c + 1;
    if (c <= 300) return;

    m_wanderCalls = platform::Rand() % 150;
    const float target = static_cast<float>(platform::Rand() % 4 + 1) * 0.1f;
    Self().SpeedStep(0.05f, target);
    if (std::fabs(m_yaw - static_cast<float>(m_heading)) < 0.01f) {
        // Only a fish that is not turning picks a new heading and pitch.
        Self().TurnHeading(0, false, kHeadingRandom);
        Self().ChangePitch(0, false, kPitchNudge);
    }
    m_flap = !m_flap;
    if (m_wanderCalls > 50) m_speed = static_cast<float>(0.025 + 0.01 * (platform::Rand() % 12));
    Self().SetPace(target, m_flap);
}
