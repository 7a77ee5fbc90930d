// The kind-5 fish: its start values and draws, its own wave forms, the flap counter every kind-5 fish
// shares, its pace set without a draw, the eyes' twitch, one pass as drawn, the way each mesh part
// takes the tables, and its meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish05.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish05;

// A kind-5 fish in open water with the game's swim box; no Wander decision for a long while.
struct Swimming : SwimmingFish<CFish05> {
    // The argument is the number of passes, not a variant as in the kind-4 helper, and the variant
    // stays 0.
    void Pass(int n = 1) { PassesOf(n, 0); }
};

// The two values are peeked before the fish exists, because the constructor consumes them. The
// first draw gives the pitch target (0 to 44) and the second the wander counter (0 to 199), so
// swapping the two draws would fail here even though their count stayed 2.
TEST(Kind5Fish, StartValuesAndTheConstructorsTwoDraws) {
    platform::RandReset();
    const int pitch = PeekRand(0) % 45, wander = PeekRand(1) % 200;
    CFish05 f;
    EXPECT_EQ(platform::RandDrawCount(), 2u);
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(pitch));
    EXPECT_EQ(f.m_wanderCalls, wander);
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_FLOAT_EQ(f.m_speed, 0.07f);
    EXPECT_TRUE(f.m_flap);
    EXPECT_EQ(f.m_mode, 8);
    EXPECT_EQ(f.m_sway.limit, 0);  // it has no sway
    struct Block {
        int block;
        FishWave wave;
    };
    // The five fields are phase, call counter, wave number, amplitude and phase step. The wave
    // number is the angle between neighbouring rows: 0.19634953 is pi/16, so a full wave would
    // span 32 rows, while the dorsal's 0.7853981 is pi/4 and repeats every 8 rows. A step of pi/6
    // brings the phase round after 12 moves.
    const Block blocks[] = {
        {F::kBodyWave, {0, 0, 0.19634953f, 0.05f, 0.52359873f}},
        {F::kDorsal, {0, 0, 0.7853981f, 0.01f, 0.52359873f}},
        {F::kPectoral, {0, 0, 0.19634953f, 0.01f, 0.52359873f}},
        {F::kPelvic, {0, 0, 0.19634953f, 0.01f, 0.52359873f}},
    };
    for (const Block& b : blocks) {
        const FishWave& w = f.m_waves[static_cast<std::size_t>(b.block)];
        EXPECT_EQ(w.calls, 0) << b.block;
        EXPECT_FLOAT_EQ(w.waveNumber, b.wave.waveNumber) << b.block;
        EXPECT_FLOAT_EQ(w.amplitude, b.wave.amplitude) << b.block;
        EXPECT_FLOAT_EQ(w.phaseStep, b.wave.phaseStep) << b.block;
    }
    // Filling the box with 9 first makes untouched entries visible: SetSwimBox has to write entry
    // 0 and leave entry 1 at 9.
    f.m_outerBox = {9, 9, 9, 9, 9, 9};
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    // The order is length, height, width, that is x, z, y. The later values are halves of these:
    // 0.514202 / 2 = 0.257101 for the box entry, and 0.36172 / 2 = 0.18086 for the two side
    // points, one on each side of the midline.
    EXPECT_EQ(f.m_hull, (std::array<float, 3>{1.0f, 0.514202f, 0.36172f}));
    EXPECT_FLOAT_EQ(f.m_outerBox[0], -0.257101f);
    EXPECT_EQ(f.m_outerBox[1], 9);
    EXPECT_FLOAT_EQ(f.m_head[2], -0.12415f);
    EXPECT_FLOAT_EQ(f.m_sidePoints[0][1], 0.18086f);
    EXPECT_FLOAT_EQ(f.m_sidePoints[1][1], -0.18086f);
}

