#pragma once
// Picking under the pointer: the point in the net's plane, found by thin bars that sway across the
// tank (the first bar hit in index order gives each axis), latched axis by axis until the feed or
// the net tool takes it; and the predator under a click, which the touch, grow and shrink tools act
// on. The rules are here, without GL; what a pass sees under the pointer is asked of a probe, which
// the renderer makes from the pass's GL state (or a test from the matrices it chooses).
#include <span>

#include "models/scenery/PlantKinds.h"
#include "sim/PickRules.h"
#include "tank/Tank.h"

class CFishBase;
class CSceneInput;

// What is picked: the bars that give the point's x (vertical) and y (horizontal), or a creature.
enum class PickProxy { kVerticalBar, kHorizontalBar, kCreature };
const PickQuad& PickProxyQuad(PickProxy proxy);

// What a pass sees under the pointer.
class CPickProbe {
public:
    virtual ~CPickProbe() = default;
    // Whether the pass is the camera's: the depth pass from the light neither picks nor takes a click.
    virtual bool CameraPass() = 0;
    // The first of the places `at`, in index order, where `proxy` translated there lies in the pick
    // window of w x h pixels around client pixel (x, y); -1 for none. With a creature proxy,
    // `creatures` holds the creature at each place.
    virtual int FirstUnder(PickProxy proxy, std::span<const Point3> at, int x, int y, int w, int h,
                           std::span<CFishBase* const> creatures) = 0;
};

// The clipping method's probe from a pass's viewport and modelview, as the renderer reads them.
class CViewPickProbe final : public CPickProbe {
public:
    CViewPickProbe(const int viewport[4], const double modelview[16], bool cameraPass = true);
    bool CameraPass() override { return m_cameraPass; }
    int FirstUnder(PickProxy proxy, std::span<const Point3> at, int x, int y, int w, int h,
                   std::span<CFishBase* const> creatures) override;

private:
    int m_viewport[4];
    double m_modelview[16];
    bool m_cameraPass;
};

class CScenePicking {
public:
    static constexpr int kVerticalBars = 101, kHorizontalBars = 51;

    // The bars across the tank in the plane z = -77.5: the vertical ones from its left side, the
    // horizontal ones from its floor up to half as high again.
    void PlaceBars(const TankBounds& bounds);
    // Where the bars stand now: the vertical ones give x, the horizontal ones y.
    std::span<const Point3> VerticalBars() const { return m_verticalBarPos; }
    std::span<const Point3> HorizontalBars() const { return m_horizontalBarPos; }
    // One step of the bars' sway (each turn pass with the feed, point or net tool): a tenth to and
    // fro around the tank's left side and floor.
    void Sway(const TankBounds& bounds);

    // The x (y) of the first vertical (horizontal) bar under the pointer at (x, y); while none is
    // hit, what the last hit gave.
    float PickX(CPickProbe& probe, int x, int y);
    float PickY(CPickProbe& probe, int x, int y);
    // Forgets what the bars found last, so the next pick reports only a bar it hits.
    void ForgetLastPick() { m_lastPickX = m_lastPickY = 1e9f; }

    // The point picked in the net's plane: each axis is latched, inside the tank's bounds, until a
    // consumer (a food drop, the net) takes the pair.
    struct PickedPoint {
        float x = 0, y = 0;
        bool xFound = false, yFound = false;
    };
    const PickedPoint& Picked() const { return m_picked; }
    void ClearPicked() { m_picked = {}; }

    // The feed, point and net tools' pick in a camera pass: latches the point under the pointer while
    // one of their clicks waits, then serves the feed click (a drop) and the net tool (its aim).
    void PickUnderCursor(CPickProbe& probe, CSceneInput& input, CTank& tank, const TankBounds& bounds);
    // The predator under a press (or a grow or shrink click) in a camera pass, the lowest index first
    // among the first `predatorCount`: the touch tool sends a predator that climbs or dives into a
    // fast dive, grow and shrink change its size. The press is used up whether a predator is hit or not.
    void PickFish(CPickProbe& probe, CSceneInput& input, CTank& tank, int predatorCount);

private:
    Point3 m_verticalBarPos[kVerticalBars];
    Point3 m_horizontalBarPos[kHorizontalBars];
    // Toward increasing x (y) while set.
    bool m_verticalSwayUp = false;
    bool m_horizontalSwayUp = true;
    // What the cursor picks found last; returned while no bar is hit.
    float m_lastPickX = 0.0f;
    float m_lastPickY = 0.0f;
    PickedPoint m_picked;
};
