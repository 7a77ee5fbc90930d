// The turn pass as the scene state runs it, over a turn pass that records what it is handed, with no GL
// context: the order of the game's turn (each creature drawn, then stepped; the stand-by fish; the
// end of the game; the net; the bubbles; the food; picking) and what has moved at each call.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "models/fish/Fish24.h"
#include "models/fish/FishKinds.h"
#include "scene/Commands.h"
#include "scene/TurnPass.h"
#include "scene/SceneState.h"
#include "sim/DrawSink.h"

namespace {

// A creature that keeps its place and counts its draws: only the pass's rules move it.
class CStandIn : public CFishBase {
public:
    static constexpr FishClassData kData{.segments = 1, .pace = {}, .paceDraws = true, .hull = {}};
    CStandIn() : CFishBase(kData) {}
    void Draw() { ++draws; }
    int draws = 0;
};

// What the pass sees under the pointer: nothing, and every question noted.
class QuietProbe : public CPickProbe {
public:
    bool CameraPass() override { return true; }
    int FirstUnder(PickProxy proxy, std::span<const Point3>, int, int, int, int,
                   std::span<CFishBase* const>) override {
        asked.push_back(proxy);
        return -1;
    }
    std::vector<PickProxy> asked;
};

// One call of the turn pass and the game as it stood then.
struct Seen {
    std::string call;
    bool allEaten = false, gameOverAsked = false;
    bool fish0Eaten = false, predatorHeld = false;
    int standInDraws = 0;                         // of kind 1's fish 0
    int spheres = 0, cones = 0, pelletLists = 0;  // drawn through the sink so far
    float netSpin = 0, barX = 0;
    std::size_t probeQuestions = 0;
};

class RecordingPass final : public CTurnPass {
public:
    RecordingPass(CSceneState& state, const DrawRecorder& sink) : m_state(state), m_sink(sink) {}

    void MoveAndDrawStandBy(const TurnCreature& c) override {
        standBy = &c.fish;
        c.MoveAndDraw();
        Note("stand-by");
    }
    void BeginKind(int kind, int count) override {
        kinds.push_back({kind, count});
        // Only the kinds that hold creatures, to keep the record short.
        if (count > 0) Note("kind " + std::to_string(kind) + " of " + std::to_string(count));
    }
    void MoveAndDrawCreature(const TurnCreature& c) override {
        Note("draw " + NameOf(c.fish));
        c.MoveAndDraw();
        Note("drawn " + NameOf(c.fish));
    }
    void LeaveCreature() override { Note("leave"); }
    void EndCreatures() override { Note("creatures end"); }
    void BeginNet() override { Note("net"); }
    void EndNet() override { Note("net end"); }
    void DrawBubbles(const CBubbleParticles& bubbles, const Point3&, bool advanced) override {
        bubblesDrawn = bubbles.m_count;
        Note(advanced ? "bubbles" : "bubbles hidden");
    }
    void BeginFood() override { Note("food"); }
    void BeginFoodDrop() override { Note("drop"); }
    void EndFoodDrop() override { Note("drop end"); }
    void PickColour() override { Note("pick colour"); }
    CPickProbe& Probe() override {
        Note("probe");
        return probe;
    }

    // The first call named `call` (after the first named `after`).
    const Seen& At(const std::string& call, const std::string& after = {}) const {
        std::size_t i = 0;
        if (!after.empty())
            while (i < seen.size() && seen[i++].call != after) continue;
        for (; i < seen.size(); ++i)
            if (seen[i].call == call) return seen[i];
        ADD_FAILURE() << "no call " << call << " after " << after;
        static const Seen none;
        return none;
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const Seen& s : seen) calls.push_back(s.call);
        return calls;
    }

    std::vector<Seen> seen;
    std::vector<std::pair<int, int>> kinds;  // every BeginKind: the kind and its count
    int bubblesDrawn = -1;
    QuietProbe probe;
    const CFishBase* standBy = nullptr;

private:
    std::string NameOf(const CFishBase& fish) const {
        for (int k = 0; k < kCreatureKindCount; ++k)
            for (int i = 0; i < m_state.Tank().CreatureCount(k); ++i)
                if (m_state.Tank().Creature(k, i) == &fish)
                    return std::to_string(k) + "." + std::to_string(i);
        return "?";
    }
    int Ops(DrawRecorder::Op::Kind kind) const {
        int n = 0;
        for (const auto& op : m_sink.ops) n += op.kind == kind;
        return n;
    }
    void Note(const std::string& call) {
        const CTank& tank = m_state.Tank();
        Seen s;
        s.call = call;
        s.allEaten = m_state.AllEaten();
        s.gameOverAsked = m_state.GameOverRequested();
        s.fish0Eaten = tank.Creature(1, 0)->m_eaten;
        s.standInDraws = static_cast<const CStandIn*>(tank.Creature(1, 0))->draws;
        s.predatorHeld = static_cast<const CFish24*>(tank.Creature(kPredatorFishKind, 0))->m_trapped;
        s.spheres = Ops(DrawRecorder::Op::kWireSphere);
        s.cones = Ops(DrawRecorder::Op::kWireCone);
        s.pelletLists = Ops(DrawRecorder::Op::kCallList);
        s.netSpin = tank.Net().SpinAngle();
        s.barX = m_state.Picking().VerticalBars()[0].x;
        s.probeQuestions = probe.asked.size();
        seen.push_back(s);
    }

