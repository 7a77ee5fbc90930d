// The kind-18 fish: its constructor's draws and blocks, the family's pace set, jaw rhythm, fin sine and
// hull that kinds 23 and 17 use as one definition, every wave of its pass (its own and the borrowed
// ones of kinds 15 and 23), every part from the model's rules (worked out here, not from its part
// list), the meshes' stated extents and rows, and a pass's vertex count.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish15.h"
#include "models/fish/Fish17.h"
#include "models/fish/Fish18.h"
#include "models/fish/Fish23.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish18;

struct Swimming : SwimmingFish<CFish18> {
    using SwimmingFish::SwimmingFish;
    void Pass(int variant = 0) { PassesOf(1, variant); }
};

TEST(Kind18Start, ConstructorDrawsFourNumbersAndSetsItsBlocks) {
    platform::RandReset();
    const StartDraws draws = StartDraws::Peek();
    CFish18 f;
    ExpectStartDraws(f, draws, 1, 2);
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_TRUE(f.m_flap);
    EXPECT_EQ(f.m_speed, 0.07f);
    EXPECT_EQ(f.m_mode, 8);
    EXPECT_EQ(f.m_sway.limit, 0.008f);
    EXPECT_EQ(f.m_sway.step, 0.002f);
    struct Block {
        int block;
        float waveNumber, amplitude, phaseStep;
    };
    const Block blocks[] = {
        {0, 0.26179937f, 0.1f, 0.7853981f},
        {1, 0, 0.003f, 0},
        {2, 0, 0.003f, 0},
        {3, 0.19634953f, 0.01f, 0.52359873f},
        {5, 0.19634953f, 0.01f, 0.52359873f},
        {7, 0.19634953f, 0.03f, 0.52359873f},
        {9, 0.19634953f, 0.01f, 0.52359873f},
        {10, 0.31415924f, 0.02f, 0.7853981f},
    };
    for (const Block& b : blocks) {
        const FishWave& w = f.m_waves[static_cast<std::size_t>(b.block)];
        EXPECT_EQ(w.waveNumber, b.waveNumber) << b.block;
        EXPECT_EQ(w.amplitude, b.amplitude) << b.block;
        EXPECT_EQ(w.phaseStep, b.phaseStep) << b.block;
        EXPECT_EQ(w.phase, 0) << b.block;
    }
    ExpectTrimHullWithSidesInGameBox(f);
}

// The family's pace set, jaw rhythm and fin sine are this class's, and kinds 23 and 17 use them.
TEST(Kind18Family, KindsTwentyThreeAndSeventeenUseTheFamilyDefinitions) {
    EXPECT_EQ(CFish23::kPaceSet, CFish18::kPaceSet);
    platform::RandReset();
    CFish18 a;
    CFish23 b;
    CFish17 c;
    EXPECT_EQ(a.ClassData().pace.data(), CFish18::kPaceSet);
    EXPECT_EQ(b.ClassData().pace.data(), CFish18::kPaceSet);
    EXPECT_EQ(c.ClassData().pace.data(), CFish18::kPaceSet);
    EXPECT_EQ(&CFish18::kHull, &kTrimFishHullWithSides);
    // The mouth rhythm of kind 23: the flip comes on the 52nd fill of its counter from 0.
    b.m_waves[CFish23::kMouth].calls = 0;
    std::vector<int> flips;
    float t[8];
    for (int call = 1; call <= 104; ++call) {
        const bool before = b.m_flap;
        b.Wave2(t, 4);
        if (b.m_flap != before) flips.push_back(call);
    }
    EXPECT_EQ(flips, (std::vector<int>{52, 104}));
}

