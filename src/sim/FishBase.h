#pragma once
// CFishBase: the state every fish object begins with and the behaviour all fish classes share.
//
// A fish class does not derive from CFishBase directly: CFishBehaviour<Fish> (sim/FishBehaviour.h)
// adds the behaviour that calls the class's own operations, and CFishClass<Fish>
// (models/fish/FishClass.h) the draw pass made from the class's data. The view never calls a class
// through virtual functions: it goes through the per-kind table of FishKinds.h, whose entries call the
// class's own operations (a class may hide any operation of these bases with one of its own name).
//
// Every GL call a fish makes goes through the drawing sink (sim/DrawSink.h), so tests can record a
// fish's primitives, vertices and matrix operations without a window.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "sim/DrawSink.h"

// ---------------------------------------------------------------------------------------------------
// Primitive modes of the drawing sink
// ---------------------------------------------------------------------------------------------------

// The primitive modes fish draw with (the drawing sink's, which carry OpenGL's values).
inline constexpr unsigned kFishLines = kDrawLines;
inline constexpr unsigned kFishLineLoop = kDrawLineLoop;
inline constexpr unsigned kFishQuads = kDrawQuads;
inline constexpr unsigned kFishQuadStrip = kDrawQuadStrip;

// ---------------------------------------------------------------------------------------------------
// Class data and the shared forms a class is made of
// ---------------------------------------------------------------------------------------------------

inline constexpr int kMaxFishSegments = 32;  // the longest body has 26 segments
inline constexpr int kMaxFishWaves = 16;     // the most bend-wave blocks a class has is 14
// Degrees to radians as the motion code has always used it (single precision).
inline constexpr float kFishDegToRad = 0.017453292f;
// A phase above this wraps to 0 (not to phase - 2 pi).
inline constexpr float kFishPhaseWrap = 6.283185f;

// One bend wave. The ramp forms use only calls and amplitude.
struct FishWave {
    float phase = 0;       // radians
    int calls = 0;         // call counter
    float waveNumber = 0;  // radians per segment
    float amplitude = 0;
    float phaseStep = 0;  // radians
};

struct FishSway {
    float limit = 0;
    float value = 0;
    float step = 0;
};

// The sine-based bend forms: entry i = F(i) x sin(i x waveNumber + phase) x scale (x size level),
// after the phase advance with threshold T (the phase moves on every (T + 2)-th call).
struct SineForm {
    enum Factor : std::uint8_t {
        kAmplitude,  // F(i) = the block's amplitude
        kRising,     // F(i) = slope x (i - start); entries below start are 0
        kFalling,    // F(i) = slope x (n - i)
    };
    int threshold = 5;
    Factor factor = kAmplitude;
    float slope = 0;
    int start = 0;
    float scale = 1;
    bool levelScaled = false;     // times the size level
    bool storeAmplitude = false;  // F(i) is written into the block's amplitude, which ends at the last F
    bool zeroFirst = false;       // entry 0 is set to 0 afterwards
    // Afterwards entries holdFirst..holdLast take the value of entry holdFrom (none while holdFrom < 0).
    int holdFrom = -1, holdFirst = 0, holdLast = -1;
    // Last, entries foldFrom..n-1 take the value of entry foldSum - i (none while foldFrom < 0): a wave
    // folded back on itself, symmetric about its middle.
    int foldFrom = -1, foldSum = 0;

    constexpr SineForm TimesLevel() const {
        SineForm f = *this;
        f.levelScaled = true;
        return f;
    }
    constexpr SineForm FirstZero() const {
        SineForm f = *this;
        f.zeroFirst = true;
        return f;
    }
    constexpr SineForm Times(float s) const {
        SineForm f = *this;
        f.scale = s;
        return f;
    }
    constexpr SineForm Hold(int from, int first, int last) const {
        SineForm f = *this;
        f.holdFrom = from;
        f.holdFirst = first;
        f.holdLast = last;
        return f;
    }
    constexpr SineForm FoldBack(int from, int sum) const {
        SineForm f = *this;
        f.foldFrom = from;
        f.foldSum = sum;
        return f;
    }
    constexpr SineForm KeepAmplitude() const {
        SineForm f = *this;
        f.storeAmplitude = false;
        return f;
    }
};