    CSceneState& m_state;
    const DrawRecorder& m_sink;
};

// Two fish of kind 1 and one predator, kind 0 empty, the net out with a press waiting, one food
// drop falling and the bubbles rising. Fish 0 and the predator are at the net's point: the
// predator eats fish 0 in fish 0's step, and the net holds the predator in the predator's step.
class GameTurn : public ::testing::Test {
protected:
    void SetUp() override {
        settings.fishCount[1] = 2;
        settings.fishCount[kPredatorFishKind] = 1;
        state = std::make_unique<CSceneState>(settings);
        state->Picking().PlaceBars(state->Bounds());
        state->ApplySettings();
        state->Tank().PlaceNet();
        // Mouths where the fish are: far from the food's pellets.
        const std::array<float, 3> places[] = {{0, 0, -77.5f}, {40, -10, -100}};
        for (int i = 0; i < 2; ++i)
            state->Tank().Creature(1, i)->m_pos = state->Tank().Creature(1, i)->m_head = places[i];
        state->Tank().Creature(kPredatorFishKind, 0)->m_pos = places[0];
        state->Tank().DropFood(-40, 20);
        ASSERT_TRUE(state->Bubbles().InitRecords(200));
        state->Bubbles().SetHidden(false);
        state->Input().SetTool(ID_TOOL_NET);
        state->Input().OnLButtonDown(10, 10, 600);
    }
    // One pass, its draws recorded through the sink as well as by the drawer.
    std::unique_ptr<RecordingPass> Pass() {
        auto drawer = std::make_unique<RecordingPass>(*state, sink);
        ScopedDrawSink scope(sink);
        state->PlayTurn(*drawer);
        return drawer;
    }

    ScopedFishClassOps kind1{"CFish01", kFishOps<CStandIn>};
    ScopedFishClassOps kind3{"CFish03", kFishOps<CStandIn>};
    AquariumSettings settings;
    std::unique_ptr<CSceneState> state;
    DrawRecorder sink;
};

}  // namespace

