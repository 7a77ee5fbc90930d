/*
 * Does the food arithmetic of the catch game for one creature at a time. The header's SteerToFood
 * takes its reach from TargetPellet and, once a drop is in reach, its pitch and turn from the two
 * angle functions. EatFood alone changes anything, namely the drops passed to it; the others only
 * compute from their arguments.
 */
#include "sim/CatchRules.h"

#include "geometry/MatrixUtils.h"

namespace catchrules {

namespace {

constexpr double kEpsilon = static_cast<double>(kSteerEpsilon);
// The single-precision pi the degree factor has always used.
constexpr double kPi = static_cast<double>(3.1415925f);

// Divides by the divisor, or by epsilon when the divisor is that close to zero.
float GuardedDivide(float numerator, float divisor) {
    if (static_cast<double>(std::fabs(divisor)) <= kEpsilon) return numerator / kSteerEpsilon;
    return numerator / divisor;
}

}  // namespace

void EatFood(const std::array<float, 3>& head, std::span<CFoodDrop> drops) {
    for (CFoodDrop& drop : drops) {
        if (!drop.IsActive()) continue;
        for (int j = 0; j < CFoodDrop::kPellets; ++j) {
            const std::array<float, 3>& pellet = drop.PelletWorldPos(j);
            const float dx = head[0] - pellet[0], dy = head[1] - pellet[1], dz = head[2] - pellet[2];
            // Written as a negated "inside" test, so a gap that is NaN skips the pellet too.
            if (!(std::fabs(dx) < kPullReachXY && std::fabs(dy) < kPullReachXY &&
                  std::fabs(dz) < kPullReachZ))
                continue;
            drop.PushPellet(j, dx / kPullDivisor, dy / kPullDivisor, 0.0f);
            // Uses the gaps from before the push, so this tick's pull cannot bring a pellet into
            // the eat box.
            if (std::fabs(dx) < kEatReachXY && std::fabs(dy) < kEatReachXY && std::fabs(dz) < kEatReachZ &&
                drop.Pellet(j).active > 0.0f)
                drop.RemovePellet(j);
        }
    }
}

float FoodSpeedTarget(int kind) {
    switch (kind) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
        case 20:
        case 21:
        case 22:
        case 23:
        case 25:
        case 27:
        case 28:
        case 29:
        case 30:
            return 0.15f;
        case 24:
        case 26:
        case 35:
        case 36:
        case 38:
        case 88:
        case 89:
            return -1.0f;
        default:
            break;
    }
    // Must come before the 0..99 range that contains it: kind 80 gives -1, kind 86 falls through
    // to 0.07.
    if (kind >= 78 && kind <= 85) return -1.0f;
    if (kind >= 0 && kind < 100) return 0.07f;
    return -1.0f;
}

int TargetPellet(const CFoodDrop& drop) {
    if (!drop.IsPelletGone(0)) return 0;
    if (!drop.IsPelletGone(1)) return 1;
    return 2;
}

float GetAngleToFood(const std::array<float, 3>& head, const std::array<float, 3>& pellet) {
    const float dx = pellet[0] - head[0];
    const float dy = pellet[1] - head[1];
    if (dx == 0.0f && dy == 0.0f) return 0.0f;
    // A tiny dx with dy exactly 0 leaves this block undecided and is settled by the next, so the
    // division below never meets a dx under epsilon.
    if (static_cast<double>(std::fabs(dx)) < kEpsilon) {
        if (dy < 0.0f) return 270.0f;
        if (dy > 0.0f) return 90.0f;
    }
    if (static_cast<double>(std::fabs(dy)) < kEpsilon) {
        if (dx > 0.0f) return 0.0f;
        if (dx < 0.0f) return 180.0f;
    }
    const float v = dy / dx;
    // The cast drops the fraction: a gap of (1, 2) has a slope angle of 63.4 and gives 63.
    const int m = static_cast<int>(std::atan(static_cast<double>(std::fabs(0.0f - v))) * 180.0 / kPi);
    int r = m;
    if (dx > 0.0f && dy < 0.0f)
        r = m + 270;
    else if (dx > 0.0f && dy > 0.0f)
        r = m;
    else if (dx < 0.0f && dy > 0.0f)
        r = m + 90;
    else if (dx < 0.0f && dy < 0.0f)
        r = m + 180;
    if (r >= 90 && r < 180)
        r = 180 - r;
    else if (r >= 180 && r < 270)
        r = 270 - r;
    else if (r >= 270 && r < 360)
        r = 360 - r;
    return static_cast<float>(r);
}

float GetTurnAngleToFood(const std::array<float, 3>& head, const std::array<float, 3>& pos,
                         const std::array<float, 3>& pellet) {
    const float m1 = GuardedDivide(head[2] - pos[2], head[0] - pos[0]);
    const float m2 = GuardedDivide(pos[2] - pellet[2], pos[0] - pellet[0]);
    // Tangent of the angle between two lines from their slopes: 0 and 1 give 45 degrees.
    // Perpendicular slopes 1 and -1 make the divisor 0, and the guard turns that into 20000, just
    // under 90 degrees.
    const float t = std::fabs(GuardedDivide(m2 - m1, m2 * m1 + 1.0f));
    return static_cast<float>(RadToDeg(std::atan(static_cast<double>(t))));
}

}  // namespace catchrules
