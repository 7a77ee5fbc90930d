#pragma once
// The drawing sink: every GL call a fish, a scenery object, the net or a food drop makes goes through
// the one sink in use, so tests, the model sheet and the benchmarks can record or drop primitives,
// vertices, matrix operations, colours, texture binds, capabilities and display lists without a
// window. The sink that draws to OpenGL lives with the renderer (render/GlDrawSink.h): nothing here
// calls GL.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

// Primitive modes and the 2D texture target (also its capability), with OpenGL's values, so callers
// need no GL header.
inline constexpr unsigned kDrawPoints = 0x0000;
inline constexpr unsigned kDrawLines = 0x0001;
inline constexpr unsigned kDrawLineLoop = 0x0002;
inline constexpr unsigned kDrawLineStrip = 0x0003;
inline constexpr unsigned kDrawTriangles = 0x0004;
inline constexpr unsigned kDrawTriangleStrip = 0x0005;
inline constexpr unsigned kDrawTriangleFan = 0x0006;
inline constexpr unsigned kDrawQuads = 0x0007;
inline constexpr unsigned kDrawQuadStrip = 0x0008;
inline constexpr unsigned kDrawPolygon = 0x0009;
inline constexpr unsigned kDrawTexture2D = 0x0DE1;

// What a primitive of `vertices` vertices in `mode` makes: filled triangles (a quad counts two) and
// line segments. Vertices left over by the mode (a fifth vertex of GL_QUADS) make nothing, as in GL.
int TrianglesOf(unsigned mode, int vertices);
int LineSegmentsOf(unsigned mode, int vertices);
// Whether the mode uses every one of the vertices (an empty primitive counts as complete).
bool UsesEveryVertex(unsigned mode, int vertices);

class DrawSink {
public:
    virtual ~DrawSink() = default;
    virtual void Begin(unsigned mode) = 0;
    virtual void End() = 0;
    // One mesh vertex: the normal, the texture coordinate, then the position (already transformed).
    virtual void Vertex(const float pos[3], const float normal[3], const float texCoord[2]) = 0;
    // A bare position without normal or texture coordinate.
    virtual void PlainVertex(float x, float y, float z) = 0;
    // A texture coordinate, then the position; no normal (glTexCoord2f, glVertex3f).
    virtual void TexturedVertex(float x, float y, float z, float s, float t) = 0;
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
    // glCallList(id).
    virtual void CallList(unsigned id) = 0;
    // glBindTexture(target, id) on the active texture unit.
    virtual void BindTexture(unsigned target, unsigned id) = 0;
    // glEnable(cap), glDisable(cap).
    virtual void Enable(unsigned cap) = 0;
    virtual void Disable(unsigned cap) = 0;
    // The wire cone of the shape cache at the origin: base radius in the xy plane, tip `height`
    // along z (a display list of its own, compiled at the first call per size).
    virtual void WireCone(double base, double height) = 0;
    // The wire sphere of the shape cache at the origin, of the given radius.
    virtual void WireSphere(double radius) = 0;
    // Whether the positions of vertices are dropped unseen (only the last normal and texture
    // coordinate given count), so a caller may leave out the work of placing them.
    virtual bool DropsPositions() const { return false; }
};

// The sink in use: the one set, or else the base sink (the renderer's OpenGL sink where it is linked
// in, one that draws nothing where it is not).
DrawSink& CurrentDrawSink();
// nullptr goes back to the base sink.
void SetDrawSink(DrawSink* sink);
// The sink used while none is set; nullptr goes back to one that draws nothing.
void SetBaseDrawSink(DrawSink* sink);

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
        bool plain = false;        // sent without normal and texture coordinate
        bool textureOnly = false;  // sent with a texture coordinate and no normal
        int primitive = -1;        // index into primitives, -1 outside Begin/End
        // pos through the matrix operations recorded so far (from the identity at Clear).
        std::array<float, 3> placed{};
    };
    struct Primitive {
        unsigned mode = 0;
        int firstVertex = 0;
        int vertexCount = 0;
        unsigned list = 0;  // the display list being compiled at Begin, 0 when drawn at once
    };
    // What the primitives of one mode (or of all) make.
    struct ModeCounts {
        int primitives = 0;
        int vertices = 0;
        int triangles = 0;
        int lineSegments = 0;
    };
    struct Op {
        // kColor holds the bytes of ColorBytes, kColorFloat the values of Color; kBindTexture holds
        // target and id, kCallList the id, kEnable and kDisable the capability, kWireCone base and
        // height, kWireSphere the radius.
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
            kColorFloat,
            kCallList,
            kBindTexture,
            kEnable,
            kDisable,
            kWireCone,
            kWireSphere
        } kind;
        std::array<float, 4> args{};
    };

    std::vector<Primitive> primitives;
    std::vector<RecordedVertex> vertices;
    std::vector<Op> ops;     // everything but the primitives and their vertices, in order
    int openPrimitives = 0;  // Begin without End so far
    unsigned nextList = 1;
    unsigned compilingList = 0;  // between NewList and EndList
    // The matrix the recorded operations have built, and its stack. Calling a recorded list applies
    // its matrix operations; operations compiled into a list act only when it is called.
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
    // Primitives, vertices, triangles and line segments of every primitive in this mode.
    ModeCounts Counts(unsigned mode) const;
    // The same over every mode.
    ModeCounts Totals() const;
    // Primitives whose vertex count does not fit their mode (vertices GL would drop).
    int IncompletePrimitives() const;
    // (target, id) of every BindTexture, in order.
    std::vector<std::array<unsigned, 2>> TextureBinds() const;
    // The id of every CallList, in order.
    std::vector<unsigned> ListCalls() const;

    void Begin(unsigned mode) override;
    void End() override;
    void Vertex(const float pos[3], const float normal[3], const float texCoord[2]) override;
    void PlainVertex(float x, float y, float z) override;
    void TexturedVertex(float x, float y, float z, float s, float t) override;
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
    void CallList(unsigned id) override;
    void BindTexture(unsigned target, unsigned id) override;
    void Enable(unsigned cap) override;
    void Disable(unsigned cap) override;
    void WireCone(double base, double height) override;
    void WireSphere(double radius) override;

private:
    void Record(const float pos[3], const float normal[3], const float texCoord[2], bool plain,
                bool textureOnly);
    // A matrix operation: recorded, compiled into the open list, and applied.
    void Matrix(const Op& op);
    void Apply(const Op& op);
    void Replay(unsigned id, int depth);

    // The matrix operations and list calls compiled into each list.
    std::map<unsigned, std::vector<Op>> m_lists;
    struct Outside {
        std::array<float, 16> matrix{};
        std::vector<std::array<float, 16>> stack;
    } m_outside;
};
