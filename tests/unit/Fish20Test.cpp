// The kind-20 fish: its two constructor draws, the off-centre hull, its two wave fills (the second by
// the variant), a pace that draws nothing, and what each variant draws, worked out here from the
// model's rules (not from its part list): the flank's bump, the tail bent column by column, the sway
// on the pelvic fins, the stretched and the partial variants.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "models/fish/Fish20.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish20;

struct Swimming : SwimmingFish<CFish20> {
    void Pass(int variant = 0) { PassesOf(1, variant); }
};

TEST(Kind20Start, ConstructorDrawsTwoNumbersAndTheHullLiesOffCentre) {
    platform::RandReset();
    // The two numbers are peeked before the fish exists, so the checks can tell which draw feeds
    // which field. The draw count must still be 2 after construction, so peeking may not count as
    // a draw.
    const int r0 = PeekRand(0), r1 = PeekRand(1);
    CFish20 f;
    EXPECT_EQ(platform::RandDrawCount(), 2u);
    // The remainders bound the start values: the pitch target lies in 0 to 44 and the wander
    // counter in 0 to 199. A first draw of 100, for example, gives a pitch target of 10.
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(r0 % 45));
    EXPECT_EQ(f.m_wanderCalls, r1 % 200);
    for (int b : {F::kPart1Wave, F::kPart2Wave}) {
        const FishWave& w = f.m_waves[static_cast<std::size_t>(b)];
        EXPECT_EQ(w.amplitude, 0.01f) << b;
        EXPECT_EQ(w.phaseStep, 0.52359873f) << b;
        EXPECT_EQ(w.phase, 0) << b;
        EXPECT_EQ(w.calls, 0) << b;
    }
    EXPECT_EQ(f.m_waves[F::kPart1Wave].waveNumber, 0.7853981f);
    EXPECT_EQ(f.m_waves[F::kPart2Wave].waveNumber, 0.31415924f);
    EXPECT_EQ(f.m_sway.limit, 0.008f);
    EXPECT_EQ(f.m_sway.step, 0.002f);
    EXPECT_EQ(f.m_sway.value, 0);
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    // Each hull size is twice the first number of a pair in m_box, taken in the order first,
    // third, second pair: 2 x 0.487638 = 0.975276. The first pair really spans 0.487638 + 0.992631
    // = 1.480269, which is what makes the hull off-centre. The head and tail points reuse that
    // pair's two ends as their x.
    EXPECT_EQ(f.m_hull, (std::array<float, 3>{0.975276f, 1.998394f, 1.95248f}));
    EXPECT_EQ(f.m_box,
              (std::array<float, 6>{0.487638f, -0.992631f, 0.97624f, -0.97624f, 0.999197f, -0.997773f}));
    EXPECT_EQ(f.m_head, (std::array<float, 3>{0.487638f, 0.0000017f, -0.0427788f}));
    EXPECT_EQ(f.m_tail, (std::array<float, 3>{-0.992631f, -0.10103f, 0.0669036f}));
}

// Takes a float so that the angle is rounded to single precision before the sine is computed in
// double. Wave 2 needs it because its index carries the extra factor s.
double Sine(float x) {
    return std::sin(static_cast<double>(x));
}

// Wave 1: (i + 1) x amplitude x sin(i k + phase), the phase moving on every 7th call.
TEST(Kind20Fills, TheBumpGrowsTowardItsBack) {
    platform::RandReset();
    CFish20 f;
    FishWave& w = f.m_waves[F::kPart1Wave];
    // An amplitude other than the constructor's shows that the fill reads it from the block
    // instead of using a constant.
    w.amplitude = 0.015f;
    std::vector<int> moves;
    float t[4];
    for (int call = 1; call <= 21; ++call) {
        const float phase = w.phase;
        f.Wave1(t, 4);
        if (w.phase != phase) moves.push_back(call);
    }
    EXPECT_EQ(moves, (std::vector<int>{7, 14, 21}));
    // The table comes from call 21, on which the phase also moved, and it is compared with the
    // phase after that move. So the phase must advance before the entries are written.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(t[i], (i + 1) * 0.015 * Sin(w, i), 1e-7) << i;
}