// SetPace draws one number and rewrites blocks 0, 3 and 5 with the factor 1.5; phases, counters and
// every other block stay.
TEST(Kind18Family, PaceRewritesTheBodyTheUpperBladeAndBlockFive) {
    platform::RandReset();
    CFish18 f;
    f.m_waves[0].phase = 1.25f;
    f.m_waves[3].calls = 4;
    const auto before = f.m_waves;
    const std::uint64_t draws = platform::RandDrawCount();
    f.SetPace(0.3f, false);
    EXPECT_EQ(platform::RandDrawCount() - draws, 1u);
    const std::array<std::array<float, 4>, 3> want{{
        {0, 0.26179937f, 0.15f, 1.1780972f},
        {3, 0.6283185f, 0.0225f, 0.5890486f},
        {5, 0.19634953f, 0.015f, 0.7853981f},
    }};
    for (const auto& w : want) {
        const FishWave& b = f.m_waves[static_cast<std::size_t>(w[0])];
        EXPECT_EQ(b.waveNumber, w[1]) << w[0];
        EXPECT_FLOAT_EQ(b.amplitude, w[2]) << w[0];
        EXPECT_FLOAT_EQ(b.phaseStep, w[3]) << w[0];
    }
    EXPECT_EQ(f.m_waves[0].phase, 1.25f);
    EXPECT_EQ(f.m_waves[3].calls, 4);
    for (std::size_t b : {1u, 2u, 4u, 6u, 7u, 8u, 9u, 10u}) {
        EXPECT_EQ(f.m_waves[b].amplitude, before[b].amplitude) << b;
        EXPECT_EQ(f.m_waves[b].phaseStep, before[b].phaseStep) << b;
    }
}

// Every wave of the pass, by its number: which block it advances, on which calls its phase moves, and
// what it writes. The sines of kind 15 (side pair, lower blade, tail) and the seventh-call sine of the
// upper blade move on every 7th call; the body's own wave on every 5th and only behind segment 7.
TEST(Kind18Pass, EachWaveAdvancesItsBlockAndWritesItsForm) {
    struct Case {
        int wave, block, rows;
        std::vector<int> moves;
        bool tail;  // the body's form: (i - 7) x 0.01 x sin x 0.5, 0 before segment 7
    };
    const std::vector<Case> cases = {
        {3, F::kBodyWave, 15, {5, 10, 15}, true}, {4, F::kUpperBlade, 8, {7, 14}, false},
        {5, F::kSidePair, 11, {7, 14}, false},    {6, F::kLowerPair, 10, {7, 14}, false},
        {7, F::kLowerBlade, 14, {7, 14}, false},  {8, F::kTailBlade, 15, {7, 14}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        platform::RandReset();
        CFish18 f;
        f.m_waves[static_cast<std::size_t>(c.block)].amplitude = 0.02f;
        const float amplitude = 0.02f;
        FishWave& w = f.m_waves[static_cast<std::size_t>(c.block)];
        std::vector<int> moves;
        float t[16] = {};
        for (int call = 1; call <= 15; ++call) {
            const float phase = w.phase;
            static_cast<CFishClass<F>&>(f).Wave(c.wave, t, c.rows);
            if (w.phase != phase) moves.push_back(call);
        }
        EXPECT_EQ(moves, c.moves);
        for (int i = 0; i < c.rows; ++i) {
            const double want =
                c.tail ? (i < 7 ? 0.0 : (i - 7) * 0.01 * Sin(w, i) * 0.5) : amplitude * Sin(w, i);
            EXPECT_NEAR(t[i], want, 1e-7) << i;
        }
        if (c.tail) {
            EXPECT_EQ(w.amplitude, amplitude);  // the body's wave leaves its amplitude alone
        }
    }
}

// Both jaw tables read the jaw block: ramps 0, 0.003, ... while the flap toggle is clear, zero while it
// is set; the upper one's counter flips the toggle on the (52 - c)th pass.
TEST(Kind18Pass, JawRampsFollowTheToggleThatTheUpperJawFlips) {
    platform::RandReset();
    Swimming s;
    const int c = s.fish.m_waves[F::kJaw].calls;
    s.fish.m_flap = false;
    FishTables t = s.Tables();
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(t[F::kLowerJawT][i], 0.003f * static_cast<float>(i));
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(t[F::kUpperJawT][i], 0.003f * static_cast<float>(i));
    s.fish.m_waves[F::kJaw].calls = c;
    int flippedAt = -1;
    for (int pass = 1; pass <= 60 && flippedAt < 0; ++pass) {
        s.Pass();
        if (s.fish.m_flap) flippedAt = pass;
    }
    EXPECT_EQ(flippedAt, 52 - c);
    t = s.Tables();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t[F::kLowerJawT][i], 0);
}

