// The two plants of the start scene in a shown aquarium: each stands where the scene places it, on
// the sea floor, leans with its class's shared angle, and takes the front tint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include <QImage>

#include "RenderFixture.h"
#include "models/scenery/Scenery.h"
#include "platform/Random.h"
#include "models/scenery/Plant03.h"
#include "models/scenery/Plant05.h"
#include "settings/Settings.h"

using rendertest::ShownAquarium;

namespace {

// Where a plant stands, in tank units: its x span and the height it reaches at its depth. The floor
// there is at y = -22.
struct Stand {
    const char* name;
    int kind;
    float x0, x1, yTop, z;
};
// Kind 3 stands at the seabed point moved by (+27, +4, -11) and draws its tuft 35 to 40 units to the
// left of that; kind 5 stands 47 units to the right of the point, at depth 80.
const Stand kKind3{"kind 3", 3, -42, -12, -6, -91};
const Stand kKind5{"kind 5", 5, 20, 40, -4, -80};

struct Rect {
    int x0, x1, y0, y1;  // pixels, y from the bottom, half-open
};

class PlantsRender : public ShownAquarium {
protected:
    void SetUp() override {
        ShownAquarium::SetUp();
        saved = g_settings;
        // A plain dark wall behind, so that green can only be a plant.
        g_settings.backFixed = 1;
        g_settings.backColor = 0x503020;
        g_settings.backGradient = g_settings.backAuto = 0;
        g_settings.frontFixed = 1;
        g_settings.frontColor = 0xFFFFFF;
        g_settings.frontAuto = 0;
        g_settings.fogSetting = 0;
        std::fill(std::begin(g_settings.plantCount), std::end(g_settings.plantCount), 0);
        g_settings.plantCount[3] = 1;
        g_settings.plantCount[5] = 1;
        // No creature swims in front of them; kind 0's idle fish keep the game going.
        for (int k = 1; k <= 24; ++k) {
            g_settings.fishCount[k] = 0;
            view().Scene().SetFishCount(k, 0);
        }
        savedAngle3 = CPlant03::s_bendAngle;
        savedAngle5 = CPlant05::s_bendAngle;
    }
    void TearDown() override {
        g_settings = saved;
        CPlant03::s_bendAngle = savedAngle3;
        CPlant05::s_bendAngle = savedAngle5;
        ShownAquarium::TearDown();
    }

    // The screen's fraction (0 at the bottom) at which the tank camera sees height y at depth z.
    double ScreenY(float y, float z) const { return 0.5 + 0.5 * (y / (-5.0f - z)) / 0.4; }
    double ScreenX(float x, float z) const {
        const double aspect = double(width) / height;
        return 0.5 + 0.5 * (x / (-5.0f - z)) / (0.4 * aspect);
    }
    // The part of the screen where a plant stands, from a little below the floor to above its top,
    // cut to the screen: on a narrower one the plant stands partly beside it.
    Rect Window(const Stand& s) const {
        const auto across = [&](double f) { return std::clamp(static_cast<int>(f * width), 0, width); };
        const auto up = [&](double f) { return std::clamp(static_cast<int>(f * height), 0, height); };
        return {across(ScreenX(s.x0, s.z)), across(ScreenX(s.x1, s.z)), up(ScreenY(-24, s.z)),
                up(ScreenY(s.yTop, s.z))};
    }
    const std::uint8_t* Pixel(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    static bool Green(const std::uint8_t* p) { return p[1] > 40 && p[1] > p[0] + 15 && p[1] > p[2] + 15; }

    // The plant-green pixels of a window, as a mask over it.
    std::vector<bool> GreenMask(const Rect& r) const {
        std::vector<bool> mask;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) mask.push_back(Green(Pixel(x, y)));
        return mask;
    }
    static int Count(const std::vector<bool>& mask) {
        return static_cast<int>(std::count(mask.begin(), mask.end(), true));
    }
    // The lowest row of the window holding a plant pixel, as a fraction of the screen; -1 for none.
    double LowestGreen(const Rect& r) const {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                if (Green(Pixel(x, y))) return double(y) / height;
        return -1;
    }

    AquariumSettings saved;
    float savedAngle3 = 0, savedAngle5 = 0;
};

}  // namespace

