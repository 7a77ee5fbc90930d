// Inside a batch the OpenGL drawing sink sends runs of primitives as array draws. Whatever it sends,
// the frame and the values GL keeps current afterwards (normal, texture coordinate, colour) must be
// those the same calls give in immediate mode, one GL call per attribute: lit and textured, so a
// wrong normal or texture coordinate shows in the pixels.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "OffscreenGl.h"
#include "geometry/MatrixUtils.h"
#include "render/WireShapes.h"
#include "render/GlDrawSink.h"

namespace {

constexpr int kSize = 64;

// The calls as immediate mode takes them, one by one: what the array draws must match.
class ImmediateSink final : public DrawSink {
public:
    void Begin(unsigned mode) override { glBegin(mode); }
    void End() override { glEnd(); }
    // The vertex call goes last because GL takes the normal and texture coordinate current at that
    // moment; set after it, they would reach the next vertex instead.
    void Vertex(const float pos[3], const float normal[3], const float texCoord[2]) override {
        glNormal3f(normal[0], normal[1], normal[2]);
        glTexCoord2f(texCoord[0], texCoord[1]);
        glVertex3fv(pos);
    }
    void PlainVertex(float x, float y, float z) override { glVertex3f(x, y, z); }
    void TexturedVertex(float x, float y, float z, float s, float t) override {
        glTexCoord2f(s, t);
        glVertex3f(x, y, z);
    }
    void PushMatrix() override { glPushMatrix(); }
    void PopMatrix() override { glPopMatrix(); }
    void Rotate(float angle, float x, float y, float z) override { glRotatef(angle, x, y, z); }
    void Translate(float x, float y, float z) override { glTranslatef(x, y, z); }
    void Scale(float x, float y, float z) override { glScalef(x, y, z); }
    void Color(float r, float g, float b) override { glColor3f(r, g, b); }
    void ColorBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) override { glColor3ub(r, g, b); }
    unsigned GenList() override { return glGenLists(1); }
    // GL_COMPILE records the calls without carrying them out, so current values and the matrix
    // stay as they are until glCallList.
    void NewList(unsigned id) override { glNewList(id, GL_COMPILE); }
    void EndList() override { glEndList(); }
    void CallList(unsigned id) override { glCallList(id); }
    void BindTexture(unsigned target, unsigned id) override { glBindTexture(target, id); }
    void Enable(unsigned cap) override { glEnable(cap); }
    void Disable(unsigned cap) override { glDisable(cap); }
    void WireCone(double base, double height) override { DrawWireCone(nullptr, base, height); }
    void WireSphere(double radius) override { DrawWireSphere(nullptr, radius); }
};

struct Outcome {
    std::vector<std::uint8_t> pixels;
    // GL_CURRENT_NORMAL gives three floats, so the fourth element of normal stays at the zero set
    // here and compares equal in both runs.
    std::array<float, 4> normal{}, texCoord{}, colour{};
    GLenum error = GL_NO_ERROR;
};

// A vertex with its own normal and texture coordinate, placed from a few numbers.
void Full(DrawSink& s, float x, float y, float nx, float ny, float tex) {
    // The normals need not be of unit length and Run does not enable GL_NORMALIZE, so their length
    // changes the lighting as well as their direction. A tex of 0.1 gives the coordinate (0.1,
    // 0.9).
    const float pos[3] = {x, y, 0}, normal[3] = {nx, ny, 0.6f}, texCoord[2] = {tex, 1 - tex};
    s.Vertex(pos, normal, texCoord);
}

using Script = std::function<void(DrawSink&)>;

class GlDrawSinkRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without a context s_ready stays false, and SetUp then fails each test with its message
        // instead of letting GL calls run with nothing current.
        if (!s_gl.Create()) return;
        GLuint fbo = 0, colour = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        // There is a colour buffer and no depth buffer, so where shapes overlap the one drawn
        // later wins; a run sent out of order would show.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        s_ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // A texture whose every texel differs, so any change of texture coordinate shows.
        std::vector<std::uint8_t> texels(16 * 16 * 3);
        // The values wrap at 256: the first texel is (11, 48, 85), the next (122, 159, 196). From
        // texel to texel a channel moves on by 3 * 37 = 111, which is odd, so it takes 256
        // different values over the 256 texels.
        for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<std::uint8_t>(i * 37 + 11);
        glGenTextures(1, &s_texture);
        glBindTexture(GL_TEXTURE_2D, s_texture);
        // The default minifying filter needs mipmaps, and with level 0 alone the texture would be
        // incomplete and texturing would have no effect.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 16, 16, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    }
    static void TearDownTestSuite() { s_gl.Destroy(); }

    void SetUp() override {
        ASSERT_TRUE(s_ready) << "no offscreen OpenGL context";
        ASSERT_TRUE(s_gl.MakeCurrent());
    }

    // Runs the script through the sink on a cleared, lit, textured frame, after setting the current
    // values the script may take over, then draws one more quad without values of its own, so what
    // the script left current shows in the picture too.
    static Outcome Run(DrawSink& sink, const Script& script, bool batched) {
        // Each glGetError call takes one recorded error, so the loop empties what earlier runs
        // left and the error read at the end belongs to this run.
        while (glGetError() != GL_NO_ERROR) {
        }
        glViewport(0, 0, kSize, kSize);
        glClearColor(0.1f, 0.2f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        // A script may leave a translation on the matrix, as the display list one does; without
        // this reset it would shift the next run.
        glLoadIdentity();
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const float light[4] = {0.3f, 0.5f, 1, 0};
        // The fourth component 0 makes this a direction, not a point. GL transforms it by the
        // modelview matrix at this call, so the identity has to be loaded first.
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, s_texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glShadeModel(GL_SMOOTH);
        // Bare vertices ahead of a script's own values take these three, so a batched draw that
        // lost or replaced them shows in the picture.
        glColor3f(0.9f, 0.8f, 0.7f);
        glNormal3f(-0.4f, 0.2f, 0.9f);
        glTexCoord2f(0.31f, 0.77f);
        if (batched) {
            // The batch ends with this scope, before the direct GL calls below, so the quad and
            // the queries come after whatever the script sent.
            GlDrawBatch batch;
            script(sink);
        } else {
            script(sink);
        }
        glBegin(GL_QUADS);
        // Covers the top right 16 x 16 pixels, since x = 0.5 maps to (0.5 + 1) / 2 * 64 = 48. A
        // translation the script leaves behind moves it, so the matrix is compared too.
        glVertex2f(0.5f, 0.5f);
        glVertex2f(1, 0.5f);
        glVertex2f(1, 1);
        glVertex2f(0.5f, 1);
        glEnd();
        Outcome out;
        glGetFloatv(GL_CURRENT_NORMAL, out.normal.data());
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, out.texCoord.data());
        glGetFloatv(GL_CURRENT_COLOR, out.colour.data());
        glFinish();
        out.pixels.resize(kSize * kSize * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
        out.error = glGetError();
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_TEXTURE_2D);
        return out;
    }

    // Runs the script in immediate mode for the reference, then through the GL sink inside a
    // batch. A failed ASSERT_TRUE returns from this helper alone, so the remaining cases still
    // run.
    static void ExpectSameAsImmediate(const std::string& name, const Script& script) {
        ImmediateSink immediate;
        const Outcome want = Run(immediate, script, false);
        SetDrawSink(nullptr);
        ASSERT_TRUE(DrawingToGl());
        const Outcome got = Run(CurrentDrawSink(), script, true);
        int differing = 0;
        // Counts differing colour bytes, with no tolerance, so a failure prints one number rather
        // than two lists of 64 * 64 * 4 = 16384.
        for (std::size_t i = 0; i < want.pixels.size(); ++i) differing += want.pixels[i] != got.pixels[i];
        EXPECT_EQ(differing, 0) << name;
        EXPECT_EQ(got.normal, want.normal) << name;
        EXPECT_EQ(got.texCoord, want.texCoord) << name;
        EXPECT_EQ(got.colour, want.colour) << name;
        EXPECT_EQ(got.error, want.error) << name;
    }

    static inline rendertest::OffscreenGl s_gl;
    static inline bool s_ready = false;
    static inline GLuint s_texture = 0;
};

