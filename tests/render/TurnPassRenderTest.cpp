// One turn pass as the game runs it: textures per kind, the hidden stand-by fish, a balanced
// matrix stack, and when the game is over.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include "RenderFixture.h"

using rendertest::ShownAquarium;

namespace {

// Records what the pass has set up when it draws a creature.
struct DrawSeen {
    int kind;
    GLint texture;
    float modelviewZ;  // translation of the modelview matrix, in eye space
};
std::vector<DrawSeen> g_seen;

template <int Kind>
class CProbeFish : public CFishBase {
public:
    static constexpr FishClassData kData{.segments = 1, .pace = {}, .paceDraws = true, .hull = {}};
    CProbeFish() : CFishBase(kData) {}
    void Draw() {
        GLint texture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        g_seen.push_back({Kind, texture, m[14]});
        if (m_biteMe) m_eaten = true;  // eaten during its own draw: it still counted as alive
    }
    bool m_biteMe = false;
};

class TurnPassRender : public ShownAquarium {
protected:
    void SetUp() override {
        ShownAquarium::SetUp();
        saved = g_settings;
        QuietTank();
    }
    void TearDown() override {
        g_settings = saved;
        ShownAquarium::TearDown();
    }
    void OnlyKind(int kind, int count) {
        for (int k = 0; k < kCreatureKindCount; ++k) {
            g_settings.fishCount[k] = k == kind ? count : 0;
            view().Scene().SetFishCount(k, g_settings.fishCount[k]);
        }
    }
    AquariumSettings saved;
};

}  // namespace

TEST_F(TurnPassRender, EachKindIsDrawnWithItsOwnTextureAndTheStackStaysBalanced) {
    ScopedFishClassOps kind2("CFish02", kFishOps<CProbeFish<2>>);
    ScopedFishClassOps kind5("CFish05", kFishOps<CProbeFish<5>>);
    OnlyKind(2, 2);
    g_settings.fishCount[5] = 1;
    view().Scene().SetFishCount(5, 1);
    g_seen.clear();
    GLint depthBefore = 0, depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    view().Renderer().RunTurnPass();
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);
    ASSERT_EQ(g_seen.size(), 3u);
    for (const DrawSeen& s : g_seen)
        EXPECT_EQ(static_cast<unsigned>(s.texture), view().Renderer().GlObjects().fishTex[s.kind]) << s.kind;
    EXPECT_EQ(g_seen[0].kind, 2);
    EXPECT_EQ(g_seen[2].kind, 5);
}

TEST_F(TurnPassRender, WhileKindZeroIsEmptyOneHiddenKindThreeFishSwimsBehindTheCamera) {
    ScopedFishClassOps kind3("CFish03", kFishOps<CProbeFish<3>>);
    ScopedFishClassOps kind2("CFish02", kFishOps<CProbeFish<2>>);
    OnlyKind(2, 1);
    g_seen.clear();
    view().Renderer().RunTurnPass();
    view().Renderer().RunTurnPass();
    ASSERT_NE(view().Scene().Tank().StandByFish(), nullptr);
    std::vector<DrawSeen> standBy;
    for (const DrawSeen& s : g_seen)
        if (s.kind == 3) standBy.push_back(s);
    ASSERT_EQ(standBy.size(), 2u);  // one per pass, and it is the same fish
    EXPECT_EQ(static_cast<unsigned>(standBy[0].texture), view().Renderer().GlObjects().fishTex[0]);
    // The camera sits at z = zoom looking down -z: the fish is 1000 units behind the eye.
    EXPECT_NEAR(standBy[0].modelviewZ, 1000.0f - view().Scene().Input().Zoom(), 1e-2);
}

TEST_F(TurnPassRender, TheGameEndsInThePassAfterTheLastBiteAndAsksOnce) {
    ScopedFishClassOps kind2("CFish02", kFishOps<CProbeFish<2>>);
    OnlyKind(2, 1);
    ASSERT_FALSE(view().Scene().AllEaten());
    static_cast<CProbeFish<2>&>(*view().Scene().Tank().Creature(2, 0)).m_biteMe = true;
    view().Renderer().RunTurnPass();  // the last fish is eaten in this pass: it still counted
    EXPECT_FALSE(view().Scene().AllEaten());
    EXPECT_FALSE(view().Scene().GameOverRequested());
    view().Renderer().RunTurnPass();
    EXPECT_TRUE(view().Scene().AllEaten());
    EXPECT_TRUE(view().Scene().GameOverRequested());
    EXPECT_FALSE(view().Scene().Tank().GameOverArmed());  // later passes cannot ask a second time
    view().Scene().RestartGame();
    EXPECT_FALSE(view().Scene().Tank().Creature(2, 0)->m_eaten);
}

namespace {

// A recording sink that notes the texture bound when the pellets' list is called.
class PelletTextures : public DrawRecorder {
public:
    explicit PelletTextures(unsigned pelletList) : m_pelletList(pelletList) {}
    void CallList(unsigned id) override {
        if (id == m_pelletList) {
            GLint texture = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
            bound.push_back(texture);
        }
        DrawRecorder::CallList(id);
    }
    std::vector<GLint> bound;

private:
    unsigned m_pelletList;
};

}  // namespace

// The pass binds every kind's skin in kind order, even a kind that holds no creature: the food,
// drawn after the creatures (and after bubbles, here none, which would bind their own), wears the
// last kind's skin though that kind is empty.
TEST_F(TurnPassRender, EveryKindsSkinIsBoundEvenForAnEmptyKind) {
    OnlyKind(2, 1);
    g_settings.bubbleSetting = 200;
    ASSERT_EQ(g_settings.fishCount[kCreatureKindCount - 1], 0);
    view().Scene().Tank().DropFood(0.0f, 0.0f);
    PelletTextures rec(view().Renderer().GlObjects().pelletList);
    {
        ScopedDrawSink scope(rec);
        view().Renderer().RunTurnPass();
    }
    ASSERT_FALSE(rec.bound.empty());
    for (GLint texture : rec.bound)
        EXPECT_EQ(static_cast<unsigned>(texture),
                  view().Renderer().GlObjects().fishTex[kCreatureKindCount - 1]);
    EXPECT_NE(view().Renderer().GlObjects().fishTex[kCreatureKindCount - 1],
              view().Renderer().GlObjects().fishTex[2]);
}
