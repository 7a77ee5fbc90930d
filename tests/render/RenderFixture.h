#pragma once
// A shown aquarium frame for rendering tests, with helpers to render a frame on demand and read
// pixels back from it.
#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "QtTestSupport.h"
#include "app/MainFrame.h"
#include "models/fish/FishKinds.h"
#include "settings/GlobalSettings.h"

namespace rendertest {

using qttest::WaitFor;

// Runs `act` on the modal dialog of type T once it is up (from a timer inside its event loop),
// while `open` brings it up; true when `act` ran. The dialog is given the keyboard first, unless
// the test is about where the desktop puts it (`activate` false).
template <class T>
bool WithModal(const std::function<void()>& open, const std::function<void(T&)>& act, bool activate = true) {
    bool ran = false;
    QTimer driver;
    driver.setSingleShot(true);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible()) {
            driver.start(20);
            return;
        }
        ran = true;
        if (activate) dlg->activateWindow();
        act(*dlg);
    });
    driver.start(20);
    open();
    return ran;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};
// The user-picture tests' colours, told apart from the tank's greens and blues.
// A pass's name in the tests' messages.
inline const char* PassName(FramePass pass) {
    static const char* const kNames[] = {"help",        "dim step", "dim scene", "lit scene",
                                         "plant layer", "ripple",   "shadow map"};
    return kNames[static_cast<int>(pass)];
}

inline bool IsMagenta(const Rgb& p) {
    return p.r > p.g + 80 && p.b > p.g + 80;
}

// A 64 x 64 picture of one colour saved as `name` in `dir` (the format from the name); its path.
inline std::string SolidPicture(const std::filesystem::path& dir, const char* name, QColor colour) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    const std::string path = (dir / name).string();
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
}

// How many elements differ between two buffers (pixels, masks, depth maps), over the shorter one.
template <class A, class B>
std::size_t DifferingElements(const A& a, const B& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
}

// A fish that stays where it is placed and draws nothing: it keeps the game from being over in
// tests of the scene itself.
class CIdleFish : public CFishBase {
public:
    static constexpr FishClassData kData{.segments = 1, .pace = {}, .paceDraws = true, .hull = {}};
    CIdleFish() : CFishBase(kData) {}
    void Draw() {}
};

// The first frame's wait gives up once the start-up has made no step for this long.
constexpr int kFirstFrameStallMs = 60000;

