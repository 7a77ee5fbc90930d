/*
 * Sends drawing calls to one replaceable sink, and keeps a record of them when that sink is a
 * DrawRecorder. CurrentDrawSink tries the set sink first, then the base sink, then one that draws
 * nothing. The recorder appends primitives, vertices and operations to vectors in call order, and
 * its query methods are scans over those vectors. Matrix operations also update a running matrix,
 * which places each vertex as it is recorded. While a list is open they are stored under its id as
 * well, and CallList replays them later.
 */
#include "sim/DrawSink.h"

#include <algorithm>

#include "geometry/MatrixUtils.h"
#include "sim/NullDrawSink.h"

namespace {

// nullptr: none set. The base sink is the OpenGL one in every program that links the renderer.
DrawSink* g_sink = nullptr;
// Neither pointer owns its sink, so a sink must outlive the time it is set here.
DrawSink* g_base = nullptr;

// The static is built at the first call, so the fallback is ready even for drawing done while
// other globals are still being initialised.
DrawSink& DrawsNothing() {
    static NullDrawSink sink;
    return sink;
}

// m = m * b, as glMultMatrix does.
void PostMultiply(std::array<float, 16>& m, const float b[16]) {
    // The product goes to a buffer of its own, so m stays whole while it is being read.
    float out[16];
    MultiplyMatrix(out, m.data(), b);
    std::copy(out, out + 16, m.begin());
}

}  // namespace

DrawSink& CurrentDrawSink() {
    if (g_sink) return *g_sink;
    return g_base ? *g_base : DrawsNothing();
}

void SetDrawSink(DrawSink* sink) {
    g_sink = sink;
}

void SetBaseDrawSink(DrawSink* sink) {
    g_base = sink;
}

// Saves the raw pointer rather than CurrentDrawSink(), so a null override comes back as null and
// the base sink is in use again. Scopes may nest, but must end in the reverse order of their
// creation.
ScopedDrawSink::ScopedDrawSink(DrawSink& sink) : m_previous(g_sink) {
    g_sink = &sink;
}

ScopedDrawSink::~ScopedDrawSink() {
    g_sink = m_previous;
}

// Integer division drops the leftover vertices: 7 vertices make 2 triangles in kDrawTriangles, and
// one quad, so again 2 triangles, in kDrawQuads.
int TrianglesOf(unsigned mode, int vertices) {
    const int n = vertices;
    switch (mode) {
        case kDrawTriangles:
            return n / 3;
        case kDrawTriangleStrip:
        case kDrawTriangleFan:
        case kDrawPolygon:
            // The first three vertices make one triangle and each further one adds another, so 5
            // make 3. Without the test an empty primitive would count as -2.
            return n >= 3 ? n - 2 : 0;
        case kDrawQuads:
            return 2 * (n / 4);
        case kDrawQuadStrip:
            // Each pair after the first closes one more quad: 7 vertices make 2 * (3 - 1) = 4
            // triangles, and the odd vertex is dropped.
            return n >= 4 ? 2 * (n / 2 - 1) : 0;
        default:
            return 0;
    }
}

int LineSegmentsOf(unsigned mode, int vertices) {
    const int n = vertices;
    switch (mode) {
        case kDrawLines:
            return n / 2;
        case kDrawLineStrip:
            return n >= 2 ? n - 1 : 0;
        case kDrawLineLoop:
            // The closing segment makes as many segments as vertices. Two vertices count 2, the
            // line out and the line back.
            return n >= 2 ? n : 0;
        default:
            return 0;
    }
}

bool UsesEveryVertex(unsigned mode, int vertices) {
    const int n = vertices;
    // Tested before the mode, so an empty primitive is complete even in a mode the switch does not
    // list.
    if (n == 0) return true;
    switch (mode) {
        case kDrawPoints:
            return true;
        case kDrawLines:
            return n % 2 == 0;
        case kDrawLineLoop:
        case kDrawLineStrip:
            return n >= 2;
        case kDrawTriangles:
            return n % 3 == 0;
        case kDrawTriangleStrip:
        case kDrawTriangleFan:
        case kDrawPolygon:
            return n >= 3;
        case kDrawQuads:
            return n % 4 == 0;
        case kDrawQuadStrip:
            // Two vertices are an even number but close no quad, so the minimum of 4 is tested as
            // well.
            return n >= 4 && n % 2 == 0;
        default:
            return false;
    }
}

void EmitEmptyQuads() {
    CurrentDrawSink().Begin(kDrawQuads);
    CurrentDrawSink().End();
}

// ---------------------------------------------------------------------------------------------------
// Recorder
// ---------------------------------------------------------------------------------------------------

void DrawRecorder::Clear() {
    // nextList is not reset, so ids go on rising and one handed out before Clear is not given out
    // again.
    primitives.clear();
    vertices.clear();
    ops.clear();
    openPrimitives = 0;
    compilingList = 0;
    m_lists.clear();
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
    // Relies on the order of Op::Kind: kPush to kScale come first. A new kind placed among them
    // would be returned here too.
    for (const Op& op : ops)
        if (op.kind <= Op::kScale) out.push_back(op);
    return out;
}

