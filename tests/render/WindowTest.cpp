#include <epoxy/gl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "app/MainFrame.h"
#include "geometry/MatrixUtils.h"
#include "render/WireShapes.h"
#include "settings/Settings.h"
#include "ui/ModelessDialogs.h"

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
    EXPECT_EQ(view().Scene().Sizes().WindowWidth(), screen.width());
    EXPECT_EQ(view().Scene().Sizes().WindowHeight(), screen.height());
}

TEST_F(ShownFrame, TimerRendersFramesAndEachFrameRunsItsScenePasses) {
    const auto frames0 = frame->m_wndView.Scene().Stats().FrameCount();
    const auto passes0 = frame->m_wndView.Scene().Stats().TurnCount();
    ASSERT_TRUE(WaitFor([&] { return frame->m_wndView.Scene().Stats().FrameCount() >= frames0 + 5; }));
    const auto frames = frame->m_wndView.Scene().Stats().FrameCount() - frames0;
    const auto passes = frame->m_wndView.Scene().Stats().TurnCount() - passes0;
    // Dim pass only without the ambient-shadow extension, plus the lit pass and the depth pass.
    const std::uint64_t perFrame = frame->m_wndView.Scene().Road().shadowAmbient ? 2 : 3;
    EXPECT_EQ(passes, frames * perFrame);
}

TEST_F(ShownFrame, EscapeClosesTheFrame) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QGuiApplication::sendEvent(&frame->m_wndView, &press);
    EXPECT_TRUE(WaitFor([&] { return !frame->isVisible(); }, 2000));
    EXPECT_FALSE(frame->m_wndView.Renderer().GlReady());
}

// While the music or the background window is up, an Esc the tank gets before the user has clicked
// in it belongs to that window, which it closes: a window manager may hand the tank the keyboard of
// its own accord. After a click in the tank its Esc is its own again and ends the program.
TEST_F(ShownFrame, AnEscTheTankGetsBeforeAClickInItClosesTheWindowThatIsUp) {
    const auto esc = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QGuiApplication::sendEvent(&view(), &press);
        QApplication::processEvents();
    };
    for (const int command : {ID_MUSIC_SETTINGS, ID_BACKGROUND_SETTINGS}) {
        SCOPED_TRACE(command);
        view().OnCommand(command);
        QWidget* window = command == ID_MUSIC_SETTINGS ? static_cast<QWidget*>(view().MusicDialog())
                                                       : static_cast<QWidget*>(view().BackgroundDialog());
        ASSERT_TRUE(window && window->isVisible());
        esc();
        EXPECT_FALSE(window->isVisible());
        ASSERT_TRUE(frame->isVisible()) << "an Esc meant for the window ended the program";
    }
    // Both up, the one the user was in last takes it first.
    view().OnCommand(ID_BACKGROUND_SETTINGS);
    view().OnCommand(ID_MUSIC_SETTINGS);
    esc();
    EXPECT_FALSE(view().MusicDialog()->isVisible());
    EXPECT_TRUE(view().BackgroundDialog()->isVisible());

    const QPointF at(60, 60);
    QMouseEvent press(QEvent::MouseButtonPress, at, view().mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QGuiApplication::sendEvent(&view(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view().mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QGuiApplication::sendEvent(&view(), &release);
    esc();
    EXPECT_TRUE(WaitFor([&] { return !frame->isVisible(); }, 2000));
}

TEST_F(ShownFrame, ZoomToolMovesTheCameraWhileTheButtonIsHeld) {
    CAquariumWnd& view = frame->m_wndView;
    view.SelectTool(ID_TOOL_ZOOM_IN);
    for (int i = 0; i < 200; ++i) view.Scene().Input().StepZoom();
    EXPECT_LE(view.Scene().Input().Zoom(), -20.0f);
    EXPECT_GT(view.Scene().Input().Zoom(), -20.2f);
    view.SelectTool(ID_TOOL_ZOOM_OUT);
    for (int i = 0; i < 300; ++i) view.Scene().Input().StepZoom();
    EXPECT_GE(view.Scene().Input().Zoom(), 0.0f);
    EXPECT_LT(view.Scene().Input().Zoom(), 0.2f);
    view.SelectTool(ID_TOOL_NET);
}

TEST_F(ShownFrame, WireShapesAreCompiledOncePerParameterSet) {
    ASSERT_TRUE(frame->m_wndView.Renderer().GlReady());
    ASSERT_TRUE(frame->m_wndView.MakeContextCurrent());
    // The cache of the renderer whose context is current.
    CWireShapeCache& cache = frame->m_wndView.Renderer().TestGlObjects().wireShapes;
    // Sizes the tank itself never draws, so the counts start from whatever it has cached.
    const int spheres = cache.Count(kShapeSphere), cones = cache.Count(kShapeCone);
    DrawWireSphere(&cache, 7.25);
    DrawWireSphere(&cache, 7.25);
    EXPECT_EQ(cache.Count(kShapeSphere), spheres + 1);
    DrawWireSphere(&cache, 7.2500001);
    EXPECT_EQ(cache.Count(kShapeSphere), spheres + 2);
    DrawWireCone(&cache, 6, 2);
    DrawWireCone(&cache, 2, 6);
    DrawWireCone(&cache, 6, 2);
    EXPECT_EQ(cache.Count(kShapeCone), cones + 2);
    const double params[] = {6.0, 2.0};
    EXPECT_NE(cache.Find(kShapeCone, params, 2), 0u);
    EXPECT_TRUE(glIsList(cache.Find(kShapeCone, params, 2)));
}