TEST(Kind5Fish, KindFiveHoldsItAndItDraws) {
    const FishKindOps* ops = FishKindTable(5);
    ASSERT_NE(ops, nullptr);
    platform::RandReset();
    auto f = ops->create();
    // The cast checks the concrete class, since the table hands the fish out through a pointer to
    // a more general type.
    ASSERT_NE(dynamic_cast<CFish05*>(f.get()), nullptr);
    ops->setSwimBox(*f, -50, 50, 3, -22, -75, -80);
    const DrawRecorder rec = RecordKindDraw(*ops, *f, 0, 0);
    EXPECT_EQ(rec.vertices.size(), 786u);
}

// ---------------------------------------------------------------------------------------------------
// Its wave forms and the shared flap counter
// ---------------------------------------------------------------------------------------------------

TEST(Kind5Waves, JawTablesAreZeroWhileShutAndTheirOwnRampsWhenOpen) {
    platform::RandReset();
    // Wave6 steps a counter that outlives each fish, so without this reset an earlier test could
    // leave it close to a flip and m_flap would change between the cases.
    ResetSharedFishCounters();
    CFish05 f;
    struct Case {
        bool flap;
        std::array<float, 4> lower, upper;
    };
    // A true toggle means a shut mouth. The open upper ramp is (i - 1) * 0.005, so row 0 goes
    // slightly negative, row 1 stays put and row 3 reaches 0.01. The open lower table keeps its
    // first two rows at zero and isn't a straight line.
    const Case cases[] = {
        {true, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {false, {0, 0, 0.002f, 0.0048f}, {-0.005f, 0, 0.005f, 0.01f}},
    };
    for (const Case& c : cases) {
        f.m_flap = c.flap;
        std::array<float, 4> lower{}, upper{};
        f.Wave5(lower.data(), 4);
        f.Wave6(upper.data(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(lower[static_cast<std::size_t>(i)], c.lower[static_cast<std::size_t>(i)], 1e-8) << i;
            EXPECT_NEAR(upper[static_cast<std::size_t>(i)], c.upper[static_cast<std::size_t>(i)], 1e-8) << i;
        }
    }
}

TEST(Kind5Waves, BodyPectoralAndPelvicFormsWriteTheirFactorsIntoTheAmplitude) {
    platform::RandReset();
    CFish05 f;
    float body[14], dorsal[11], pectoral[8], pelvic[5];
    struct Rate {
        int block, every, moved = 0;
    };
    // The second number is how many fills it takes to move the phase once, which is the block's
    // threshold plus 2.
    Rate rates[] = {{F::kBodyWave, 7}, {F::kDorsal, 7}, {F::kPectoral, 4}, {F::kPelvic, 7}};
    // 28 is a multiple of both 7 and 4, so every block ends on a whole number of cycles: four
    // phase moves for the blocks at 7 and seven for the pectoral.
    for (int call = 0; call < 28; ++call) {
        std::array<float, 4> before{};
        for (int k = 0; k < 4; ++k)
            before[static_cast<std::size_t>(k)] = f.m_waves[static_cast<std::size_t>(rates[k].block)].phase;
        f.Wave1(body, 14);
        f.Wave2(dorsal, 11);
        f.Wave3(pectoral, 8);
        f.Wave4(pelvic, 5);
        for (int k = 0; k < 4; ++k)
            if (f.m_waves[static_cast<std::size_t>(rates[k].block)].phase !=
                before[static_cast<std::size_t>(k)])
                ++rates[k].moved;
        // The phases are read after the fills, so the expected sines use the new phase on a call
        // that moves it. A fill therefore has to advance the phase before it computes its rows,
        // not after.
        const float pb = f.m_waves[F::kBodyWave].phase, pd = f.m_waves[F::kDorsal].phase;
        const float pp = f.m_waves[F::kPectoral].phase, pv = f.m_waves[F::kPelvic].phase;
        for (int i = 0; i < 14; ++i) {
            // Rows 0 to 7 stay still and the swing grows from row 8 on. At row 13 the factor is 5
            // * 0.0125 = 0.0625, and the sine is then halved.
            const double want = i < 8 ? 0 : (i - 8) * 0.0125 * std::sin(i * 0.19634953 + pb) * 0.5;
            ASSERT_NEAR(body[i], want, 1e-7) << i;
        }
        for (int i = 0; i < 11; ++i) ASSERT_NEAR(dorsal[i], 0.01 * std::sin(i * 0.7853981 + pd), 1e-7);
        // This factor falls along the fin, from 8 * 0.0015 = 0.012 at row 0 to 0.0015 at row 7.
        for (int i = 0; i < 8; ++i)
            ASSERT_NEAR(pectoral[i], (8 - i) * 0.0015 * std::sin(i * 0.19634953 + pp), 1e-7);
        EXPECT_EQ(pelvic[0], 0);
        for (int i = 1; i < 5; ++i) ASSERT_NEAR(pelvic[i], i * 0.01 * std::sin(i * 0.19634953 + pv), 1e-7);
    }
    // Three forms store each row's factor in the amplitude field, so after a fill it holds the
    // last row's: 5 * 0.0125 = 0.0625 for the body, without the halving, 1 * 0.0015 for the
    // pectoral and 4 * 0.01 for the pelvic. Only the dorsal form reads its amplitude, which is why
    // its 0.01 survives. Code that sets the amplitude of the other three has no effect on their
    // tables.
    EXPECT_NEAR(f.m_waves[F::kBodyWave].amplitude, 0.0625f, 1e-7);
    EXPECT_NEAR(f.m_waves[F::kPectoral].amplitude, 0.0015f, 1e-8);
    EXPECT_NEAR(f.m_waves[F::kPelvic].amplitude, 0.04f, 1e-8);
    EXPECT_FLOAT_EQ(f.m_waves[F::kDorsal].amplitude, 0.01f);
    for (const Rate& r : rates) EXPECT_EQ(r.moved, 28 / r.every) << r.block;
}

// Each sine and tail table's phase moves on the last of every T + 2 fills from a zero counter, T as the
// fish's description gives it: 5 for the body, dorsal and pelvic tables, 2 for the pectoral.
TEST(Kind5Waves, EachPhaseMovesAfterItsOwnThreshold) {
    struct Case {
        int wave, block, rows, threshold;
    };
    const Case cases[] = {
        {1, F::kBodyWave, 14, 5}, {2, F::kDorsal, 11, 5}, {3, F::kPectoral, 8, 2}, {4, F::kPelvic, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Wave" << c.wave);
        platform::RandReset();
        CFish05 f;
        std::vector<float> t(static_cast<std::size_t>(c.rows));
        ExpectPhaseMovesAfterThreshold(f, c.wave, f.m_waves[static_cast<std::size_t>(c.block)], t.data(),
                                       c.rows, c.threshold);
        // Two moves of pi/6 have taken place by the end, which puts the phase at about 1.0472.
        EXPECT_NEAR(f.m_waves[static_cast<std::size_t>(c.block)].phase, 2 * 0.52359873, 1e-6);
    }
}

// Every kind-5 fish steps one counter: counting their Wave6 calls together, the flips fall on calls
// 102, 204, ..., each on the fish that made the call, after both jaw tables of that pass were filled.
TEST(Kind5Waves, TheFlapCounterIsSharedByEveryKindFiveFish) {
    platform::RandReset();
    ResetSharedFishCounters();
    Swimming a, b;
    std::vector<std::pair<int, char>> flips;
    int calls = 0;
    // 110 rounds of two fish make 220 fills, enough for the flips at 102 and 204 but not for a
    // third at 306. Fish a makes the odd calls and b the even ones, so both flips land on b and
    // a's toggle never changes in this loop.
    for (int round = 0; round < 110; ++round)
        for (Swimming* s : {&a, &b}) {
            const bool before = s->fish.m_flap;
            s->Pass();
            ++calls;
            if (s->fish.m_flap != before) flips.push_back({calls, s == &a ? 'a' : 'b'});
        }
    EXPECT_EQ(flips, (std::vector<std::pair<int, char>>{{102, 'b'}, {204, 'b'}}));
    // At 100 the next call leaves the toggle and counts to 101; the call after flips and restarts.
    CFish05& f = a.fish;
    // The counter is compared before it is raised. Starting from 0, 101 fills only count, and the
    // next one finds 101, flips the toggle and writes 0, which gives the cycle of 102.
    F::s_flapCounter.value = 100;
    float upper[4];
    const bool flap = f.m_flap;
    f.Wave6(upper, 4);
    EXPECT_EQ(f.m_flap, flap);
    EXPECT_EQ(F::s_flapCounter.value, 101);
    f.Wave6(upper, 4);
    EXPECT_NE(f.m_flap, flap);
    EXPECT_EQ(F::s_flapCounter.value, 0);
    // A fish flipped in a pass still draws that pass with the jaws of before: its tables were filled.
    F::s_flapCounter.value = 101;
    // With the counter at 101 this pass must flip, and starting from true means it goes from shut
    // to open.
    f.m_flap = true;
    a.Pass();
    EXPECT_FALSE(f.m_flap);
    const mesh::MeshTable& upperJaw = F::MeshTables()[2];
    // The index skips the body's 16 strips of 28 vertices (448) and the lower jaw's 6 strips of 8
    // (48); 6 more is row 3, side 0 of the first upper jaw strip. Row 3 has the largest open
    // offset, 0.01, so at size level 4 jaws drawn open would put this z 0.04 higher, far outside
    // the tolerance.
    EXPECT_NEAR(a.rec.vertices[448 + 48 + 6].pos[2], 4 * upperJaw.At(0, 3, 0).pos[2], 1e-5);
}

TEST(Kind5Waves, PaceSetDrawsNothing) {
    struct Case {
        float target;
        float dorsalAmplitude, dorsalStep, otherStep;
    };
    // Both the dorsal's swing and all the phase steps rise with the target speed. In each row the
    // dorsal step is 1.5 times the step of the other three blocks: pi/4 against pi/6, then 3 pi/8
    // against pi/4.
    const Case cases[] = {{0.05f, 0.02f, 0.7853981f, 0.52359873f}, {0.07f, 0.03f, 1.1780972f, 0.7853981f}};
    for (const Case& c : cases) {
        platform::RandReset();
        CFish05 f;
        // The count is taken after construction because the constructor itself draws twice.
        const auto draws = platform::RandDrawCount();
        f.SetPace(c.target, false);
        EXPECT_EQ(platform::RandDrawCount(), draws);
        // The constructor leaves the toggle true, so setting the pace also opens the mouth.
        EXPECT_FALSE(f.m_flap);
        EXPECT_NEAR(f.m_waves[F::kDorsal].amplitude, c.dorsalAmplitude, 1e-7);
        EXPECT_NEAR(f.m_waves[F::kDorsal].phaseStep, c.dorsalStep, 1e-6);
        for (int b : {F::kBodyWave, F::kPectoral, F::kPelvic})
            EXPECT_NEAR(f.m_waves[static_cast<std::size_t>(b)].phaseStep, c.otherStep, 1e-6) << b;
    }
}

// ---------------------------------------------------------------------------------------------------
// One pass as drawn
// ---------------------------------------------------------------------------------------------------

TEST(Kind5Pass, SevenHundredEightySixVerticesInFortyFourPairs) {
    platform::RandReset();
    ResetSharedFishCounters();
    Swimming s;
    s.fish.m_pitchTarget = 10;
    s.Pass();
    EXPECT_EQ(s.rec.vertices.size(), 786u);
    std::vector<int> counts;
    for (const auto& p : s.rec.primitives) counts.push_back(p.vertexCount);
    // The first primitive is opened in kFishQuads mode and gets no vertices, yet it counts towards
    // the 44. The rest follow the part order: 16 body strips, 6 and 10 jaw strips, the dorsal, two
    // pectorals, two pelvics, two single fins and four eye strips. The sum is 448 + 48 + 80 + 210
    // = 786.
    std::vector<int> want = {0};
    want.insert(want.end(), 16, 28);
    want.insert(want.end(), 6, 8);
    want.insert(want.end(), 10, 8);
    for (int n : {22, 16, 16, 30, 30, 12, 12, 18, 18, 18, 18}) want.push_back(n);
    EXPECT_EQ(counts, want);
    EXPECT_EQ(s.rec.Modes().front(), kFishQuads);
    const FishPartCounts c = CountFishParts(F::Parts(0), F::MeshTables());
    EXPECT_EQ(c.vertices, 786);
    EXPECT_EQ(c.primitives, 44);
}

// A recorder that notes how many vertices had been sent when the matrix moved.
struct TwitchRecorder : DrawRecorder {
    std::vector<std::size_t> at;
    void Translate(float x, float y, float z) override {
        // The vertex count tells which part the move comes before. The call still goes on to the
        // base class, so MatrixOps lists the move as well.
        at.push_back(vertices.size());
        DrawRecorder::Translate(x, y, z);
    }
};

// Each eye's twitch: one draw; on a multiple of 40 two more, a and b, which move the matrix by a and b
// thousandths per size level.
TEST(Kind5Pass, EyesTwitchOnAMultipleOfForty) {
    for (bool twitches : {true, false}) {
        SCOPED_TRACE(twitches);
        // The fish is built before the generator is reset and wound on, so its two constructor
        // draws can't use up the values peeked below.
        CFish05 f;
        f.m_sizeLevel = 4;
        // Move the generator on to a value that does (or does not) twitch.
        platform::RandReset();
        while ((PeekRand(0) % 40 == 0) != twitches) platform::Rand();
        // Value 0 is the draw that decides, so a and b are the two that follow it, each 0 to 9.
        // They have to be peeked before the step consumes them.
        const int a = PeekRand(1) % 10, b = PeekRand(2) % 10;
        const auto before = platform::RandDrawCount();
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            f.ClassStep(F::kEyeTwitch);
        }
        EXPECT_EQ(platform::RandDrawCount() - before, twitches ? 3u : 1u);
        const auto ops = rec.MatrixOps();
        if (!twitches) {
            EXPECT_TRUE(ops.empty());
            continue;
        }
        // The step issues a lone Translate with no push or pop of its own, so nothing in the step
        // undoes the move afterwards.
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops[0].kind, DrawRecorder::Op::kTranslate);
        EXPECT_FLOAT_EQ(ops[0].args[0], static_cast<float>(a * 4 * 0.001));
        EXPECT_FLOAT_EQ(ops[0].args[1], static_cast<float>(b * 4 * 0.001));
        EXPECT_EQ(ops[0].args[2], 0);
    }
    // The case from the fish's description: 5 and 7 at level 4 move it by 0.02 and 0.028.
    EXPECT_FLOAT_EQ(static_cast<float>(5 * 4 * 0.001), 0.02f);
    EXPECT_FLOAT_EQ(static_cast<float>(7 * 4 * 0.001), 0.028f);
}

// The twitches come right before each eye, after everything else, inside the pass's push and pop;
// the rest pose has none.
TEST(Kind5Pass, TwitchesComeBeforeEachEyeInsideThePass) {
    platform::RandReset();
    ResetSharedFishCounters();
    CFish05 fish;
    fish.SetSwimBox(-50, 50, 3, -22, -75, -80);
    fish.m_pos = {0, 0, -75};
    std::vector<std::size_t> seen;
    // An eye twitches on about one draw in 40, so 400 passes with two eyes give roughly 20
    // twitches. The check that some were seen keeps the loop over them from passing on an empty
    // list.
    for (int pass = 0; pass < 400; ++pass) {
        TwitchRecorder rec;
        {
            ScopedDrawSink scope(rec);
            fish.Draw(0);
        }
        for (std::size_t at : rec.at) seen.push_back(at);
        const auto ops = rec.MatrixOps();
        ASSERT_EQ(ops.front().kind, DrawRecorder::Op::kPush);
        ASSERT_EQ(ops.back().kind, DrawRecorder::Op::kPop);
    }
    ASSERT_FALSE(seen.empty());
    // Each eye is two strips of 18 vertices, 36 in all, and the eyes come last. A move may
    // therefore be seen only after 714 vertices, before the first eye, or after 750, before the
    // second. A Translate made anywhere else in the pass would show up as a different count.
    for (std::size_t at : seen) EXPECT_TRUE(at == 786u - 72u || at == 786u - 36u) << at;
    TwitchRecorder rest;
    {
        ScopedDrawSink scope(rest);
        fish.DrawRestPose();
    }
    EXPECT_TRUE(rest.at.empty());
}

TEST(Kind5Pass, EachPartTakesItsBendAndWaveOffsetsByItsRule) {
    platform::RandReset();
    CFish05 f;
    f.m_sizeLevel = 5;
    F::Tables t;
    // Every table gets different numbers, so a part that reads the wrong table or the wrong row
    // ends up in a different place instead of matching by chance.
    FillLine(t, F::kSegmentsT, 14, 2.0f, 5.0f);
    FillLine(t, F::kBodyT, 14, 0.01f, 0.003f);
    FillLine(t, F::kDorsalT, 11, 0.02f, -0.002f);
    FillLine(t, F::kPectoralT, 8, 0.005f, 0.004f);
    FillLine(t, F::kPelvicT, 5, 0.025f, 0.002f);
    FillLine(t, F::kLowerJawT, 4, 0.001f, 0.002f);
    FillLine(t, F::kUpperJawT, 4, -0.004f, 0.003f);
    DrawRecorder rec, whole;
    {
        ScopedDrawSink scope(rec);
        // These twelve entries pair up with the twelve rules below. Entries 0, 11 and 13 are left
        // out; 11 and 13 stand right before the eyes at 12 and 14, where the twitches come, and a
        // twitch would draw random numbers and move the matrix.
        for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14}) f.DrawPart(k, t);
    }
    {
        ScopedDrawSink scope(whole);
        f.DrawRestPose();
    }
    const float* seg = t[F::kSegmentsT];
    const float* body = t[F::kBodyT];
    const float* dorsal = t[F::kDorsalT];
    const float* pect = t[F::kPectoralT];
    const float* pelv = t[F::kPelvicT];
    const float* low = t[F::kLowerJawT];
    const float* up = t[F::kUpperJawT];
    using Off = PartRule::Off;
    // Lists each strip followed at once by its mirror: (0, plain), (0, mirror), (1, plain) and so
    // on, so 8 strips of the body become 16.
    const auto eachWithMirror = [](int n) {
        std::vector<std::pair<int, bool>> v;
        for (int k = 0; k < n; ++k) v.insert(v.end(), {{k, false}, {k, true}});
        return v;
    };
    // The dorsal fin's bend and body offset run evenly between two averages, one around segments 2
    // and 3 and one around 11 and 12. For example, with segments 12 and 17 in front and 57 and 62
    // behind, the ends are 14.5 and 59.5, one row adds 5 and row 3 bends by 29.5. The fin has 11
    // rows, so row 10 lies one step beyond the second average.
    const float a0 = (seg[2] + seg[3]) * 0.5f, a9 = (seg[11] + seg[12]) * 0.5f;
    const float b0 = (body[2] + body[3]) * 0.5f, b9 = (body[11] + body[12]) * 0.5f;
    // One wave value moves the fin in all three axes, in the ratio 4 : 1 : 2, and row 7 stays
    // fixed whatever its table entry holds. The mirror uses the same rule, so its y offset keeps
    // its sign.
    const auto pectoralOff = [&](int, int j, int, bool) {
        return j < 7 ? Off{4 * pect[j], pect[j], 2 * pect[j]} : Off{0, 0, 0};
    };
    const std::vector<PartRule> rules = {
        {0, eachWithMirror(8), [&](int, int j) { return seg[j]; },
         [&](int, int j, int, bool) {
             return Off{0, body[j], 0};
         }},
        {1, eachWithMirror(3), [&](int, int) { return seg[0]; },
         [&](int, int j, int, bool) {
             // The lower jaw takes its table downwards and the upper jaw takes its own upwards, so
             // positive entries in both part the mouth. Each jaw turns as one piece with segment
             // 0.
             return Off{0, 0, -low[j]};
         }},
        {2, eachWithMirror(5), [&](int, int) { return seg[0]; },
         [&](int, int j, int, bool) {
             return Off{0, 0, up[j]};
         }},
        {3,
         {{0, false}},
         [&](int, int j) { return a0 - j * ((a0 - a9) * 0.11111111f); },
         [&](int, int j, int side, bool) {
             // The root's z: level x (z - 0.09) + level x 0.1.
             return Off{0, b0 + j * ((b9 - b0) * 0.11111111f) + (side == 0 ? dorsal[j] : 0),
                        side == 1 ? 0.01f : 0};
         }},
        {4, {{0, false}}, [&](int, int) { return seg[3]; }, pectoralOff},
        {4, {{0, true}}, [&](int, int) { return seg[3]; }, pectoralOff},
        {5,
         {{0, false}},
         [&](int, int) { return seg[3]; },
         [&](int, int j, int side, bool) {
             // The fin has 15 rows for 5 table entries, so three rows share one: rows 3, 4 and 5
             // read entry 1. Only side 0 flaps, while the whole fin follows the body's row 3.
             return Off{0, body[3] + (side == 0 ? pelv[j / 3] : 0), 0};
         }},
        {5,
         {{0, true}},
         [&](int, int) { return seg[3]; },
         [&](int, int j, int side, bool) {
             // In the mirror only the flap changes sign. The body's offset keeps it, because both
             // fins have to shift the same way as the body.
             return Off{0, body[3] - (side == 0 ? pelv[j / 3] : 0), 0};
         }},
        {6,
         {{0, false}},
         [&](int, int j) { return seg[6 + j]; },
         [&](int, int j, int, bool) {
             return Off{0, body[6 + j], 0};
         }},
        {7,
         {{0, false}},
         [&](int, int j) { return seg[j == 0 ? 12 : 13]; },
         [&](int, int j, int, bool) {
             // Row 0 follows segment 12 and all later rows segment 13, the last one in the table,
             // so the fin turns as one stiff piece behind its root.
             return Off{0, body[j == 0 ? 12 : 13], 0};
         }},
        {8,
         {{0, false}, {1, false}},
         [&](int, int) { return seg[1]; },
         [&](int, int, int, bool) {
             // The eyes turn with segment 1 but take no offset, neither from the body's table nor
             // from a sway.
             return Off{0, 0, 0};
         }},
        {8,
         {{0, true}, {1, true}},
         [&](int, int) { return seg[1]; },
         [&](int, int, int, bool) {
             return Off{0, 0, 0};
         }},
    };
    // The 5.0 has to agree with the size level set above, which differs from the constructor's 4
    // so that a part ignoring the field would fail.
    ExpectPartsFollowRules(F::MeshTables(), rules, rec, 5.0, true);
    EXPECT_EQ(whole.vertices.size(), 786u);
}

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