std::vector<std::array<float, 3>> DrawRecorder::Colors() const {
    std::vector<std::array<float, 3>> out;
    // ColorBytes is recorded as kColor, so byte colours do not appear in this result.
    for (const Op& op : ops)
        if (op.kind == Op::kColorFloat) out.push_back({op.args[0], op.args[1], op.args[2]});
    return out;
}

// Sums the result of each primitive instead of working from the vertex total: two strips of 4
// vertices make 2 + 2 = 4 triangles, while one strip of 8 would make 6.
DrawRecorder::ModeCounts DrawRecorder::Counts(unsigned mode) const {
    ModeCounts c;
    for (const Primitive& p : primitives) {
        if (p.mode != mode) continue;
        ++c.primitives;
        c.vertices += p.vertexCount;
        c.triangles += TrianglesOf(p.mode, p.vertexCount);
        c.lineSegments += LineSegmentsOf(p.mode, p.vertexCount);
    }
    return c;
}

// Vertices sent outside Begin and End belong to no primitive, so the vertex total can be lower
// than vertices.size().
DrawRecorder::ModeCounts DrawRecorder::Totals() const {
    ModeCounts c;
    for (const Primitive& p : primitives) {
        ++c.primitives;
        c.vertices += p.vertexCount;
        c.triangles += TrianglesOf(p.mode, p.vertexCount);
        c.lineSegments += LineSegmentsOf(p.mode, p.vertexCount);
    }
    return c;
}

int DrawRecorder::IncompletePrimitives() const {
    int n = 0;
    for (const Primitive& p : primitives) n += UsesEveryVertex(p.mode, p.vertexCount) ? 0 : 1;
    return n;
}

std::vector<std::array<unsigned, 2>> DrawRecorder::TextureBinds() const {
    std::vector<std::array<unsigned, 2>> out;
    for (const Op& op : ops)
        if (op.kind == Op::kBindTexture)
            out.push_back({static_cast<unsigned>(op.args[0]), static_cast<unsigned>(op.args[1])});
    return out;
}

std::vector<unsigned> DrawRecorder::ListCalls() const {
    std::vector<unsigned> out;
    for (const Op& op : ops)
        if (op.kind == Op::kCallList) out.push_back(static_cast<unsigned>(op.args[0]));
    return out;
}

void DrawRecorder::Begin(unsigned mode) {
    // firstVertex is the index the next recorded vertex will take; Record then raises vertexCount
    // from 0.
    primitives.push_back({mode, static_cast<int>(vertices.size()), 0, compilingList});
    ++openPrimitives;
}

void DrawRecorder::End() {
    --openPrimitives;
}

// Common end of the three vertex calls. Values that were not sent arrive as zeros, so only the two
// flags tell them from real zeros.
void DrawRecorder::Record(const float pos[3], const float normal[3], const float texCoord[2], bool plain,
                          bool textureOnly) {
    RecordedVertex v;
    v.pos = {pos[0], pos[1], pos[2]};
    v.normal = {normal[0], normal[1], normal[2]};
    v.texCoord = {texCoord[0], texCoord[1]};
    v.plain = plain;
    v.textureOnly = textureOnly;
    const auto& m = matrix;
    // Column-major layout, with the translation in elements 12 to 14 and w taken as 1. After
    // Translate(2, 0, 0) from the identity, a vertex at (1, 0, 0) is placed at (3, 0, 0).
    v.placed = {m[0] * pos[0] + m[4] * pos[1] + m[8] * pos[2] + m[12],
                m[1] * pos[0] + m[5] * pos[1] + m[9] * pos[2] + m[13],
                m[2] * pos[0] + m[6] * pos[1] + m[10] * pos[2] + m[14]};
    // primitives is public and may have been emptied by a caller, and back() on an empty vector is
    // undefined, so both conditions are tested.
    if (openPrimitives > 0 && !primitives.empty()) {
        v.primitive = static_cast<int>(primitives.size()) - 1;
        ++primitives.back().vertexCount;
    }
    vertices.push_back(v);
}

void DrawRecorder::Vertex(const float pos[3], const float normal[3], const float texCoord[2]) {
    Record(pos, normal, texCoord, false, false);
}

void DrawRecorder::PlainVertex(float x, float y, float z) {
    const float pos[3] = {x, y, z}, normal[3] = {}, texCoord[2] = {};
    Record(pos, normal, texCoord, true, false);
}

void DrawRecorder::TexturedVertex(float x, float y, float z, float s, float t) {
    const float pos[3] = {x, y, z}, normal[3] = {}, texCoord[2] = {s, t};
    Record(pos, normal, texCoord, false, true);
}

void DrawRecorder::Matrix(const Op& op) {
    ops.push_back(op);
    if (compilingList != 0) m_lists[compilingList].push_back(op);
    // Applied even while a list is being compiled: NewList has put the identity in place, so this
    // builds the list's own matrix, which EndList throws away.
    Apply(op);
}