TEST_F(GameTurn, DrawsEachCreatureBeforeItsStepThenEndsTheGameMovesTheNetBubblesAndFoodAndPicks) {
    const std::unique_ptr<RecordingPass> first = Pass();
    // clang-format off
    const std::vector<std::string> order = {
        "stand-by",
        "kind 1 of 2", "draw 1.0", "drawn 1.0", "leave", "draw 1.1", "drawn 1.1", "leave",
        "kind 24 of 1", "draw 24.0", "drawn 24.0", "leave",
        "creatures end",
        "net", "net end",
        "bubbles",
        "food", "drop", "drop end",
        "pick colour", "probe", "pick colour",  // the point under the pointer
        "probe",                                // the predator under the press
    };
    // clang-format on
    EXPECT_EQ(first->Calls(), order);
    EXPECT_EQ(state->Stats().TurnCount(), 1u);

    // Each creature is drawn by its class inside MoveAndDrawCreature and stepped after it is left: fish 0
    // is eaten in its own step, between its leave and fish 1's draw.
    EXPECT_EQ(first->At("draw 1.0").standInDraws, 0);
    EXPECT_EQ(first->At("drawn 1.0").standInDraws, 1);
    EXPECT_FALSE(first->At("leave").fish0Eaten);
    EXPECT_TRUE(first->At("draw 1.1").fish0Eaten);
    // The predator meets the net in its step, after it is drawn: no sphere yet this pass.
    EXPECT_FALSE(first->At("leave", "draw 24.0").predatorHeld);
    EXPECT_TRUE(first->At("creatures end").predatorHeld);
    EXPECT_EQ(first->At("creatures end").spheres, 0);
    // The last fish eaten in this pass was counted alive: the game goes on.
    EXPECT_FALSE(first->At("kind 1 of 2").allEaten);
    EXPECT_FALSE(first->At("probe").gameOverAsked);
    // The net spins, and once more as its glide step draws it, between its calls.
    EXPECT_FLOAT_EQ(first->At("net end").netSpin - first->At("net").netSpin, 2 * CFishNet::kSpinStep);
    EXPECT_EQ(first->At("net end").cones - first->At("net").cones, 1);
    // The falling drop draws its pellets between its calls.
    EXPECT_GT(first->At("drop end").pelletLists, first->At("drop").pelletLists);
    // The bars sway between the colour and the pick, and the bars and the press are asked after.
    EXPECT_NE(first->At("probe").barX, first->At("pick colour").barX);
    EXPECT_EQ(first->At("probe").probeQuestions, 0u);
    EXPECT_EQ(first->probe.asked, (std::vector<PickProxy>{PickProxy::kVerticalBar, PickProxy::kHorizontalBar,
                                                          PickProxy::kCreature}));

    // The next pass: every fish is eaten. The stand-by fish is the same, kept by the tank.
    state->Tank().Creature(1, 1)->m_eaten = true;
    const std::unique_ptr<RecordingPass> second = Pass();
    ASSERT_NE(first->standBy, nullptr);
    EXPECT_EQ(second->standBy, first->standBy);
    EXPECT_EQ(state->Tank().StandByFish(), first->standBy);
    // The eaten fish are skipped; the held predator wears its sphere where it is drawn.
    EXPECT_EQ(second->Calls()[1], "kind 1 of 2");
    EXPECT_EQ(second->Calls()[2], "kind 24 of 1");
    EXPECT_EQ(second->At("leave").spheres - second->At("drawn 24.0").spheres, 1);
    // The check of the game's end comes after the stand-by fish and before the first kind; the
    // request after the last creature and before the net.
    EXPECT_FALSE(second->At("stand-by").allEaten);
    EXPECT_TRUE(second->At("kind 1 of 2").allEaten);
    EXPECT_FALSE(second->At("creatures end").gameOverAsked);
    EXPECT_TRUE(second->At("net").gameOverAsked);
}

// Without the net, nothing of it is drawn or moved; without a pointer tool nothing is picked; with
// kind 0 holding fish there is no stand-by fish. The bubbles and the food still go on.
TEST_F(GameTurn, OtherToolsLeaveTheNetAndPickingOutAndKindZeroLeavesOutTheStandBy) {
    settings.fishCount[0] = 1;
    state->ApplySettings();
    state->Input().SetTool(ID_TOOL_CAMERA);
    const float spin = state->Tank().Net().SpinAngle();
    const std::unique_ptr<RecordingPass> pass = Pass();
    const std::vector<std::string> calls = pass->Calls();
    EXPECT_EQ(calls.front(), "kind 0 of 1");
    EXPECT_EQ(std::vector<std::string>(calls.end() - 5, calls.end()),
              (std::vector<std::string>{"creatures end", "bubbles", "food", "drop", "drop end"}));
    EXPECT_EQ(state->Tank().Net().SpinAngle(), spin);
    EXPECT_EQ(state->Tank().StandByFish(), nullptr);
    EXPECT_TRUE(pass->probe.asked.empty());
}

// Every creature kind's skin is bound as the turn comes to it, whether or not the kind holds a
// creature, in kind order: what is drawn after the creatures (the food) wears the last kind's skin
// even when that kind is empty.
TEST_F(GameTurn, EveryKindIsBegunInOrderEmptyOrNot) {
    const std::unique_ptr<RecordingPass> pass = Pass();
    ASSERT_EQ(pass->kinds.size(), static_cast<std::size_t>(kCreatureKindCount));
    for (int k = 0; k < kCreatureKindCount; ++k) {
        EXPECT_EQ(pass->kinds[static_cast<std::size_t>(k)].first, k);
        EXPECT_EQ(pass->kinds[static_cast<std::size_t>(k)].second, settings.fishCount[k]) << k;
    }
    EXPECT_EQ(pass->kinds[0].second, 0);
}

// A turn draws 200 bubbles less the bubble setting: none at 200, ten at the start value 190, all
// 200 at 0.
TEST_F(GameTurn, ATurnDrawsTwoHundredBubblesLessTheBubbleSetting) {
    for (const auto& [setting, drawn] : {std::pair{200, 0}, {190, 10}, {120, 80}, {0, 200}}) {
        settings.bubbleSetting = setting;
        EXPECT_EQ(Pass()->bubblesDrawn, drawn) << setting;
        EXPECT_EQ(state->Bubbles().m_count, drawn) << setting;
    }
}