TEST_F(GlDrawSinkRender, EveryKindOfPrimitiveDrawsAndLeavesWhatImmediateCallsDo) {
    const std::vector<std::pair<std::string, Script>> cases = {
        {"full strip",
         [](DrawSink& s) {
             s.Begin(kDrawTriangleStrip);
             Full(s, -1, -1, 0.1f, 0.2f, 0.1f);
             Full(s, -1, 0.4f, -0.3f, 0.1f, 0.9f);
             Full(s, 0.3f, -0.8f, 0.5f, -0.2f, 0.4f);
             Full(s, 0.2f, 0.5f, 0.2f, 0.7f, 0.6f);
             s.End();
         }},
        {"bare quad takes the normal and coordinate current before it",
         [](DrawSink& s) {
             // All four take normal (-0.4, 0.2, 0.9) and texture coordinate (0.31, 0.77) from Run,
             // so the quad shows a single texture sample.
             s.Begin(kDrawQuads);
             s.PlainVertex(-0.9f, -0.9f, 0);
             s.PlainVertex(0.4f, -0.9f, 0);
             s.PlainVertex(0.4f, 0.3f, 0);
             s.PlainVertex(-0.9f, 0.3f, 0);
             s.End();
         }},
        {"textured fan keeps the normal current before it",
         [](DrawSink& s) {
             s.Begin(kDrawTriangleFan);
             s.TexturedVertex(-0.2f, -0.2f, 0, 0.5f, 0.5f);
             s.TexturedVertex(-1, -1, 0, 0, 0);
             s.TexturedVertex(0.4f, -1, 0, 1, 0);
             s.TexturedVertex(0.4f, 0.4f, 0, 1, 1);
             s.TexturedVertex(-1, 0.4f, 0, 0, 1);
             s.End();
         }},
        {"bare and textured vertices after a full one carry its values on",
         [](DrawSink& s) {
             s.Begin(kDrawPolygon);
             Full(s, -1, -1, 0.6f, 0.1f, 0.2f);
             // Takes normal (0.6, 0.1, 0.6) and coordinate (0.2, 0.8) from the vertex before. The
             // next one changes the coordinate to (0.9, 0.3) and keeps the normal, and the bare
             // one after that takes both.
             s.PlainVertex(0.4f, -1, 0);
             s.TexturedVertex(0.4f, 0.4f, 0, 0.9f, 0.3f);
             s.PlainVertex(-0.3f, 0.6f, 0);
             Full(s, -1, 0.4f, -0.5f, 0.3f, 0.7f);
             s.End();
         }},
        {"bare vertex ahead of the first normal takes the one held before",
         [](DrawSink& s) {
             s.Begin(kDrawTriangles);
             // This vertex needs Run's normal and coordinate although the values that follow
             // differ; an array draw must fill them in for it rather than use the first ones
             // given.
             s.PlainVertex(-1, -1, 0);
             Full(s, 0.4f, -1, 0.3f, 0.3f, 0.8f);
             s.TexturedVertex(-0.2f, 0.4f, 0, 0.2f, 0.6f);
             s.End();
         }},
        {"textured vertex ahead of the first normal takes the one held before",
         [](DrawSink& s) {
             s.Begin(kDrawTriangleStrip);
             s.TexturedVertex(-1, -1, 0, 0.1f, 0.9f);
             s.TexturedVertex(-1, 0.4f, 0, 0.7f, 0.2f);
             Full(s, 0.4f, -1, 0.3f, 0.3f, 0.8f);
             s.PlainVertex(0.4f, 0.4f, 0);
             s.End();
         }},
        {"bare vertex ahead of the first texture coordinate",
         [](DrawSink& s) {
             s.Begin(kDrawTriangles);
             s.PlainVertex(-1, -1, 0);
             s.TexturedVertex(0.4f, -1, 0, 0.8f, 0.1f);
             s.TexturedVertex(-0.2f, 0.4f, 0, 0.2f, 0.6f);
             s.End();
         }},
        {"a colour inside the primitive colours the vertices after it",
         [](DrawSink& s) {
             s.Begin(kDrawQuadStrip);
             Full(s, -1, -1, 0.1f, 0.1f, 0.1f);
             Full(s, -1, 0.4f, 0.2f, 0.1f, 0.3f);
             // The first two vertices keep (0.9, 0.8, 0.7) and the third takes this. ColorBytes
             // then gives the fourth 255/255, 40/255, 90/255, about (1, 0.16, 0.35), which also
             // stays current.
             s.Color(0.2f, 1, 0.4f);
             Full(s, 0.4f, -1, 0.1f, 0.4f, 0.6f);
             s.ColorBytes(255, 40, 90);
             Full(s, 0.4f, 0.4f, -0.2f, 0.1f, 0.9f);
             s.End();
         }},
        {"empty and short primitives between two strips",
         [](DrawSink& s) {
             s.Begin(kDrawQuads);
             s.End();
             s.Begin(kDrawTriangleStrip);
             Full(s, -1, -1, 0.1f, 0.2f, 0.1f);
             Full(s, -1, 0.4f, -0.3f, 0.1f, 0.9f);
             Full(s, 0.3f, -0.8f, 0.5f, -0.2f, 0.4f);
             s.End();
             s.Begin(kDrawTriangleStrip);
             // One vertex makes no triangle, yet its normal (0.7, 0.7, 0.6) and coordinate (0.3,
             // 0.7) become current and show in the closing quad.
             Full(s, 0.3f, 0.3f, 0.7f, 0.7f, 0.3f);
             s.End();
         }},
        {"strips of one mode drawn together, each with the values it takes",
         [](DrawSink& s) {
             s.Begin(kDrawTriangleStrip);
             Full(s, -1, -1, 0.1f, 0.2f, 0.1f);
             Full(s, -1, -0.5f, -0.3f, 0.1f, 0.9f);
             Full(s, -0.5f, -1, 0.5f, -0.2f, 0.4f);
             s.End();
             s.Begin(kDrawTriangleStrip);
             // This strip takes its values from the last vertex of the strip before: normal (0.5,
             // -0.2, 0.6) and coordinate (0.4, 0.6). Drawn in one call with its neighbours, each
             // vertex needs them written out.
             s.PlainVertex(-0.5f, -0.5f, 0);
             s.PlainVertex(-0.5f, 0, 0);
             s.PlainVertex(0, -0.5f, 0);
             s.PlainVertex(0, 0, 0);
             s.End();
             s.Begin(kDrawTriangleStrip);
             s.TexturedVertex(0, 0, 0, 0.9f, 0.1f);
             s.TexturedVertex(0, 0.5f, 0, 0.4f, 0.3f);
             s.TexturedVertex(0.5f, 0, 0, 0.2f, 0.8f);
             s.End();
             s.Begin(kDrawTriangleStrip);
             Full(s, 0.5f, 0.5f, 0.4f, -0.1f, 0.3f);
             s.PlainVertex(0.5f, 0.9f, 0);
             Full(s, 0.9f, 0.5f, -0.2f, 0.5f, 0.6f);
             s.End();
         }},
        {"a run broken by a primitive needing more, a mode change and a matrix change",
         [](DrawSink& s) {
             s.Begin(kDrawTriangleFan);
             s.TexturedVertex(-1, -1, 0, 0.2f, 0.2f);
             s.TexturedVertex(-0.4f, -1, 0, 0.7f, 0.2f);
             s.TexturedVertex(-0.4f, -0.4f, 0, 0.7f, 0.7f);
             s.End();
             s.Begin(kDrawTriangleFan);
             Full(s, -0.4f, -0.4f, 0.3f, 0.1f, 0.2f);
             Full(s, 0.2f, -0.4f, -0.3f, 0.6f, 0.5f);
             Full(s, 0.2f, 0.2f, 0.1f, -0.4f, 0.8f);
             s.End();
             // What was begun before this belongs under the old matrix, so vertices still held
             // have to be drawn before the translation takes effect.
             s.Translate(0.2f, 0.1f, 0);
             s.Begin(kDrawTriangleFan);
             s.PlainVertex(0.2f, 0.2f, 0);
             s.PlainVertex(0.7f, 0.2f, 0);
             s.PlainVertex(0.7f, 0.7f, 0);
             s.End();
             s.Begin(kDrawQuads);
             s.PlainVertex(-1, 0.5f, 0);
             s.PlainVertex(-0.6f, 0.5f, 0);
             s.PlainVertex(-0.6f, 0.9f, 0);
             s.PlainVertex(-1, 0.9f, 0);
             s.End();
             s.Translate(-0.2f, -0.1f, 0);
         }},
        {"a call inside a primitive after a run of others",
         [](DrawSink& s) {
             s.Begin(kDrawQuadStrip);
             Full(s, -1, -1, 0.3f, 0.1f, 0.2f);
             Full(s, -1, -0.2f, 0.1f, 0.5f, 0.7f);
             Full(s, -0.2f, -1, -0.2f, 0.3f, 0.4f);
             Full(s, -0.2f, -0.2f, 0.6f, 0.2f, 0.9f);
             s.End();
             s.Begin(kDrawQuadStrip);
             Full(s, 0, 0, 0.2f, 0.4f, 0.1f);
             Full(s, 0, 0.8f, -0.4f, 0.2f, 0.5f);
             // The strip before and the first two vertices of this one keep Run's colour; the
             // change applies from the third vertex on, even if that finished strip is still
             // waiting to be drawn.
             s.Color(0.9f, 0.3f, 0.2f);
             Full(s, 0.8f, 0, 0.5f, 0.5f, 0.3f);
             Full(s, 0.8f, 0.8f, 0.1f, -0.3f, 0.8f);
             s.End();
         }},
        {"a run too long for one draw goes out in parts",
         [](DrawSink& s) {
             // 24 x 24 strips of six vertices: far more than one run holds.
             for (int row = 0; row < 24; ++row)
                 for (int col = 0; col < 24; ++col) {
                     // Cells are 1/12 wide and strips 1/13, so neighbours leave a gap. In all
                     // there are 576 strips with 3456 vertices.
                     const float x = -1 + col / 12.0f, y = -1 + row / 12.0f, d = 1 / 13.0f;
                     const float n = (row * 24 + col) % 7 * 0.1f;
                     s.Begin(kDrawQuadStrip);
                     Full(s, x, y, n, 0.2f, 0.1f);
                     Full(s, x, y + d, -n, 0.4f, 0.6f);
                     Full(s, x + d / 2, y, 0.3f, n, 0.3f);
                     Full(s, x + d / 2, y + d, 0.2f, -n, 0.8f);
                     Full(s, x + d, y, n, n, 0.5f);
                     Full(s, x + d, y + d, -n, 0.1f, n);
                     s.End();
                 }
         }},
        {"a list compiled from the sink and called",
         [](DrawSink& s) {
             const unsigned list = s.GenList();
             s.NewList(list);
             // Recorded in the list, so it takes effect at CallList and then stays on the matrix,
             // moving the closing quad by 0.1.
             s.Translate(0.1f, 0, 0);
             s.Begin(kDrawTriangleFan);
             Full(s, -1, -1, 0.2f, 0.5f, 0.3f);
             s.PlainVertex(0.4f, -1, 0);
             s.TexturedVertex(0.2f, 0.4f, 0, 0.6f, 0.6f);
             s.End();
             s.Begin(kDrawQuads);
             // On the call this quad takes the fan's last values: normal (0.2, 0.5, 0.6) and
             // coordinate (0.6, 0.6).
             s.PlainVertex(-0.9f, 0.5f, 0);
             s.PlainVertex(-0.5f, 0.5f, 0);
             s.PlainVertex(-0.5f, 0.9f, 0);
             s.PlainVertex(-0.9f, 0.9f, 0);
             s.End();
             s.EndList();
             // Compiling sets nothing current; calling the list does.
             s.Begin(kDrawTriangles);
             Full(s, 0.5f, -1, -0.6f, 0.2f, 0.5f);
             Full(s, 1, -1, -0.6f, 0.2f, 0.5f);
             Full(s, 1, -0.5f, -0.6f, 0.2f, 0.5f);
             s.End();
             // Replaces the normal (-0.6, 0.2, 0.6) left by the triangle with the list's (0.2,
             // 0.5, 0.6).
             s.CallList(list);
             glDeleteLists(list, 1);
         }},
    };
    for (const auto& [name, script] : cases) ExpectSameAsImmediate(name, script);
}

