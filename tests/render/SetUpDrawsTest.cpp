// The random numbers the scene's set-up takes, and the fish of the start kinds whose classes draw
// nothing yet: built where the finished classes will be, so their constructors' draws are already in
// the sequence, and kept out of the tank.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "RenderFixture.h"
#include "models/fish/DrawlessFish.h"
#include "platform/IniFile.h"
#include "platform/Random.h"
#include "scene/SeaFloor.h"
#include "settings/Settings.h"
#include "ui/ModelessDialogs.h"

namespace {

inline constexpr DrawlessFishData kSampleDrawless{
    .cls = {.segments = 15, .pace = {}, .paceDraws = true, .hull = {}}};
using CSampleDrawless = CDrawlessFish<kSampleDrawless>;

// The start population's kinds whose classes were built with their state before their Draw.
constexpr int kStartKinds[] = {0, 1, 2, 4};

// The value of draw number `index` counted from the generator's reset; the generator is left where it
// was.
int DrawNumber(std::uint64_t index) {
    const std::uint64_t done = platform::RandDrawCount();
    platform::RandReset();
    int v = 0;
    for (std::uint64_t i = 0; i <= index; ++i) v = platform::Rand();
    platform::RandReset();
    for (std::uint64_t i = 0; i < done; ++i) platform::Rand();
    return v;
}

// The aquarium as the program starts it, with the real fish classes; not shown, so no frame runs
// while a test looks at it (the start-up's own depth pass has run its one turn pass).
class SetUpDraws : public ::testing::Test {
protected:
    void SetUp() override {
        saved = g_settings;
        platform::RandReset();
        frame = std::make_unique<CMainFrame>(g_settings);
        ASSERT_EQ(frame->OnCreate(), 0);
        ASSERT_FALSE(frame->m_wndView.FatalStartupError());
    }
    void TearDown() override {
        frame.reset();
        g_settings = saved;
    }
    CAquariumWnd& view() { return frame->m_wndView; }
    // The fish of a kind whose class draws nothing, in index order.
    std::vector<const CFishBase*> StateOnly(int kind) {
        const CTank& tank = view().Scene().Tank();
        std::vector<const CFishBase*> held;
        for (int i = 0; i < tank.StateOnlyCount(kind); ++i) held.push_back(tank.StateOnlyCreature(kind, i));
        return held;
    }

    std::unique_ptr<CMainFrame> frame;
    AquariumSettings saved;
};

}  // namespace

TEST_F(SetUpDraws, TheSceneSetUpTakesItsFinalNumberOfDraws) {
    ASSERT_GE(view().Scene().Stats().TurnCount(), 1u);
    //  709  the scenery constructors (as SceneryTakesItsRandomNumbersInDeclarationOrder counts them)
    //   23  the scenery placement: the leaf-ring plant's seabed point 2, then the objects placed
    //       through Create 9 + 3 + 3 + 0 + 6
    //  900  the bulb-head plant's Create: 100 strands of nine
    // 6521  the bubbles: 200 records seeded with 12 each (2400), and the respawns of their 200
    //       priming steps (4121, which depends on the values drawn)
    //  205  the start population, kind by kind, each kind's constructors before its placements:
    //       kinds 0, 1, 2 and 4 each 5 x 4 + 5 x 2 (120), kind 3 5 x 5 + 5 x 2 (35), the
    //       predators 10 x 3 + 10 x 2 (50)
    //  330  the ten food drops: 3 pellets of 11 each
    // Nothing else draws before the first pass: the settings, textures, dialogs and shadow map take
    // no random numbers.
    EXPECT_EQ(view().Scene().Stats().DrawsBeforeFirstTurn(), 8688u);
}

