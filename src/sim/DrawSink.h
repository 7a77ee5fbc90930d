#pragma once
// The drawing sink: every GL call a fish or a scenery object makes goes through the one sink in use,
// so tests, the model sheet and the benchmarks can record or drop primitives, vertices, matrix
// operations, colours and display lists without a window.
#include <array>
#include <cstdint>
#include <vector>

class DrawSink {
public:
    virtual ~DrawSink() = default;
    virtual void Begin(unsigned mode) = 0;
    virtual void End() = 0;
    // One mesh vertex: the normal, the texture coordinate, then the position (already transformed).
    virtual void Vertex(const float pos[3], const float normal[3], const float texCoord[2]) = 0;
    // A bare position without normal or texture coordinate.
    virtual void PlainVertex(float x, float y, float z) = 0;
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void Rotate(float angle, float x, float y, float z) = 0;
    virtual void Translate(float x, float y, float z) = 0;
    virtual void Scale(float x, float y, float z) = 0;
    virtual void Color(float r, float g, float b) = 0;
    virtual void ColorBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) = 0;
    // glGenLists(1), glNewList(id, GL_COMPILE), glEndList.
    virtual unsigned GenList() = 0;
    virtual void NewList(unsigned id) = 0;
    virtual void EndList() = 0;
};

// The sink in use: OpenGL (immediate mode, needs a current context) unless one was set.
DrawSink& CurrentDrawSink();
// nullptr goes back to OpenGL.
void SetDrawSink(DrawSink* sink);

class ScopedDrawSink {
public:
    explicit ScopedDrawSink(DrawSink& sink);
    ~ScopedDrawSink();
    ScopedDrawSink(const ScopedDrawSink&) = delete;
    ScopedDrawSink& operator=(const ScopedDrawSink&) = delete;

private:
    DrawSink* m_previous;
};

// The empty GL_QUADS pair that many mesh parts open with.
void EmitEmptyQuads();

// Records everything drawn; for tests and the model sheet.
class DrawRecorder : public DrawSink {
public:
    struct RecordedVertex {
        std::array<float, 3> pos{};
        std::array<float, 3> normal{};
        std::array<float, 2> texCoord{};
        bool plain = false;  // sent without normal and texture coordinate
        int primitive = -1;  // index into primitives, -1 outside Begin/End
        // pos through the matrix operations recorded so far (from the identity at Clear).
        std::array<float, 3> placed{};
    };
    struct Primitive {
        unsigned mode = 0;
        int firstVertex = 0;
        int vertexCount = 0;
    };
    struct Op {
        // kColor holds the bytes of ColorBytes, kColorFloat the values of Color.
        enum Kind {
            kPush,
            kPop,
            kRotate,
            kTranslate,
            kScale,
            kColor,
            kGenList,
            kNewList,
            kEndList,
            kColorFloat
        } kind;
        std::array<float, 4> args{};
    };

    std::vector<Primitive> primitives;
    std::vector<RecordedVertex> vertices;
    std::vector<Op> ops;     // everything but the primitives and their vertices, in order
    int openPrimitives = 0;  // Begin without End so far
    unsigned nextList = 1;
    // The matrix the recorded operations have built, and its stack.
    std::array<float, 16> matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<std::array<float, 16>> stack;

    void Clear();
    // How many Begin calls had this mode.
    int CountPrimitives(unsigned mode) const;
    // The mode of every Begin, in order.
    std::vector<unsigned> Modes() const;
    // The push, pop, rotate, translate and scale operations, in order.
    std::vector<Op> MatrixOps() const;
    // The values of every Color call, in order.
    std::vector<std::array<float, 3>> Colors() const;

    void Begin(unsigned mode) override;
    void End() override;
    void Vertex(const float pos[3], const float normal[3], const float texCoord[2]) override;
    void PlainVertex(float x, float y, float z) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void Rotate(float angle, float x, float y, float z) override;
    void Translate(float x, float y, float z) override;
    void Scale(float x, float y, float z) override;
    void Color(float r, float g, float b) override;
    void ColorBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
    unsigned GenList() override;
    void NewList(unsigned id) override;
    void EndList() override;

private:
    void Record(const float pos[3], const float normal[3], const float texCoord[2], bool plain);
};