// amplitude x sin(i k + phase).
constexpr SineForm SineWave(int threshold) {
    return SineForm{.threshold = threshold};
}
// (slope x i) x sin(i k + phase); the rising sine of several fins. Stores each slope x i as the
// amplitude, as the fills that read no amplitude do.
constexpr SineForm RisingSineWave(int threshold, float slope) {
    return SineForm{
        .threshold = threshold, .factor = SineForm::kRising, .slope = slope, .storeAmplitude = true};
}
// (slope x (n - i)) x sin(i k + phase), largest at the front.
constexpr SineForm FallingSineWave(int threshold, float slope) {
    return SineForm{
        .threshold = threshold, .factor = SineForm::kFalling, .slope = slope, .storeAmplitude = true};
}
// The tail form: 0 below start, ((i - start) x slope) x sin(i k + phase) x 0.5 from there.
constexpr SineForm TailWave(int threshold, int start, float slope) {
    return SineForm{.threshold = threshold,
                    .factor = SineForm::kRising,
                    .slope = slope,
                    .start = start,
                    .scale = 0.5f,
                    .storeAmplitude = true};
}

// The linear ramps of jaws and flaps: all 0 while the flap toggle is set, otherwise
// rising: (i - start) x slope, falling: (n - i) x slope.
struct RampForm {
    bool falling = false;
    int start = 0;
    bool zeroBelowStart = true;  // rising: entries below start are 0 rather than negative
    bool zeroFirst = false;      // entry 0 is set to 0 afterwards
    int unwrittenTail = 0;       // falling: the last entries keep the caller's value
    float lastFactor = 1;        // the last entry is multiplied by it afterwards
    bool levelScaled = false;    // times the size level
    float slope = 0;             // not 0: the ramp's own slope, in place of the block's amplitude

    constexpr RampForm Slope(float s) const {
        RampForm f = *this;
        f.slope = s;
        return f;
    }

    constexpr RampForm TimesLevel() const {
        RampForm f = *this;
        f.levelScaled = true;
        return f;
    }
    constexpr RampForm LastTimes(float factor) const {
        RampForm f = *this;
        f.lastFactor = factor;
        return f;
    }
    constexpr RampForm LeaveLast(int count) const {
        RampForm f = *this;
        f.unwrittenTail = count;
        return f;
    }
    constexpr RampForm FirstZero() const {
        RampForm f = *this;
        f.zeroFirst = true;
        return f;
    }
    constexpr RampForm NegativeBelowStart() const {
        RampForm f = *this;
        f.zeroBelowStart = false;
        return f;
    }
};

constexpr RampForm RisingRamp(int start = 0) {
    return RampForm{.start = start};
}
constexpr RampForm FallingRamp() {
    return RampForm{.falling = true};
}

// The counter that flips the flap toggle (or only counts): when the counter's value before the call
// exceeds the threshold it restarts at 0. A random span adds rand() % span to the threshold, drawn on
// every call.
struct FlipRule {
    int threshold = 50;
    int randomSpan = 0;
    bool flips = true;
};

constexpr FlipRule FlipAfter(int threshold) {
    return FlipRule{.threshold = threshold};
}
constexpr FlipRule FlipAfterRandom(int base, int span) {
    return FlipRule{.threshold = base, .randomSpan = span};
}
constexpr FlipRule CountAfterRandom(int base, int span) {
    return FlipRule{.threshold = base, .randomSpan = span, .flips = false};
}

// One field of a pace entry: left alone, set to a constant, or set to the pace factor times a constant.
struct PaceValue {
    enum Kind : std::uint8_t { kKeep, kFixed, kScaled };
    Kind kind = kKeep;
    float value = 0;
};
constexpr PaceValue PaceKeep() {
    return {};
}
constexpr PaceValue PaceFixed(float v) {
    return {PaceValue::kFixed, v};
}
constexpr PaceValue PaceScaled(float v) {
    return {PaceValue::kScaled, v};
}

struct PaceEntry {
    int block = 0;
    PaceValue waveNumber;
    PaceValue amplitude;
    PaceValue phaseStep;
};

// What InitHull stores: the body's extent factors at size level 1 and start values of the boxes and
// points, which the first UpdateBox replaces.
struct FishHullSet {
    std::array<float, 3> extent{};  // length, width, height
    std::array<float, 6> box{};
    std::array<float, 6> outerBox{};
    int outerBoxFields = 6;  // leading outer-box fields written (some classes write only the first)
    std::array<float, 3> head{};
    std::array<float, 3> tail{};
    std::array<std::array<float, 3>, 2> sidePoints{};
    // Only the extent is stored: the boxes, points and side points keep whatever the last pass left
    // in them (a class whose hull rule writes nothing else).
    bool extentOnly = false;
};

struct FishClassData {
    int segments = 0;
    std::span<const PaceEntry> pace;
    bool paceDraws = true;  // SetPace draws one value and discards it
    FishHullSet hull;
};

// ---------------------------------------------------------------------------------------------------
// CFishBase
// ---------------------------------------------------------------------------------------------------

// A counter shared by every fish of one class (a flap rhythm the whole kind keeps). Each registers
// itself, so the tests can start them all over with ResetSharedFishCounters().
class FishSharedCounter {
public:
    FishSharedCounter();
    FishSharedCounter(const FishSharedCounter&) = delete;
    FishSharedCounter& operator=(const FishSharedCounter&) = delete;
    int value = 0;
};
void ResetSharedFishCounters();

