#include <epoxy/gl.h>

#include "sim/DrawSink.h"

#include <algorithm>

#include "scene/MatrixUtils.h"

namespace {

class GlDrawSink final : public DrawSink {
public:
    void Begin(unsigned mode) override { glBegin(mode); }
    void End() override { glEnd(); }
    void Vertex(const float pos[3], const float normal[3], const float texCoord[2]) override {
        glNormal3f(normal[0], normal[1], normal[2]);
        glTexCoord2f(texCoord[0], texCoord[1]);
        glVertex3fv(pos);
    }
    void PlainVertex(float x, float y, float z) override { glVertex3f(x, y, z); }
    void PushMatrix() override { glPushMatrix(); }
    void PopMatrix() override { glPopMatrix(); }
    void Rotate(float angle, float x, float y, float z) override { glRotatef(angle, x, y, z); }
    void Translate(float x, float y, float z) override { glTranslatef(x, y, z); }
    void Scale(float x, float y, float z) override { glScalef(x, y, z); }
    void Color(float r, float g, float b) override { glColor3f(r, g, b); }
    void ColorBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) override { glColor3ub(r, g, b); }
    unsigned GenList() override { return glGenLists(1); }
    void NewList(unsigned id) override { glNewList(id, GL_COMPILE); }
    void EndList() override { glEndList(); }
};

GlDrawSink g_glSink;
DrawSink* g_sink = &g_glSink;

// m = m * b, as glMultMatrix does.
void PostMultiply(std::array<float, 16>& m, const float b[16]) {
    float out[16];
    MultiplyMatrix(out, m.data(), b);
    std::copy(out, out + 16, m.begin());
}

}  // namespace

DrawSink& CurrentDrawSink() {
    return *g_sink;
}

void SetDrawSink(DrawSink* sink) {
    g_sink = sink ? sink : &g_glSink;
}

ScopedDrawSink::ScopedDrawSink(DrawSink& sink) : m_previous(g_sink) {
    g_sink = &sink;
}

ScopedDrawSink::~ScopedDrawSink() {
    g_sink = m_previous;
}

void EmitEmptyQuads() {
    CurrentDrawSink().Begin(GL_QUADS);
    CurrentDrawSink().End();
}

// ---------------------------------------------------------------------------------------------------
// Recorder
// ---------------------------------------------------------------------------------------------------

void DrawRecorder::Clear() {
    primitives.clear();
    vertices.clear();
    ops.clear();
    openPrimitives = 0;
    IdentityMatrix(matrix.data());
    stack.clear();
}

int DrawRecorder::CountPrimitives(unsigned mode) const {
    int n = 0;
    for (const Primitive& p : primitives) n += p.mode == mode ? 1 : 0;
    return n;
}

std::vector<unsigned> DrawRecorder::Modes() const {
    std::vector<unsigned> modes;
    for (const Primitive& p : primitives) modes.push_back(p.mode);
    return modes;
}

std::vector<DrawRecorder::Op> DrawRecorder::MatrixOps() const {
    std::vector<Op> out;
    for (const Op& op : ops)
        if (op.kind <= Op::kScale) out.push_back(op);
    return out;
}

std::vector<std::array<float, 3>> DrawRecorder::Colors() const {
    std::vector<std::array<float, 3>> out;
    for (const Op& op : ops)
        if (op.kind == Op::kColorFloat) out.push_back({op.args[0], op.args[1], op.args[2]});
    return out;
}

void DrawRecorder::Begin(unsigned mode) {
    primitives.push_back({mode, static_cast<int>(vertices.size()), 0});
    ++openPrimitives;
}

void DrawRecorder::End() {
    --openPrimitives;
}

void DrawRecorder::Record(const float pos[3], const float normal[3], const float texCoord[2], bool plain) {
    RecordedVertex v;
    v.pos = {pos[0], pos[1], pos[2]};
    v.normal = {normal[0], normal[1], normal[2]};
    v.texCoord = {texCoord[0], texCoord[1]};
    v.plain = plain;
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

void DrawRecorder::Vertex(const float pos[3], const float normal[3], const float texCoord[2]) {
    Record(pos, normal, texCoord, false);
}

void DrawRecorder::PlainVertex(float x, float y, float z) {
    const float pos[3] = {x, y, z}, normal[3] = {}, texCoord[2] = {};
    Record(pos, normal, texCoord, true);
}

void DrawRecorder::PushMatrix() {
    ops.push_back({Op::kPush, {}});
    stack.push_back(matrix);
}
void DrawRecorder::PopMatrix() {
    ops.push_back({Op::kPop, {}});
    if (!stack.empty()) {
        matrix = stack.back();
        stack.pop_back();
    }
}
void DrawRecorder::Rotate(float angle, float x, float y, float z) {
    ops.push_back({Op::kRotate, {angle, x, y, z}});
    float r[16];
    RotationMatrix(r, static_cast<float>(angle * 0.017453292519943295), x, y, z);
    PostMultiply(matrix, r);
}
void DrawRecorder::Translate(float x, float y, float z) {
    ops.push_back({Op::kTranslate, {x, y, z, 0}});
    const float t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    PostMultiply(matrix, t);
}
void DrawRecorder::Scale(float x, float y, float z) {
    ops.push_back({Op::kScale, {x, y, z, 0}});
    const float s[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
    PostMultiply(matrix, s);
}
void DrawRecorder::Color(float r, float g, float b) {
    ops.push_back({Op::kColorFloat, {r, g, b, 0}});
}
void DrawRecorder::ColorBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    ops.push_back({Op::kColor, {float(r), float(g), float(b), 0}});
}
unsigned DrawRecorder::GenList() {
    const unsigned id = nextList++;
    ops.push_back({Op::kGenList, {float(id), 0, 0, 0}});
    return id;
}
void DrawRecorder::NewList(unsigned id) {
    ops.push_back({Op::kNewList, {float(id), 0, 0, 0}});
}
void DrawRecorder::EndList() {
    ops.push_back({Op::kEndList, {}});
}
