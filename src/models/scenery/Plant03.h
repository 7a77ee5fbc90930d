#pragma once
// CPlant03: the plant of plant kinds 3 and 6, a low tuft of thin tubular stems and spreading leaves
// drawn in immediate mode every frame. The leaves bend sideways by an angle that drifts slowly back
// and forth, shared by every object of the class, and the edges of every leaf flutter on a small
// sine wave while the midribs stay put.
//
// Kind 3 draws the main tuft and two side halves turned a quarter round either way; kind 6 draws the
// main tuft alone, stretched. Both kinds draw the view's one object, so with both counted it animates
// twice per frame.
#include <vector>

#include "models/scenery/PlantMesh.h"
#include "models/scenery/SceneryBase.h"

class CPlant03 {
public:
    static constexpr int kSideEntries = 7;
    static constexpr int kMainEntries = 29;

    // The four tables one Draw fills: bend angles in degrees, sway offsets in model units.
    struct Tables {
        float sideBend[kSideEntries] = {};
        float sideSway[kSideEntries] = {};
        float mainBend[kMainEntries] = {};
        float mainSway[kMainEntries] = {};
    };

    CPlant03();
    virtual ~CPlant03() = default;

    // Nothing to set up.
    bool InitGL() { return SharedInitGL(); }

    // One frame: mode 1 is the kind-3 layout, mode 0 the kind-6 layout; any other mode only advances
    // the animation. Leaves the current matrix turned by -90 degrees about x: the caller brackets the
    // call with a push and a pop.
    void Draw(int mode);

    // --- Steps of a Draw ---
    // Moves the shared bend angle one step and fills the four tables, in Draw's order.
    void AdvanceAnimation(Tables& t);
    // The common sway table with amplitude 0.005.
    void UpdateSway(float* values, int n);
    // The bend ramp of this class: only n = 7 (entries 3..6) and n = 29 are written.
    void UpdateBend(float* values, int n, float angle);
    // The layout of a mode with the tables given: the scales, translations and part lists.
    void DrawLayout(int mode, const Tables& t);
    // The layout of a mode without any movement (all tables zero, no random draw, no rotation):
    // the model sheet's and the tests' view of the plant.
    void DrawRestPose(int mode);

    // The part lists.
    void DrawMain(const float* bend, const float* sway);
    void DrawSideHalves(const float* bend, const float* sway);

    // Stems (closed tubes) and leaves (open strips with a midrib). Each opens with an empty quads pair.
    void DrawPart1(const float* bend, const float* sway);
    void DrawPart2();
    void DrawPart3();
    void DrawPart4();
    void DrawPart5();
    void DrawPart6();
    void DrawPart7();
    void DrawPart8();
    void DrawPart9(const float* bend, const float* sway);
    void DrawPart10(const float* bend, const float* sway);
    void DrawPart11(const float* bend, const float* sway);
    void DrawPart12(const float* bend, const float* sway);
    void DrawPart13(const float* bend, const float* sway);
    void DrawPart14(const float* bend, const float* sway);
    void DrawPart15(const float* bend, const float* sway);

    // The class's own copies of the local-matrix operations.
    void SetRotation(float angleDegrees, float x, float y, float z) {
        m_transform.SetRotation(angleDegrees, x, y, z);
    }
    void EmitVertex(float x, float y, float z, float nx, float ny, float nz, float s, float t) const {
        m_transform.EmitVertex(x, y, z, nx, ny, nz, s, t);
    }

    // The mesh tables of DrawPart1 .. DrawPart15 (index = part number - 1), positions before the
    // size level. Stems have rings of five; leaves have rings of five with the midrib at index 2.
    static const std::vector<plantmesh::RingMesh>& MeshTables();
    static bool IsStem(int part) { return part >= 2 && part <= 8; }

    // --- Fields ---
    SceneryScale m_scale{0, 0, 0};     // read by nothing (the class has no Create)
    SceneryScale m_rotation{0, 0, 0};  // read by nothing
    CPartTransform m_transform;        // m_partScale 5, 5, 5 (never used: no SetScale)
    int m_sizeLevel = 5;               // every mesh position is multiplied by it
    int m_variant = 1;                 // rewritten now and then by Draw, read by nothing
    float m_randomStart = 0;
    bool m_swayFlag = true;
    float m_waveNumber = 1.5707963f;  // radians per sway-table entry
    float m_phase = 5.0f;             // sway phase, radians
    float m_amplitude = 0;
    float m_amplitudeCopy = 0;
    float m_smallAmplitude = 0;
    float m_randomOffset = 0;
    float m_phaseStep = 0;  // added to the phase on every third sway call
    float m_phaseStepCopy = 0;
    float m_slowStep = 0;
    int m_callCount = 0;  // sway calls since the phase last moved
    int m_secondCount = 0;
    // Scene set-up writes (4, 4, 4) and places the plant by it; Draw scales by its own constants.
    SceneryScale m_size;

    // The leaf bend angle (degrees) drifting between about -5 and 5 by 0.01 per Draw, and its
    // direction; shared by every object of the class.
    static float s_bendAngle;
    static bool s_bendUp;

private:
    void DrawStem(int part);
    void DrawLeaf(int part, const float* bend, const float* sway);
};
