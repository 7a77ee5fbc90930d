// The catch game in a shown window: picking under the pointer (checked against OpenGL selection
// renders), the net following the pointer and holding predators, predators eating fish, food drops,
// and the keys, mouse buttons, cursors and commands that drive it, all through real Qt events.
#include <epoxy/gl.h>
#include <GL/glu.h>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "models/fish/Fish24.h"
#include "models/scenery/Scenery.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "render/GlPickProbe.h"
#include "scene/Ripple.h"
#include "settings/Settings.h"
#include "ui/ModelessDialogs.h"

using rendertest::ShownAquarium;

namespace {

constexpr double kPickTan = 0.41421356237309503;  // tan(22.5 degrees): the pick projection's half angle

class CatchGame : public ShownAquarium {
protected:
    void SetUp() override {
        ShownAquarium::SetUp();
        // The idle fish stay far from every predator, so the game is never over here by accident.
        CTank& tank = view().Scene().Tank();
        for (int i = 0; i < tank.CreatureCount(0); ++i)
            tank.Creature(0, i)->m_pos = tank.Creature(0, i)->m_head = {1000, 1000, -100};
        ClearLatch();
    }
    void TearDown() override {
        platform::IniDeleteKey("Custom Settings", "WebPage", SettingsFilePath());
        ShownAquarium::TearDown();
    }

    void ClearLatch() { view().Scene().Picking().ClearPicked(); }
    // The point picking latched last.
    const CScenePicking::PickedPoint& Picked() { return view().Scene().Picking().Picked(); }
    // What the pass in the current GL state sees under the pointer, on the road the frame takes.
    CGlPickProbe Probe() {
        return CGlPickProbe(view().Scene().Road().pickMethod, view().Renderer().GlObjects());
    }

    void SetTool(int tool) { view().SelectTool(tool); }
    void SetPredators(int n) {
        g_settings.fishCount[24] = n;
        view().Scene().SetFishCount(24, n);
    }
    CFish24& Predator(int i) { return static_cast<CFish24&>(*view().Scene().Tank().Creature(24, i)); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) view().RenderFrame();
    }

    // Mouse and keys, as the window system delivers them. Positions in logical pixels.
    void Mouse(QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::NoButton) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, pos, view().mapToGlobal(pos), button, held, Qt::NoModifier);
        // Presses a second apart: no two of them make a double click unless a test says so.
        m_time += type == QEvent::MouseButtonPress ? 1000 : 1;
        event.setTimestamp(m_time);
        QCoreApplication::sendEvent(&view(), &event);
    }
    void MoveTo(QPointF pos) { Mouse(QEvent::MouseMove, pos); }
    void Press(QPointF pos, Qt::MouseButton b = Qt::LeftButton) { Mouse(QEvent::MouseButtonPress, pos, b); }
    void Release(QPointF pos, Qt::MouseButton b = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonRelease, pos, b);
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {},
             bool repeat = false) {
        QKeyEvent event(QEvent::KeyPress, key, mods, text, repeat);
        QCoreApplication::sendEvent(&view(), &event);
    }

    // Where the pointer must be for the pick projection to see the world point (logical pixels).
    QPointF PointerAt(double x, double y, double z) {
        const double w = view().Scene().Sizes().WindowWidth(), h = view().Scene().Sizes().WindowHeight();
        const double depth = -(z - view().Scene().Input().Zoom());
        const double ndcX = x / (depth * kPickTan * (w / h)), ndcY = y / (depth * kPickTan);
        const double dpr = view().devicePixelRatio();
        return QPointF((ndcX + 1) * w / 2 / dpr, (1 - ndcY) * h / 2 / dpr);
    }
    // A pointer position as fractions of the window.
    QPointF Logical(double fx, double fy) { return QPointF(fx * view().width(), fy * view().height()); }
    // The point in the bar plane (z = -76.5) under a pointer position.
    std::array<double, 2> PlanePointAt(QPointF pointer) {
        const double dpr = view().devicePixelRatio();
        const double w = view().Scene().Sizes().WindowWidth(), h = view().Scene().Sizes().WindowHeight();
        const double depth = 76.5 + view().Scene().Input().Zoom();
        const double ndcX = pointer.x() * dpr / w * 2 - 1, ndcY = 1 - pointer.y() * dpr / h * 2;
        return {ndcX * depth * kPickTan * (w / h), ndcY * depth * kPickTan};
    }

    // The bar a pick must give for the pointer where it is now: the first in index order whose quad
    // meets the 15-pixel window's span in the bars' plane (z -76.5), worked out by hand from the
    // 45-degree pick perspective and the camera's view. Vertical bars give x, horizontal ones y.
    float PredictedBar(bool vertical) {
        const double w = view().Scene().Sizes().WindowWidth(), h = view().Scene().Sizes().WindowHeight();
        const double depth = 76.5 + view().Scene().Input().Zoom();
        const double size = vertical ? w : h,
                     centre = vertical ? view().Scene().Input().X() : h - view().Scene().Input().Y();
        const double scale = depth * kPickTan * (vertical ? w / h : 1.0);
        const double lo = (2 * (centre - 7.5) / size - 1) * scale,
                     hi = (2 * (centre + 7.5) / size - 1) * scale;
        const auto first = [&](const auto& bars) {
            for (const Point3& bar : bars) {
                const double at = vertical ? bar.x : bar.y;
                if (at + 0.5 >= lo && at - 0.5 <= hi) return static_cast<float>(at);
            }
            return std::nanf("");
        };
        return vertical ? first(view().Scene().Picking().VerticalBars())
                        : first(view().Scene().Picking().HorizontalBars());
    }

    // The GL state of a lit pass: the camera's view in the window's viewport.
    void CameraState() {
        ASSERT_TRUE(view().MakeContextCurrent());
        glViewport(0, 0, view().Scene().Sizes().WindowWidth(), view().Scene().Sizes().WindowHeight());
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0.0, 0.0, view().Scene().Input().Zoom(), 0.0, 0.0, -500.0, 0.0, 1.0, 0.0);
    }
    // One turn pass as a lit pass runs it.
    void CameraPass() {
        CameraState();
        view().Renderer().RunTurnPass();
    }
    // Only the idle fish of kind 0 and `predators` predators stay in the tank.
    void OnlyIdleFish(int predators) {
        for (int k = 1; k < 24; ++k) {
            g_settings.fishCount[k] = 0;
            view().Scene().SetFishCount(k, 0);
        }
        SetPredators(predators);
    }

    std::uint64_t m_time = 100000;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Picking
