#include <epoxy/gl.h>

#include "render/GlDrawSink.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/MessageBox.h"
#include "geometry/MatrixUtils.h"
#include "render/SceneGlObjects.h"
#include "render/WireShapes.h"

static_assert(kDrawPoints == GL_POINTS && kDrawLines == GL_LINES && kDrawLineLoop == GL_LINE_LOOP &&
              kDrawLineStrip == GL_LINE_STRIP && kDrawTriangles == GL_TRIANGLES &&
              kDrawTriangleStrip == GL_TRIANGLE_STRIP && kDrawTriangleFan == GL_TRIANGLE_FAN &&
              kDrawQuads == GL_QUADS && kDrawQuadStrip == GL_QUAD_STRIP && kDrawPolygon == GL_POLYGON &&
              kDrawTexture2D == GL_TEXTURE_2D);

namespace {

// The GL objects the renderer drawing now handed over (GlSinkObjects): the lists the sinks make and
// the wire shapes they draw are kept there.
SceneGlObjects* g_objects = nullptr;

// Keeps a display list made through a sink in the GL objects handed over, if any; returns it.
unsigned KeepSinkList(unsigned list) {
    if (g_objects && list != 0) g_objects->sinkLists.push_back(list);
    return list;
}

CWireShapeCache* WireShapes() {
    return g_objects ? &g_objects->wireShapes : nullptr;
}

// Outside a GlDrawBatch every call goes to GL as it comes, in immediate mode. Inside one, the
// vertices of each Begin/End pair are gathered, and runs of primitives of one mode go out together
// as one array draw, before any other call through the sink and when the batch ends. GL is left as
// the immediate calls would leave it: the last normal and texture coordinate given stay current,
// and a vertex sent without a normal or texture coordinate takes the one current before it. Where
// that value is one GL holds but the sink has not seen (given before the batch, or by a list), or
// where another call is made inside the pair, the primitive goes out call by call. Inside glNewList
// the draw is compiled by value.
class GlDrawSink final : public DrawSink {
public:
    void BeginBatch() {
        if (m_batchDepth++ == 0) m_normalKnown = m_texCoordKnown = false;
    }
    void EndBatch() {
        Interrupt();
        --m_batchDepth;
    }

    void Begin(unsigned mode) override {
        if (m_batchDepth == 0 || m_open) {
            Interrupt();
            glBegin(mode);
            // A Begin inside an open pair is refused by GL; the open pair goes on.
            if (!m_open) m_open = m_immediate = true;
            return;
        }
        m_open = true;
        m_mode = mode;
        m_primitiveFirst = m_run.size();
        m_primitiveKinds = 0;
    }
    void End() override {
        if (!m_open) {
            glEnd();
            return;
        }
        m_open = false;
        if (m_immediate) {
            m_immediate = false;
            glEnd();
            return;
        }
        Add();
    }
    void Vertex(const float pos[3], const float normal[3], const float texCoord[2]) override {
        Take(
            {{texCoord[0], texCoord[1]}, {normal[0], normal[1], normal[2]}, {pos[0], pos[1], pos[2]}, kFull});
    }
    void PlainVertex(float x, float y, float z) override { Take({{}, {}, {x, y, z}, kPlain}); }
    void TexturedVertex(float x, float y, float z, float s, float t) override {
        Take({{s, t}, {}, {x, y, z}, kTextured});
    }
    void PushMatrix() override {
        Interrupt();
        glPushMatrix();
    }
    void PopMatrix() override {
        Interrupt();
        glPopMatrix();
    }
    void Rotate(float angle, float x, float y, float z) override {
        Interrupt();
        glRotatef(angle, x, y, z);
    }
    void Translate(float x, float y, float z) override {
        Interrupt();
        glTranslatef(x, y, z);
    }
    void Scale(float x, float y, float z) override {
        Interrupt();
        glScalef(x, y, z);
    }
    void Color(float r, float g, float b) override {
        Interrupt();
        glColor3f(r, g, b);
    }
    void ColorBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) override {
        Interrupt();
        glColor3ub(r, g, b);
    }
    // The list is kept for the renderer drawing, which deletes it with its context.
    unsigned GenList() override {
        Interrupt();
        return KeepSinkList(glGenLists(1));
    }
    // While a list is compiled the values GL holds do not change, and the list, once called, starts
    // from whatever is current then: nothing is known on either side.
    void NewList(unsigned id) override {
        Interrupt();
        glNewList(id, GL_COMPILE);
        m_normalKnown = m_texCoordKnown = false;
    }
    void EndList() override {
        Interrupt();
        glEndList();
        m_normalKnown = m_texCoordKnown = false;
    }
    void CallList(unsigned id) override {
        Interrupt();
        glCallList(id);
        m_normalKnown = m_texCoordKnown = false;
    }
    void BindTexture(unsigned target, unsigned id) override {
        Interrupt();
        glBindTexture(target, id);
    }
    void Enable(unsigned cap) override {
        Interrupt();
        glEnable(cap);
    }
    void Disable(unsigned cap) override {
        Interrupt();
        glDisable(cap);
    }
    // The cached list leaves its own normal current.
    void WireCone(double base, double height) override {
        Interrupt();
        DrawWireCone(WireShapes(), base, height);
        m_normalKnown = m_texCoordKnown = false;
    }
    void WireSphere(double radius) override {
        Interrupt();
        DrawWireSphere(WireShapes(), radius);
        m_normalKnown = m_texCoordKnown = false;
    }
    bool BatchOpen() const { return m_batchDepth > 0; }

private:
    enum Kind : std::uint8_t { kFull, kPlain, kTextured };
    struct Gathered {
        float texCoord[2];
        float normal[3];
        float pos[3];
        Kind kind;
    };
    // The arrays a run is drawn from; each holds the one before it.
    enum Format { kPositions, kTextured2, kLit };

