#pragma once
// The rules of the catch game that meet one creature with the food drops and the predators: steering
// toward food, eating it, and predators catching fish. The view applies them kind by kind; they are
// written here against the common fish state so they can be checked without a window.
#include <array>
#include <cmath>
#include <span>

#include "sim/FishBase.h"
#include "sim/FoodDrop.h"

namespace catchrules {

// --- Eating food ---
inline constexpr float kPullReachXY = 3.0f, kPullReachZ = 10.0f;
inline constexpr float kEatReachXY = 2.0f, kEatReachZ = 5.0f;
inline constexpr float kPullDivisor = 200.0f;

// Pulls every pellet of every active drop that lies in the pull box around the head 1/200 of the x
// and y gap toward it, and eats the live ones that were also in the eat box.
void EatFood(const std::array<float, 3>& head, std::span<CFoodDrop> drops);

// --- Steering toward food ---
inline constexpr float kFoodReach = 20.0f;
inline constexpr float kFoodNear = 3.0f;
inline constexpr double kAlignLimit = 1.0;
inline constexpr float kFoodSpeedStep = 0.1f;
inline constexpr float kNearSpeedTarget = 0.025f;
inline constexpr int kSteerMode = 7;
inline constexpr float kSteerEpsilon = 0.0001f;

// The speed a kind steps toward while food is in reach; negative for the kinds that do not steer
// (the predator, and the kinds that name no array).
float FoodSpeedTarget(int kind);

// The pellet a fish measures its reach to: the first of the drop's pellets that is not gone, or the
// last one whatever it is.
int TargetPellet(const CFoodDrop& drop);
// The pellet that gives the steering angles: the fish's index mod 3.
inline int SteeringPellet(int index) {
    return index % CFoodDrop::kPellets;
}

// Angle of the line from the head to the pellet in the x-y plane, in whole degrees, folded into
// 0..90 off the axes (0, 90, 180 and 270 on them).
float GetAngleToFood(const std::array<float, 3>& head, const std::array<float, 3>& pellet);
// Unsigned angle in the x-z plane between the body line (position to head) and the line from the
// position to the pellet, 0..90 degrees.
float GetTurnAngleToFood(const std::array<float, 3>& head, const std::array<float, 3>& pos,
                         const std::array<float, 3>& pellet);

// Steers one fish toward every active drop. Ops is the kind's operation table (setAttracted,
// speedStep, changePitch, turnHeading taking the fish).
template <class Ops>
void SteerToFood(CFishBase& fish, const Ops& ops, float speedTarget, int index,
                 std::span<const CFoodDrop> drops) {
    ops.setAttracted(fish, false);
    const std::array<float, 3>& head = fish.m_head;
    for (const CFoodDrop& drop : drops) {
        if (!drop.IsActive()) continue;
        const std::array<float, 3>& target = drop.PelletWorldPos(TargetPellet(drop));
        const std::array<float, 3>& steer = drop.PelletWorldPos(SteeringPellet(index));
        const float gapX = std::fabs(head[0] - target[0]), gapY = std::fabs(head[1] - target[1]);
        if (gapX < kFoodReach && gapY < kFoodReach) {
            ops.setAttracted(fish, true);
            ops.speedStep(fish, kFoodSpeedStep, speedTarget);
            const float a = GetAngleToFood(head, steer);
            const float t = GetTurnAngleToFood(head, fish.m_pos, steer);
            if (std::fabs(static_cast<double>(t)) < kAlignLimit) {
                ops.changePitch(fish, a, head[1] <= steer[1], kSteerMode);
            } else {
                const bool towardNegX = fish.m_dirFlags[kYawNegX], towardPosX = fish.m_dirFlags[kYawPosX];
                // With this mode neither request turns the fish; they are made all the same.
                if ((towardNegX && head[0] > steer[0]) || (towardPosX && head[0] < steer[0]))
                    ops.turnHeading(fish, t, head[2] > steer[2], kSteerMode);
                if ((towardNegX && head[0] < steer[0]) || (towardPosX && head[0] > steer[0]))
                    ops.turnHeading(fish, static_cast<float>(180.0 - std::fabs(static_cast<double>(t))), true,
                                    kSteerMode);
            }
        }
        if (gapX < kFoodNear && gapY < kFoodNear) ops.speedStep(fish, kFoodSpeedStep, kNearSpeedTarget);
    }
}

// --- Predators catching fish ---
inline constexpr float kApproachReachX = 8.0f;
inline constexpr float kFlapReachY = 6.0f, kFlapReachX = 2.0f;
inline constexpr float kContactHeadY = 1.0f, kContactBodyY = 2.0f, kContactReachX = 2.0f;
inline constexpr int kPredatorSteerMode = 7;
inline constexpr int kFlapKind = 0;      // only this kind gives a predator its jaw back
inline constexpr int kNetSafeKind = 23;  // not eaten by a predator held in the net

// Meets fish `fish` of `kind` (any creature kind but the predator's) with every predator: predator(i)
// for i below count gives the predator or null. Predator has m_pos, m_head, m_course, m_flap,
// m_trapped and SteerVertical.
template <class Predator, class GetPredator>
void CheckPredators(CFishBase& fish, int kind, int count, GetPredator&& predator) {
    const float sx = fish.m_pos[0], sy = fish.m_pos[1];
    for (int i = 0; i < count; ++i) {
        Predator* p = predator(i);
        if (!p) continue;
        const float hx = p->m_head[0], hy = p->m_head[1], px = p->m_pos[0], py = p->m_pos[1];
        if (std::fabs(sx - hx) < kApproachReachX && p->m_course == 90) {
            // The fish swims toward the head along x.
            if ((sx > hx && fish.m_dirFlags[kYawNegX]) || (sx < hx && fish.m_dirFlags[kYawPosX]))
                p->SteerVertical(0.0f, true, kPredatorSteerMode);
        }
        const bool nearX = std::fabs(hx - sx) < kContactReachX || std::fabs(px - sx) < kContactReachX;
        if (kind == kFlapKind) {
            if ((std::fabs(hy - sy) < kFlapReachY || std::fabs(py - sy) < kFlapReachY) &&
                (std::fabs(hx - sx) < kFlapReachX || std::fabs(px - sx) < kFlapReachX))
                p->m_flap = false;
        }
        if ((std::fabs(hy - sy) < kContactHeadY || std::fabs(py - sy) < kContactBodyY) && nearX) {
            if (kind == kNetSafeKind && p->m_trapped) continue;
            p->SteerVertical(0.0f, false, kPredatorSteerMode);
            fish.m_eaten = true;
        }
    }
}

}  // namespace catchrules