// Runs the event loop until the shown frame's tank has drawn its first frame and is on the screen,
// step by step: the frame shown, exposed by the window system, the tank on the screen (as the view
// counts it, CAquariumWnd::ShownOnScreen), its first frame drawn. Making the context and the scene's
// GL objects takes a loaded machine long, and so does a compositor: the clock starts again at each
// step reached, so a slow machine makes the wait long, never red, and the wait gives up only after a
// minute without a step, saying when each step came.
inline ::testing::AssertionResult AwaitFirstFrame(CMainFrame& frame) {
    CAquariumWnd& view = frame.m_wndView;
    const std::pair<const char*, std::function<bool()>> steps[] = {
        {"the frame shown", [&] { return frame.isVisible(); }},
        {"the frame exposed", [&] { return frame.windowHandle() && frame.windowHandle()->isExposed(); }},
        {"the tank on the screen", [&] { return view.ShownOnScreen(); }},
        {"the first frame drawn",
         [&] { return view.ShownOnScreen() && view.Scene().Stats().FrameCount() > 0; }},
    };
    constexpr int kSteps = static_cast<int>(std::size(steps));
    qint64 reachedAt[kSteps];
    int reached = 0;  // steps reached so far, counted from the first
    QElapsedTimer waited, still;
    waited.start();
    still.start();
    for (;;) {
        for (int i = kSteps; i > reached; --i) {
            if (!steps[i - 1].second()) continue;
            for (int j = reached; j < i; ++j) reachedAt[j] = waited.elapsed();
            reached = i;
            still.restart();
        }
        if (reached == kSteps) return ::testing::AssertionSuccess();
        if (still.elapsed() >= kFirstFrameStallMs) break;
        // Waiting for the next event (or a few milliseconds), not spinning: the start-up's threads
        // and the display need the processor.
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(5);
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    const auto seconds = [](qint64 ms) {
        std::ostringstream out;
        out << std::fixed << std::setprecision(1) << ms / 1000.0 << " s";
        return out.str();
    };
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "no first frame:";
    for (int i = 0; i < reached; ++i)
        failure << " " << steps[i].first << " after " << seconds(reachedAt[i]) << ",";
    failure << " then " << seconds(still.elapsed()) << " without " << steps[reached].first
            << " (frames drawn: " << view.Scene().Stats().FrameCount() << "; the frame "
            << (frame.windowHandle() && frame.windowHandle()->isExposed() ? "is" : "is not")
            << " exposed, the view " << (view.isExposed() ? "is" : "is not") << ")";
    return failure;
}

class ShownAquarium : public ::testing::Test {
protected:
    void SetUp() override {
        // Kind 0 holds idle fish, so the tank is never over while a test looks at it.
        idleFish = std::make_unique<ScopedFishClassOps>("CFish00", kFishOps<CIdleFish>);
        frame = std::make_unique<CMainFrame>(g_settings);
        ASSERT_EQ(frame->OnCreate(), 0);
        ASSERT_FALSE(frame->m_wndView.FatalStartupError());
        // The program builds the settings windows after its first frame when their saved lists are
        // empty; the tests' tank has them from the start, as the program has with saved lists.
        view().CreateSettingsDialogs();
        BeforeShown();
        frame->ShowCoveringScreen();
        ASSERT_TRUE(AwaitFirstFrame(*frame));
    }
    void TearDown() override {
        frame.reset();
        idleFish.reset();
    }

    CAquariumWnd& view() { return frame->m_wndView; }
    // Called once the frame is made, before it is shown.
    virtual void BeforeShown() {}

    // The frame takes the road it is on with `change` made to it, from the next frame on.
    template <class Change>
    void ChangeRoad(Change change) {
        DriverRoad road = view().Scene().Road();
        change(road);
        view().Scene().TakeRoad(road);
    }

    // The frame's shape from the next frame on: the road's shading, the tool and "Show Water".
    void TakeShape(bool shadowAmbient, bool shadeInOnePass, int tool, int showShadow) {
        ChangeRoad([&](DriverRoad& r) {
            r.shadowAmbient = shadowAmbient;
            r.shadeInOnePass = shadeInOnePass;
        });
        view().SelectTool(tool);
        g_settings.showShadow = showShadow;
    }

    // Only the idle fish of kind 0 stay and the net is put away (the camera tool), so little in the
    // picture moves from frame to frame; the counts come back with the next test's start values.
    // The help shows for its next hundred frames: it vanishes at the end of its count, and how far
    // the frames the timer drew while the test waited took that count depends on the machine's load.
    void QuietTank() {
        view().SelectTool(ID_TOOL_CAMERA);
        view().Scene().Help().Show(true);
        view().Scene().Help().ResetFrameCount();
        for (int k = 1; k < kCreatureKindCount; ++k) g_settings.fishCount[k] = 0;
        view().RenderFrame();
    }

    // The creatures of `kind` the tank holds, in index order.
    std::vector<CFishBase*> Creatures(int kind) {
        CTank& tank = view().Scene().Tank();
        std::vector<CFishBase*> fish;
        for (int i = 0; i < tank.CreatureCount(kind); ++i) fish.push_back(tank.Creature(kind, i));
        return fish;
    }
    // Every fish of the game's kinds eaten, the tank's check made as the next pass makes it: a frame
    // then skips its lit passes, and its pass asks for the Game Over box. Brought back, they keep the
    // game going, and it may end again, as the window leaves it when the box would find fish.
    void EatEveryFish(bool eaten) {
        CSceneState& scene = view().Scene();
        for (int k = 0; k < kCreatureKindCount; ++k)
            if (k != kPredatorFishKind)
                for (CFishBase* f : Creatures(k)) f->m_eaten = eaten;
        scene.Tank().CheckAllEaten(g_settings.fishCount);
        if (eaten) return;
        scene.ClearGameOverRequest();
        scene.ArmGameOver();
    }

    // Renders one frame now and reads it back.
    void Render() {
        view().RenderFrame();
        pixels = view().Renderer().ReadLastFrame(width, height);
    }
    // Pixel at (fx, fy) as fractions of the window, fy = 0 at the bottom.
    Rgb At(double fx, double fy) const {
        const int x = std::min(width - 1, static_cast<int>(fx * width));
        const int y = std::min(height - 1, static_cast<int>(fy * height));
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<ScopedFishClassOps> idleFish;
    std::unique_ptr<CMainFrame> frame;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

// A shown aquarium whose test may change the settings: they come back as they were afterwards.
class SettingsRestoringAquarium : public ShownAquarium {
protected:
    void SetUp() override {
        ShownAquarium::SetUp();
        saved = g_settings;
    }
    void TearDown() override {
        g_settings = saved;
        ShownAquarium::TearDown();
    }
    AquariumSettings saved;
};

}  // namespace rendertest