    // A vertex joins the open pair, or goes out at once where the pair is sent call by call or none
    // is open.
    void Take(const Gathered& v) {
        if (m_open && !m_immediate) {
            m_run.push_back(v);
            m_primitiveKinds |= 1u << v.kind;
        } else {
            Interrupt();
            SendImmediate(v);
        }
    }

    // Sends the gathered run, and the open pair so far call by call, so that a call given now
    // reaches GL in its place.
    void Interrupt() {
        Flush();
        if (m_open && !m_immediate) {
            m_immediate = true;
            BeginPairCallByCall();
        }
    }

    // Begins the pair in GL and sends its gathered vertices one call each; after a Flush they are
    // all the run holds.
    void BeginPairCallByCall() {
        glBegin(m_mode);
        for (const Gathered& v : m_run) SendImmediate(v);
        m_run.clear();
        m_primitiveFirst = 0;
    }

    void SendImmediate(const Gathered& v) {
        switch (v.kind) {
            case kFull:
                glNormal3f(v.normal[0], v.normal[1], v.normal[2]);
                glTexCoord2f(v.texCoord[0], v.texCoord[1]);
                glVertex3fv(v.pos);
                std::copy(v.normal, v.normal + 3, m_normal);
                std::copy(v.texCoord, v.texCoord + 2, m_texCoord);
                m_normalKnown = m_texCoordKnown = true;
                break;
            case kPlain:
                glVertex3f(v.pos[0], v.pos[1], v.pos[2]);
                break;
            case kTextured:
                glTexCoord2f(v.texCoord[0], v.texCoord[1]);
                glVertex3f(v.pos[0], v.pos[1], v.pos[2]);
                std::copy(v.texCoord, v.texCoord + 2, m_texCoord);
                m_texCoordKnown = true;
                break;
        }
    }