enum FishDirFlag : int {
    kYawNegX,
    kYawPosX,
    kPitchUp,
    kPitchDown,
    kYawNegZ,
    kYawPosZ,
    kHeadNegX,
    kHeadPosX,
    kTargetUp,
    kTargetDown,
    kHeadNegZ,
    kHeadPosZ,
    kDirFlagCount
};

enum FishWallCode : int {
    kWallNone = 0,
    kWallXMin = 1,
    kWallXMax = 2,
    kWallZFar = 3,
    kWallZNear = 4,
    kWallTop = 5,
    kWallBottom = 6
};

// Modes of ChangePitch and TurnHeading that the game passes.
inline constexpr int kPitchNudge = 0;   // random nudge toward level
inline constexpr int kPitchNegate = 3;  // turn back at the top or bottom
inline constexpr int kPitchStep = 5;    // one degree up or down
inline constexpr int kPitchSteer = 7;   // by an angle, refused beyond +-90
inline constexpr int kHeadingRandom = 0;
inline constexpr int kHeadingFlip = 1;

// Index names of m_box and m_outerBox.
enum FishBoxIndex : int { kBoxXMax, kBoxXMin, kBoxYMax, kBoxYMin, kBoxZMax, kBoxZMin };

struct FishSwimBox {
    float xMin = 0, xMax = 0, yTop = 0, yBottom = 0, zNear = 0, zFar = 0;
};

class CFishBase {
public:
    // Sets the start values that draw no random number. The class constructor then draws its random
    // start values in its own order: StartPitchTarget first, its wave counters, StartWanderCounter
    // last.
    explicit CFishBase(const FishClassData& data);
    // The class data is kept by address: it must outlive the fish, so a temporary is refused.
    CFishBase(const FishClassData&&) = delete;
    virtual ~CFishBase() = default;
    CFishBase(const CFishBase&) = delete;
    CFishBase& operator=(const CFishBase&) = delete;

    const FishClassData& ClassData() const { return *m_class; }

    // --- Shared operations ---
    void EmitVertex(float x, float y, float z, float nx, float ny, float nz, float s, float t) const;
    // (x, y, z) through the part matrix without its bottom row (no perspective division).
    void PlaceVertex(float x, float y, float z, float out[3]) const {
        const auto& m = m_partMatrix;
        out[0] = x * m[0] + y * m[4] + z * m[8] + m[12];
        out[1] = x * m[1] + y * m[5] + z * m[9] + m[13];
        out[2] = x * m[2] + y * m[6] + z * m[10] + m[14];
    }
    void SetBendMatrix(float angle, float ax, float ay, float az);
    void ChangePitch(float angle, bool up, int mode);
    int TurnHeading(float angle, bool up, int mode);
    void SpeedStep(float step, float target);
    void SetAttracted(bool on) { m_attracted = on; }
    void ChangeSize(float step, bool grow);
    void DrawPickQuad() const;

    // --- Role operations in their common forms ---
    void SetSwimBox(float xMin, float xMax, float yTop, float yBottom, float zNear, float zFar);
    void InitHull();
    bool InDepthBand() const;
    // The 45-degree form.
    void TurnSegments(float* table, int n, float heading);
    // The kind-0 form: adaptive yaw step, straight body while turning, 2-degree settling, no draws.
    void TurnSegmentsAdaptive(float* table, int n, float heading);
    // The kind-11 form: 2-degree yaw steps, proportional trailing, random 1..1.89 degree settling.
    void TurnSegmentsTwoDegree(float* table, int n, float heading);
    void Sway();
    void SetPace(float target, bool flap);

    // --- Pieces of Draw ---
    // The current pitch moves 1 degree toward the target: up when below it, then down when above.
    void EasePitch();
    // Rotation by the current pitch about the axis across the current yaw.
    void TiltByPitch() const;

    // --- Bend-wave forms ---
    // Counts a call; on every (threshold + 2)-th call moves the phase by its step; wraps the phase.
    // Returns whether the phase moved.
    static bool AdvancePhase(FishWave& block, int threshold);
    void FillSine(FishWave& block, float* table, int n, const SineForm& form) const;
    void FillRamp(float* table, int n, float slope, const RampForm& form) const;
    // Steps a flip counter (a block's calls, or a counter shared by a class).
    void StepFlapCounter(int& counter, const FlipRule& rule);

