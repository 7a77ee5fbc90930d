/*
 * Turns the pointer's position into something in the tank by asking a probe which of a list of
 * proxy shapes lies first under it. PlaceBars has to run before swaying or picking with the bars
 * means anything. PickX and PickY read a coordinate off the bar that was hit; PickUnderCursor
 * gathers the two in m_picked, possibly over several passes, and hands a complete pair to the food
 * drop or the net. PickFish works apart from that: it uses up the press, looks for a predator and
 * lets the current tool act on it.
 */
#include "scene/ScenePicking.h"

#include <algorithm>
#include <vector>

#include "models/fish/Fish24.h"
#include "models/fish/FishKinds.h"
#include "scene/SceneInput.h"
#include "scene/Tools.h"

namespace {

constexpr float kSwayStep = 0.1f;

}  // namespace

const PickQuad& PickProxyQuad(PickProxy proxy) {
    switch (proxy) {
        case PickProxy::kVerticalBar:
            return kVerticalPickBar;
        case PickProxy::kHorizontalBar:
            return kHorizontalPickBar;
        default:
            return kCreaturePickSquare;
    }
}

// Both arrays arrive as plain pointers, so the caller must supply 4 and 16 elements; they are
// copied, and the probe does not depend on them afterwards.
CViewPickProbe::CViewPickProbe(const int viewport[4], const double modelview[16], bool cameraPass)
    : m_cameraPass(cameraPass) {
    std::copy(viewport, viewport + 4, m_viewport);
    std::copy(modelview, modelview + 16, m_modelview);
}

int CViewPickProbe::FirstUnder(PickProxy proxy, std::span<const Point3> at, int x, int y, int w, int h,
                               std::span<CFishBase* const>) {
    double projection[16];
    PickProjection(PickWindowAt(x, y, w, h, m_viewport), m_viewport, projection);
    return FirstBarUnder(PickVolume(projection, m_modelview), PickProxyQuad(proxy), at);
}

// In a tank 100 wide and 52 high, sx is about 0.99, so vertical bar 100 stands about 99 from the
// left side, one step short of the right. H15 is 78 and sy 1.56, so horizontal bar 50 stands the
// full 78 above the floor. The casts drop fractions of a unit.
void CScenePicking::PlaceBars(const TankBounds& bounds) {
    const int W = static_cast<int>(bounds.xMax - bounds.xMin);
    const int H = static_cast<int>(bounds.yMax - bounds.yMin);
    const int H15 = static_cast<int>(H * 1.5);
    const float sx = static_cast<float>(W) / 101.0f;
    const float sy = static_cast<float>(H15) / 50.0f;
    for (int c = 0; c < kVerticalBars; ++c) m_verticalBarPos[c] = {bounds.xMin + c * sx, 0.0f, -77.5f};
    for (int r = 0; r < kHorizontalBars; ++r) m_horizontalBarPos[r] = {0.0f, bounds.yMin + r * sy, -77.5f};
}

void CScenePicking::Sway(const TankBounds& bounds) {
    // The direction is tested before every bar, so in the step it flips bar 0 has already moved the
    // old way.
    for (Point3& bar : m_verticalBarPos) {
        // Bar 0 at xMin - 0.95 going down steps to xMin - 1.05; the flag flips at bar 1 and the
        // other bars go up by 0.1. The gap after bar 0 is then 0.2 wider, until the opposite turn
        // closes it again.
        const float x0 = m_verticalBarPos[0].x;
        if (x0 < bounds.xMin - 1.0f)
            m_verticalSwayUp = true;
        else if (x0 > bounds.xMin + 1.0f)
            m_verticalSwayUp = false;
        bar.x += m_verticalSwayUp ? kSwayStep : -kSwayStep;
    }
    for (Point3& bar : m_horizontalBarPos) {
        const float y0 = m_horizontalBarPos[0].y;
        if (y0 < bounds.yMin - 1.0f)
            m_horizontalSwayUp = true;
        else if (y0 > bounds.yMin + 1.0f)
            m_horizontalSwayUp = false;
        bar.y += m_horizontalSwayUp ? kSwayStep : -kSwayStep;
    }
}