    // Fills in the values each vertex of the closed pair takes from those current before it, for
    // the arrays of `format`. False when one of them is a value only GL holds.
    bool Resolve(Format format) {
        // A pair of full vertices only takes nothing from before it and leaves its last values.
        if (m_primitiveKinds == 1u << kFull) {
            const Gathered& last = m_run.back();
            std::copy(last.normal, last.normal + 3, m_normal);
            std::copy(last.texCoord, last.texCoord + 2, m_texCoord);
            m_normalKnown = m_texCoordKnown = true;
            return true;
        }
        bool normalKnown = m_normalKnown, texCoordKnown = m_texCoordKnown;
        const float* normal = m_normal;
        const float* texCoord = m_texCoord;
        for (auto v = m_run.begin() + static_cast<std::ptrdiff_t>(m_primitiveFirst); v != m_run.end(); ++v) {
            if (v->kind != kFull) {
                if (format == kLit) {
                    if (!normalKnown) return false;
                    std::copy(normal, normal + 3, v->normal);
                }
                if (v->kind == kPlain && format != kPositions) {
                    if (!texCoordKnown) return false;
                    std::copy(texCoord, texCoord + 2, v->texCoord);
                }
            }
            if (v->kind == kFull) {
                normal = v->normal;
                normalKnown = true;
            }
            if (v->kind != kPlain) {
                texCoord = v->texCoord;
                texCoordKnown = true;
            }
        }
        // What the pair leaves current.
        std::copy(normal, normal + 3, m_normal);
        std::copy(texCoord, texCoord + 2, m_texCoord);
        m_normalKnown = normalKnown;
        m_texCoordKnown = texCoordKnown;
        return true;
    }

    // The closed pair's vertices already stand at the run's end, from m_primitiveFirst.
    void Add() {
        const std::size_t count = m_run.size() - m_primitiveFirst;
        // An empty pair draws nothing and changes no current value.
        if (count == 0) return;
        const Format needed = (m_primitiveKinds & 1u << kFull)       ? kLit
                              : (m_primitiveKinds & 1u << kTextured) ? kTextured2
                                                                     : kPositions;
        // A run is kept short enough that what it holds, here and in the driver, stays small.
        const bool joins = !m_runCounts.empty() && m_runMode == m_mode && m_runFormat >= needed &&
                           m_run.size() <= kRunVertices;
        if (!(joins && Resolve(m_runFormat))) {
            Flush();
            if (!Resolve(needed)) {
                BeginPairCallByCall();
                glEnd();
                return;
            }
            m_runMode = m_mode;
            m_runFormat = needed;
        }
        m_runFirsts.push_back(static_cast<GLint>(m_primitiveFirst));
        m_runCounts.push_back(static_cast<GLsizei>(count));
        m_primitiveFirst = m_run.size();
    }

    // Draws the run's closed pairs; the vertices of a pair not yet added to it move to the front.
    void Flush() {
        if (m_runCounts.empty()) return;
        const GLsizei stride = sizeof(Gathered);
        switch (m_runFormat) {
            case kLit:
                glVertexPointer(3, GL_FLOAT, stride, m_run.front().pos);
                glNormalPointer(GL_FLOAT, stride, m_run.front().normal);
                glTexCoordPointer(2, GL_FLOAT, stride, m_run.front().texCoord);
                glEnableClientState(GL_NORMAL_ARRAY);
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                break;
            case kTextured2:
                glVertexPointer(3, GL_FLOAT, stride, m_run.front().pos);
                glTexCoordPointer(2, GL_FLOAT, stride, m_run.front().texCoord);
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                break;
            case kPositions:
                glVertexPointer(3, GL_FLOAT, stride, m_run.front().pos);
                break;
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        if (m_runCounts.size() == 1)
            glDrawArrays(m_runMode, m_runFirsts[0], m_runCounts[0]);
        else
            glMultiDrawArrays(m_runMode, m_runFirsts.data(), m_runCounts.data(),
                              static_cast<GLsizei>(m_runCounts.size()));
        glDisableClientState(GL_VERTEX_ARRAY);
        // GL leaves the current values of the arrays drawn from undefined; the immediate calls
        // would have left the last ones given.
        if (m_runFormat == kLit) {
            glDisableClientState(GL_NORMAL_ARRAY);
            glNormal3fv(m_normal);
        }
        if (m_runFormat != kPositions) {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoord2fv(m_texCoord);
        }
        m_run.erase(m_run.begin(), m_run.begin() + static_cast<std::ptrdiff_t>(m_primitiveFirst));
        m_primitiveFirst = 0;
        m_runFirsts.clear();
        m_runCounts.clear();
    }

    static constexpr std::size_t kRunVertices = 2048;
    int m_batchDepth = 0;
    bool m_open = false;       // between Begin and End
    bool m_immediate = false;  // the open pair goes out call by call
    unsigned m_mode = 0;
    // The run of closed pairs not yet drawn (one mode, one format), then the vertices of the pair
    // being gathered, from m_primitiveFirst on (the run's size when none is).
    std::vector<Gathered> m_run;
    std::size_t m_primitiveFirst = 0;
    unsigned m_primitiveKinds = 0;  // a bit for each Kind among the pair's vertices
    std::vector<GLint> m_runFirsts;
    std::vector<GLsizei> m_runCounts;
    unsigned m_runMode = 0;
    Format m_runFormat = kPositions;
    // The normal and texture coordinate GL will hold once everything given so far has been drawn,
    // where the sink gave them.
    float m_normal[3] = {}, m_texCoord[2] = {};
    bool m_normalKnown = false, m_texCoordKnown = false;
};

GlDrawSink g_glSink;

// Before main: every program that links the renderer's passes links this file with them.
[[maybe_unused]] const bool g_glSinkIsBase = (UseGlDrawSink(), true);

void RefuseDirectGl(const char* what) {
    std::fprintf(stderr, "%s: %s calls GL itself while a draw batch is open.\n", platform::kAppName, what);
    std::abort();
}

DirectGlRefusal g_refusal = RefuseDirectGl;

}  // namespace