std::vector<std::string> g_refused;

// A direct GL call is refused only while a batch is open, nested ones included; the marker at the
// places that call GL themselves refuses where assertions are on and costs nothing elsewhere.
TEST(GlDrawBatchGuard, RefusesADirectGlCallOnlyWhileABatchIsOpen) {
    g_refused.clear();
    SetDirectGlRefusal([](const char* what) { g_refused.emplace_back(what); });
    CheckDirectGlCall("before");
    {
        GlDrawBatch batch;
        EXPECT_TRUE(GlDrawBatch::Open());
        CheckDirectGlCall("inside");
        { GlDrawBatch nested; }
        // The nested batch has just closed while the outer one is still open, so the guard must
        // track nesting; a flag cleared by the inner batch would let this call through.
        CheckDirectGlCall("after a nested one");
        DirectGlCall("marked");
    }
    EXPECT_FALSE(GlDrawBatch::Open());
    CheckDirectGlCall("after");
    DirectGlCall("marked after");
    // Takes the handler out again so later tests do not write to g_refused.
    SetDirectGlRefusal(nullptr);
#ifdef NDEBUG
    const std::vector<std::string> expected{"inside", "after a nested one"};
#else
    const std::vector<std::string> expected{"inside", "after a nested one", "marked"};
#endif
    EXPECT_EQ(g_refused, expected);
}

}  // namespace
