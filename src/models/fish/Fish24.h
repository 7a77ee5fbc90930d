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

#include "models/mesh/MeshBuilder.h"
#include "sim/FishBase.h"

class CFish24 : public CFishBase {
public:
    static constexpr int kSegments = 15;  // the predator bends the first 12
    static constexpr int kBodyRings = 12;
    static constexpr int kTrapPasses = 50;
    static constexpr float kReleaseY = -30.5f;

    // Bend-wave blocks.
    enum Wave : int { kBodyWave, kLowerJaw, kUpperJaw, kDorsal, kPectoral, kPelvic, kAnal, kTailFin };

    // Modes of SteerVertical.
    static constexpr int kSteerStrike = 7;  // up: strike at a fish; down: dive after a catch
    static constexpr int kSteerTurn = 3;    // at the floor and the top of the box
    static constexpr int kSteerTouch = 4;   // the touch tool: a fast dive

    // The bend tables of one pass.
    struct Tables {
        float lowerJaw[7] = {};
        float upperJaw[10] = {};
        float segments[12] = {};
        float body[12] = {};
        float dorsal[4] = {};
        float rearDorsal[5] = {};
        float pectoral[5] = {};
        float pelvic[3] = {};
        float anal[5] = {};
        float tailFin[11] = {};
    };

    CFish24();
    ~CFish24() override = default;

    // --- What the game calls ---
    void SetSwimBox(float xMin, float xMax, float yTop, float yBottom, float zNear, float zFar);
    // One pass: draws the predator at the current origin and moves it.
    void Draw();
    void SteerVertical(float angle, bool up, int mode);
    int TurnHeading(float angle, bool up, int mode);
    // Does nothing: the predator's speed is its own.
    void SpeedStep(float /*step*/, float /*target*/) {}

    // --- Steps of a pass ---
    void FillTables(Tables& t);
    void EasePitch();
    void EaseSpeed();
    void SwimStep();
    void KeepInBox();
    void UpdateDirFlags() { UpdateDirFlagsWith(static_cast<float>(m_course)); }
    void UpdateBox() { UpdateBoxWith(static_cast<float>(m_course)); }

    // Bend-wave fills.
    void Wave1(float* table, int n);  // lower jaw: the jaw ramp, and its own counter
    void Wave2(float* table, int n);  // upper jaw: the jaw ramp
    void Wave3(float* table, int n);  // body: the tail form, times the size level
    void Wave4(float* table, int n);  // dorsal (called for both dorsal fins)
    void Wave5(float* table, int n);  // pectoral
    void Wave6(float* table, int n);  // pelvic
    void Wave7(float* table, int n);  // anal
    void Wave8(float* table, int n);  // tail fin

    // The ten meshes, in drawing order.
    void DrawParts(const Tables& t);
    // The meshes in the resting pose (no bend, no waves, jaws as the flap toggle says), without any
    // matrix change and without moving: the model sheet's and the tests' view of the model.
    void DrawRestPose();

    // The vertex tables of the ten parts, in part order (built once).
    static const std::vector<mesh::MeshTable>& MeshTables();
    // Where the meshes read their paint in the skin "fish24".
    static std::span<const mesh::SkinRegion> SkinLayout();

    // --- State of its own ---
    int m_course = 90;   // in the place of the pitch target: 90 climbing, -90 diving
    int m_sinkStep = 0;  // degrees per pass the pitch falls toward a dive
    bool m_trapped = false;
    int m_trapPasses = 0;

private:
    void DrawPart1(const Tables& t);
    void DrawPart2(const Tables& t);
    void DrawPart3(const Tables& t);
    void DrawPart4(const Tables& t);
    void DrawPart5(const Tables& t);
    void DrawPart6(const Tables& t);
    void DrawPart7(const Tables& t);
    void DrawPart8(const Tables& t);
    void DrawPart9(const Tables& t);
    void DrawPart10(const Tables& t);
};