// ---------------------------------------------------------------------------------------------------

TEST_F(CatchGame, ClippingFindsTheSameFirstHitsAsSelectionRendersOverAGridOfPointerPositions) {
    SetPredators(6);
    const std::array<float, 3> predatorPos[] = {{-30, 5, -90},  {-29, 6, -120},  {0, 0, -80},
                                                {20, -10, -76}, {21, -10, -140}, {40, 12, -100}};
    for (int i = 0; i < 6; ++i) Predator(i).m_pos = predatorPos[i];
    CameraState();
    CAquariumWnd& v = view();
    CScenePicking& picking = v.Scene().Picking();
    CGlPickProbe clipping(PickMethod::kClipping, v.Renderer().GlObjects());
    CGlPickProbe selection(PickMethod::kSelection, v.Renderer().GlObjects());
    int compared = 0, mismatches = 0;
    std::set<float> xs, ys;
    std::set<int> creatures;
    for (const float zoom : {-5.0f, -13.7f}) {
        v.Scene().Input().SetZoom(zoom);
        CameraState();
        for (int sway : {0, 7, 30}) {
            for (int s = 0; s < sway; ++s) picking.Sway(v.Scene().Bounds());
            for (int py = -30; py <= view().Scene().Sizes().WindowHeight() + 30; py += 47) {
                for (int px = -30; px <= view().Scene().Sizes().WindowWidth() + 30; px += 53) {
                    float got[2][2];
                    int creature[2];
                    for (int m = 0; m < 2; ++m) {
                        CPickProbe& probe = m == 0 ? static_cast<CPickProbe&>(clipping) : selection;
                        picking.ForgetLastPick();  // marks "no bar hit"
                        got[m][0] = picking.PickX(probe, px, py);
                        got[m][1] = picking.PickY(probe, px, py);
                        creature[m] = -1;
                        for (int i = 0; i < 6 && creature[m] < 0; ++i) {
                            const auto& p = Predator(i).m_pos;
                            const Point3 at{p[0], p[1], p[2]};
                            CFishBase* const fish = &Predator(i);
                            if (probe.FirstUnder(PickProxy::kCreature, {&at, 1}, px, py, 30, 70,
                                                 {&fish, 1}) == 0)
                                creature[m] = i;
                        }
                    }
                    ++compared;
                    if (got[0][0] != got[1][0] || got[0][1] != got[1][1] || creature[0] != creature[1]) {
                        ++mismatches;
                        ADD_FAILURE()
                            << "pointer " << px << ", " << py << " zoom " << zoom << ": clipping "
                            << got[0][0] << " " << got[0][1] << " #" << creature[0] << ", selection "
                            << got[1][0] << " " << got[1][1] << " #" << creature[1];
                    }
                    xs.insert(got[0][0]);
                    ys.insert(got[0][1]);
                    creatures.insert(creature[0]);
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // The grid really spreads over the bars and the predators, hits and misses alike.
    EXPECT_GT(compared, 1000);
    EXPECT_GT(xs.size(), 40u);
    EXPECT_GT(ys.size(), 20u);
    EXPECT_TRUE(ys.count(1e9f)) << "some pointer rows see no horizontal bar";
    EXPECT_GE(creatures.size(), 5u);
}

TEST_F(CatchGame, ThePickedPointIsTheLowestBarInThePointersWindowAfterTheSway) {
    OnlyIdleFish(0);
    SetTool(ID_TOOL_POINT);  // nothing takes the latched point
    for (const QPointF pointer : {Logical(0.16, 0.19), Logical(0.5, 0.5), Logical(0.86, 0.81)}) {
        ClearLatch();
        MoveTo(pointer);
        CameraPass();  // sways the bars, then picks
        ASSERT_TRUE(Picked().xFound) << pointer.x();
        ASSERT_TRUE(Picked().yFound) << pointer.y();
        EXPECT_EQ(Picked().x, PredictedBar(true)) << pointer.x();
        EXPECT_EQ(Picked().y, PredictedBar(false)) << pointer.y();
    }
}

TEST_F(CatchGame, TheXLatchesAloneAboveTheTankAndWaitsForAY) {
    OnlyIdleFish(0);
    SetTool(ID_TOOL_NET);
    Frames(1);
    const auto targetBefore = view().Scene().Tank().Net().Target();
    // Above the window the bars under the pointer stand higher than the tank's top (y 30).
    const QPointF high = Logical(0.7, -0.1);
    MoveTo(high);
    CameraPass();
    EXPECT_TRUE(Picked().xFound);
    EXPECT_FALSE(Picked().yFound);
    const float latchedX = Picked().x;
    EXPECT_EQ(latchedX, PredictedBar(true));
    EXPECT_EQ(view().Scene().Tank().Net().Target(), targetBefore);

    // The next pass with a y in range hands the net the earlier x with the new y.
    const QPointF low = Logical(0.23, 0.62);
    MoveTo(low);
    CameraPass();
    EXPECT_FALSE(Picked().xFound);
    EXPECT_FALSE(Picked().yFound);
    EXPECT_EQ(view().Scene().Tank().Net().Target()[0], latchedX);
    EXPECT_EQ(view().Scene().Tank().Net().Target()[1], PredictedBar(false) - 2.0f);
    EXPECT_EQ(view().Scene().Tank().Net().Target()[2], -77.5f);
    // And the pass after that the point under the pointer.
    CameraPass();
    EXPECT_EQ(view().Scene().Tank().Net().Target()[0], PredictedBar(true));
}

TEST_F(CatchGame, TheDepthPassFromTheLightNeitherPicksNorTakesAClick) {
    OnlyIdleFish(1);
    Predator(0).m_pos = {0, 0, -80};
    SetTool(ID_TOOL_GROW);
    Press(PointerAt(0, 0, -81));
    CameraState();
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    SetTool(ID_TOOL_NET);
    CGlPickProbe probe = Probe();
    view().Scene().PickUnderCursor(probe);
    EXPECT_FALSE(Picked().xFound);
    SetTool(ID_TOOL_GROW);
    view().Scene().PickFish(probe);
    EXPECT_TRUE(view().Scene().Input().ButtonDown());
    EXPECT_EQ(Predator(0).m_sizeLevel, 7);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    view().Scene().PickFish(probe);
    EXPECT_FALSE(view().Scene().Input().ButtonDown());
    EXPECT_EQ(Predator(0).m_sizeLevel, 6);
}

// ---------------------------------------------------------------------------------------------------
// The net
// ---------------------------------------------------------------------------------------------------

TEST_F(CatchGame, TheNetGlidesAfterTheMovingPointerAndIsDrawnThere) {
    OnlyIdleFish(0);
    SetTool(ID_TOOL_NET);
    const QPointF pointer(view().Scene().Sizes().WindowWidth() * 0.75 / view().devicePixelRatio(),
                          view().Scene().Sizes().WindowHeight() * 0.3 / view().devicePixelRatio());
    // A hand moving the mouse: a move now and then while frames go on.
    for (int f = 0; f < 40; ++f) {
        if (f % 3 == 0) MoveTo(pointer + QPointF(f % 2, 0));
        Frames(1);
    }
    Frames(10);
    const auto under = PlanePointAt(pointer);
    const auto& target = view().Scene().Tank().Net().Target();
    const auto& net = view().Scene().Tank().Net().Position();
    EXPECT_NEAR(target[0], under[0] - 0.5, 1.2);
    EXPECT_NEAR(target[1], under[1] - 2.6, 1.7);
    EXPECT_NEAR(net[0], target[0], 1.6);
    EXPECT_NEAR(net[1], target[1], 1.6);
    EXPECT_EQ(net[2], -77.5f);

    // The cone shows around the net point: compare with a frame under a tool that hides the net.
    Render();
    const std::vector<std::uint8_t> withNet = pixels;
    SetTool(ID_TOOL_CAMERA);
    Render();
    const QPointF at = PointerAt(net[0], net[1], -77.5);
    const double dpr = view().devicePixelRatio();
    int changed = 0;
    for (int dy = -30; dy <= 30; ++dy)
        for (int dx = -30; dx <= 30; ++dx) {
            const int x = static_cast<int>(at.x() * dpr) + dx,
                      y = height - 1 - static_cast<int>(at.y() * dpr) - dy;
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            int diff = 0;
            for (int c = 0; c < 3; ++c)
                diff = std::max(diff, std::abs(int(withNet[i + c]) - int(pixels[i + c])));
            changed += diff > 40;
        }
    EXPECT_GT(changed, 150) << "net lines around the pointer";
}

TEST_F(CatchGame, APredatorWithinThreeOfTheNetIsHeldFiftyPassesInASphereThenReleasedBelowTheFloor) {
    OnlyIdleFish(2);
    SetTool(ID_TOOL_NET);
    const auto net = view().Scene().Tank().Net().Position();
    // Exactly 3 away on one axis: not caught.
    Predator(0).m_pos = {net[0] + 3.0f, net[1], net[2]};
    view().Scene().Tank().TrapInNet(24, 0, view().Scene().Input().Tool() == ID_TOOL_NET);
    EXPECT_FALSE(Predator(0).m_trapped);
    EXPECT_FALSE(view().Scene().Tank().Net().IsTrapped(0));

    Predator(1).m_pos = {net[0] + 1.0f, net[1] - 2.5f, -79.0f};
    Predator(0).m_pos = {40, -25, -100};
    view().Scene().Tank().TrapInNet(24, 1, view().Scene().Input().Tool() == ID_TOOL_NET);
    ASSERT_TRUE(Predator(1).m_trapped);
    ASSERT_TRUE(view().Scene().Tank().Net().IsTrapped(1));
    const auto held = Predator(1).m_pos;
    const std::uint64_t start = view().Scene().Stats().TurnCount();
    while (view().Scene().Stats().TurnCount() - start < 50) {
        Frames(1);
        if (view().Scene().Stats().TurnCount() - start <= 50) {
            ASSERT_TRUE(Predator(1).m_trapped);
            EXPECT_EQ(Predator(1).m_pos, held);
            EXPECT_TRUE(view().Scene().Tank().Net().IsTrapped(1));
        }
    }
    // Frames run three passes; step to the 51st.
    while (view().Scene().Stats().TurnCount() - start < 51) Frames(1);
    EXPECT_FALSE(Predator(1).m_trapped);
    EXPECT_FALSE(view().Scene().Tank().Net().IsTrapped(1));
    EXPECT_LE(Predator(1).m_pos[1], -30.5f + 0.5f);
    EXPECT_EQ(Predator(1).m_pos[2], held[2]);
}

TEST_F(CatchGame, UnderAnotherToolTheNetNeitherMovesNorCatches) {
    OnlyIdleFish(1);
    SetTool(ID_TOOL_FEED);
    const auto net = view().Scene().Tank().Net().Position();
    view().Scene().Tank().AimNet(net[0] + 20, net[1] + 2);  // the net's own plane, 2 below the point
    MoveTo(QPointF(10, 10));
    Predator(0).m_pos = net;
    Frames(3);
    EXPECT_EQ(view().Scene().Tank().Net().Position(), net);
    view().Scene().Tank().TrapInNet(24, 0, view().Scene().Input().Tool() == ID_TOOL_NET);
    EXPECT_FALSE(Predator(0).m_trapped);
}

// ---------------------------------------------------------------------------------------------------
// Predators and fish
// ---------------------------------------------------------------------------------------------------

TEST_F(CatchGame, APredatorEatsTheFishItTouchesAndDives) {
    OnlyIdleFish(1);
    SetTool(ID_TOOL_CAMERA);
    Predator(0).m_pos = {-20, -5, -90};
    auto& fish = *view().Scene().Tank().Creature(0, 2);
    fish.m_pos = {-20, -4.5f, -130};
    Frames(1);
    EXPECT_TRUE(fish.m_eaten);
    EXPECT_EQ(Predator(0).m_course, -90);
    EXPECT_FALSE(view().Scene().Tank().Creature(0, 1)->m_eaten);
    EXPECT_FALSE(view().Scene().AllEaten());
}

TEST_F(CatchGame, TouchGrowAndShrinkActOnTheLowestIndexPredatorUnderTheClickOnly) {
    struct Case {
        int tool;
        bool release;  // released before the next pass
        int size0;
        int course0;
    };
    const Case cases[] = {
        {ID_TOOL_GROW, false, 6, 90},  {ID_TOOL_SHRINK, false, 6, 90}, {ID_TOOL_GROW, true, 6, 90},
        {ID_TOOL_TOUCH, true, 7, -90}, {ID_TOOL_NET, false, 7, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        OnlyIdleFish(0);
        SetPredators(3);
        // Two predators under the pointer; the one behind has the lower index.
        Predator(0).m_pos = {0.5f, 0, -120};
        Predator(1).m_pos = {0.8f, 0.5f, -80};
        Predator(2).m_pos = {-30, 0, -80};
        SetTool(c.tool);
        const QPointF at = PointerAt(0.5, 0, -81);
        MoveTo(at);
        Press(at);
        if (c.release) Release(at);
        Frames(1);
        EXPECT_EQ(view().Scene().Input().ButtonDown(), 0);
        EXPECT_EQ(Predator(0).m_sizeLevel, c.size0);
        EXPECT_EQ(Predator(1).m_sizeLevel, 7);
        EXPECT_EQ(Predator(2).m_sizeLevel, 7);
        if (c.course0 == -90) {
            EXPECT_EQ(Predator(0).m_course, -90);
            EXPECT_EQ(Predator(0).m_sinkStep, 20);
            EXPECT_EQ(Predator(1).m_sinkStep, 0);
        }
        if (!c.release) Release(at);
    }
}

// ---------------------------------------------------------------------------------------------------
// Food
// ---------------------------------------------------------------------------------------------------

TEST_F(CatchGame, AFeedClickDropsFoodAtThePickedPointAndAFishNearItIsPulledInAndEats) {
    OnlyIdleFish(0);
    // The feed tool from its digit key.
    Key(Qt::Key_2, Qt::NoModifier, "2");
    ASSERT_EQ(view().Scene().Input().Tool(), ID_TOOL_FEED);
    const QPointF pointer(500, 300);
    MoveTo(pointer);
    Press(pointer);
    Release(pointer);
    EXPECT_EQ(view().Scene().Input().FeedClick(), 1);
    Frames(1);
    EXPECT_EQ(view().Scene().Input().FeedClick(), 0);
    const CFoodDrop& drop = view().Scene().Tank().FoodDrop(0);
    ASSERT_TRUE(drop.IsActive());
    const auto under = PlanePointAt(pointer);
    EXPECT_NEAR(drop.DropPoint()[0], under[0] - 0.5, 1.2);
    EXPECT_NEAR(drop.DropPoint()[1], under[1] - 2.6, 1.7);
    EXPECT_EQ(drop.DropPoint()[2], -70.0f);
    EXPECT_FALSE(view().Scene().Tank().FoodDrop(1).IsActive());
    // The pellets are drawn from the next pass on and fall from the drop point.
    Frames(5);
    const auto p0 = drop.PelletWorldPos(0);
    EXPECT_NEAR(p0[1], drop.DropPoint()[1] + 0.8, 0.2);

    // A fish 10 units off is attracted and leaves the food alone.
    auto& fish = *view().Scene().Tank().Creature(0, 1);
    fish.m_pos = {p0[0] + 11, p0[1], p0[2] - 1};
    fish.m_head = {p0[0] + 10, p0[1], p0[2] - 1};
    Frames(1);
    EXPECT_TRUE(fish.m_attracted);
    EXPECT_FALSE(view().Scene().Tank().Creature(0, 2)->m_attracted);
    EXPECT_FALSE(drop.IsPelletGone(0));
    // With its mouth at a pellet it eats it; once all three are gone the drop goes inactive.
    for (int p = 0; p < 3; ++p) {
        const auto at = drop.PelletWorldPos(p);
        fish.m_head = {at[0], at[1] - 0.1f, at[2] - 1};
        Frames(1);
        EXPECT_TRUE(drop.IsPelletGone(p)) << p;
    }
    Frames(1);
    EXPECT_FALSE(drop.IsActive());
    EXPECT_FALSE(fish.m_attracted);
}

TEST_F(CatchGame, AFeedClickWithAllTenDropsFallingStartsNothingAndUsesUpThePoint) {
    OnlyIdleFish(0);
    SetTool(ID_TOOL_FEED);
    for (int d = 0; d < CTank::kFoodDrops; ++d) {
        view().Scene().Tank().FoodDrop(d).Start(-40, 20, -70);
        view().Scene().Tank().FoodDrop(d).SetActive(true);
    }
    Press(QPointF(700, 300));
    Release(QPointF(700, 300));
    Frames(1);
    EXPECT_EQ(view().Scene().Input().FeedClick(), 0);
    for (int d = 0; d < CTank::kFoodDrops; ++d)
        EXPECT_EQ(view().Scene().Tank().FoodDrop(d).DropPoint()[0], -40.0f) << d;
    // The next click takes the first drop that is free.
    view().Scene().Tank().FoodDrop(3).SetActive(false);
    view().Scene().Tank().FoodDrop(6).SetActive(false);
    Press(QPointF(700, 300));
    Release(QPointF(700, 300));
    Frames(1);
    EXPECT_NE(view().Scene().Tank().FoodDrop(3).DropPoint()[0], -40.0f);
    EXPECT_TRUE(view().Scene().Tank().FoodDrop(3).IsActive());
    EXPECT_EQ(view().Scene().Tank().FoodDrop(6).DropPoint()[0], -40.0f);
    // All drops share one pellet list.
    for (int d = 0; d < CTank::kFoodDrops; ++d)
        EXPECT_EQ(view().Scene().Tank().FoodDrop(d).PelletList(), view().Renderer().GlObjects().pelletList);
    EXPECT_NE(view().Renderer().GlObjects().pelletList, 0u);
}

// ---------------------------------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------------------------------

TEST_F(CatchGame, F2RestartsAndF1TogglesTheHelpAndOpensTheWebPageOnlyWhenSetNeitherRepeating) {
    CTank& tank = view().Scene().Tank();
    for (int i = 0; i < tank.CreatureCount(0); ++i) tank.Creature(0, i)->m_eaten = true;
    Key(Qt::Key_F2, Qt::NoModifier, {}, true);
    EXPECT_TRUE(tank.Creature(0, 0)->m_eaten);
    Key(Qt::Key_F2);
    for (int i = 0; i < tank.CreatureCount(0); ++i) EXPECT_FALSE(tank.Creature(0, i)->m_eaten) << i;

    std::vector<std::string> opened;
    view().Wiring().openWebPage = [&](const std::string& page) {
        opened.push_back(page);
        return true;
    };
    const std::uint8_t shown = view().Scene().Help().Shown();
    Key(Qt::Key_F1);
    EXPECT_EQ(view().Scene().Help().Shown(), !shown);
    EXPECT_TRUE(opened.empty());
    Key(Qt::Key_F1, Qt::NoModifier, {}, true);
    EXPECT_EQ(view().Scene().Help().Shown(), !shown);
    ASSERT_TRUE(platform::IniWriteString("Custom Settings", "WebPage", "https://example.org/tank",
                                         SettingsFilePath()));
    Key(Qt::Key_F1);
    Key(Qt::Key_F1);
    EXPECT_EQ(view().Scene().Help().Shown(), !shown);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/tank", "https://example.org/tank"}));
}

namespace {
std::vector<std::string> g_messages;
bool HearMessage(const std::string& text, const std::string&, platform::MessageOwner) {
    g_messages.push_back(text);
    return true;
}
}  // namespace

// F1's web page that no browser can open is said to the user in the program's message, as the link
// label says it: a user who started the program from a menu sees no standard error.
TEST_F(CatchGame, F1SaysAWebPageNoBrowserCanOpenInTheProgramsMessage) {
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1);
    unsetenv("BROWSER");
    unsetenv("DEFAULT_BROWSER");
    unsetenv("QUELVANE_MESSAGES");
    g_messages.clear();
    platform::SetMessageReporter(&HearMessage);
    ASSERT_TRUE(platform::IniWriteString("Custom Settings", "WebPage", "https://quelvane.invalid/tank",
                                         SettingsFilePath()));
    testing::internal::CaptureStderr();
    Key(Qt::Key_F1);
    const std::string err = testing::internal::GetCapturedStderr();
    platform::SetMessageReporter(nullptr);
    setenv("QUELVANE_MESSAGES", "stderr", 1);
    setenv("PATH", path.c_str(), 1);
    platform::IniWriteString("Custom Settings", "WebPage", "", SettingsFilePath());
    ASSERT_EQ(g_messages.size(), 1u) << err;
    EXPECT_EQ(g_messages[0].rfind("Unable to open hyperlink:\n\n", 0), 0u) << g_messages[0];
    EXPECT_NE(g_messages[0].find("browser"), std::string::npos) << g_messages[0];
    EXPECT_EQ(err, "");
}

TEST_F(CatchGame, TuningLettersFollowTheCaseThatShiftAndCapsLockGive) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;  // the character the keyboard gives
        float PlantTuning::*value;
        float step;
    };
    const Case cases[] = {
        {Qt::Key_X, Qt::ShiftModifier, "X", &PlantTuning::angleX, 0.1f},
        {Qt::Key_X, Qt::NoModifier, "x", &PlantTuning::angleX, -0.1f},
        {Qt::Key_X, Qt::NoModifier, "X", &PlantTuning::angleX, 0.1f},      // Caps Lock
        {Qt::Key_X, Qt::ShiftModifier, "x", &PlantTuning::angleX, -0.1f},  // Caps Lock and Shift
        {Qt::Key_Y, Qt::ShiftModifier, "Y", &PlantTuning::angleY, 0.1f},
        {Qt::Key_Y, Qt::NoModifier, "y", &PlantTuning::angleY, -0.1f},
        {Qt::Key_Z, Qt::ShiftModifier, "Z", &PlantTuning::angleZ, 0.1f},
        {Qt::Key_Z, Qt::NoModifier, "z", &PlantTuning::angleZ, -0.1f},
        {Qt::Key_R, Qt::NoModifier, "r", &PlantTuning::offsetX, 0.1f},
        {Qt::Key_L, Qt::NoModifier, "l", &PlantTuning::offsetX, -0.1f},
        {Qt::Key_U, Qt::NoModifier, "u", &PlantTuning::offsetY, 0.1f},
        {Qt::Key_D, Qt::NoModifier, "d", &PlantTuning::offsetY, -0.1f},
        {Qt::Key_W, Qt::NoModifier, "w", &PlantTuning::offsetZ, 0.1f},
        {Qt::Key_N, Qt::NoModifier, "n", &PlantTuning::offsetZ, -0.1f},
        {Qt::Key_R, Qt::ShiftModifier, "R", nullptr, 0},  // only the lower case moves the offsets
        {Qt::Key_Left, Qt::NoModifier, "", nullptr, 0},
        {Qt::Key_Shift, Qt::ShiftModifier, "", nullptr, 0},
        {Qt::Key_F9, Qt::NoModifier, "", nullptr, 0},
    };
    float PlantTuning::*const all[] = {&PlantTuning::angleX,  &PlantTuning::angleY,  &PlantTuning::angleZ,
                                       &PlantTuning::offsetX, &PlantTuning::offsetY, &PlantTuning::offsetZ};
    PlantTuning& tuning = view().Scene().Tuning();
    for (const Case& c : cases) {
        tuning = {};
        Key(c.key, c.mods, QString::fromLatin1(c.text));
        for (float PlantTuning::*v : all)
            EXPECT_FLOAT_EQ(tuning.*v, v == c.value ? c.step : 0.0f) << c.key << " '" << c.text << "'";
    }
    // A held letter repeats its step.
    tuning = {};
    Key(Qt::Key_X, Qt::ShiftModifier, "X");
    Key(Qt::Key_X, Qt::ShiftModifier, "X", true);
    Key(Qt::Key_X, Qt::ShiftModifier, "X", true);
    EXPECT_NEAR(tuning.angleX, 0.3f, 1e-6f);
}

// Ends every modal dialog a command opens, as Esc would, from a timer running inside its loop.
class DismissModals {
public:
    DismissModals() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dismissed;
                dlg->reject();
            }
        });
        m_timer.start();
    }
    int dismissed = 0;