// Wave 2 by the variant: m x amplitude x sin(s x i x k + phase), then entry 0 is 0 and entry 1 halved;
// other variants leave the entries, yet still move the phase.
TEST(Kind20Fills, TheTailWaveTakesItsFormFromTheVariant) {
    struct Case {
        int variant;
        float m, s;  // m 0: not computed
    };
    for (const Case& c :
         {Case{0, 3, 1}, Case{4, 3, 1}, Case{3, 2, 1}, Case{5, 4, 3}, Case{1, 0, 0}, Case{9, 0, 0}}) {
        SCOPED_TRACE(c.variant);
        platform::RandReset();
        CFish20 f;
        f.m_variant = c.variant;
        FishWave& w = f.m_waves[F::kPart2Wave];
        w.phase = 0.4f;
        // With the counter at 6, the single fill below is the seventh call, the one that moves the
        // phase.
        w.calls = 6;
        float t[10];
        // Recognisable presets (0.5, 1.5, 2.5, ...) show which entries a fill leaves alone.
        for (int i = 0; i < 10; ++i) t[i] = 0.5f + static_cast<float>(i);
        f.Wave2(t, 10);
        EXPECT_FLOAT_EQ(w.phase, 0.4f + 0.52359873f);
        EXPECT_EQ(t[0], 0);
        for (int i = 1; i < 10; ++i) {
            double want =
                c.m == 0 ? 0.5 + i : c.m * 0.01f * Sine(c.s * static_cast<float>(i) * w.waveNumber + w.phase);
            // The halving does not depend on the variant: where nothing is computed, the preset
            // 1.5 still becomes 0.75.
            if (i == 1) want *= 0.5;
            EXPECT_NEAR(t[i], want, 1e-6) << i;
        }
    }
}

// SetPace draws nothing and gives both waves one amplitude and one step from the factor.
TEST(Kind20Pace, PaceDrawsNothingAndRewritesBothWaves) {
    // The middle target sits exactly on the threshold, which belongs to the faster side: 0.07
    // gives the factor 1.5, 0.05 gives 1.
    for (float target : {0.4f, 0.07f, 0.05f}) {
        SCOPED_TRACE(target);
        const float f = target >= 0.07f ? 1.5f : 1.0f;
        platform::RandReset();
        CFish20 fish;
        // A phase other than the constructor's 0 would reveal a pace change that restarts the
        // wave.
        fish.m_waves[F::kPart1Wave].phase = 1.25f;
        const std::uint64_t before = platform::RandDrawCount();
        fish.SetPace(target, false);
        EXPECT_EQ(platform::RandDrawCount(), before);
        EXPECT_FALSE(fish.m_flap);
        for (int b : {F::kPart1Wave, F::kPart2Wave}) {
            EXPECT_EQ(fish.m_waves[static_cast<std::size_t>(b)].amplitude, f * 0.01f) << b;
            EXPECT_EQ(fish.m_waves[static_cast<std::size_t>(b)].phaseStep, f * 0.52359873f) << b;
        }
        EXPECT_EQ(fish.m_waves[F::kPart1Wave].waveNumber, 0.7853981f);
        EXPECT_EQ(fish.m_waves[F::kPart2Wave].waveNumber, 0.31415924f);
        EXPECT_EQ(fish.m_waves[F::kPart1Wave].phase, 1.25f);
    }
    platform::RandReset();
    CFish20 fish;
    fish.SetPace(0.1f, true);
    EXPECT_EQ(fish.m_waves[F::kPart2Wave].amplitude, 0.015f);
    EXPECT_EQ(fish.m_waves[F::kPart2Wave].phaseStep, 0.7853981f);
}

