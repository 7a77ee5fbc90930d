// The GL drawing sink gathers a primitive and draws it from arrays: the pixels must be those of the
// same calls made one by one in immediate mode, with colours changed inside a primitive, vertices
// that take the colour current before it, and the colour a primitive leaves for what follows.
#include <epoxy/gl.h>

#include <QOpenGLContext>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "sim/DrawSink.h"

using rendertest::ShownAquarium;

namespace {

// Checks a drawing sink against plain OpenGL by painting the same small scene through both and
// comparing the bytes read back. Draw gives each scene a fixed 64 by 64 view, a cleared target and
// a known current colour, so the two runs start alike. The test holds pairs of callbacks, runs
// both of a pair through Draw and needs equal pixels. Each callback ends with a quad that sets no
// colour, which turns the colour left current into something the comparison can see.
class DrawSinkArrays : public ShownAquarium {
protected:
    std::vector<std::uint8_t> Draw(const std::function<void()>& draw) {
        glViewport(0, 0, 64, 64);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, 4, 0, 4, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        // The viewport is set before this push, so the matching pop does not bring it back: it
        // stays 64 by 64 after the call.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        for (GLenum off :
             {GL_LIGHTING, GL_TEXTURE_2D, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_FOG, GL_POLYGON_SMOOTH})
            glDisable(off);
        // Enabling GL_TEXTURE_2D is state of a texture unit, so the loop above reached only the
        // active one. Units 1 and 0 are switched off by name, ending with unit 0 active.
        glActiveTexture(GL_TEXTURE1);
        glDisable(GL_TEXTURE_2D);
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_TEXTURE_2D);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Vertices sent before a primitive's first colour must come out in this green. Setting it
        // here also keeps the colour left by one drawing out of the next.
        glColor3f(0.0f, 1.0f, 0.0f);
        draw();
        glFinish();
        std::vector<std::uint8_t> out(64 * 64 * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        glPopAttrib();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        return out;
    }
};

TEST_F(DrawSinkArrays, DrawsTheSamePixelsAsImmediateMode) {
    struct Case {
        const char* what;
        std::function<void()> throughSink;
        std::function<void()> immediate;
    };
    // A second quad with no colour of its own shows the colour the first one left current.
    const auto follower = [] {
        glBegin(GL_QUADS);
        glVertex2f(2, 2);
        glVertex2f(4, 2);
        glVertex2f(4, 4);
        glVertex2f(2, 4);
        glEnd();
    };
    // The callbacks run only in the loop below, once a context is current; building the table
    // draws nothing.
    const Case cases[] = {
        {"colours changed between the vertices",
         [&] {
             DrawSink& s = CurrentDrawSink();
             s.Begin(kDrawQuads);
             s.ColorBytes(255, 0, 0);
             s.PlainVertex(0, 0, 0);
             s.PlainVertex(2, 0, 0);
             s.ColorBytes(0, 0, 255);
             s.PlainVertex(2, 2, 0);
             s.PlainVertex(0, 2, 0);
             s.End();
             follower();
         },
         [&] {
             glBegin(GL_QUADS);
             glColor3ub(255, 0, 0);
             glVertex3f(0, 0, 0);
             glVertex3f(2, 0, 0);
             glColor3ub(0, 0, 255);
             glVertex3f(2, 2, 0);
             glVertex3f(0, 2, 0);
             glEnd();
             follower();
         }},
        {"vertices before the first colour take the one current before the primitive",
         [&] {
             DrawSink& s = CurrentDrawSink();
             s.Begin(kDrawTriangleStrip);
             // These two vertices stay green and the next two are red, so a sink that gave the
             // whole strip one colour would lose the blend between them.
             s.PlainVertex(0, 0, 0);
             s.PlainVertex(3, 0, 0);
             s.Color(1.0f, 0.0f, 0.0f);
             s.PlainVertex(0, 3, 0);
             s.PlainVertex(3, 3, 0);
             s.End();
             follower();
         },
         [&] {
             glBegin(GL_TRIANGLE_STRIP);
             glVertex3f(0, 0, 0);
             glVertex3f(3, 0, 0);
             glColor3f(1.0f, 0.0f, 0.0f);
             glVertex3f(0, 3, 0);
             glVertex3f(3, 3, 0);
             glEnd();
             follower();
         }},
        {"a colour given after the last vertex",
         [&] {
             DrawSink& s = CurrentDrawSink();
             s.Begin(kDrawTriangles);
             s.PlainVertex(0, 0, 0);
             s.PlainVertex(2, 0, 0);
             s.PlainVertex(0, 2, 0);
             // No vertex is left to take this blue: the triangle stays green, and only the
             // follower shows whether the sink passed the colour on.
             s.Color(0.0f, 0.0f, 1.0f);
             s.End();
             follower();
         },
         [&] {
             glBegin(GL_TRIANGLES);
             glVertex3f(0, 0, 0);
             glVertex3f(2, 0, 0);
             glVertex3f(0, 2, 0);
             glColor3f(0.0f, 0.0f, 1.0f);
             glEnd();
             follower();
         }},
    };
    ASSERT_TRUE(DrawingToGl());
    view().RenderFrame();  // leaves the view's context current
    ASSERT_NE(QOpenGLContext::currentContext(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> sink = Draw(c.throughSink);
        const std::vector<std::uint8_t> immediate = Draw(c.immediate);
        std::size_t lit = 0;
        for (std::size_t i = 0; i < immediate.size(); i += 4)
            lit += immediate[i] || immediate[i + 1] || immediate[i + 2];
        // One unit is 16 pixels, so the follower alone lights 32 * 32 = 1024 pixels, exactly this
        // limit. Passing therefore needs pixels from the primitive under test too.
        EXPECT_GT(lit, 64u * 64u / 4) << "the immediate drawing shows too little to compare";
        EXPECT_EQ(sink, immediate);
    }
}

}  // namespace