TEST_F(PlantsRender, EachPlantStandsOnTheFloorWhereTheScenePlacesIt) {
    Render();
    for (const Stand* s : {&kKind3, &kKind5}) {
        const Rect r = Window(*s);
        const int green = Count(GreenMask(r));
        // Both plants cover a good part of their place.
        EXPECT_GT(green, (r.x1 - r.x0) * (r.y1 - r.y0) / 20) << s->name;
        // Their feet reach the floor line seen at their depth (parts nearer the camera show a little
        // lower), so they neither hover nor sink out of sight.
        const double floor = ScreenY(-22, s->z), lowest = LowestGreen(r);
        EXPECT_LE(lowest, floor + 0.004) << s->name;
        EXPECT_GE(lowest, floor - 0.02) << s->name;
    }

    // Without them their places hold no plant colour: the green was theirs.
    for (const Stand* s : {&kKind3, &kKind5}) {
        g_settings.plantCount[s->kind] = 0;
        Render();
        EXPECT_LT(Count(GreenMask(Window(*s))), 5) << s->name;
        g_settings.plantCount[s->kind] = 1;
    }
}

TEST_F(PlantsRender, PlantsLeanWithTheirSharedAngle) {
    struct Frame {
        std::vector<bool> kind3, kind5;
    };
    const auto frameAt = [&](float angle) {
        CPlant03::s_bendAngle = angle;
        CPlant05::s_bendAngle = angle;
        Render();
        return Frame{GreenMask(Window(kKind3)), GreenMask(Window(kKind5))};
    };
    const Frame left = frameAt(-4.5f), right = frameAt(4.5f), again = frameAt(-4.5f);
    const auto differing = [](const std::vector<bool>& a, const std::vector<bool>& b) {
        return static_cast<int>(rendertest::DifferingElements(a, b));
    };
    // The blades swing a few degrees, the leaves less; the same angle gives nearly the same picture
    // (only the leaf edges' flutter has moved on).
    EXPECT_GT(differing(left.kind5, right.kind5), 200);
    EXPECT_GT(differing(left.kind3, right.kind3), 100);
    EXPECT_LT(differing(left.kind5, again.kind5), differing(left.kind5, right.kind5) / 4);
    EXPECT_LT(differing(left.kind3, again.kind3), differing(left.kind3, right.kind3) / 2);
}

TEST_F(PlantsRender, FrontTintColoursThePlants) {
    Render();
    const Rect r = Window(kKind5);
    const std::vector<bool> mask = GreenMask(r);
    const auto meanGreen = [&] {
        double sum = 0;
        int n = 0, i = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x, ++i)
                if (mask[static_cast<std::size_t>(i)]) {
                    sum += Pixel(x, y)[1];
                    ++n;
                }
        return n > 0 ? sum / n : 0.0;
    };
    const double white = meanGreen();
    g_settings.frontColor = 0x0000FF;  // red
    Render();
    ASSERT_GT(white, 60);
    EXPECT_LT(meanGreen(), 0.35 * white);
}

// ---------------------------------------------------------------------------------------------------
// The living plants: each kind alone, at the place its Part gives it
// ---------------------------------------------------------------------------------------------------

namespace {

struct Box2 {
    double x0 = 1, x1 = 0, y0 = 1, y1 = 0;  // screen fractions, y from the bottom
    bool Empty() const { return x1 < x0; }
};

class LivingPlantsRender : public PlantsRender {
protected:
    // With QUELVANE_REVIEW_DIR set, the frame just rendered is kept there for a look.
    void SaveForReview(const std::string& name) const {
        const char* dir = std::getenv("QUELVANE_REVIEW_DIR");
        if (!dir || !*dir) return;
        QImage image(pixels.data(), width, height, width * 4, QImage::Format_RGBA8888);
        image.mirrored(false, true).save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }

    void SetUp() override {
        PlantsRender::SetUp();
        g_settings.plantCount[3] = g_settings.plantCount[5] = 0;
        g_settings.bubbleSetting = 200;  // no bubbles drift through the picture
        QuietTank();
    }

    // The screen box of what `draw` places in tank coordinates, seen by the tank's camera, and the
    // lowest tank height it reaches.
    Box2 Predicted(const std::function<void()>& draw, float& lowest) {
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            draw();
        }
        Box2 b;
        lowest = 1e9f;
        for (const auto& v : rec.vertices) {
            // What lies below the sand is hidden by it.
            const float x = v.placed[0], y = std::max(v.placed[1], -22.0f), z = v.placed[2];
            lowest = std::min(lowest, y);
            b.x0 = std::min(b.x0, ScreenX(x, z));
            b.x1 = std::max(b.x1, ScreenX(x, z));
            b.y0 = std::min(b.y0, ScreenY(y, z));
            b.y1 = std::max(b.y1, ScreenY(y, z));
        }
        return b;
    }