// Every part from the model's rules: bends per ring or once, the body wave on both flanks the same
// way, the jaws' rises, the blades' and pairs' edges, mirrored copies after all strips.
TEST(Kind18Parts, EveryPartFollowsTheModelsRules) {
    using Off = PartRule::Off;
    FishTables t;
    for (int i = 0; i < 16; ++i) {
        t[F::kSegmentsT][i] = 5.0f * static_cast<float>(i) + 2;
        t[F::kBodyT][i] = 0.001f * static_cast<float>(i + 1);
        t[F::kUpperJawT][i] = 0.002f * static_cast<float>(i + 1);
        t[F::kLowerJawT][i] = 0.0025f * static_cast<float>(i + 1);
        t[F::kUpperBladeT][i] = 0.003f * static_cast<float>(i + 1);
        t[F::kSidePairT][i] = 0.0035f * static_cast<float>(i + 1);
        t[F::kLowerPairT][i] = 0.004f * static_cast<float>(i + 1);
        t[F::kLowerBladeT][i] = 0.0045f * static_cast<float>(i + 1);
        t[F::kTailBladeT][i] = 0.005f * static_cast<float>(i + 1);
    }
    const auto afterAll = [](int strips) {
        std::vector<std::pair<int, bool>> order;
        for (bool m : {false, true})
            for (int k = 0; k < strips; ++k) order.push_back({k, m});
        return order;
    };
    const std::vector<std::pair<int, bool>> one = {{0, false}};
    const auto T = [&](int table, int i) { return t[table][i]; };
    const auto seg = [&](int s) { return [&t, s](int, int) { return t[F::kSegmentsT][s]; }; };
    const auto none = [](int, int, int, bool) { return Off{0, 0, 0}; };
    // Upper blade rings 0-2 on segment 10, 3-5 on 11, 6-7 on 12.
    const auto upperSeg = [](int r) { return r < 3 ? 10 : r < 6 ? 11 : 12; };
    // Lower blade: bends and body offsets ring by ring.
    const int lowerSeg[] = {8, 8, 8, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 12};
    const auto lowerBody = [&](int r) -> float {
        if (r == 0) return (T(F::kBodyT, 7) + T(F::kBodyT, 8)) / 2;
        if (r == 3 || r == 4) return (T(F::kBodyT, 8) + T(F::kBodyT, 9)) / 2;
        return T(F::kBodyT, lowerSeg[r]);
    };
    const std::vector<PartRule> rules = {
        {F::kBodyM, afterAll(5), [&](int, int r) { return T(F::kSegmentsT, r); },
         [&](int, int r, int, bool) {
             return Off{0, T(F::kBodyT, r), 0};
         }},
        {F::kUpperJawM, afterAll(3), seg(0),
         [&](int, int r, int, bool) {
             return Off{0, 0, T(F::kUpperJawT, r)};
         }},
        {F::kLowerJawM, afterAll(2), seg(0),
         [&](int, int r, int, bool) {
             return Off{0, 0, r < 4 ? -T(F::kLowerJawT, r) : 0};
         }},
        {F::kUpperBladeM, one, [&](int, int r) { return T(F::kSegmentsT, upperSeg(r)); },
         [&](int, int r, int side, bool) {
             return Off{0, T(F::kBodyT, upperSeg(r)) + (side == 1 ? T(F::kUpperBladeT, r) : 0), 0};
         }},
        {F::kSidePairM, afterAll(1), seg(4),
         [&](int, int r, int side, bool m) {
             const float v = side == 0 ? T(F::kSidePairT, r) : 0;
             return Off{v, m ? -v : v, v};
         }},
        {F::kLowerPairM, afterAll(1), seg(6),
         [&](int, int r, int side, bool m) {
             const float v = side == 1 ? T(F::kLowerPairT, r) : 0;
             return Off{0, m ? -v : v, 0};
         }},
        {F::kLowerBladeM, one, [&](int, int r) { return T(F::kSegmentsT, lowerSeg[r]); },
         [&](int, int r, int side, bool) {
             return Off{0, lowerBody(r) + (side == 1 ? T(F::kLowerBladeT, r) : 0), 0};
         }},
        {F::kTailM, one, seg(14),
         [&](int, int r, int side, bool) {
             return Off{0, side == 0 ? T(F::kBodyT, 12) + T(F::kTailBladeT, r) : T(F::kBodyT, 14), 0};
         }},
        {F::kEyeM, afterAll(2), seg(0), none},
    };
    for (int variant : {0, 2}) {
        for (int level : {1, 4, 6}) {
            SCOPED_TRACE(testing::Message() << "variant " << variant << " level " << level);
            CFish18 f;
            f.m_variant = variant;
            f.m_sizeLevel = level;
            ExpectPartsFollowRules(F::MeshTables(), rules, RecordDrawParts(f, t), level, true);
        }
    }
}

