// The cross plant and the blade plant: set up and compiled at start, never shown. Their random draws,
// what a compiled plant holds, and the blade plant's sway and swinging bend.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models/scenery/Scenery.h"
#include "platform/Random.h"

namespace {

// Runs `draw` while a sink scope is active, so its draw calls land in the returned recorder. The
// scope ends with the function, and each call starts from an empty recorder.
template <class F>
DrawRecorder Record(F&& draw) {
    DrawRecorder rec;
    ScopedDrawSink scope(rec);
    draw();
    return rec;
}

// Expected primitive order: each blade is one quads batch followed by its strips, so (4, 1) gives
// quads, strip four times over, eight entries in all.
std::vector<unsigned> BladeModes(int blades, int strips) {
    std::vector<unsigned> m;
    for (int b = 0; b < blades; ++b) {
        m.push_back(kDrawQuads);
        m.insert(m.end(), static_cast<std::size_t>(strips), kDrawQuadStrip);
    }
    return m;
}

}  // namespace

TEST(NeverShownScenery, ConstructorsTakeEightDrawsEach) {
    platform::RandReset();
    CCrossPlant cross;
    EXPECT_EQ(platform::RandDrawCount(), 8u);
    CBladePlant blade;
    EXPECT_EQ(platform::RandDrawCount(), 16u);
    // The blade plant's fields from its draws 2 to 5.
    platform::RandReset();
    // Skips the cross plant's eight draws and the blade plant's first. The replayed sequence then
    // yields the next four numbers in declaration order, so reordering the declarators below would
    // pair them with the wrong fields.
    for (int i = 0; i < 9; ++i) platform::Rand();
    const int wave = platform::Rand() % 5, step = platform::Rand() % 5, drift = platform::Rand() % 10,
              phase = platform::Rand() % 4;
    EXPECT_FLOAT_EQ(blade.m_waveNumber, 3.1415925f / static_cast<float>(wave + 4));
    // The remainder 0 to 4 becomes a step of 0.1 to 0.5, computed in double and then narrowed, as
    // the cast shows.
    EXPECT_FLOAT_EQ(blade.m_driftStep, static_cast<float>((step + 1) * 0.1));
    EXPECT_FLOAT_EQ(blade.m_drift, static_cast<float>(drift));
    EXPECT_FLOAT_EQ(blade.m_phaseStep, 3.1415925f / static_cast<float>(phase + 5) * 0.5f);
    EXPECT_EQ(blade.m_phase, 5.0f);
    EXPECT_TRUE(blade.m_driftUp);
    EXPECT_EQ(blade.m_transform.m_partScale, (std::array<float, 3>{5, 5, 5}));
    EXPECT_EQ(cross.m_partScale, (std::array<float, 3>{5, 15, 25}));
}

TEST(NeverShownScenery, CrossPlantDrawsFourBladesAndAFlatSizeFlattensThem) {
    CCrossPlant p;
    // The zero third size flattens `placed` only. `pos` holds the table point times the part
    // scale, which is why its z can still be 0.193 * 25 below.
    p.m_size = {0.6f, 0.26f, 0};
    const DrawRecorder rec = Record([&] { p.DrawStatic(); });
    EXPECT_EQ(rec.Modes(), BladeModes(4, 1));
    // One strip of 28 vertices per blade, that is 14 pairs.
    EXPECT_EQ(rec.Counts(kDrawQuadStrip).vertices, 4 * 28);
    EXPECT_EQ(rec.IncompletePrimitives(), 0);
    for (const auto& v : rec.vertices) EXPECT_NEAR(v.placed[2], 0.0f, 1e-6f);
    // The blade's first pair, times the part scale.
    EXPECT_FLOAT_EQ(rec.vertices[0].pos[0], -0.2831f * 5);
    EXPECT_FLOAT_EQ(rec.vertices[0].pos[1], 0.2631f * 15);
    EXPECT_FLOAT_EQ(rec.vertices[1].pos[2], 0.193f * 25);
    for (const auto& v : CCrossPlant::BladeTable()) {
        EXPECT_NEAR(std::hypot(v.normal[0], v.normal[1], v.normal[2]), 1.0f, 1e-5f);
        EXPECT_GE(v.pos[0], -0.3034f);
        EXPECT_LE(v.pos[0], 0.3135f);
        EXPECT_GE(v.pos[2], -0.5001f);
        EXPECT_LE(v.pos[2], 0.1938f);
    }
}