// One strip as the model's rules draw it: the rings sent, the bend of each and the offset of each
// vertex (before the size level).
struct StripDraw {
    using Off = std::array<float, 3>;
    int mesh, strip;
    bool mirrored;
    int rings;  // sent from ring 0; 0 begins and ends the strip empty
    // In degrees, and asked for each ring, so a strip can be rigid (the same angle throughout) or
    // bent along its length.
    std::function<float(int ring)> bend;
    // Added after the mirror has negated y, so an offset keeps its sign on a mirrored copy.
    std::function<Off(int ring, int side)> offset;
};

// Walks the recording with two cursors, p over primitives and v over vertices, so the strips must
// come in exactly the listed order. The ASSERT checks stop the walk before a cursor could index
// past a recording that is too short.
void ExpectStrips(const std::vector<StripDraw>& draws, bool emptyQuadsFirst, const DrawRecorder& rec,
                  int level) {
    std::size_t v = 0, p = 0;
    if (emptyQuadsFirst) {
        ASSERT_FALSE(rec.primitives.empty());
        EXPECT_EQ(rec.primitives[p].mode, kFishQuads);
        EXPECT_EQ(rec.primitives[p++].vertexCount, 0);
    }
    const auto& meshes = F::MeshTables();
    for (const StripDraw& d : draws) {
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(d.mesh)];
        ASSERT_LT(p, rec.primitives.size());
        EXPECT_EQ(rec.primitives[p].mode, kFishQuadStrip);
        // Each ring sends one vertex per side, so 13 rings make 26 vertices. With 0 rings the
        // primitive is still expected, and the loop below consumes no vertex.
        EXPECT_EQ(rec.primitives[p++].vertexCount, 2 * d.rings);
        for (int r = 0; r < d.rings; ++r) {
            const double a = d.bend(r) * M_PI / 180;
            for (int side = 0; side < 2; ++side) {
                SCOPED_TRACE(testing::Message()
                             << m.name << " strip " << d.strip << (d.mirrored ? " mirror" : "") << " ring "
                             << r << " side " << side);
                const mesh::MeshVertex& mv = m.At(d.strip, r, side);
                const StripDraw::Off o = d.offset(r, side);
                // The order matters: mirror, offset, size level, then the turn about z. At level 4
                // a mirrored y of 0.1 with an offset of 0.006 gives 4 x (-0.1 + 0.006) = -0.376
                // before the turn.
                const double x = level * (mv.pos[0] + o[0]);
                const double y = level * ((d.mirrored ? -mv.pos[1] : mv.pos[1]) + o[1]);
                const double z = level * (mv.pos[2] + o[2]);
                ASSERT_LT(v, rec.vertices.size());
                const auto& got = rec.vertices[v++];
                EXPECT_NEAR(got.pos[0], x * std::cos(a) - y * std::sin(a), 1e-5);
                EXPECT_NEAR(got.pos[1], x * std::sin(a) + y * std::cos(a), 1e-5);
                EXPECT_NEAR(got.pos[2], z, 1e-5);
                // Normals and texture coordinates are expected just as the mesh table holds them,
                // on bent and mirrored strips too.
                EXPECT_EQ(got.normal, mv.normal);
                EXPECT_EQ(got.texCoord, mv.tex);
            }
        }
    }
    // Both cursors must end at the end of the recording, otherwise the fish drew something that
    // the rules do not list.
    EXPECT_EQ(v, rec.vertices.size());
    EXPECT_EQ(p, rec.primitives.size());
}