GlSinkObjects::GlSinkObjects(SceneGlObjects& gl) : m_previous(std::exchange(g_objects, &gl)) {}

GlSinkObjects::~GlSinkObjects() {
    g_objects = m_previous;
}

void UseGlDrawSink() {
    SetBaseDrawSink(&g_glSink);
}

GlDrawBatch::GlDrawBatch() {
    g_glSink.BeginBatch();
}

GlDrawBatch::~GlDrawBatch() {
    g_glSink.EndBatch();
}

bool GlDrawBatch::Open() {
    return g_glSink.BatchOpen();
}

bool DrawingToGl() {
    return &CurrentDrawSink() == &g_glSink;
}

void SetDirectGlRefusal(DirectGlRefusal refusal) {
    g_refusal = refusal ? refusal : RefuseDirectGl;
}

void CheckDirectGlCall(const char* what) {
    if (GlDrawBatch::Open()) g_refusal(what);
}

#ifndef NDEBUG
void DirectGlCall(const char* what) {
    CheckDirectGlCall(what);
}
#endif

// ---------------------------------------------------------------------------------------------------
// Hidden pass
// ---------------------------------------------------------------------------------------------------

void HiddenGlDrawSink::Vertex(const float[3], const float normal[3], const float texCoord[2]) {
    m_normal = {normal[0], normal[1], normal[2]};
    m_texCoord = {texCoord[0], texCoord[1]};
    m_hasNormal = m_hasTexCoord = true;
}
void HiddenGlDrawSink::TexturedVertex(float, float, float, float s, float t) {
    m_texCoord = {s, t};
    m_hasTexCoord = true;
}
void HiddenGlDrawSink::Color(float r, float g, float b) {
    glColor3f(r, g, b);
}
void HiddenGlDrawSink::ColorBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    glColor3ub(r, g, b);
}
unsigned HiddenGlDrawSink::GenList() {
    return KeepSinkList(glGenLists(1));
}
void HiddenGlDrawSink::NewList(unsigned id) {
    glNewList(id, GL_COMPILE);
}
void HiddenGlDrawSink::EndList() {
    glEndList();
}
void HiddenGlDrawSink::CallList(unsigned id) {
    // A list may set a normal of its own after the vertices given so far.
    Settle();
    glCallList(id);
}
void HiddenGlDrawSink::BindTexture(unsigned target, unsigned id) {
    glBindTexture(target, id);
}
void HiddenGlDrawSink::Enable(unsigned cap) {
    glEnable(cap);
}
void HiddenGlDrawSink::Disable(unsigned cap) {
    glDisable(cap);
}
void HiddenGlDrawSink::WireCone(double base, double height) {
    // Its list is made and called as when it shows, so the list names that follow stay the same.
    Settle();
    DrawWireCone(WireShapes(), base, height);
}
void HiddenGlDrawSink::WireSphere(double radius) {
    Settle();
    DrawWireSphere(WireShapes(), radius);
}
void HiddenGlDrawSink::Settle() {
    if (m_hasNormal) glNormal3f(m_normal[0], m_normal[1], m_normal[2]);
    if (m_hasTexCoord) glTexCoord2f(m_texCoord[0], m_texCoord[1]);
    m_hasNormal = m_hasTexCoord = false;
}