TEST(NeverShownScenery, BladeSwayIsZeroAtTheBaseAndGrowsTowardTheTip) {
    CBladePlant p;
    float t[14];
    for (int call = 0; call < 9; ++call) {
        p.UpdateSway(t, 14);
        EXPECT_EQ(t[0], 0);
        EXPECT_EQ(t[1], 0);
        EXPECT_EQ(t[2], 0);
        // The bound grows with the index: 13 * 0.00075 = 0.00975 at the last entry, plus a little
        // room for float rounding.
        EXPECT_LE(std::fabs(t[13]), 13 * 0.00075f + 1e-7f);
        if (call == 0) {
            EXPECT_EQ(p.m_phase, 5.0f);  // the first call does not advance it
        }
    }
}

TEST(NeverShownScenery, BladeBendSwingsOnEveryThirdCall) {
    CBladePlant p;
    // Starts just under the limit with the drift still rising from the constructor: 9.8 + 0.4 =
    // 10.2 is held at 10, then 10 - 0.4 leaves 9.6.
    p.m_drift = 9.8f;
    p.m_driftStep = 0.4f;
    float t[14];
    p.UpdateBend(t, 14, 10);
    p.UpdateBend(t, 14, 10);
    EXPECT_EQ(p.m_drift, 9.8f);
    p.UpdateBend(t, 14, 10);  // past 10: held there, turned down and stepped down at once
    EXPECT_FLOAT_EQ(p.m_drift, 9.6f);
    EXPECT_FALSE(p.m_driftUp);
    // The bend rises linearly with the index, so entry 7 of 14 holds half the drift, 4.8.
    EXPECT_FLOAT_EQ(t[7], 9.6f / 14 * 7);
}

TEST(NeverShownScenery, BladePlantDrawsSixBladesAndItsClumpNineWhateverTheBend) {
    CBladePlant p;
    p.m_size = {0.8f, 0.5f, 0.0083f};
    const DrawRecorder plant = Record([&] { p.DrawStatic(); });
    EXPECT_EQ(plant.Modes(), BladeModes(6, 3));
    // Three strips of 28 vertices make the 84 of each blade.
    EXPECT_EQ(plant.Counts(kDrawQuadStrip).vertices, 6 * 84);
    EXPECT_EQ(p.m_transform.m_partScale, (std::array<float, 3>{10, 10, 20}));
    // Must come before the DrawPart1 calls below: it leaves the part scale at 2, 2, 0.6, which the
    // base point checks at the end multiply by.
    const DrawRecorder clump = Record([&] { p.DrawClumpPlant(); });
    EXPECT_EQ(clump.Modes(), BladeModes(9, 3));
    EXPECT_EQ(p.m_transform.m_partScale, (std::array<float, 3>{2, 2, 0.6f}));

    float sway[14] = {}, bendA[14] = {}, bendB[14];
    // Bends from 0 to 39 against all zeros, with the same sway, so a bend that reached the
    // vertices would show as a difference in `pos`.
    for (int i = 0; i < 14; ++i) bendB[i] = 3.0f * static_cast<float>(i);
    const DrawRecorder a = Record([&] { p.DrawPart1(bendA, sway); });
    const DrawRecorder b = Record([&] { p.DrawPart1(bendB, sway); });
    ASSERT_EQ(a.vertices.size(), 84u);
    for (std::size_t i = 0; i < a.vertices.size(); ++i) EXPECT_EQ(a.vertices[i].pos, b.vertices[i].pos);
    // The base point of row 0, times the part scale.
    EXPECT_FLOAT_EQ(a.vertices[0].pos[0], 0.0980393f * 2);
    EXPECT_FLOAT_EQ(a.vertices[0].pos[2], 0.497306f * 0.6f);
}