// Changes only matrix and stack, so operations replayed from a list are not recorded in ops a
// second time.
void DrawRecorder::Apply(const Op& op) {
    const auto& a = op.args;
    switch (op.kind) {
        case Op::kPush:
            stack.push_back(matrix);
            break;
        case Op::kPop:
            // A pop without a matching push leaves the matrix as it is.
            if (!stack.empty()) {
                matrix = stack.back();
                stack.pop_back();
            }
            break;
        case Op::kRotate: {
            float r[16];
            RotationMatrix(r, static_cast<float>(a[0] * 0.017453292519943295), a[1], a[2], a[3]);
            PostMultiply(matrix, r);
            break;
        }
        case Op::kTranslate: {
            const float t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, a[0], a[1], a[2], 1};
            PostMultiply(matrix, t);
            break;
        }
        case Op::kScale: {
            const float m[16] = {a[0], 0, 0, 0, 0, a[1], 0, 0, 0, 0, a[2], 0, 0, 0, 0, 1};
            PostMultiply(matrix, m);
            break;
        }
        default:
            break;
    }
}

void DrawRecorder::Replay(unsigned id, int depth) {
    // GL stops nesting lists at 64 levels; a list that calls itself ends there too.
    if (depth >= 64) return;
    const auto it = m_lists.find(id);
    // find adds no entry, so calling an id that was never compiled does nothing and leaves m_lists
    // as it was.
    if (it == m_lists.end()) return;
    // Nothing reached from this loop changes m_lists, so the vector being walked stays valid even
    // when a list calls itself.
    for (const Op& op : it->second) {
        if (op.kind == Op::kCallList)
            Replay(static_cast<unsigned>(op.args[0]), depth + 1);
        else
            Apply(op);
    }
}

void DrawRecorder::PushMatrix() {
    Matrix({Op::kPush, {}});
}
void DrawRecorder::PopMatrix() {
    Matrix({Op::kPop, {}});
}
void DrawRecorder::Rotate(float angle, float x, float y, float z) {
    Matrix({Op::kRotate, {angle, x, y, z}});
}
void DrawRecorder::Translate(float x, float y, float z) {
    Matrix({Op::kTranslate, {x, y, z, 0}});
}
void DrawRecorder::Scale(float x, float y, float z) {
    Matrix({Op::kScale, {x, y, z, 0}});
}
// Goes to ops alone: a colour moves no vertex, so Replay has no need of it.
void DrawRecorder::Color(float r, float g, float b) {
    ops.push_back({Op::kColorFloat, {r, g, b, 0}});
}
void DrawRecorder::ColorBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    ops.push_back({Op::kColor, {float(r), float(g), float(b), 0}});
}
unsigned DrawRecorder::GenList() {
    // Ids start at 1, which leaves 0 free to mean that no list is being compiled.
    const unsigned id = nextList++;
    ops.push_back({Op::kGenList, {float(id), 0, 0, 0}});
    return id;
}
void DrawRecorder::NewList(unsigned id) {
    ops.push_back({Op::kNewList, {float(id), 0, 0, 0}});
    // Compiled operations do not act now: the list starts from the identity, and its vertices are
    // placed relative to where it will be called.
    m_outside = {matrix, stack};
    IdentityMatrix(matrix.data());
    stack.clear();
    compilingList = id;
    // Creates the entry, or empties an existing one, so compiling an id again replaces its old
    // operations.
    m_lists[id].clear();
}
void DrawRecorder::EndList() {
    ops.push_back({Op::kEndList, {}});
    // Without an open list m_outside holds nothing that belongs to this call, so the matrix is
    // left alone.
    if (compilingList != 0) {
        matrix = m_outside.matrix;
        stack = m_outside.stack;
    }
    compilingList = 0;
}
void DrawRecorder::CallList(unsigned id) {
    const Op op{Op::kCallList, {float(id), 0, 0, 0}};
    ops.push_back(op);
    // Inside a list only the call is stored, so the called list's contents are looked up when the
    // outer list runs. Outside one, the replayed matrix changes stay in force after the call.
    if (compilingList != 0)
        m_lists[compilingList].push_back(op);
    else
        Replay(id, 0);
}
void DrawRecorder::BindTexture(unsigned target, unsigned id) {
    ops.push_back({Op::kBindTexture, {float(target), float(id), 0, 0}});
}
void DrawRecorder::Enable(unsigned cap) {
    ops.push_back({Op::kEnable, {float(cap), 0, 0, 0}});
}
void DrawRecorder::Disable(unsigned cap) {
    ops.push_back({Op::kDisable, {float(cap), 0, 0, 0}});
}
// Recorded as a single operation without vertices, so wire shapes add nothing to Counts or Totals.
void DrawRecorder::WireCone(double base, double height) {
    ops.push_back({Op::kWireCone, {float(base), float(height), 0, 0}});
}
void DrawRecorder::WireSphere(double radius) {
    ops.push_back({Op::kWireSphere, {float(radius), 0, 0, 0}});
}