    // Plant pixels: behind them lie only blue water and sand and the white help text, so a pixel whose
    // red or green stands above its blue is a plant's. Their box, and `count` of them.
    Box2 PlantPixels(int& count) const {
        Box2 b;
        count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = Pixel(x, y);
                if (std::max(p[0], p[1]) < p[2] + 25) continue;
                ++count;
                b.x0 = std::min(b.x0, double(x) / width);
                b.x1 = std::max(b.x1, double(x + 1) / width);
                b.y0 = std::min(b.y0, double(y) / height);
                b.y1 = std::max(b.y1, double(y + 1) / height);
            }
        return b;
    }

    // For grey stone, which the colour test above cannot tell from water: the pixels that differ
    // clearly from `before`, a frame of the same tank without it.
    Box2 ChangedPixels(const std::vector<std::uint8_t>& before, int& count, int threshold = 60) const {
        Box2 b;
        count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = Pixel(x, y);
                const std::uint8_t* q = before.data() + 4 * (static_cast<std::size_t>(y) * width + x);
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < threshold)
                    continue;
                ++count;
                b.x0 = std::min(b.x0, double(x) / width);
                b.x1 = std::max(b.x1, double(x + 1) / width);
                b.y0 = std::min(b.y0, double(y) / height);
                b.y1 = std::max(b.y1, double(y + 1) / height);
            }
        return b;
    }
};

}  // namespace

