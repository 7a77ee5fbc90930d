#pragma once
// The drawing sink that draws: the renderer's side of sim/DrawSink.h. While no other sink is set,
// whatever the models, the net and the food drops draw goes to OpenGL through it.
#include <array>
#include <cstdint>

#include "sim/DrawSink.h"

struct SceneGlObjects;

// Makes the OpenGL sink the one used while no other is set. Done before main in every program that
// links the renderer's passes (they use this file); a program that draws with GL without them (the
// model sheet) calls it itself.
void UseGlDrawSink();
// Whether the sink in use draws to OpenGL (none was set).
bool DrawingToGl();

// While one lives, the display lists the OpenGL sinks make and the wire shapes' lists they compile are
// kept in `gl`, which deletes them with its context: the renderer hands its GL objects over this way
// around everything it draws. Outside one a list is not kept and a wire shape is drawn as it comes,
// so a context no renderer holds keeps nothing it would never delete.
class GlSinkObjects {
public:
    explicit GlSinkObjects(SceneGlObjects& gl);
    ~GlSinkObjects();  // the objects handed over before it are kept again
    GlSinkObjects(const GlSinkObjects&) = delete;
    GlSinkObjects& operator=(const GlSinkObjects&) = delete;

private:
    SceneGlObjects* m_previous;
};

// While one lives, the OpenGL sink may hold primitives back and send runs of them as one array draw:
// it sends them before any other call made through the sink and when the batch ends. So only code
// that makes every GL call through the sink may run inside one (a creature's or a plant's Draw).
// The picture and the values GL keeps current are those of the same calls in immediate mode.
class GlDrawBatch {
public:
    GlDrawBatch();
    ~GlDrawBatch();
    GlDrawBatch(const GlDrawBatch&) = delete;
    GlDrawBatch& operator=(const GlDrawBatch&) = delete;

    // Whether one is open now.
    static bool Open();
};

// Marks code that calls GL itself, not through the sink. Inside a batch such a call would overtake
// the primitives the batch holds back, so where assertions are on it is refused: the handler runs
// (by default a message naming `what`, then abort). Without assertions it costs nothing.
#ifdef NDEBUG
inline void DirectGlCall(const char*) {}
#else
void DirectGlCall(const char* what);
#endif
// What a refused direct call does; nullptr restores the message and abort. For tests.
using DirectGlRefusal = void (*)(const char* what);
void SetDirectGlRefusal(DirectGlRefusal refusal);
// The check itself, whether assertions are on or not: runs the handler if a batch is open.
void CheckDirectGlCall(const char* what);

// Draws nothing, for a pass that must run the drawing code's steps but show nothing: primitives,
// vertices and matrix operations are dropped; what they would leave behind in GL (the current
// normal and texture coordinate) is set by Settle; colours, capabilities, texture binds and list
// calls go through.
class HiddenGlDrawSink final : public DrawSink {
public:
    void Begin(unsigned) override {}
    void End() override {}
    void Vertex(const float pos[3], const float normal[3], const float texCoord[2]) override;
    void PlainVertex(float, float, float) override {}
    void TexturedVertex(float x, float y, float z, float s, float t) override;
    void PushMatrix() override {}
    void PopMatrix() override {}
    void Rotate(float, float, float, float) override {}
    void Translate(float, float, float) override {}
    void Scale(float, float, float) override {}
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
    bool DropsPositions() const override { return true; }
    // Sends the last normal and texture coordinate given since the last Settle.
    void Settle();

private:
    std::array<float, 3> m_normal{};
    std::array<float, 2> m_texCoord{};
    bool m_hasNormal = false, m_hasTexCoord = false;
};