private:
    QTimer m_timer;
};

TEST_F(CatchGame, DigitsSelectToolsAndFunctionKeysDispatchTheCommands) {
    const std::pair<int, int> digits[] = {{Qt::Key_1, ID_TOOL_TOUCH},   {Qt::Key_2, ID_TOOL_FEED},
                                          {Qt::Key_3, ID_TOOL_GROW},    {Qt::Key_4, ID_TOOL_SHRINK},
                                          {Qt::Key_5, ID_TOOL_CAMERA},  {Qt::Key_6, ID_TOOL_RIPPLE},
                                          {Qt::Key_7, ID_TOOL_POINT},   {Qt::Key_8, ID_TOOL_NET},
                                          {Qt::Key_9, ID_TOOL_ZOOM_IN}, {Qt::Key_0, ID_TOOL_ZOOM_OUT}};
    for (const auto& [key, tool] : digits) {
        Key(key, Qt::NoModifier, QString::number(key - Qt::Key_0));
        EXPECT_EQ(view().Scene().Input().Tool(), tool);
        view().OnTimer();
        EXPECT_EQ(view().Scene().Input().Tool(), tool) << "the tick keeps the selection";
    }
    // Settings dialogs: the tool returns to the net; the plant settings leave the selection alone.
    DismissModals dismiss;
    for (int key : {Qt::Key_F3, Qt::Key_F4}) {
        SetTool(ID_TOOL_FEED);
        Key(key);
        EXPECT_EQ(view().Scene().Input().Tool(), ID_TOOL_NET);
        EXPECT_EQ(view().ToolPopup().m_selectedTool, ID_TOOL_NET);
        EXPECT_EQ(view().CursorId(), 379);
    }
    SetTool(ID_TOOL_FEED);
    Key(Qt::Key_F5);
    EXPECT_EQ(dismiss.dismissed, 3) << "F3, F4 and F5 each ran a modal dialog";
    EXPECT_EQ(view().ToolPopup().m_selectedTool, ID_TOOL_FEED);
    view().OnTimer();
    EXPECT_EQ(view().Scene().Input().Tool(), ID_TOOL_FEED);

    ASSERT_FALSE(view().MusicDialog()->isVisible());
    Key(Qt::Key_F6);
    EXPECT_TRUE(view().MusicDialog()->isVisible());
    EXPECT_EQ(view().Scene().Input().Tool(), ID_TOOL_NET);
    Key(Qt::Key_F7);
    EXPECT_TRUE(view().BackgroundDialog()->isVisible());
    const QPoint centre = view().screen()->geometry().center();
    EXPECT_LE((view().BackgroundDialog()->geometry().center() - centre).manhattanLength(), 2);
    view().MusicDialog()->hide();
    view().BackgroundDialog()->hide();

    int about = 0;
    view().Wiring().aboutRequest = [&] { ++about; };
    SetTool(ID_TOOL_FEED);
    Key(Qt::Key_F12);
    Key(Qt::Key_F12, Qt::NoModifier, {}, true);
    EXPECT_EQ(about, 1);
    EXPECT_EQ(view().Scene().Input().Tool(), ID_TOOL_FEED);
}

