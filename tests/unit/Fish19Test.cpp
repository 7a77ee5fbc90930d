// The kind-19 fish: its constructor's draws, the anal fin's ripple, a pace that changes no wave, every
// part rigid on the first segment but the tail on the fifth (worked out here from the model's rules,
// not from its part list), the tail trailing a turn, and the hidden fish's empty primitives.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish19.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish19;

struct Swimming : SwimmingFish<CFish19> {
    void Pass(int variant = 0) { PassesOf(1, variant); }
};

TEST(Kind19Start, ConstructorDrawsFourNumbersAndSetsTheRippleBlock) {
    platform::RandReset();
    const int r0 = PeekRand(0), r3 = PeekRand(3);
    CFish19 f;
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(r0 % 45));
    EXPECT_EQ(f.m_wanderCalls, r3 % 200);
    const FishWave& w = f.m_waves[F::kPart6Wave];
    EXPECT_EQ(w.waveNumber, 0.39269906f);
    EXPECT_EQ(w.amplitude, 0.03f);
    EXPECT_EQ(w.phaseStep, 0.52359873f);
    EXPECT_EQ(w.calls, 0);
    for (std::size_t b = 1; b < f.m_waves.size(); ++b) EXPECT_EQ(f.m_waves[b].amplitude, 0) << b;
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_EQ(f.m_hull, (std::array<float, 3>{1, 0.34605f, 0.2778f}));
    EXPECT_EQ(f.m_tail, (std::array<float, 3>{-0.5f, 0, -0.0176491f}));
}

// SetPace draws its one number and stores the toggle; no wave changes with pace.
TEST(Kind19Pass, PaceOnlyStoresTheToggleAndTheRippleKeepsItsForm) {
    platform::RandReset();
    CFish19 f;
    const auto before = f.m_waves;
    const std::uint64_t draws = platform::RandDrawCount();
    f.SetPace(0.3f, false);
    EXPECT_EQ(platform::RandDrawCount() - draws, 1u);
    EXPECT_FALSE(f.m_flap);
    for (std::size_t b = 0; b < before.size(); ++b) {
        EXPECT_EQ(f.m_waves[b].amplitude, before[b].amplitude) << b;
        EXPECT_EQ(f.m_waves[b].phaseStep, before[b].phaseStep) << b;
        EXPECT_EQ(f.m_waves[b].waveNumber, before[b].waveNumber) << b;
    }
    // The ripple: the sine form, its phase moving on every 7th call.
    FishWave& w = f.m_waves[F::kPart6Wave];
    std::vector<int> moves;
    float t[9];
    for (int call = 1; call <= 14; ++call) {
        const float phase = w.phase;
        static_cast<CFishClass<F>&>(f).Wave(0, t, 9);
        if (w.phase != phase) moves.push_back(call);
    }
    EXPECT_EQ(moves, (std::vector<int>{7, 14}));
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(t[i], 0.03 * Sin(w, i), 1e-7);
}

// Every part from the model's rules: one bend for the whole part (segment 0, the tail segment 4), the
// ripple on the anal fin's second row only, mirrored copies after all strips, every position and the
// ripple times the size level; and the same for any variant.
TEST(Kind19Parts, RigidPartsOnTheirSegmentsAtEveryLevel) {
    using Off = PartRule::Off;
    FishTables t;
    for (int i = 0; i < 16; ++i) {
        t[F::kSegmentsT][i] = 7.0f * static_cast<float>(i) + 3;
        t[F::kPart6T][i] = 0.002f * static_cast<float>(i + 1);
    }
    const auto afterAll = [](int strips) {
        std::vector<std::pair<int, bool>> order;
        for (bool m : {false, true})
            for (int k = 0; k < strips; ++k) order.push_back({k, m});
        return order;
    };
    const auto plain = [](int strips) {
        std::vector<std::pair<int, bool>> order;
        for (int k = 0; k < strips; ++k) order.push_back({k, false});
        return order;
    };
    const auto seg = [&](int s) { return [&t, s](int, int) { return t[F::kSegmentsT][s]; }; };
    const auto none = [](int, int, int, bool) { return Off{0, 0, 0}; };
    const std::vector<PartRule> rules = {
        {F::kBodyM, afterAll(8), seg(0), none},
        {F::kHeadM, afterAll(7), seg(0), none},
        {F::kTailRootM, afterAll(6), seg(0), none},
        {F::kSpinyDorsalM, plain(2), seg(0), none},
        {F::kSoftDorsalM, plain(2), seg(0), none},
        {F::kAnalM, plain(1), seg(0),
         [&](int, int r, int side, bool) {
             return Off{0, side == 1 ? t[F::kPart6T][r] : 0, 0};
         }},
        {F::kPectoralM, afterAll(2), seg(0), none},
        {F::kTailM, afterAll(1), seg(4), none},
    };
    for (int variant : {0, 3}) {
        for (int level : {1, 4, 6}) {
            SCOPED_TRACE(testing::Message() << "variant " << variant << " level " << level);
            CFish19 f;
            f.m_variant = variant;
            f.m_sizeLevel = level;
            const DrawRecorder rec = RecordDrawParts(f, t);
            ExpectPartsFollowRules(F::MeshTables(), rules, rec, level, true);
            const int strips[] = {16, 14, 12, 2, 2, 1, 4, 2};
            ASSERT_NO_FATAL_FAILURE(ExpectEmptyPairThenStrips(rec, strips));
        }
    }
}

// While a turn runs the tail's segment trails the others; once the yaw has arrived it closes on them
// within five passes.
TEST(Kind19Pass, TheTailTrailsATurnAndCatchesUp) {
    platform::RandReset();
    Swimming s;
    s.fish.m_wanderCalls = -100000;
    s.Pass();
    s.fish.TurnHeading(0, false, kHeadingFlip);
    bool trailed = false;
    int passesAfterArrival = -1;
    for (int pass = 0; pass < 200 && passesAfterArrival < 0; ++pass) {
        FishTables t;
        s.fish.FillTables(t);
        if (t[F::kSegmentsT][4] != t[F::kSegmentsT][0]) trailed = true;
        if (s.fish.m_turnDone) {
            for (int more = 1; more <= 6; ++more) {
                s.fish.FillTables(t);
                if (t[F::kSegmentsT][4] == t[F::kSegmentsT][0]) {
                    passesAfterArrival = more;
                    break;
                }
            }
        }
    }
    EXPECT_TRUE(trailed);
    EXPECT_GE(passesAfterArrival, 1);
    EXPECT_LE(passesAfterArrival, 5);
}

TEST(Kind19Pass, AHiddenFishSendsEmptyPrimitivesAndTheKindTableDrawsIt) {
    const FishKindOps* ops = FishKindTable(19);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    EXPECT_EQ(FishKindTable(97), ops);
    EXPECT_STREQ(FishKindClassName(19), "CFish19");
    platform::RandReset();
    Swimming shown;
    platform::RandReset();
    Swimming hidden;
    PassShownAndHidden(shown, hidden, 10);
    EXPECT_EQ(shown.rec.vertices.size(), 1002u);
    EXPECT_EQ(shown.rec.primitives.size(), 61u);
    EXPECT_TRUE(hidden.rec.vertices.empty());
    EXPECT_EQ(hidden.rec.primitives.size(), 61u);
    EXPECT_EQ(hidden.fish.m_pos, shown.fish.m_pos);
    EXPECT_EQ(CountFishParts(F::Parts(0), F::MeshTables()).vertices, 1002);
}

}  // namespace
