#pragma once
// Picking's GL side: what the current pass sees under the pointer, for the scene state's picking rules
// (scene/ScenePicking.h). The clipping method reads the pass's viewport and modelview and clips the
// proxies without GL; the selection method, the reference it is checked against, renders each proxy
// in OpenGL selection mode.
#include "scene/DriverRoad.h"
#include "scene/ScenePicking.h"

struct SceneGlObjects;

class CGlPickProbe final : public CPickProbe {
public:
    // The selection renders call the bars' lists of `gl`.
    CGlPickProbe(PickMethod method, const SceneGlObjects& gl) : m_method(method), m_gl(gl) {}

    // The depth pass from the light is the one pass drawn with colour writes off.
    bool CameraPass() override;
    int FirstUnder(PickProxy proxy, std::span<const Point3> at, int x, int y, int w, int h,
                   std::span<CFishBase* const> creatures) override;

private:
    // Whether one proxy, translated to `at`, shows in a selection render of the pick window.
    bool SelectionHit(PickProxy proxy, const Point3& at, int x, int y, int w, int h, CFishBase* creature);

    PickMethod m_method;
    const SceneGlObjects& m_gl;
};