// The meshes keep their stated extents (at size level 1, the mirror included), the strips their
// sizes, the jaws close on the body's front ring, and the stated rows are where the model puts them.
TEST(Kind18Meshes, ExtentsStripsAndStatedRows) {
    const std::vector<mesh::MeshTable>& m = F::MeshTables();
    ASSERT_EQ(m.size(), 9u);
    struct Want {
        int mesh, strips, rings;
        bool mirrored;
        std::array<float, 6> box;
    };
    const Want wants[] = {
        {F::kBodyM, 5, 15, true, {-0.4574f, 0.334f, -0.056f, 0.056f, -0.116f, 0.095f}},
        {F::kUpperJawM, 3, 5, true, {-0.487f, -0.4443f, -0.033f, 0.033f, 0.0159f, 0.0617f}},
        {F::kLowerJawM, 2, 6, true, {-0.5f, -0.4495f, -0.033f, 0.033f, -0.021f, 0.047f}},
        {F::kUpperBladeM, 1, 8, false, {0.147f, 0.262f, -0.0014f, -0.0003f, 0.065f, 0.148f}},
        {F::kSidePairM, 1, 11, true, {-0.265f, -0.136f, -0.156f, 0.156f, -0.077f, 0.061f}},
        {F::kLowerPairM, 1, 10, true, {-0.126f, -0.046f, -0.045f, 0.045f, -0.148f, -0.095f}},
        {F::kLowerBladeM, 1, 14, false, {-0.016f, 0.271f, 0.0003f, 0.0019f, -0.134f, -0.021f}},
        {F::kTailM, 1, 15, false, {0.298f, 0.499f, -0.003f, -0.0003f, -0.077f, 0.118f}},
        {F::kEyeM, 2, 9, true, {-0.449f, -0.379f, -0.045f, 0.045f, -0.022f, 0.047f}},
    };
    for (const Want& w : wants) {
        const mesh::MeshTable& t = m[static_cast<std::size_t>(w.mesh)];
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.mirrored, w.mirrored);
        ASSERT_EQ(t.strips.size(), static_cast<std::size_t>(w.strips));
        for (const mesh::MeshStrip& s : t.strips) EXPECT_EQ(s.rings, w.rings);
        const std::array<float, 6> box = MirroredExtents(t);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(box[i], w.box[i], 1.5e-3) << i;
        for (const mesh::MeshVertex& v : t.vertices) {
            EXPECT_GE(v.tex[1], 1.0f);
            EXPECT_LE(v.tex[1], 2.0f);
        }
    }
    const mesh::MeshTable& body = m[F::kBodyM];
    const auto bodyRow = [&](int row, int ring) {
        return row < 5 ? body.At(row, ring, 0) : body.At(4, ring, 1);
    };
    const std::array<std::array<float, 3>, 6> front{{{-0.4443f, 0, 0.0617f},
                                                     {-0.4515f, -0.0273f, 0.0555f},
                                                     {-0.4565f, -0.0318f, 0.0375f},
                                                     {-0.4574f, -0.0326f, 0.0159f},
                                                     {-0.4495f, -0.0241f, -0.0152f},
                                                     {-0.4536f, 0, -0.0210f}}};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(bodyRow(row, 0).pos, front[static_cast<std::size_t>(row)]) << row;
        EXPECT_EQ(bodyRow(row, 14).pos[1], 0) << row;
        // The two flanks share their midlines.
        if (row == 0 || row == 5) {
            for (int r = 0; r < 15; ++r) EXPECT_EQ(bodyRow(row, r).pos[1], 0) << row << " " << r;
        }
    }
    EXPECT_EQ(bodyRow(0, 0).tex, (std::array<float, 2>{0.0719f, 1.6687f}));
    EXPECT_EQ(bodyRow(5, 0).tex, (std::array<float, 2>{0.0608f, 1.5222f}));
    // The upper jaw ends on body rows 3, 2, 1, 0; the lower on rows 3, 4, 5.
    const mesh::MeshTable& upper = m[F::kUpperJawM];
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(upper.At(s, 4, 0).pos, bodyRow(3 - s, 0).pos) << s;
        EXPECT_EQ(upper.At(s, 4, 1).pos, bodyRow(2 - s, 0).pos) << s;
    }
    const mesh::MeshTable& lower = m[F::kLowerJawM];
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(lower.At(s, 5, 0).pos, bodyRow(3 + s, 0).pos) << s;
        EXPECT_EQ(lower.At(s, 5, 1).pos, bodyRow(4 + s, 0).pos) << s;
    }
    const mesh::MeshTable& tail = m[F::kTailM];
    EXPECT_EQ(tail.At(0, 0, 0).pos, (std::array<float, 3>{0.3822f, -0.0003f, 0.0903f}));
    EXPECT_EQ(tail.At(0, 0, 1).pos, (std::array<float, 3>{0.3010f, -0.0003f, 0.0520f}));
    // Blades face their stated sides: the upper and the tail -y, the lower +y.
    for (int k : {F::kUpperBladeM, F::kTailM})
        EXPECT_LT(m[static_cast<std::size_t>(k)].At(0, 3, 0).normal[1], -0.5f);
    EXPECT_GT(m[F::kLowerBladeM].At(0, 3, 0).normal[1], 0.5f);
}