TEST(Kind5Meshes, ExtentsAndTellingRows) {
    // Each box is the lowest and highest x, then y, then z. The z values reach from -0.2571 to
    // 0.2571 over all meshes, which agrees with the 0.514202 height in the fish's hull.
    const MeshExtent exts[] = {
        {0, {-0.4423f, 0.3466f, -0.0579f, 0.0579f, -0.2043f, 0.1716f}},
        {1, {-0.4935f, -0.4071f, -0.0415f, 0.0415f, -0.1421f, -0.0573f}},
        {2, {-0.5f, -0.4141f, -0.0425f, 0.0425f, -0.0843f, 0.0645f}},
        {3, {-0.3101f, 0.3031f, -0.0040f, -0.0003f, 0.0329f, 0.2571f}},
        {4, {-0.3062f, -0.1836f, -0.1785f, 0.1785f, -0.0931f, 0.0702f}},
        {5, {-0.2588f, -0.1604f, -0.0208f, 0.0208f, -0.2571f, -0.1874f}},
        {6, {-0.0564f, 0.3065f, 0.0003f, 0.0034f, -0.2393f, -0.0557f}},
        {7, {0.3035f, 0.4977f, -0.00025f, -0.00025f, -0.1303f, 0.0783f}},
        {8, {-0.3939f, -0.3482f, -0.0547f, 0.0547f, 0.0434f, 0.0909f}},
    };
    const auto& meshes = F::MeshTables();
    ASSERT_EQ(meshes.size(), 9u);
    for (const MeshExtent& e : exts) {
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(e.mesh)];
        ExpectSkinRows(m);
        // The tolerance leaves room for normals stored to four decimals. The body's first one,
        // (-0.7838, 0, 0.621), has a squared length of about 0.99998.
        ExpectUnitNormals(m, 2e-3);
        ExpectExtents(m, e.box);
    }
    // The body's first vertex and the tail fin's last.
    const mesh::MeshVertex& first = meshes[0].vertices.front();
    EXPECT_EQ(first.pos, (std::array<float, 3>{-0.4423f, 0, 0.0645f}));
    EXPECT_EQ(first.normal, (std::array<float, 3>{-0.7838f, 0, 0.621f}));
    EXPECT_EQ(first.tex, (std::array<float, 2>{0.0724f, 1.2297f}));
    const mesh::MeshVertex& last = meshes[7].vertices.back();
    EXPECT_EQ(last.pos, (std::array<float, 3>{0.4977f, -0.00025f, -0.128f}));
    EXPECT_EQ(last.normal, (std::array<float, 3>{0.0001f, -1, -0.0002f}));
    EXPECT_EQ(last.tex, (std::array<float, 2>{0.9888f, 1.6992f}));
    // The body's first and last rows lie on the midline; so do the lower jaw's last and the upper
    // jaw's first; the body's rings keep their stations along every row.
    const mesh::MeshTable& body = meshes[0];
    const float stations[14] = {-0.44f,  -0.39f, -0.34f, -0.27f, -0.205f, -0.138f, -0.072f,
                                -0.005f, 0.062f, 0.129f, 0.196f, 0.263f,  0.317f,  0.34f};
    for (int j = 0; j < 14; ++j) {
        // A point with y 0 is its own mirror image, so these two edges are where the body's halves
        // join. Any other y would leave a gap or an overlap along the seam.
        EXPECT_EQ(body.At(0, j, 0).pos[1], 0) << j;
        EXPECT_EQ(body.At(7, j, 1).pos[1], 0) << j;
        // The body bends row j of every strip with segment j, so a row has to lie at nearly the
        // same x in all 8 strips for its ring to turn as one.
        for (int k = 0; k < 8; ++k) EXPECT_NEAR(body.At(k, j, 0).pos[0], stations[j], 0.012) << k << " " << j;
    }
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(meshes[1].At(2, j, 1).pos[1], 0) << j;
        EXPECT_EQ(meshes[2].At(0, j, 0).pos[1], 0) << j;
    }
    // The eyes close on themselves and start from one centre point.
    const mesh::MeshTable& eye = meshes[8];
    // The ninth row repeats the first, which closes the ring; 9 rows of two sides make the 18
    // vertices of an eye strip.
    for (int s = 0; s < 2; ++s)
        for (int side = 0; side < 2; ++side) EXPECT_EQ(eye.At(s, 8, side).pos, eye.At(s, 0, side).pos);
    // Side 0 of the first strip is a single point repeated on every row, so that strip fans out
    // from the eye's centre.
    for (int j = 1; j < 9; ++j) EXPECT_EQ(eye.At(0, j, 0).pos, eye.At(0, 0, 0).pos);
}

}  // namespace