float CScenePicking::PickX(CPickProbe& probe, int x, int y) {
    const int hit =
        probe.FirstUnder(PickProxy::kVerticalBar, m_verticalBarPos, x, y, kBarPickWidth, kBarPickHeight, {});
    // A miss returns the coordinate the last bar had when it was hit, not where it has swayed to
    // since.
    if (hit >= 0) m_lastPickX = m_verticalBarPos[hit].x;
    return m_lastPickX;
}

float CScenePicking::PickY(CPickProbe& probe, int x, int y) {
    const int hit = probe.FirstUnder(PickProxy::kHorizontalBar, m_horizontalBarPos, x, y, kBarPickWidth,
                                     kBarPickHeight, {});
    if (hit >= 0) m_lastPickY = m_horizontalBarPos[hit].y;
    return m_lastPickY;
}

void CScenePicking::PickUnderCursor(CPickProbe& probe, CSceneInput& input, CTank& tank,
                                    const TankBounds& bounds) {
    // Only the camera sees the pointer; the light's pass keeps what the camera's pass latched.
    if ((input.FeedClick() || input.PointClick() || input.NetClick()) && probe.CameraPass()) {
        const float x = PickX(probe, input.X(), input.Y());
        const float y = PickY(probe, input.X(), input.Y());
        // An axis already found keeps its first accepted value, so x and y may come from different
        // passes; a rejected coordinate leaves its axis open for the next camera pass.
        if (!m_picked.xFound && PickAccepted(x, bounds.xMin, bounds.xMax)) {
            m_picked.x = x;
            m_picked.xFound = true;
        }
        if (!m_picked.yFound && PickAccepted(y, bounds.yMin, bounds.yMax)) {
            m_picked.y = y;
            m_picked.yFound = true;
        }
    }
    if (input.FeedClick() && m_picked.xFound && m_picked.yFound) {
        // Only the flags are cleared, so the coordinates are still there for the drop. Clearing
        // them here also means the net cannot aim with the same pair below.
        m_picked.xFound = m_picked.yFound = false;
        input.TakeFeedClick();
        // With all ten drops falling the click is used up and nothing starts.
        tank.DropFood(m_picked.x, m_picked.y);
    }
    // The net needs no click of its own here: with such a tool in use, each completed pair aims it
    // again.
    if (ToolTraitsOf(input.Tool()).netOut && m_picked.xFound && m_picked.yFound) {
        m_picked.xFound = m_picked.yFound = false;
        tank.AimNet(m_picked.x, m_picked.y);
    }
}

void CScenePicking::PickFish(CPickProbe& probe, CSceneInput& input, CTank& tank, int predatorCount) {
    if (!(input.ButtonDown() || input.SizeClick()) || !probe.CameraPass()) return;
    input.TakeCreatureClick();
    // The smaller count keeps the indices within the creatures the tank really holds, which can
    // differ from the caller's number.
    const int count = std::min(predatorCount, tank.CreatureCount(kPredatorFishKind));
    std::vector<Point3> at;
    std::vector<CFishBase*> creatures;
    for (int i = 0; i < count; ++i) {
        CFishBase* predator = tank.Creature(kPredatorFishKind, i);
        const auto& p = predator->m_pos;
        at.push_back({p[0], p[1], p[2]});
        creatures.push_back(predator);
    }
    // The two lists are filled in step, so the returned index names the same predator in both and
    // in the tank.
    const int picked = probe.FirstUnder(PickProxy::kCreature, at, input.X(), input.Y(), kCreaturePickWidth,
                                        kCreaturePickHeight, creatures);
    if (picked < 0 || picked >= count) return;

    CFishBase& fish = *creatures[static_cast<std::size_t>(picked)];
    switch (const ToolOnFish onFish = ToolTraitsOf(input.Tool()).onFish) {
        case ToolOnFish::kTouch:
            if (CFish24* predator = tank.Predator(picked))
                if (predator->m_course == 90 || predator->m_course == -90)
                    predator->SteerVertical(0.0f, false, CFish24::kSteerTouch);
            break;
        case ToolOnFish::kGrow:
        case ToolOnFish::kShrink:
            if (const FishKindOps* ops = FishKindTable(kPredatorFishKind))
                ops->changeSize(fish, 1.0f, onFish == ToolOnFish::kGrow);
            break;
        case ToolOnFish::kNothing:
            break;
    }
}