TEST_F(LivingPlantsRender, EachKindStandsWhereTheScenePlacesIt) {
    CAquariumWnd& v = view();
    const float yMin = -22, zMin = -50;
    const auto at = [](float x, float y, float z, auto draw) {
        return [=] {
            DrawSink& s = CurrentDrawSink();
            s.PushMatrix();
            s.Translate(x, y, z);
            draw();
            s.PopMatrix();
        };
    };
    struct Kind {
        int kind;
        std::function<void()> placed;  // the kind as its Part places it, in tank coordinates
        bool stone = false;            // grey: found by comparing with the empty tank
        float footDepth = -75;         // the depth at which its foot meets the sand
    };
    const Point3 p0 = v.Scene().Plants().Position<CPlant00>(0), p1 = v.Scene().Plants().Position<CPlant01>(),
                 p2 = v.Scene().Plants().Position<CPlant02>(), p9 = v.Scene().Plants().Position<CPlant09>(),
                 p12 = v.Scene().Plants().Position<CPlant12>();
    const auto tall = [&](int type, float z) {
        return [&v, type, z] {
            CPlant07 copy = v.Scene().Plants().Object<CPlant07>();
            copy.SendCentreAtOnce(true);
            DrawSink& s = CurrentDrawSink();
            s.PushMatrix();
            s.Scale(1.2f, 1.5f, 1);
            s.Translate(-5.8f, -5.1f, z);
            copy.Draw(type, 0, 0, 0);
            s.PopMatrix();
        };
    };
    const Kind kinds[] = {
        {0, at(p0.x + 10, yMin + p0.y, zMin + p0.z + 17,
               [&] { v.Scene().Plants().Object<CPlant00>(0).Draw(0); })},
        {1, at(p1.x + 17, yMin + p1.y + 5, zMin + p1.z + 14.5f,
               [&] { v.Scene().Plants().Object<CPlant01>().Draw(); })},
        {2, at(p2.x + 20, yMin + p2.y - 3, zMin + p2.z + 17,
               [&] {
                   CurrentDrawSink().Rotate(180, 1, 0, 0);
                   v.Scene().Plants().Object<CPlant02>().Draw();
               })},
        {9,
         at(p9.x + 5, yMin - 2 + p9.y, zMin + p9.z,
            [&] { v.Scene().Plants().Object<CPlant09>().DrawCopies(); }),
         true, -90},
        {11, at(-5, -15, -105, [&] { v.Scene().Plants().Object<CPlant11>().Draw(1); })},
        {12,
         at(p12.x - 10.8f, yMin - 2 + p12.y, zMin + p12.z - 3,
            [&] { v.Scene().Plants().Object<CPlant12>().DrawCopies(); }),
         true, -78},
        {13, at(0.2f, -17, -42, [&] { v.Scene().Plants().Object<CPlant13>().Draw(); })},
        {14,
         [&] {
             for (const Point3 shift : {Point3{49.5f, 0, 0}, Point3{73.5f, 1, -8}})
                 for (int i = 1; i < 10; ++i) {
                     const Point3 p = v.Scene().Plants().Position<CPlant00>(i);
                     at(shift.x + p.x, shift.y + yMin + 1 + p.y, shift.z + zMin + p.z,
                        [&] { v.Scene().Plants().Object<CPlant00>(i).DrawStatic(); })();
                 }
         }},
        // The tall plants: their own Draw places each beside the others. A copy predicts the frame, so
        // the tank's object does not move; it sends its centre mesh at once, which a list call would
        // hide from the recorder.
        {7, tall(0, -80), false, -89.4f},
        {8, tall(1, -85), false, -65},
        {10, tall(2, -85), false, -94.4f},
        {15,
         [&] {
             for (int i = 1; i < 10; ++i) {
                 const Point3 p = v.Scene().Plants().Position<CPlant15>(i);
                 v.Scene().Plants().Object<CPlant15>(i).m_transform.m_partScale = {
                     5, 5, 5};  // as when the list was compiled
                 at(p.x + 10, yMin + 1 + p.y, zMin + p.z,
                    [&] { v.Scene().Plants().Object<CPlant15>(i).DrawStatic(); })();
             }
         }},
    };
    Render();
    int none = 0;
    PlantPixels(none);
    EXPECT_LT(none, 5);  // no plant at all
    const std::vector<std::uint8_t> empty = pixels;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(testing::Message() << "plant kind " << k.kind);
        float lowest = 0;
        const Box2 want = Predicted(k.placed, lowest);
        ASSERT_FALSE(want.Empty());
        g_settings.plantCount[k.kind] = 1;
        Render();
        g_settings.plantCount[k.kind] = 0;
        int count = 0;
        const Box2 got = k.stone ? ChangedPixels(empty, count) : PlantPixels(count);
        ASSERT_GT(count, 200);
        SaveForReview("plant-kind-" + std::to_string(k.kind));
        // Where the Part puts it: inside the box its placed geometry projects to, within a few pixels
        // (the sway moves it a little between frames; the finest stalk ends need not show), centred
        // on it, with its foot where the geometry's lowest point is seen.
        const double tol = 0.015;
        const Box2 clip{std::max(0.0, want.x0), std::min(1.0, want.x1), std::max(0.0, want.y0),
                        std::min(1.0, want.y1)};
        EXPECT_GE(got.x0, clip.x0 - tol);
        EXPECT_LE(got.x1, clip.x1 + tol);
        EXPECT_GE(got.y0, clip.y0 - tol);
        EXPECT_LE(got.y1, clip.y1 + tol);
        EXPECT_NEAR(got.x0 + got.x1, clip.x0 + clip.x1, 4 * tol);
        EXPECT_NEAR(got.y0, clip.y0, tol);
        // A plant whose Part sets it down on the sand reaches the sand: its foot is no higher than
        // the floor line seen at its depth (or out of sight below the picture).
        if (lowest <= yMin + 0.5f) {
            EXPECT_LE(got.y0, std::max(0.0, ScreenY(yMin, k.footDepth)) + tol);
        }
    }
}

TEST_F(LivingPlantsRender, AllKindsTogetherWithTheStartScenesTwo) {
    for (int k : {0, 1, 2, 3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15}) g_settings.plantCount[k] = 1;
    Render();
    SaveForReview("all-plant-kinds");
    int count = 0;
    const Box2 all = PlantPixels(count);
    // Plants across the whole width of the floor.
    EXPECT_GT(count, width * height / 20);
    EXPECT_LT(all.x0, 0.05);
    EXPECT_GT(all.x1, 0.95);
}

