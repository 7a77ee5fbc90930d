#pragma once
// What every scenery class is built from: the primitive modes of the drawing sink (sim/DrawSink.h)
// that every scenery GL call goes through, the local transform through which the swaying plants emit
// their vertices, the sway, bend and drift steps that animate them, the colour-ramp display lists, and
// the operations that do nothing.
//
// A scenery class has no base class: it embeds a CPartTransform where it needs one, keeps its own
// animation fields under its own names and runs them through the shared steps below, so each class
// is only its data and the places where it differs.
#include <array>
#include <cstdint>
#include <vector>

#include "models/mesh/MeshBuilder.h"
#include "sim/DrawSink.h"

// ---------------------------------------------------------------------------------------------------
// Primitive modes of the drawing sink
// ---------------------------------------------------------------------------------------------------

// Primitive modes, with OpenGL's values, so this header needs no GL header.
inline constexpr unsigned kSceneryQuads = kDrawQuads;
inline constexpr unsigned kSceneryQuadStrip = kDrawQuadStrip;

// Binds a 2D texture on the active unit (0 binds none).
inline void BindSceneryTexture(unsigned id) {
    CurrentDrawSink().BindTexture(kDrawTexture2D, id);
}

// Quad strips: `strips` of them, each `pairs(strip)` calls of `pair(strip, column)`, which sends that
// column's two vertices (and whatever matrix it needs first).
template <class Pairs, class Pair>
void EmitQuadStrips(int strips, Pairs&& pairs, Pair&& pair) {
    DrawSink& sink = CurrentDrawSink();
    for (int s = 0; s < strips; ++s) {
        sink.Begin(kSceneryQuadStrip);
        const int n = pairs(s);
        for (int c = 0; c < n; ++c) pair(s, c);
        sink.End();
    }
}

// How the view places scenery: `copies` times, a push, a translation to (x, y, z), the object's draw
// and a pop.
template <class DrawOne>
void DrawPlacedCopies(int copies, float x, float y, float z, DrawOne&& draw) {
    DrawSink& sink = CurrentDrawSink();
    for (int i = 0; i < copies; ++i) {
        sink.PushMatrix();
        sink.Translate(x, y, z);
        draw();
        sink.PopMatrix();
    }
}

// ---------------------------------------------------------------------------------------------------
// Object data
// ---------------------------------------------------------------------------------------------------

// Three size factors x, y, z.
struct SceneryScale {
    float x = 1, y = 1, z = 1;
};

// The local transform: a part scale and a 4x4 matrix (OpenGL column order) that every emitted
// vertex is multiplied by. Only rotations are ever set, so vertices are only rotated; normals are
// sent as they are.
class CPartTransform {
public:
    // Stores the factors. The mesh parts multiply their coordinates by them before EmitVertex.
    void SetScale(float x, float y, float z);
    // The rotation by angleDegrees about the axis (normalised; a zero axis gives the identity).
    void SetRotation(float angleDegrees, float axisX, float axisY, float axisZ);
    // Normal and texture coordinate as given, then the position times the local matrix. Must be
    // called between Begin and End.
    void EmitVertex(float x, float y, float z, float nx, float ny, float nz, float s, float t) const;
    // The same with the normal and texture coordinate of a table vertex.
    void EmitVertex(float x, float y, float z, const mesh::MeshVertex& v) const {
        EmitVertex(x, y, z, v.normal[0], v.normal[1], v.normal[2], v.tex[0], v.tex[1]);
    }

    std::array<float, 3> m_partScale{};
    // Every mesh part sets a rotation before its first vertex; zero until then.
    std::array<float, 16> m_localMatrix{};
};

// ---------------------------------------------------------------------------------------------------
// Animation steps
// ---------------------------------------------------------------------------------------------------

// Counts one call: true, with the counter back at 0, when its value before the call exceeded
// `threshold` (with threshold 1, on every third call).
bool CountCall(int& callCount, int threshold = 1);

// A sway phase above this becomes 0 (not phase - 2 pi).
inline constexpr float kSwayPhaseWrap = 6.283185f;

// The counter and phase step of a sway table: the counter counts calls, and when its value before
// the call exceeds `threshold` the phase grows by the step and the counter restarts at 0 (with the
// usual threshold 1, on every third call). Then a phase above kSwayPhaseWrap becomes 0.
void AdvanceSwayPhase(float& phase, int& callCount, float phaseStep, int threshold = 1);

// table[i] = amplitude x sin(i x waveNumber + phase) for i = 0..n-1.
void FillSwayTable(float* table, int n, float amplitude, float waveNumber, float phase);

// The common bend ramp: table[i] = (value / n) x i; n < 1 leaves the table alone.
void FillBendRamp(float* table, int n, float value);

// One step of a bend that swings between -limit and limit: while `up` it grows by `step` and, past
// limit, is held there and turns down; while down (also right after turning) it falls by `step` and,
// past -limit, is held there and turns up. So it leaves the top on the very call that reaches it and
// rests at the bottom for one step.
void SwingBend(float& value, bool& up, float step, float limit);

// A value that drifts by `step` per call, up while `up` is set; the direction turns once the value
// has passed a bound, so it overshoots by less than one step.
void StepDrift(float& value, bool& up, float step, float lower, float upper);

// ---------------------------------------------------------------------------------------------------
// Colour ramps and the operations that do nothing
// ---------------------------------------------------------------------------------------------------

// A display list of 45 colour steps and no geometry: it scales, then sets each step's colour in turn,
// so calling it leaves the last step's colour current. Returns the list id.
unsigned BuildSandRampList();    // (4i + 50, 3i + 50, 2i + 50), scale (0.5, 0.5, 0.5)
unsigned BuildGreenRampList();   // (3i + 50, 4i + 50, 3i + 50), scale (0.6, 0.5, 0.6)
unsigned BuildPurpleRampList();  // (200 - 3i, 200 - 4i, 180 - 2i), scale (0.5, 0.6, 0.6)

// The part drawer that draws nothing; the colour ramps call it once per step.
void DrawPartStub(int index);
// The mesh-list builder of classes without a mesh: compiles nothing, returns 0.
unsigned BuildEmptyMeshList();

// The header of the table-mesh classes: what Create was given and the lists it compiled. Nothing
// reads the scale and rotation after Create, and nothing calls the lists.
struct CTableMeshHeader {
    std::array<float, 3> m_scale{10, 10, 10};
    std::array<float, 3> m_rotation{10, 10, 10};  // degrees about x, y, z
    unsigned m_meshList = 0;
    unsigned m_greenRampList = 0, m_sandRampList = 0, m_purpleRampList = 0;

    // Create of a class without a mesh: stores the six values, takes the empty mesh list, then
    // compiles the green, sand and purple ramps, in this order.
    void CreateWithoutMesh(float scaleX, float scaleY, float scaleZ, float rotX, float rotY, float rotZ);
};

// Does nothing.
void EmptyHandler();
// The set-up of a class that has no set-up work: one call to EmptyHandler, then true.
bool SharedInitGL();
