#pragma once
// The GL state every pass of the frame starts from and leaves as it found it, written once as a list
// of entries: the frame sets each of them before its first pass (SetFrameState), and the pass-state
// check reads each one back before and after every pass (tests/render/PassStateTest.cpp). A pass
// may change anything else too as long as it puts it back, but for the current colour, which no
// pass puts back: CSceneRenderer::DrawPass names the passes that draw in the colour left to them.
#include <functional>
#include <string>
#include <vector>

// How an entry is read back from GL.
struct GlQuery {
    enum Kind {
        kEnabled,           // glIsEnabled(name)
        kIntegers,          // glGetIntegerv(name), `count` values
        kFloats,            // glGetFloatv(name), `count` values
        kTexEnv,            // glGetTexEnviv(GL_TEXTURE_ENV, name)
        kTexGenMode,        // glGetTexGeniv(name, GL_TEXTURE_GEN_MODE)
        kLight0,            // glGetLightfv(GL_LIGHT0, name), four values
        kBoundTexParameter  // glGetTexParameteriv(GL_TEXTURE_2D, name) of the texture bound
    };
    Kind kind = kEnabled;
    unsigned name = 0;
    int count = 1;
    // The texture unit made active to read it and to set it; -1 for state of no unit.
    int unit = -1;
};

struct FrameStateEntry {
    std::string what;
    GlQuery query;
    std::vector<double> value;
    // How far a value read back may lie from `value`: the camera's matrices are worked out here
    // without GL; every other value is exact.
    double tolerance = 0;
    // How the frame sets it (with the entry's unit active); none where the frame can only find it
    // so (the depths of the matrix and attribute stacks).
    std::function<void()> set;
};

// What the frame's state takes from the frame being drawn.
struct FrameGlState {
    int windowWidth = 1, windowHeight = 1;
    float zoom = 0;              // the camera's
    unsigned shadowTexture = 0;  // the shadow map, bound on unit 0
    int fogSetting = 0;
    bool operator==(const FrameGlState&) const = default;
};

// The entries, in the order the frame sets them.
std::vector<FrameStateEntry> FrameStateEntries(const FrameGlState& frame);
// Sets every entry that can be set; unit 0 is active afterwards.
void SetFrameState(const FrameGlState& frame);