// ---------------------------------------------------------------------------------------------------
// Mouse and cursors
// ---------------------------------------------------------------------------------------------------

TEST_F(CatchGame, EachToolShowsItsCursorOnPressAndRelease) {
    struct Case {
        int tool;
        int down, afterRelease;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {ID_TOOL_TOUCH, 159, 159, Qt::BitmapCursor},   {ID_TOOL_FEED, 164, 163, Qt::BitmapCursor},
        {ID_TOOL_GROW, 177, 167, Qt::BitmapCursor},    {ID_TOOL_SHRINK, 178, 169, Qt::BitmapCursor},
        {ID_TOOL_EXTRA, 176, 176, Qt::BlankCursor},    {ID_TOOL_NOCURSOR, -1, -1, Qt::BlankCursor},
        {ID_TOOL_RIPPLE, 234, 234, Qt::BitmapCursor},  {ID_TOOL_NET, 380, 380, Qt::BitmapCursor},
        {ID_TOOL_ZOOM_IN, 249, 252, Qt::BitmapCursor}, {ID_TOOL_ZOOM_OUT, 251, 250, Qt::BitmapCursor},
        {ID_TOOL_CAMERA, 0, 0, Qt::ArrowCursor},       {ID_TOOL_POINT, 0, 0, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        view().Scene().Input().Release();
        SetTool(c.tool);
        Press(QPointF(300, 300));
        EXPECT_EQ(view().CursorId(), c.down);
        EXPECT_EQ(view().cursor().shape(), c.shape);
        Release(QPointF(300, 300));
        EXPECT_EQ(view().CursorId(), c.afterRelease);
        // The middle button lets go of any pending press.
        Release(QPointF(300, 300), Qt::MiddleButton);
        EXPECT_EQ(view().Scene().Input().ButtonDown(), 0);
        MoveTo(QPointF(301, 300));
    }
    // A pass that takes the net's click before the release: the release shows the net up.
    SetTool(ID_TOOL_NET);
    Press(QPointF(300, 300));
    EXPECT_EQ(view().CursorId(), 380);
    Frames(1);
    Release(QPointF(300, 300));
    EXPECT_EQ(view().CursorId(), 379);
}

TEST_F(CatchGame, ClickFlagsPointerStateAndTheDoubleClicksSecondPress) {
    SetTool(ID_TOOL_POINT);
    view().Scene().Input().Release();
    MoveTo(QPointF(123, 45));
    EXPECT_EQ(view().Scene().Input().Moved(), 1);
    const double dpr = view().devicePixelRatio();
    EXPECT_EQ(view().Scene().Input().X(), static_cast<int>(std::lround(123 * dpr)));
    EXPECT_EQ(view().Scene().Input().Y(), static_cast<int>(std::lround(45 * dpr)));
    Press(QPointF(200, 100));
    EXPECT_EQ(view().Scene().Input().PointClick(), 1);
    EXPECT_EQ(view().Scene().Input().X(), static_cast<int>(std::lround(200 * dpr)));
    Release(QPointF(200, 100));
    EXPECT_EQ(view().Scene().Input().ButtonDown(), 1) << "the point tool's press stays pending";
    Release(QPointF(200, 100), Qt::MiddleButton);

    // The second press of a double click is no press: no button state, no new click.
    SetTool(ID_TOOL_FEED);
    Press(QPointF(300, 300));
    Release(QPointF(300, 300));
    view().Scene().Input().Release();
    m_time -= 900;  // 100 ms after the first press
    Press(QPointF(301, 300));
    EXPECT_EQ(view().Scene().Input().ButtonDown(), 0);
    EXPECT_EQ(view().Scene().Input().FeedClick(), 0);
    EXPECT_EQ(view().CursorId(), 163);
    Release(QPointF(301, 300));
    // A third press starts over.
    m_time -= 900;
    Press(QPointF(301, 300));
    EXPECT_EQ(view().Scene().Input().ButtonDown(), 1);
    EXPECT_EQ(view().Scene().Input().FeedClick(), 1);
    Release(QPointF(301, 300));

    // A right click opens the tool bar; closed with Esc it changes nothing.
    const int tool = view().Scene().Input().Tool();
    DismissModals dismiss;
    Press(QPointF(400, 400), Qt::RightButton);
    EXPECT_EQ(dismiss.dismissed, 1);
    EXPECT_EQ(view().Scene().Input().Tool(), tool);
    EXPECT_EQ(view().Scene().Input().ButtonDown(), 0);
}

TEST_F(CatchGame, ARippleClickStartsARippleAtTheRowCountedFromTheBottom) {
    SetTool(ID_TOOL_RIPPLE);
    const CRippleEffect& ripple = *view().Renderer().Ripple();
    ASSERT_TRUE(ripple.SlotFree(0));
    CRippleEffect expected;
    expected.Resize(ripple.m_width, ripple.m_height);
    const double dpr = view().devicePixelRatio();
    expected.AddDrop(static_cast<int>(std::lround(640 * dpr)),
                     view().Scene().Sizes().ScreenHeight() - static_cast<int>(std::lround(100 * dpr)));
    Press(QPointF(640, 100));
    // The press waits in the scene's input; the frame's overlay hands it to the ripple.
    ASSERT_EQ(view().Scene().Input().Tool(), ID_TOOL_RIPPLE);
    Frames(1);
    EXPECT_FALSE(ripple.SlotFree(0));
    EXPECT_EQ(ripple.m_centreX[0], expected.m_centreX[0]);
    EXPECT_EQ(ripple.m_centreY[0], expected.m_centreY[0]);
    EXPECT_NE(expected.m_centreY[0], 0);
}

TEST_F(CatchGame, CommandsSetTheToolAndTheToolBarSelection) {
    struct Case {
        int command;
        int tool, selected;  // right after the command
        int cursor;          // at the next pointer move
    };
    const Case cases[] = {
        {ID_TOOL_CAMERA, ID_TOOL_CAMERA, ID_TOOL_CAMERA, 0},
        {ID_TOOL_NOCURSOR, ID_TOOL_NOCURSOR, ID_TOOL_NOCURSOR, -1},
        {ID_TOOL_SHRINK, ID_TOOL_SHRINK, ID_TOOL_SHRINK, 169},
        {ID_FISH_SETTINGS, ID_TOOL_NET, ID_TOOL_NET, 379},
        {ID_AQUARIUM_SETTINGS, ID_TOOL_NET, ID_TOOL_NET, 379},
        {ID_PLANT_SETTINGS, -1, ID_TOOL_TOUCH, -2},
        {ID_MUSIC_SETTINGS, ID_TOOL_NET, ID_TOOL_NET, 379},
        {ID_BACKGROUND_SETTINGS, ID_TOOL_NET, ID_TOOL_NET, 379},
    };
    // The plant dialog's command stays the tool only until a tick, and the frames tick on while
    // the dialog runs: the tool and its cursor are the tool bar's again by then (-1, -2: either).
    DismissModals dismiss;
    for (const Case& c : cases) {
        SetTool(ID_TOOL_TOUCH);
        MoveTo(QPointF(10, 10));
        ASSERT_EQ(view().CursorId(), 158);
        view().OnCommand(c.command);
        if (c.tool == -1) {
            EXPECT_TRUE(view().Scene().Input().Tool() == ID_PLANT_SETTINGS ||
                        view().Scene().Input().Tool() == ID_TOOL_TOUCH)
                << view().Scene().Input().Tool();
        } else {
            EXPECT_EQ(view().Scene().Input().Tool(), c.tool) << c.command;
        }
        EXPECT_EQ(view().ToolPopup().m_selectedTool, c.selected) << c.command;
        MoveTo(QPointF(11, 10));
        if (c.cursor == -2) {
            EXPECT_TRUE(view().CursorId() == 0 || view().CursorId() == 158) << view().CursorId();
        } else {
            EXPECT_EQ(view().CursorId(), c.cursor) << c.command;
        }
    }
    EXPECT_EQ(dismiss.dismissed, 3);
    view().MusicDialog()->hide();
    view().BackgroundDialog()->hide();
    // The exit command ends the program.
    view().OnCommand(ID_EXIT_GAME);
    EXPECT_FALSE(view().Renderer().GlReady());
    EXPECT_TRUE(rendertest::WaitFor([&] { return !frame->isVisible(); }));
}

TEST_F(CatchGame, EscInTheMusicAndBackgroundWindowsHidesOnlyThatWindow) {
    for (int key : {Qt::Key_F6, Qt::Key_F7}) {
        SCOPED_TRACE(key);
        Key(key);
        QWidget* dlg = key == Qt::Key_F6 ? static_cast<QWidget*>(view().MusicDialog())
                                         : static_cast<QWidget*>(view().BackgroundDialog());
        // The window that comes up takes the keyboard, so Esc goes to it.
        ASSERT_TRUE(rendertest::WaitFor(
            [&] { return dlg->isVisible() && QGuiApplication::focusWindow() == dlg->windowHandle(); }));
        int quits = 0;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, dlg, [&] { ++quits; });
        // Esc as the window system hands it to the window with the keyboard, inside an event loop
        // that a request to end the program would end early.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            QWindow* target = QGuiApplication::focusWindow();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &release);
        });
        QTimer::singleShot(500, &loop, [&] { loop.exit(7); });
        EXPECT_EQ(loop.exec(), 7) << "the program was asked to end";
        EXPECT_EQ(quits, 0);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(view().isExposed());
        const std::uint64_t frames = view().Scene().Stats().FrameCount();
        ASSERT_TRUE(rendertest::WaitFor([&] { return view().Scene().Stats().FrameCount() > frames; }));
    }
}