TEST(Kind20Variants, EachVariantDrawsItsPartsByTheRules) {
    using Off = StripDraw::Off;
    // Each table gets its own slope and start, so reading the wrong table or the wrong entry
    // shifts a vertex by more than the tolerance. Twelve entries cover the highest index used, 9
    // in the ten-column tail.
    FishTables t;
    for (int i = 0; i < 12; ++i) {
        t[F::kSegmentsT][i] = 11.0f * static_cast<float>(i) + 2;
        t[F::kPart1T][i] = 0.003f * static_cast<float>(i + 1);
        t[F::kPart2T][i] = 0.004f * static_cast<float>(i + 2);
    }
    const float sway = 0.006f;
    const auto seg = [&](int j) { return t[F::kSegmentsT][j]; };
    const auto seg0 = [&](int) { return seg(0); };
    const auto none = [](int, int) { return Off{0, 0, 0}; };
    // The bump: rows 4 and 5 of the trunk, columns 3 to 9, c = 0, 1, 2, 3, 2, 1, 0.
    const auto bump = [&](int k, bool on) {
        // k and on are captured by value because the returned function outlives this call; t is
        // captured by reference and lives until the test ends.
        return [&t, k, on](int r, int side) {
            // Strip k lies between rows k and k + 1, so rows 4 and 5 touch strips 3, 4 and 5. A
            // row shared by two strips must move equally in both, or the skin would open along it.
            const int row = k + side;
            if (!on || (row != 4 && row != 5) || r < 3 || r > 9) return Off{0, 0, 0};
            // Column 3 gives c = 0, column 6 gives 3 and column 9 gives 0 again, so with the table
            // above the rise goes from 0.003 to 0.012 and back.
            const int c = 3 - std::abs(r - 6);
            return Off{0, 0, t[F::kPart1T][c]};
        };
    };
    const auto trunk = [&](std::vector<StripDraw>& out, int kEnd, bool bumped, bool pullForward) {
        // Strip 0 of this mesh is the eye, hence k + 1 below. Each trunk strip is followed at once
        // by its mirrored copy, whereas the head sends all its strips before the mirrored ones.
        for (int k = 0; k < kEnd; ++k)
            for (bool mirrored : {false, true}) {
                std::function<Off(int, int)> off = bump(k, bumped);
                // Only one corner moves: ring 0, side 0 of the last trunk strip, by -0.15 in x.
                // This replaces the bump function, which costs nothing because the bump is off
                // whenever pullForward is set.
                if (pullForward && k == 6)
                    off = [](int r, int side) { return Off{r == 0 && side == 0 ? -0.15f : 0, 0, 0}; };
                out.push_back({F::kBodyM, k + 1, mirrored, 13, seg0, off});
            }
    };
    const auto eye = [&](std::vector<StripDraw>& out, int rings) {
        out.push_back({F::kBodyM, 0, false, rings, seg0, none});
        out.push_back({F::kBodyM, 0, true, rings, seg0, none});
    };
    // Passing seg itself as the bend turns column r by segment r. The wave shifts both sides of a
    // column alike, along y for axis 1 and along z for axis 2.
    const auto tail = [&](std::vector<StripDraw>& out, int columns, int axis) {
        for (int k = 0; k < 4; ++k)
            out.push_back({F::kTailM, k, false, columns, seg, [&t, axis](int r, int) {
                               Off o{0, 0, 0};
                               o[static_cast<std::size_t>(axis)] = t[F::kPart2T][r];
                               return o;
                           }});
    };
    const auto plain = [&](std::vector<StripDraw>& out, int mesh, int strips, bool mirrored, int rings) {
        for (int k = 0; k < strips; ++k) out.push_back({mesh, k, mirrored, rings, seg0, none});
    };
    // The sway is added to x and z with the same sign on both copies, so the pair moves together
    // instead of spreading.
    const auto swaying = [&](std::vector<StripDraw>& out, bool mirrored) {
        for (int k = 0; k < 2; ++k)
            out.push_back({F::kPelvicM, k, mirrored, 5, seg0, [sway](int, int) {
                               return Off{sway, 0, sway};
                           }});
    };
    struct Case {
        int variant;
        bool emptyQuadsFirst;
        std::vector<StripDraw> draws;
        std::vector<std::array<float, 4>> scales;
    };
    std::vector<Case> cases;
    {
        Case c{0, true, {}, {}};
        eye(c.draws, 3);
        trunk(c.draws, 7, true, false);
        tail(c.draws, 10, 1);
        plain(c.draws, F::kDorsalM, 2, false, 4);
        plain(c.draws, F::kHeadM, 7, false, 9);
        plain(c.draws, F::kHeadM, 7, true, 9);
        swaying(c.draws, false);
        swaying(c.draws, true);
        cases.push_back(c);
    }
    {
        Case c{3, true, {}, {}};
        // Zero rings still leave two empty strips in the recording, one for each side.
        eye(c.draws, 0);
        trunk(c.draws, 7, false, true);
        tail(c.draws, 4, 1);
        cases.push_back(c);
    }
    {
        // The scale is checked only as a recorded matrix operation; the vertex positions in
        // ExpectStrips are compared without it.
        Case c{4, true, {}, {{2, 0.5f, 2, 0}}};
        eye(c.draws, 0);
        trunk(c.draws, 4, true, false);
        tail(c.draws, 5, 1);
        cases.push_back(c);
    }
    {
        Case c{5, false, {}, {}};
        tail(c.draws, 10, 2);
        plain(c.draws, F::kDorsalM, 2, false, 4);
        cases.push_back(c);
    }
    // These variants send no primitive at all, not even the empty quads.
    cases.push_back({1, false, {}, {}});
    cases.push_back({7, false, {}, {}});
    for (const Case& c : cases)
        for (int level : {1, 4, 6}) {
            SCOPED_TRACE(testing::Message() << "variant " << c.variant << " level " << level);
            CFish20 f;
            f.m_variant = c.variant;
            f.m_sizeLevel = level;
            f.m_sway.value = sway;
            const DrawRecorder rec = RecordDrawParts(f, t);
            ExpectStrips(c.draws, c.emptyQuadsFirst, rec, level);
            std::vector<std::array<float, 4>> scales;
            for (const auto& op : rec.MatrixOps())
                if (op.kind == DrawRecorder::Op::kScale) scales.push_back(op.args);
            EXPECT_EQ(scales, c.scales);
            // Every matrix pushed while drawing must have been popped, whichever variant was
            // drawn.
            EXPECT_TRUE(rec.stack.empty());
        }
}