TEST_F(LivingPlantsRender, TuningKeysMoveTheBulbHead) {
    g_settings.plantCount[11] = 1;
    int count = 0;
    Render();
    const Box2 before = PlantPixels(count);
    ASSERT_GT(count, 200);
    // Twenty presses of "r" move it 2 units along its own x (scaled 2.5 and turned away from the
    // screen's x).
    for (int i = 0; i < 20; ++i) view().PreTranslateMessage(Qt::Key_R, "r", false);
    PlantTuning& tuning = view().Scene().Tuning();
    EXPECT_FLOAT_EQ(tuning.offsetX, 2.0f);
    Render();
    const Box2 moved = PlantPixels(count);
    // As far as the head's geometry, placed where the scene places it, moves.
    const auto placed = [&] {
        DrawSink& s = CurrentDrawSink();
        s.PushMatrix();
        s.Translate(-5, -15, -105);
        view().Scene().Plants().Object<CPlant11>().Draw(1, tuning);
        s.PopMatrix();
    };
    float lowest = 0;
    const Box2 movedWant = Predicted(placed, lowest);
    tuning.offsetX = 0;
    const Box2 beforeWant = Predicted(placed, lowest);
    tuning.offsetX = 2;
    const double shift = 0.5 * (movedWant.x0 + movedWant.x1 - beforeWant.x0 - beforeWant.x1);
    EXPECT_GT(shift, 0.01);
    EXPECT_NEAR(0.5 * (moved.x0 + moved.x1 - before.x0 - before.x1), shift, 3.0 / width);
    // "l" takes it back.
    for (int i = 0; i < 20; ++i) view().PreTranslateMessage(Qt::Key_L, "l", false);
    EXPECT_NEAR(tuning.offsetX, 0.0f, 1e-5);
    Render();
    const Box2 back = PlantPixels(count);
    EXPECT_NEAR(back.x0, before.x0, 2.0 / width);
    EXPECT_NEAR(back.x1, before.x1, 2.0 / width);
}

// Kind 16 stands in the scene pass, drawn with the list of the background theme.
TEST_F(LivingPlantsRender, ThemedDecorationShowsTheListOfTheTheme) {
    CAquariumWnd& v = view();
    std::vector<std::uint8_t> shown[4];
    for (int theme : {0, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "theme " << theme);
        g_settings.background = theme;
        g_settings.plantCount[16] = 0;
        Render();  // the first frame of a theme settles its backdrop
        Render();
        const std::vector<std::uint8_t> empty = pixels;
        g_settings.plantCount[16] = 1;
        Render();
        g_settings.plantCount[16] = 0;
        shown[theme] = pixels;
        SaveForReview("plant-kind-16-theme-" + std::to_string(theme));
        // The water behind shifts a little while the decoration is drawn; the tubes stand out far
        // more than that.
        int count = 0;
        const Box2 got = ChangedPixels(empty, count, 120);
        ASSERT_GT(count, 200);
        float lowest = 0;
        const Box2 want = Predicted(
            [&] {
                DrawSink& s = CurrentDrawSink();
                s.PushMatrix();
                s.Translate(-2.3f, -20, -81);
                s.Rotate(-97, 0, 1, 0);
                s.Rotate(-165, 0, 0, 1);
                v.Scene().Plants().Object<CPlant16>().DrawImmediate(theme);
                s.PopMatrix();
            },
            lowest);
        const double tol = 0.015;
        EXPECT_GE(got.x0, want.x0 - tol);
        EXPECT_LE(got.x1, want.x1 + tol);
        EXPECT_GE(got.y0, want.y0 - tol);
        EXPECT_LE(got.y1, want.y1 + tol);
    }
    // Each theme has its own colouring and parts.
    EXPECT_NE(shown[0], shown[2]);
    EXPECT_NE(shown[2], shown[3]);
    g_settings.background = 0;
}

// The rock and the decoration have large lists the start tank does not show: they stay uncompiled
// while no kind of theirs is in the tank, and the first frame that shows one draws it whole.
TEST_F(LivingPlantsRender, UnshownRockAndDecorationAreCompiledWhenFirstShown) {
    CAquariumWnd& v = view();
    g_settings.plantCount[9] = g_settings.plantCount[16] = 0;
    for (int i = 0; i < 3; ++i) Render();
    EXPECT_TRUE(v.Scene().Plants().Object<CPlant09>().MeshListPending());
    EXPECT_TRUE(v.Scene().Plants().Object<CPlant16>().ListsPending());
    const std::vector<std::uint8_t> empty = pixels;
    for (int kind : {9, 16}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        g_settings.plantCount[kind] = 1;
        Render();
        g_settings.plantCount[kind] = 0;
        int count = 0;
        ChangedPixels(empty, count, 120);
        EXPECT_GT(count, 200);
        Render();
    }
    EXPECT_FALSE(v.Scene().Plants().Object<CPlant09>().MeshListPending());
    EXPECT_FALSE(v.Scene().Plants().Object<CPlant16>().ListsPending());
}