TEST_F(CatchGame, AClickOnAPredatorWhereItIsDrawnShrinksOrGrowsIt) {
    OnlyIdleFish(1);
    CFish24& predator = Predator(0);
    // Where the camera draws a world point: its frustum (the shorter side 0.4 each way at the near
    // plane 1) and view, in the window's viewport; in logical pixels from the top left.
    const auto onScreen = [&](const std::array<float, 3>& p) {
        CameraState();
        const double w = view().Scene().Sizes().WindowWidth(), h = view().Scene().Sizes().WindowHeight(),
                     a = w / h;
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glFrustum(-0.4 * a, 0.4 * a, -0.4, 0.4, 1.0, 1000.0);
        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        GLdouble x = 0, y = 0, z = 0;
        gluProject(p[0], p[1], p[2], modelview, projection, viewport, &x, &y, &z);
        const double dpr = view().devicePixelRatio();
        return QPointF(x / dpr, (h - y) / dpr);
    };
    struct Step {
        int tool;
        int after;
    };
    // From the start size 7 each click is one step, so each shows: 6, 5, then 6 again.
    const Step steps[] = {{ID_TOOL_SHRINK, 6}, {ID_TOOL_SHRINK, 5}, {ID_TOOL_GROW, 6}};
    for (const float x : {-38.0f, 0.0f, 35.0f}) {
        SCOPED_TRACE(x);
        predator.m_sizeLevel = 7;
        predator.m_pos = {x, -8.0f, -75.0f};
        for (const Step& step : steps) {
            SetTool(step.tool);
            Frames(1);
            // A quick click, pressed and released between two frames, as the frames tick on their own.
            const QPointF at = onScreen(predator.m_pos);
            MoveTo(at);
            Press(at);
            Release(at);
            const std::uint64_t passes = view().Scene().Stats().TurnCount();
            ASSERT_TRUE(
                rendertest::WaitFor([&] { return view().Scene().Stats().TurnCount() >= passes + 3; }));
            EXPECT_EQ(predator.m_sizeLevel, step.after) << "tool " << step.tool;
        }
    }
    // A click beside it changes nothing.
    SetTool(ID_TOOL_SHRINK);
    const QPointF beside = onScreen({predator.m_pos[0] + 12.0f, predator.m_pos[1], predator.m_pos[2]});
    MoveTo(beside);
    Press(beside);
    Release(beside);
    const std::uint64_t passes = view().Scene().Stats().TurnCount();
    ASSERT_TRUE(rendertest::WaitFor([&] { return view().Scene().Stats().TurnCount() >= passes + 3; }));
    EXPECT_EQ(predator.m_sizeLevel, 6);
}
