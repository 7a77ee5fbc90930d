#include <epoxy/gl.h>

#include "models/scenery/SceneryBase.h"

#include <algorithm>
#include <cmath>

#include "scene/MatrixUtils.h"

// ---------------------------------------------------------------------------------------------------
// Sinks
// ---------------------------------------------------------------------------------------------------

namespace {

class GlScenerySink final : public SceneryDrawSink {
public:
    void Begin(unsigned mode) override { glBegin(mode); }
    void End() override { glEnd(); }
    void Vertex(const float pos[3], const float normal[3], const float texCoord[2]) override {
        glNormal3f(normal[0], normal[1], normal[2]);
        glTexCoord2f(texCoord[0], texCoord[1]);
        glVertex3fv(pos);
    }
    void PushMatrix() override { glPushMatrix(); }
    void PopMatrix() override { glPopMatrix(); }
    void Rotate(float angle, float x, float y, float z) override { glRotatef(angle, x, y, z); }
    void Translate(float x, float y, float z) override { glTranslatef(x, y, z); }
    void Scale(float x, float y, float z) override { glScalef(x, y, z); }
    void ColorBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) override { glColor3ub(r, g, b); }
    unsigned GenList() override { return glGenLists(1); }
    void NewList(unsigned id) override { glNewList(id, GL_COMPILE); }
    void EndList() override { glEndList(); }
};

GlScenerySink g_glSink;
SceneryDrawSink* g_sink = &g_glSink;

}  // namespace

SceneryDrawSink& ScenerySink() {
    return *g_sink;
}

void SetScenerySink(SceneryDrawSink* sink) {
    g_sink = sink ? sink : &g_glSink;
}

ScopedScenerySink::ScopedScenerySink(SceneryDrawSink& sink) : m_previous(g_sink) {
    g_sink = &sink;
}

ScopedScenerySink::~ScopedScenerySink() {
    g_sink = m_previous;
}

void SceneryDrawRecorder::Clear() {
    primitives.clear();
    vertices.clear();
    ops.clear();
    openPrimitives = 0;
    IdentityMatrix(matrix.data());
    stack.clear();
}

namespace {

// m = m * b, as glMultMatrix does.
void PostMultiply(std::array<float, 16>& m, const float b[16]) {
    float out[16];
    MultiplyMatrix(out, m.data(), b);
    std::copy(out, out + 16, m.begin());
}

}  // namespace

int SceneryDrawRecorder::CountPrimitives(unsigned mode) const {
    int n = 0;
    for (const Primitive& p : primitives) n += p.mode == mode ? 1 : 0;
    return n;
}

void SceneryDrawRecorder::Begin(unsigned mode) {
    primitives.push_back({mode, static_cast<int>(vertices.size()), 0});
    ++openPrimitives;
}

void SceneryDrawRecorder::End() {
    --openPrimitives;
}

void SceneryDrawRecorder::Vertex(const float pos[3], const float normal[3], const float texCoord[2]) {
    RecordedVertex v;
    v.pos = {pos[0], pos[1], pos[2]};
    v.normal = {normal[0], normal[1], normal[2]};
    v.texCoord = {texCoord[0], texCoord[1]};
    const auto& m = matrix;
    v.placed = {m[0] * pos[0] + m[4] * pos[1] + m[8] * pos[2] + m[12],
                m[1] * pos[0] + m[5] * pos[1] + m[9] * pos[2] + m[13],
                m[2] * pos[0] + m[6] * pos[1] + m[10] * pos[2] + m[14]};
    if (openPrimitives > 0 && !primitives.empty()) {
        v.primitive = static_cast<int>(primitives.size()) - 1;
        ++primitives.back().vertexCount;
    }
    vertices.push_back(v);
}

void SceneryDrawRecorder::PushMatrix() {
    ops.push_back({Op::kPush, {}});
    stack.push_back(matrix);
}
void SceneryDrawRecorder::PopMatrix() {
    ops.push_back({Op::kPop, {}});
    if (!stack.empty()) {
        matrix = stack.back();
        stack.pop_back();
    }
}
void SceneryDrawRecorder::Rotate(float angle, float x, float y, float z) {
    ops.push_back({Op::kRotate, {angle, x, y, z}});
    float r[16];
    RotationMatrix(r, static_cast<float>(angle * 0.017453292519943295), x, y, z);
    PostMultiply(matrix, r);
}
void SceneryDrawRecorder::Translate(float x, float y, float z) {
    ops.push_back({Op::kTranslate, {x, y, z, 0}});
    const float t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    PostMultiply(matrix, t);
}
void SceneryDrawRecorder::Scale(float x, float y, float z) {
    ops.push_back({Op::kScale, {x, y, z, 0}});
    const float s[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
    PostMultiply(matrix, s);
}
void SceneryDrawRecorder::ColorBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    ops.push_back({Op::kColor, {float(r), float(g), float(b), 0}});
}
unsigned SceneryDrawRecorder::GenList() {
    const unsigned id = nextList++;
    ops.push_back({Op::kGenList, {float(id), 0, 0, 0}});
    return id;
}
void SceneryDrawRecorder::NewList(unsigned id) {
    ops.push_back({Op::kNewList, {float(id), 0, 0, 0}});
}
void SceneryDrawRecorder::EndList() {
    ops.push_back({Op::kEndList, {}});
}

void EmitEmptyQuads() {
    ScenerySink().Begin(kSceneryQuads);
    ScenerySink().End();
}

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
    const float pos[3] = {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                          m[2] * x + m[6] * y + m[10] * z + m[14]};
    const float normal[3] = {nx, ny, nz};
    const float texCoord[2] = {s, t};
    ScenerySink().Vertex(pos, normal, texCoord);
}

// ---------------------------------------------------------------------------------------------------
// Animation steps
// ---------------------------------------------------------------------------------------------------

void AdvanceSwayPhase(float& phase, int& callCount, float phaseStep, int threshold) {
    const int previous = callCount;
    callCount = previous + 1;
    if (previous > threshold) {
        phase += phaseStep;
        callCount = 0;
    }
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
    const long double perEntry = static_cast<long double>(value) / n;
    for (int i = 0; i < n; ++i) table[i] = static_cast<float>(perEntry * i);
}

void StepDrift(float& value, bool& up, float step, float lower, float upper) {
    value = up ? value + step : value - step;
    if (value > upper) up = false;
    if (value < lower) up = true;
}

// ---------------------------------------------------------------------------------------------------
// Colour ramps
// ---------------------------------------------------------------------------------------------------

namespace {

template <class Colour>
unsigned BuildColourRampList(float sx, float sy, float sz, Colour colour) {
    SceneryDrawSink& sink = ScenerySink();
    const unsigned id = sink.GenList();
    sink.NewList(id);
    sink.Scale(sx, sy, sz);
    for (int i = 0; i < 45; ++i) {
        sink.PushMatrix();
        const std::array<int, 3> c = colour(i);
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

void EmptyHandler() {}

bool SharedInitGL() {
    EmptyHandler();
    return true;
}
