// The frame clock: its period, and a close asked while a frame is drawn. Each tick draws one frame,
// one step of the game per scene pass, so at any other period the whole game runs faster or slower;
// a close asked inside a frame ends the program once that frame is out.
#include <QAbstractEventDispatcher>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "scene/FrameClock.h"

namespace {

using FrameClock = rendertest::ShownAquarium;

TEST_F(FrameClock, TheWindowTicksTheFrameClockEvery40Ms) {
    EXPECT_EQ(kFrameTickMs, 40);
    std::vector<int> periods;
    for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(&view()))
        periods.push_back(timer.interval);
    EXPECT_EQ(periods, std::vector<int>{40});
}

// A close asked as a frame begins (as the input script asks one): the frame is drawn and shown, the
// window closes after it, and no frame follows.
class CloseInsideAFrame : public rendertest::ShownAquarium {
protected:
    void Check(const std::function<void()>& ask) {
        bool asked = false, drawn = false;
        view().Wiring().frameBegins = [&] {
            if (!std::exchange(asked, true)) ask();
        };
        view().Wiring().frameDrawn = [&] { drawn = true; };
        const std::uint64_t frames = view().Scene().Stats().FrameCount();
        view().RenderFrame();
        EXPECT_TRUE(drawn);
        EXPECT_EQ(view().Scene().Stats().FrameCount(), frames + 1);
        EXPECT_TRUE(rendertest::WaitFor([&] { return !frame->isVisible(); }));
        EXPECT_FALSE(view().Renderer().GlReady());
        view().RenderFrame();
        EXPECT_EQ(view().Scene().Stats().FrameCount(), frames + 1);
    }
};

TEST_F(CloseInsideAFrame, Esc) {
    Check([&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&view(), &esc);
    });
}

TEST_F(CloseInsideAFrame, TheToolBarsExit) {
    Check([&] { view().OnCommand(ID_EXIT_GAME); });
}

}  // namespace