TEST_F(SetUpDraws, KindsWithoutADrawAreBuiltAndPlacedButKeptOutOfTheTank) {
    for (int kind : kStartKinds) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        if (!FishKindIsStateOnly(kind)) {
            // Its Draw is built: its fish are in the tank.
            EXPECT_EQ(view().Scene().Tank().CreatureCount(kind), 5);
            EXPECT_EQ(view().Scene().Tank().StateOnlyCount(kind), 0);
            continue;
        }
        EXPECT_EQ(view().Scene().Tank().CreatureCount(kind), 0);
        const std::vector<const CFishBase*> held = StateOnly(kind);
        ASSERT_EQ(held.size(), 5u);
        for (const CFishBase* f : held) {
            EXPECT_EQ(f->m_pos[2], 50);  // placed in front of the box, never moved
            EXPECT_EQ(f->m_swimBox.yTop, 13);
        }
    }
    EXPECT_EQ(view().Scene().Tank().CreatureCount(3), 5);
    EXPECT_EQ(view().Scene().Tank().CreatureCount(24), 10);
    EXPECT_EQ(view().Scene().Tank().StandByFish(), nullptr);  // kind 0 has its five fish, drawn or not

    // The game counts only drawn fish: with every start kind gone the tank is over.
    for (int kind : {0, 1, 2, 3, 4}) g_settings.fishCount[kind] = 0;
    view().Scene().ApplySettings();
    ASSERT_TRUE(view().MakeContextCurrent());
    view().Renderer().RunTurnPass();
    EXPECT_TRUE(view().Scene().AllEaten());
    EXPECT_TRUE(view().Scene().GameOverRequested());
    view().Scene().RestartGame();
}

// A settings dialog only saves: the tank takes the saved counts between frames, never from a pass
// that draws, and takes nothing (not one random number) while they are the counts it holds.
TEST_F(SetUpDraws, SavedCountsReachTheTankBetweenFramesOnly) {
    std::int32_t counts[kCreatureKindCount];
    std::copy(std::begin(g_settings.fishCount), std::end(g_settings.fishCount), counts);
    ASSERT_EQ(counts[3], 5);
    counts[3] = 2;
    ApplyFishCounts(g_settings, counts);  // what the fish dialog's save does
    ASSERT_TRUE(view().MakeContextCurrent());
    view().Renderer().RunTurnPass();
    EXPECT_EQ(view().Scene().Tank().CreatureCount(3), 5);
    view().Scene().ApplySettings();
    EXPECT_EQ(view().Scene().Tank().CreatureCount(3), 2);

    const std::uint64_t draws = platform::RandDrawCount();
    view().Scene().ApplySettings();
    EXPECT_EQ(platform::RandDrawCount(), draws);
}

TEST_F(SetUpDraws, ResizingAKindWithoutADrawBuildsOnlyTheNewFishFirstAndThenPlacesEveryIndex) {
    struct Step {
        int count;
        std::uint64_t draws;  // 4 per fish built, then 2 per index
    };
    const Step steps[] = {{8, 3 * 4 + 8 * 2}, {8, 8 * 2}, {3, 3 * 2},
                          {5, 2 * 4 + 5 * 2}, {0, 0},     {2, 2 * 4 + 2 * 2}};
    // A class without a Draw in kind 5's place: four constructor draws, like the start kinds had.
    const int kind = 5;
    const ScopedFishClassOps drawless("CFish05", kFishOps<CSampleDrawless>);
    view().Scene().SetFishCount(kind, 5);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "count " << s.count);
        const std::vector<const CFishBase*> kept = StateOnly(kind);
        const std::size_t before = kept.size();
        const std::uint64_t start = platform::RandDrawCount();
        const int firstPitch = DrawNumber(start) % 45;
        view().Scene().SetFishCount(kind, s.count);
        EXPECT_EQ(platform::RandDrawCount() - start, s.draws);
        const std::vector<const CFishBase*> held = StateOnly(kind);
        ASSERT_EQ(held.size(), static_cast<std::size_t>(s.count));
        EXPECT_EQ(view().Scene().Tank().CreatureCount(kind), 0);
        for (std::size_t i = 0; i < std::min(before, held.size()); ++i) EXPECT_EQ(held[i], kept[i]);
        if (held.size() > before) {
            // The first new fish took the first draw; the placements come after every constructor.
            EXPECT_EQ(held[before]->m_pitchTarget, static_cast<float>(firstPitch));
            const std::uint64_t built = (held.size() - before) * 4;
            const int c = DrawNumber(start + built + 2 * before + 1) % 100;
            EXPECT_EQ(held[before]->m_pos[0], g_seabedGrid[c][20].x);
        }
    }
    view().Scene().SetFishCount(kind, 0);
}