    // --- Common state ---
    bool m_visible = true;  // meshes emit only while set; nothing clears it
    std::array<float, 16> m_partMatrix{};
    int m_sizeLevel = 4;
    bool m_flap = true;
    float m_speed = 0.07f;
    float m_pitchTarget = 0;  // degrees, positive climbs
    int m_heading = 0;        // 0 swims toward -x, 180 toward +x
    float m_pitch = 0;
    bool m_attracted = false;
    bool m_eaten = false;
    float m_yaw = 0;
    int m_turnCalls = 0;
    bool m_turnDone = false;
    bool m_segmentsDone = false;
    std::array<int, kMaxFishSegments> m_segmentYaw{};
    float m_turnTarget = 0;

    // --- Class region ---
    std::array<FishWave, kMaxFishWaves> m_waves{};
    FishSway m_sway;
    std::array<float, 3> m_pos{};
    std::array<bool, kDirFlagCount> m_dirFlags{};
    FishSwimBox m_swimBox;
    int m_wallCode = kWallNone;
    int m_mode = 8;  // free swimming; Wander acts only in it
    int m_wanderCalls = 0;
    std::array<float, 3> m_hull{};  // length, width, height at size level 1
    std::array<float, 6> m_box{};
    std::array<float, 6> m_outerBox{};
    std::array<float, 3> m_head{};
    std::array<float, 3> m_tail{};
    std::array<std::array<float, 3>, 2> m_sidePoints{};
    bool m_held = false;
    int m_variant = 0;

protected:
    // The common forms with another value in the place of the pitch target (the predator's course).
    void UpdateDirFlagsWith(float pitchTarget);
    void UpdateBoxWith(float pitchTarget);
    // The start of SwimStep: wraps the yaw and sets the direction flags by pitchTarget; true while a
    // fish turning about after a side wall holds still.
    bool HeldAtSideWall(float pitchTarget);
    // One step along the current yaw at the current speed, climbing by pitchTarget, except into the
    // side or depth wall just hit.
    void StepAlongYaw(float pitchTarget);
    // KeepInBox for the class object `fish`, whose own TurnHeading and SpeedStep hide the base's:
    // turnBack(up) turns it back at the bottom (up) or the top, and a fish that turnsAtDepthWalls
    // calls TurnHeading in mode 2 (the clamp only) at the near and far walls.
    template <class Fish, class TurnBack>
    void KeepInBoxFor(Fish& fish, bool turnsAtDepthWalls, TurnBack&& turnBack);
    // Random start values: rand() % 45 and rand() % 200.
    void StartPitchTarget();
    void StartWanderCounter();

private:
    // Pieces of the TurnSegments forms. A new heading restarts the turn.
    void RestartTurnOnNewHeading(float h);
    // On every third call, the yaw moves by step toward h, and the turn is done where it arrives.
    void StepYawOnThirdCall(float h, float step);
    // Every segment at h at once, and the yaw at the heading.
    void SnapSegments(float* table, int n, float h);
    // Each segment's yaw moves by step toward h; the segments are done when none moved.
    void SettleSegments(int n, float h, float step);

    const FishClassData* m_class;
};

template <class Fish, class TurnBack>
void CFishBase::KeepInBoxFor(Fish& fish, bool turnsAtDepthWalls, TurnBack&& turnBack) {
    const FishSwimBox& b = m_swimBox;
    float& x = m_pos[0];
    float& y = m_pos[1];
    float& z = m_pos[2];
    // The heading flags are those of the last UpdateDirFlags, from before any flip below.
    m_wallCode = kWallNone;
    if (x < b.xMin && m_dirFlags[kHeadNegX]) {
        fish.TurnHeading(0, false, kHeadingFlip);
        x = b.xMin + 2;
        m_wallCode = kWallXMin;
    }
    if (x > b.xMax && m_dirFlags[kHeadPosX]) {
        fish.TurnHeading(0, false, kHeadingFlip);
        x = b.xMax - 2;
        m_wallCode = kWallXMax;
    }
    if (z < 2 * b.zNear + 10) fish.SpeedStep(0.01f, 0.1f);
    if (z < 2 * b.zNear && m_dirFlags[kHeadNegZ]) {
        if (turnsAtDepthWalls) fish.TurnHeading(0, false, 2);
        z = 2 * b.zNear;
        m_wallCode = kWallZFar;
    }
    if (z > b.zNear - 10) fish.SpeedStep(0.01f, 0.1f);
    if (z > b.zNear && m_dirFlags[kHeadPosZ]) {
        if (turnsAtDepthWalls) fish.TurnHeading(0, false, 2);
        z = b.zNear;
        m_wallCode = kWallZNear;
    }
    if (y >= b.yTop) {
        turnBack(false);
        y = b.yTop;
        m_wallCode = kWallTop;
        fish.SpeedStep(0.1f, 0.025f);
    }
    if (y <= b.yBottom) {
        turnBack(true);
        y = b.yBottom;
        m_wallCode = kWallBottom;
        fish.SpeedStep(0.1f, 0.025f);
    }
}