// A pass sends 638 vertices in 31 primitives, whatever the variant; a hidden fish sends the primitives
// empty and swims the same; the kind table draws this class for kind 18.
TEST(Kind18Pass, APassSendsItsPartsAndAHiddenFishSwimsTheSame) {
    const FishKindOps* ops = FishKindTable(18);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    EXPECT_STREQ(FishKindClassName(18), "CFish18");
    EXPECT_EQ(CountFishParts(F::Parts(0), F::MeshTables()).vertices, 638);
    EXPECT_EQ(CountFishParts(F::Parts(0), F::MeshTables()).primitives, 31);
    platform::RandReset();
    Swimming shown;
    platform::RandReset();
    Swimming hidden;
    platform::RandReset();
    Swimming other;
    hidden.fish.m_visible = false;
    for (int pass = 0; pass < 10; ++pass) {
        shown.Pass();
        hidden.Pass();
        other.Pass(1);
    }
    EXPECT_EQ(shown.rec.vertices.size(), 638u);  // the recorder keeps the last pass
    EXPECT_EQ(shown.rec.primitives.size(), 31u);
    EXPECT_TRUE(hidden.rec.vertices.empty());
    EXPECT_EQ(hidden.rec.primitives.size(), 31u);
    EXPECT_EQ(hidden.fish.m_pos, shown.fish.m_pos);
    EXPECT_EQ(other.rec.vertices.size(), shown.rec.vertices.size());
    for (std::size_t i = 0; i < shown.rec.vertices.size(); ++i)
        ASSERT_EQ(other.rec.vertices[i].pos, shown.rec.vertices[i].pos) << i;
    EXPECT_EQ(other.fish.m_pos, shown.fish.m_pos);
}

// While attracted by food the wandering neither decides nor counts; the first decision otherwise
// comes on the (302 - c)th pass.
TEST(Kind18Pass, WanderingWaitsWhileAttractedAndDecidesOnTime) {
    platform::RandReset();
    Swimming s(false);
    const int c = s.fish.m_wanderCalls;
    s.fish.SetAttracted(true);
    s.PassesOf(400);
    EXPECT_EQ(s.fish.m_wanderCalls, c);
    s.fish.SetAttracted(false);
    const float step = s.fish.m_waves[F::kBodyWave].phaseStep;
    for (int pass = 1; pass < 302 - c; ++pass) s.Pass();
    EXPECT_EQ(s.fish.m_waves[F::kBodyWave].phaseStep, step);
    s.Pass();
    EXPECT_FLOAT_EQ(s.fish.m_waves[F::kBodyWave].phaseStep, 1.1780972f);
}

}  // namespace