// The music and background windows take part in the set-up only when their saved lists make them
// act as they load: a saved random playlist with own music on draws its first track before the
// first pass. With both lists empty they are built once the first frame is out, and the set-up's
// draws are those of the test above.
TEST(SettingsWindowsAtStart, BuiltBeforeTheFirstPassOnlyWhenASavedListActsAsItLoads) {
    const AquariumSettings saved = g_settings;
    const std::string file = SettingsFilePath();
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> music;
        bool builtAtOnce;
        std::uint64_t draws;
    };
    const Case cases[] = {
        {"empty lists", {}, false, 8688},
        {"random own music",
         {{"RandomMusic", "1"},
          {"CycMusic", "0"},
          {"RepeatMusic", "0"},
          {"OwnMusic", "1"},
          {"MusicSum", "1"},
          {"MusicList0", "/nonexistent/quelvane-track.mp3"}},
         true,
         8689},
    };
    // The saved track does not exist, and the player says so on standard error: expected here.
    struct KeptStderr {
        KeptStderr() { testing::internal::CaptureStderr(); }
        ~KeptStderr() { testing::internal::GetCapturedStderr(); }
    } kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::IniDeleteSection(kCustomSettingsSection, file);
        platform::IniDeleteSection(kCustomImagesSection, file);
        for (const auto& [key, value] : c.music)
            ASSERT_TRUE(platform::IniWriteString(kCustomSettingsSection, key, value, file));
        platform::RandReset();
        auto frame = std::make_unique<CMainFrame>(g_settings);
        ASSERT_EQ(frame->OnCreate(), 0);
        CAquariumWnd& view = frame->m_wndView;
        EXPECT_EQ(view.MusicDialog() != nullptr, c.builtAtOnce);
        EXPECT_EQ(view.BackgroundDialog() != nullptr, c.builtAtOnce);
        EXPECT_EQ(view.Scene().Stats().DrawsBeforeFirstTurn(), c.draws);
        // Either way they are there once the first frame is out.
        frame->ShowCoveringScreen();
        EXPECT_TRUE(rendertest::WaitFor([&] {
            return view.Scene().Stats().FrameCount() > 0 && view.MusicDialog() && view.BackgroundDialog();
        }));
        frame.reset();
        platform::IniDeleteSection(kCustomSettingsSection, file);
    }
    g_settings = saved;
}

// The start-up's first map is drawn at the map's start size and drawn again at the window's size when
// the window is first sized: its storage is made at the window's size at once, so the second drawing
// reuses it.
TEST(FirstShadowMap, ItsStorageHasTheSizeTheWindowWillWant) {
    const AquariumSettings saved = g_settings;
    auto frame = std::make_unique<CMainFrame>(g_settings);
    ASSERT_EQ(frame->OnCreate(), 0);
    CAquariumWnd& view = frame->m_wndView;
    ASSERT_TRUE(view.MakeContextCurrent());
    const qreal dpr = view.devicePixelRatio();
    const int windowW = static_cast<int>(view.width() * dpr), windowH = static_cast<int>(view.height() * dpr);
    int w = windowW, h = windowH;
    view.Scene().ShadowMapSizeFor(w, h);
    ASSERT_TRUE(w != 1024 || h != 768) << "the window's map must differ from the start size";
    EXPECT_EQ(view.Scene().Sizes().ShadowMapWidth(), 1024);
    GLint storedW = 0, storedH = 0;
    glBindTexture(GL_TEXTURE_2D, view.Renderer().GlObjects().shadowTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &storedW);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &storedH);
    EXPECT_EQ(storedW, w);
    EXPECT_EQ(storedH, h);
    // Sized at last, the map is drawn again, one more pass of the fish, into the same storage.
    const std::uint64_t passes = view.Scene().Stats().TurnCount();
    view.Renderer().Resize(windowW, windowH);
    EXPECT_EQ(view.Scene().Stats().TurnCount(), passes + 1);
    EXPECT_EQ(view.Scene().Sizes().ShadowMapWidth(), w);
    EXPECT_EQ(view.Scene().Sizes().ShadowMapHeight(), h);
    glBindTexture(GL_TEXTURE_2D, view.Renderer().GlObjects().shadowTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &storedW);
    EXPECT_EQ(storedW, w);
    frame.reset();
    g_settings = saved;
}