// A pass: the fills, the turn and the sway run for any variant, and the fish moves whatever it draws;
// the kind table draws variant 0.
TEST(Kind20Pass, EveryVariantSwimsAndTheKindTableDrawsTheWholeFish) {
    const FishKindOps* ops = FishKindTable(20);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    for (int kind : {75, 76, 77}) EXPECT_EQ(FishKindTable(kind), ops) << kind;
    EXPECT_STREQ(FishKindClassName(20), "CFish20");
    struct Case {
        int variant;
        int vertices;
    };
    // The counts follow from the strips listed in the previous test. Variant 4 has 8 trunk strips
    // of 26 vertices and 4 tail strips of 10, so 208 + 40 = 248.
    for (const Case& c : {Case{0, 764}, Case{3, 396}, Case{4, 248}, Case{5, 96}, Case{2, 0}}) {
        SCOPED_TRACE(c.variant);
        platform::RandReset();
        Swimming s;
        const float x = s.fish.m_pos[0];
        for (int pass = 0; pass < 8; ++pass) s.Pass(c.variant);
        EXPECT_EQ(static_cast<int>(s.rec.vertices.size()), c.vertices);
        EXPECT_EQ(CountFishParts(F::Parts(c.variant), F::MeshTables()).vertices, c.vertices);
        EXPECT_NE(s.fish.m_pos[0], x);
        // Eight passes contain one seventh call, so the phase has moved by exactly one step, even
        // for variant 2, which draws nothing.
        EXPECT_EQ(s.fish.m_waves[F::kPart1Wave].phase, 0.52359873f);
        EXPECT_LE(std::fabs(s.fish.m_sway.value), 0.008f);
    }
}

}  // namespace
