#include <epoxy/gl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <vector>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "app/MainFrame.h"
#include "scene/MatrixUtils.h"
#include "scene/Settings.h"

namespace {

using rendertest::WaitFor;
using ShownFrame = rendertest::ShownAquarium;

}  // namespace

TEST_F(ShownFrame, CoversTheScreenWithoutDecorations) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame->geometry(), screen);
    EXPECT_EQ(frame->m_wndView.width(), screen.width());
    EXPECT_EQ(frame->m_wndView.height(), screen.height());
    EXPECT_EQ(g_windowWidth, screen.width());
    EXPECT_EQ(g_windowHeight, screen.height());
}

TEST_F(ShownFrame, TimerRendersFramesAndEachFrameRunsItsScenePasses) {
    const auto frames0 = frame->m_wndView.FrameCount();
    const auto passes0 = frame->m_wndView.FishPassCount();
    ASSERT_TRUE(WaitFor([&] { return frame->m_wndView.FrameCount() >= frames0 + 5; }));
    const auto frames = frame->m_wndView.FrameCount() - frames0;
    const auto passes = frame->m_wndView.FishPassCount() - passes0;
    // Dim pass only without the ambient-shadow extension, plus the lit pass and the depth pass.
    const std::uint64_t perFrame = frame->m_wndView.m_hasShadowAmbient ? 2 : 3;
    EXPECT_EQ(passes, frames * perFrame);
}

TEST_F(ShownFrame, EscapeClosesTheFrame) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QGuiApplication::sendEvent(&frame->m_wndView, &press);
    EXPECT_TRUE(WaitFor([&] { return !frame->isVisible(); }, 2000));
    EXPECT_FALSE(frame->m_wndView.GlReady());
}

TEST_F(ShownFrame, ZoomToolMovesTheCameraWhileTheButtonIsHeld) {
    CAquariumWnd& view = frame->m_wndView;
    view.m_toolPopup.m_selectedTool = ID_TOOL_ZOOM_IN;
    view.m_tool = ID_TOOL_ZOOM_IN;
    view.m_buttonDown = 1;
    for (int i = 0; i < 200; ++i) view.StepZoom();
    EXPECT_LE(view.m_zoom, -20.0f);
    EXPECT_GT(view.m_zoom, -20.2f);
    view.m_tool = ID_TOOL_ZOOM_OUT;
    for (int i = 0; i < 300; ++i) view.StepZoom();
    EXPECT_GE(view.m_zoom, 0.0f);
    EXPECT_LT(view.m_zoom, 0.2f);
    view.m_buttonDown = 0;
    view.m_toolPopup.m_selectedTool = ID_TOOL_NET;
}

TEST_F(ShownFrame, WireShapesAreCompiledOncePerParameterSet) {
    ASSERT_TRUE(frame->m_wndView.GlReady());
    // Sizes the tank itself never draws, so the counts start from whatever it has cached.
    const int spheres = ShapeListCount(kShapeSphere), cones = ShapeListCount(kShapeCone);
    DrawWireSphere(7.25);
    DrawWireSphere(7.25);
    EXPECT_EQ(ShapeListCount(kShapeSphere), spheres + 1);
    DrawWireSphere(7.2500001);
    EXPECT_EQ(ShapeListCount(kShapeSphere), spheres + 2);
    DrawWireCone(6, 2);
    DrawWireCone(2, 6);
    DrawWireCone(6, 2);
    EXPECT_EQ(ShapeListCount(kShapeCone), cones + 2);
    const double params[] = {6.0, 2.0};
    EXPECT_NE(FindShapeList(kShapeCone, params, 2), 0u);
    EXPECT_TRUE(glIsList(FindShapeList(kShapeCone, params, 2)));
}

// The net's placement before the first frame compiles its cone's list without drawing it; the list
// then draws the cone as one made by a draw does.
TEST_F(ShownFrame, CompileOnlyWireShapesMakeTheirListsAndDrawNothing) {
    ASSERT_TRUE(frame->m_wndView.GlReady());
    std::vector<GLfloat> buffer(1 << 16);
    // Seen from the identity view, scaled into the clip volume.
    auto valuesDrawn = [&](auto draw) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glScalef(0.1f, 0.1f, 0.1f);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const GLint values = glRenderMode(GL_RENDER);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        return values;
    };
    const double compiledOnly[] = {4.5, 1.5}, drawnFirst[] = {5.5, 1.5};
    const int cones = ShapeListCount(kShapeCone);
    GLint onlyCompiled = -1, cachedInside = -1;
    {
        const ShapeListsCompileOnly compileOnly;
        onlyCompiled = valuesDrawn([] { DrawWireCone(4.5, 1.5); });
        { const ShapeListsCompileOnly nested; }
        cachedInside = valuesDrawn([] { DrawWireCone(4.5, 1.5); });
    }
    EXPECT_EQ(onlyCompiled, 0);
    EXPECT_EQ(cachedInside, 0);
    EXPECT_EQ(ShapeListCount(kShapeCone), cones + 1);
    const unsigned list = FindShapeList(kShapeCone, compiledOnly, 2);
    ASSERT_NE(list, 0u);
    // Out of the scope the cached cone draws, as many values as a cone first met by a draw.
    const GLint replayed = valuesDrawn([] { DrawWireCone(4.5, 1.5); });
    const GLint drawn = valuesDrawn([] { DrawWireCone(5.5, 1.5); });
    EXPECT_GT(replayed, 0);
    EXPECT_EQ(replayed, drawn);
    EXPECT_EQ(valuesDrawn([&] { glCallList(list); }), replayed);
    EXPECT_NE(FindShapeList(kShapeCone, drawnFirst, 2), list);
}
