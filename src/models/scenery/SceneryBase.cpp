/*
 * Does the shared arithmetic of the scenery classes and records their colour-ramp display lists
 * into the current drawing sink. The animation steps keep no state of their own: phase, counter
 * and direction flag belong to the caller and change through references. CPartTransform needs
 * SetRotation before EmitVertex. The list builders each open and close their own list, so they
 * must run one after another, never nested.
 */
#include "models/scenery/SceneryBase.h"

#include <algorithm>
#include <cmath>

#include "geometry/MatrixUtils.h"

// ---------------------------------------------------------------------------------------------------
// Local transform
// ---------------------------------------------------------------------------------------------------

void CPartTransform::SetScale(float x, float y, float z) {
    m_partScale = {x, y, z};
}

void CPartTransform::SetRotation(float angleDegrees, float axisX, float axisY, float axisZ) {
    const float radians = static_cast<float>(angleDegrees * 0.017453292519943295);
    RotationMatrix(m_localMatrix.data(), radians, axisX, axisY, axisZ);
}

void CPartTransform::EmitVertex(float x, float y, float z, float nx, float ny, float nz, float s,
                                float t) const {
    const auto& m = m_localMatrix;
    // In column order the x row sits at 0, 4 and 8 and the translation at 12 to 14, which a pure
    // rotation leaves at zero. A matrix never set sends every vertex to the origin.
    const float pos[3] = {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                          m[2] * x + m[6] * y + m[10] * z + m[14]};
    const float normal[3] = {nx, ny, nz};
    const float texCoord[2] = {s, t};
    CurrentDrawSink().Vertex(pos, normal, texCoord);
}

// ---------------------------------------------------------------------------------------------------
// Animation steps
// ---------------------------------------------------------------------------------------------------

bool CountCall(int& callCount, int threshold) {
    // The test uses the value before the call, so the period is threshold + 2 calls: with
    // threshold 1 it sees 0, 1, 2 and only the 2 passes.
    const int previous = callCount;
    callCount = previous + 1;
    if (previous <= threshold) return false;
    callCount = 0;
    return true;
}

void AdvanceSwayPhase(float& phase, int& callCount, float phaseStep, int threshold) {
    if (CountCall(callCount, threshold)) phase += phaseStep;
    if (phase > kSwayPhaseWrap) phase = 0.0f;
}

void FillSwayTable(float* table, int n, float amplitude, float waveNumber, float phase) {
    // Formed at extended precision, stored as float.
    for (int i = 0; i < n; ++i)
        table[i] = static_cast<float>(static_cast<long double>(amplitude) *
                                      std::sin(static_cast<long double>(i) * waveNumber + phase));
}

void FillBendRamp(float* table, int n, float value) {
    if (n < 1) return;
    // Dividing by n, not n - 1, keeps the last entry short of value: n = 4 and value = 8 give 0,
    // 2, 4, 6.
    const long double perEntry = static_cast<long double>(value) / n;
    for (int i = 0; i < n; ++i) table[i] = static_cast<float>(perEntry * i);
}

void SwingBend(float& value, bool& up, float step, float limit) {
    if (up) {
        value += step;
        if (value > limit) {
            up = false;
            value = limit;
        }
    }
    // This is a second if, not an else, so a turn at the top falls within the same call: 2.5 going
    // up with step 1 and limit 3 is held at 3, then leaves as 2.
    if (!up) {
        value -= step;
        if (value < -limit) {
            up = true;
            value = -limit;
        }
    }
}

void StepDrift(float& value, bool& up, float step, float lower, float upper) {
    value = up ? value + step : value - step;
    // Only the direction changes here; the value is not pulled back. With upper 1 and step 0.3,
    // 0.9 becomes 1.2 and the next call returns it to 0.9.
    if (value > upper) up = false;
    if (value < lower) up = true;
}

// ---------------------------------------------------------------------------------------------------
// Colour ramps
// ---------------------------------------------------------------------------------------------------

namespace {

template <class Colour>
unsigned BuildColourRampList(float sx, float sy, float sz, Colour colour) {
    DrawSink& sink = CurrentDrawSink();
    const unsigned id = sink.GenList();
    sink.NewList(id);
    // The scale stands outside the push and pop pairs, so it stays on the caller's matrix after
    // the list has run.
    sink.Scale(sx, sy, sz);
    for (int i = 0; i < 45; ++i) {
        sink.PushMatrix();
        const std::array<int, 3> c = colour(i);
        // The narrowing loses nothing because i stops at 44, which keeps the three ramps within 24
        // to 226. More steps or a steeper ramp could wrap round.
        sink.ColorBytes(static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                        static_cast<std::uint8_t>(c[2]));
        DrawPartStub(i);
        sink.PopMatrix();
    }
    sink.EndList();
    return id;
}

}  // namespace

unsigned BuildSandRampList() {
    return BuildColourRampList(0.5f, 0.5f, 0.5f, [](int i) {
        return std::array<int, 3>{4 * i + 50, 3 * i + 50, 2 * i + 50};
    });
}

unsigned BuildGreenRampList() {
    return BuildColourRampList(0.6f, 0.5f, 0.6f, [](int i) {
        return std::array<int, 3>{3 * i + 50, 4 * i + 50, 3 * i + 50};
    });
}

unsigned BuildPurpleRampList() {
    return BuildColourRampList(0.5f, 0.6f, 0.6f, [](int i) {
        return std::array<int, 3>{200 - 3 * i, 200 - 4 * i, 180 - 2 * i};
    });
}

void DrawPartStub(int) {}

unsigned BuildEmptyMeshList() {
    return 0;
}

void CTableMeshHeader::CreateWithoutMesh(float scaleX, float scaleY, float scaleZ, float rotX, float rotY,
                                         float rotZ) {
    m_scale = {scaleX, scaleY, scaleZ};
    m_rotation = {rotX, rotY, rotZ};
    m_meshList = BuildEmptyMeshList();
    m_greenRampList = BuildGreenRampList();
    m_sandRampList = BuildSandRampList();
    m_purpleRampList = BuildPurpleRampList();
}

void EmptyHandler() {}

bool SharedInitGL() {
    EmptyHandler();
    return true;
}
