// The fish engine: the pass a class's data makes, the emitter's structures, the hooks, the shared
// counters and the classes that draw nothing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models/fish/DrawlessFish.h"
#include "models/fish/Fish00.h"
#include "models/fish/Fish02.h"
#include "models/fish/Fish03.h"
#include "models/fish/Fish24.h"
#include "models/fish/FishClass.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

// Two small tables: a strip of three rings, and its mirror's own normals and texture coordinates.
const std::vector<mesh::MeshTable>& TinyMeshes() {
    static const std::vector<mesh::MeshTable> tables = [] {
        mesh::MeshTable m, own;
        for (int r = 0; r < 3; ++r) {
            const float x = 0.1f * static_cast<float>(r);
            m.vertices.push_back({{x, 0.2f, 0.05f}, {0, 1, 0}, {0.1f * r, 1.0f}});
            m.vertices.push_back({{x, 0.0f, -0.05f}, {0, 0, -1}, {0.1f * r, 1.5f}});
            own.vertices.push_back({{x, 0.2f, 0.05f}, {0, -1, 0}, {0.5f + 0.1f * r, 1.0f}});
            own.vertices.push_back({{x, 0.0f, -0.05f}, {0, 0, -1}, {0.5f + 0.1f * r, 1.5f}});
        }
        m.strips.push_back({0, 3});
        own.strips.push_back({0, 3});
        return std::vector<mesh::MeshTable>{m, own};
    }();
    return tables;
}

enum : int { kA, kB, kPerVertex };
constexpr FishStation kStations[] = {At(1), Toward(1, 2, 0.25f)};

// One part for every structure the emitter knows.
constexpr FishPart kStructures[] = {
    Part(0).Bend(Row(kA)).Offset(kY, Row(kB)),
    Part(0).Mirror(FishMirror::kEachStrip).Bend(Entry(kA, 2)).Offset(kY.Mirrored() | kZ, Row(kB), 1),
    Part(0).Mirror(FishMirror::kOnly, 1).EmptyQuadsFirst().Bend(Mean(kA, 0, 3)).Offset(-kX, SwayValue()),
    Part(0)
        .Mirror(FishMirror::kAfterAll)
        .Bend(Stations(kA, kStations))
        .Offset(kY, Stations(kB, kStations), 0),
    Part(0)
        .Bend(PerVertex(kPerVertex))
        .Scaled(FishScaling::kSplit)
        .Offset(kY, Row(kB))
        .Offset(kZ, Row(kB), -1, true),
    Part(0).Scaled(FishScaling::kAfter).Offset(kX | kY | kZ, Entry(kB, 1)),
    Part(0),  // keeps the last bend, no offset
    // A row read up to a count, then a part drawn between matrix steps.
    Part(0).Bend(Row(kA)).Offset(kY, RowUntil(kB, 1, 2), 1),
    PushStep(),
    RotateStep(-30, 0, 1, 0),
    ScaleStep(1.5f, 1, 0.5f),
    Part(0).Offset(kZ, Row(kB)),
    PopStep(),
};
constexpr auto kAsLines = WithMode(kStructures, kFishLineLoop);

class CTinyFish : public CFishClass<CTinyFish> {
public:
    static constexpr FishClassData kData{.segments = 4, .pace = {}, .paceDraws = true, .hull = {}};
    CTinyFish() : CFishClass(kData) {}
    static std::span<const FishFill> Fills() {
        static constexpr FishFill kFills[] = {
            SineFill(1, kB, 4, 0, SineWave(1)),
            RampFill(2, kA, 4, 1, RisingRamp()).ThenCount(1, FlipAfter(2)),
            OwnFill(3, kPerVertex, 6),
        };
        return kFills;
    }
    static std::span<const FishPart> Parts(int variant) {
        if (variant == 1) return kAsLines;
        return kStructures;
    }
    static const std::vector<mesh::MeshTable>& MeshTables() { return TinyMeshes(); }
    void FillOwn(int, float* table, int n) {
        for (int i = 0; i < n; ++i) table[i] = 10.0f * static_cast<float>(i);
        ++ownFills;
    }
    int ownFills = 0;
    inline static FishSharedCounter s_kindCounter;
};

FishTables Filled() {
    FishTables t;
    for (int i = 0; i < 6; ++i) {
        t[kA][i] = 7.0f * static_cast<float>(i + 1);
        t[kB][i] = 0.01f * static_cast<float>(i + 1);
        t[kPerVertex][i] = -5.0f * static_cast<float>(i);
    }
    return t;
}

TEST(FishEngine, EveryPartStructureSendsWhatItsDataSays) {
    CTinyFish f;
    f.m_sizeLevel = 3;
    f.m_sway.value = 0.004f;
    const FishTables t = Filled();
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        f.m_variant = variant;
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            f.DrawParts(t);
        }
        ExpectPassFollowsParts(CTinyFish::Parts(variant), TinyMeshes(), t, rec, 3, 0.004);
        const FishPartCounts c = CountFishParts(CTinyFish::Parts(variant), TinyMeshes());
        EXPECT_EQ(c.vertices, static_cast<int>(rec.vertices.size()));
        EXPECT_EQ(c.primitives, static_cast<int>(rec.primitives.size()));
    }
}

// Rows on different segments, values carried between stations in steps, and a strip ending on half a
// ring, checked against rows worked out by hand.
TEST(FishEngine, SideBendsSteppedValuesAndHalfRingStrips) {
    CTinyFish f;
    f.m_sizeLevel = 2;
    const FishTables t = Filled();  // kA: 7, 14, 21, ... degrees; kB: 0.01, 0.02, ...
    const std::vector<mesh::MeshTable> meshes{TinyMeshes()[0], mesh::HalfLastRing(TinyMeshes()[0], 0)};
    const auto draw = [&](const FishPart& part) {
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            EmitFishPart(f, part, t, meshes);
        }
        return rec;
    };
    // The stored vertex (ring r, side) at level 2, moved by dy, turned about z by deg.
    const auto expect = [](const DrawRecorder::RecordedVertex& got, int r, int side, double deg, double dy) {
        const double x = 2 * 0.1f * r, y = 2 * ((side ? 0.0 : 0.2f) + dy), z = 2 * (side ? -0.05f : 0.05f);
        const double a = deg * M_PI / 180;
        EXPECT_NEAR(got.pos[0], x * std::cos(a) - y * std::sin(a), 1e-5);
        EXPECT_NEAR(got.pos[1], x * std::sin(a) + y * std::cos(a), 1e-5);
        EXPECT_NEAR(got.pos[2], z, 1e-6);
    };
    struct Case {
        const char* name;
        FishPart part;
        double bend[3][2];  // by ring and side
        double dy[3];       // by ring
    };
    const Case cases[] = {
        // First row on segment 1, second row on segment 3.
        {"sides", Part(0).Bend(Sides(kA, 1, 3)), {{14, 28}, {14, 28}, {14, 28}}, {0, 0, 0}},
        // From segment 0 toward the middle of segments 2 and 3 (24.5) a tenth per two rings; the offset
        // from entry 0 toward entry 5 by halves.
        {"steps",
         Part(0).Bend(Steps(kA, At(0), Between(2, 3), 0.1f, 2)).Offset(kY, Steps(kB, At(0), At(5), 0.5f)),
         {{7, 7}, {7, 7}, {8.75, 8.75}},
         {0.01, 0.035, 0.06}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawRecorder rec = draw(c.part);
        ASSERT_EQ(rec.vertices.size(), 6u);
        for (int r = 0; r < 3; ++r)
            for (int side = 0; side < 2; ++side)
                expect(rec.vertices[static_cast<std::size_t>(2 * r + side)], r, side, c.bend[r][side],
                       c.dy[r]);
    }
    // The half-ring strip sends five vertices, the last the first-row vertex of its last ring, also
    // mirrored and when counted.
    const DrawRecorder odd = draw(Part(1).Mirror(FishMirror::kEachStrip).Bend(Sides(kA, 0, 1)));
    ASSERT_EQ(odd.vertices.size(), 10u);
    ASSERT_EQ(odd.primitives.size(), 2u);
    EXPECT_EQ(odd.primitives[0].vertexCount, 5);
    expect(odd.vertices[4], 2, 0, 7, 0);
    EXPECT_NEAR(odd.vertices[9].pos[2], odd.vertices[4].pos[2], 1e-6);
    const FishPart parts[] = {Part(1).Mirror(FishMirror::kEachStrip), Part(1).Rings(0, 2), Part(0)};
    EXPECT_EQ(CountFishParts(parts, meshes).vertices, 10 + 4 + 6);
    EXPECT_EQ(meshes[1].DrawnVertices(), 5);
}

TEST(FishEngine, MatrixStepsInAPartListDrawNothingAndMoveTheMatrixInPlace) {
    CTinyFish f;
    const FishTables t = Filled();
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        f.DrawParts(t);
    }
    using Op = DrawRecorder::Op;
    const auto ops = rec.MatrixOps();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, Op::kPush);
    EXPECT_EQ(ops[1].args, (std::array<float, 4>{-30, 0, 1, 0}));
    EXPECT_EQ(ops[2].kind, Op::kScale);
    EXPECT_EQ(ops[3].kind, Op::kPop);
    EXPECT_TRUE(rec.stack.empty());
    // A row read up to a count: rings from the count on read 0.
    EXPECT_EQ(PickValue(RowUntil(kB, 1, 2), t, 0, 1, 0), t[kB][1]);
    EXPECT_EQ(PickValue(RowUntil(kB, 1, 2), t, 1, 1, 0), t[kB][2]);
    EXPECT_EQ(PickValue(RowUntil(kB, 1, 2), t, 2, 1, 0), 0);
    // The line variant keeps the steps as they are.
    EXPECT_TRUE(kAsLines[8].IsStep());
    EXPECT_EQ(kAsLines[8].step.op, FishMatrixStep::kPush);
}

TEST(FishEngine, SineFillCanHoldASpanOfEntriesAtAnotherEntrysValue) {
    CTinyFish f;
    FishWave w{0.3f, 0, 0.4f, 0.02f, 0.1f};
    float table[10];
    for (float& v : table) v = 9;
    f.FillSine(w, table, 8, SineWave(2).Times(0.5f).Hold(3, 5, 9));
    for (int i = 0; i < 8; ++i) {
        const int at = i >= 5 ? 3 : i;
        EXPECT_NEAR(table[i], 0.02 * std::sin(at * 0.4f + 0.3f) * 0.5, 1e-7) << i;
    }
    EXPECT_EQ(table[8], 9);  // the span ends at the table's end
}

TEST(FishEngine, SineFillCanFoldItsRearEntriesBackOntoItsFrontOnes) {
    CTinyFish f;
    FishWave w{0.7f, 0, 0.3f, 0.05f, 0.1f};
    float table[16];
    for (float& v : table) v = 9;
    // A plateau at entries 5..7, then 8..12 mirror 4..0.
    f.FillSine(w, table, 13, SineWave(5).Hold(5, 6, 7).FoldBack(8, 12));
    constexpr int kFrom[13] = {0, 1, 2, 3, 4, 5, 5, 5, 4, 3, 2, 1, 0};
    for (int i = 0; i < 13; ++i) EXPECT_NEAR(table[i], 0.05 * std::sin(kFrom[i] * 0.3f + 0.7f), 1e-7) << i;
    EXPECT_EQ(table[13], 9);  // nothing past the table's end
    // A short table folds only what it has.
    for (float& v : table) v = 9;
    w.phase = 0.7f;
    f.FillSine(w, table, 4, SineWave(5).FoldBack(2, 3));
    EXPECT_EQ(table[2], table[1]);
    EXPECT_EQ(table[3], table[0]);
    EXPECT_NEAR(table[0], 0.05 * std::sin(0.7f), 1e-7);
    EXPECT_EQ(table[4], 9);
}

TEST(FishEngine, AHiddenFishSendsNothingAndDrawPartSendsOneEntry) {
    CTinyFish f;
    const FishTables t = Filled();
    DrawRecorder rec;
    ScopedDrawSink scope(rec);
    f.DrawPart(3, t);
    EXPECT_EQ(rec.primitives.size(), 2u);  // the empty pair and the mirror image
    EXPECT_EQ(rec.vertices.size(), 6u);
    rec.Clear();
    f.DrawPart(99, t);
    f.m_visible = false;
    f.DrawParts(t);
    EXPECT_TRUE(rec.vertices.empty());
    EXPECT_TRUE(rec.primitives.empty());
}

TEST(FishEngine, FillsRunInOrderWithTheirCountersAndWaveNRunsOneFill) {
    platform::RandReset();
    CTinyFish f;
    f.m_flap = false;
    f.m_waves[1].amplitude = 0.5f;
    f.m_waves[1].calls = 2;
    FishTables t;
    f.FillTables(t);
    EXPECT_EQ(t[kA][3], 0.5f * 3);  // the ramp, before its counter flips the flap
    EXPECT_EQ(f.m_waves[1].calls, 3);
    EXPECT_TRUE(f.m_flap == false);
    EXPECT_EQ(t[kPerVertex][5], 50.0f);
    EXPECT_EQ(f.ownFills, 1);
    f.FillTables(t);  // the counter passed its threshold: restart and flip
    EXPECT_EQ(f.m_waves[1].calls, 0);
    EXPECT_TRUE(f.m_flap);
    float one[4] = {9, 9, 9, 9};
    f.Wave2(one, 4);  // jaws shut now: the ramp is all 0
    EXPECT_EQ(one[3], 0);
    f.Wave7(one, 4);  // no such fill: nothing happens
    EXPECT_EQ(one[0], 0);
}

// A class whose variant 2 leaves a fill out and whose part list changes the model matrix between parts,
// sends some rings only, shifts some by constants and stretches a stored axis.
constexpr float kShifts[] = {0.1f, 0.2f};
constexpr FishPart kStepped[] = {
    PushStep(),
    ScaleStep(1, 0.5f, 2),
    Part(0)
        .Rings(1, 2)
        .Offset(kX, Constant(0.5f))
        .Offset(kZ, Values(kShifts), 1)
        .OnRings(1, 1)
        .Stretch(kY, 3, 0),
    PopStep(),
    Part(0).Mirror(FishMirror::kOnly).Offset(kY.Mirrored(), Values(kShifts)),
};

class CSteppedFish : public CFishClass<CSteppedFish> {
public:
    static constexpr FishClassData kData{.segments = 4, .pace = {}, .paceDraws = true, .hull = {}};
    CSteppedFish() : CFishClass(kData) {}
    static std::span<const FishFill> Fills() {
        static constexpr FishFill kFills[] = {
            RampFill(1, kA, 4, 1, RisingRamp()).ThenCount(1, FlipAfter(0)).ExceptInVariant(2),
            SineFill(2, kB, 4, 0, SineWave(1)),
        };
        return kFills;
    }
    static std::span<const FishPart> Parts(int) { return kStepped; }
    static const std::vector<mesh::MeshTable>& MeshTables() { return TinyMeshes(); }
};

TEST(FishEngine, AVariantCanLeaveAFillOutWithItsCounter) {
    CSteppedFish f;
    f.m_flap = false;
    f.m_waves[1].amplitude = 0.25f;
    f.m_waves[0] = {0, 0, 1, 1, 0};
    for (int variant : {0, 2}) {
        f.m_variant = variant;
        f.m_flap = false;
        f.m_waves[1].calls = 0;
        FishTables t;
        f.FillTables(t);
        EXPECT_EQ(t[kA][2], variant == 2 ? 0.0f : 0.5f) << variant;
        EXPECT_EQ(f.m_waves[1].calls, variant == 2 ? 0 : 1) << variant;
        EXPECT_EQ(f.m_flap, false);
        EXPECT_NE(t[kB][1], 0) << "the other fill still runs";
    }
}

TEST(FishEngine, MatrixStepsRingRangesShiftsAndStretches) {
    CSteppedFish f;
    f.m_sizeLevel = 2;
    f.SetBendMatrix(0, 0, 0, 1);  // its parts keep the part matrix: the identity
    const FishTables t{};
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        f.DrawParts(t);
    }
    using K = DrawRecorder::Op::Kind;
    const auto ops = rec.MatrixOps();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, K::kPush);
    EXPECT_EQ(ops[1].kind, K::kScale);
    EXPECT_EQ((std::array<float, 3>{ops[1].args[0], ops[1].args[1], ops[1].args[2]}),
              (std::array<float, 3>{1, 0.5f, 2}));
    EXPECT_EQ(ops[2].kind, K::kPop);
    // Rings 1 and 2 only; x shifted by 0.5 everywhere, z of side 1 by the ring's value on ring 1 only,
    // the stored y of side 0 tripled; all before the level.
    ASSERT_EQ(rec.primitives.size(), 2u);
    ASSERT_EQ(rec.primitives[0].vertexCount, 4);
    const std::vector<std::array<float, 3>> first{{2 * (0.1f + 0.5f), 2 * (3 * 0.2f), 2 * 0.05f},
                                                  {2 * (0.1f + 0.5f), 0, 2 * (-0.05f + 0.2f)},
                                                  {2 * (0.2f + 0.5f), 2 * (3 * 0.2f), 2 * 0.05f},
                                                  {2 * (0.2f + 0.5f), 0, 2 * -0.05f}};
    for (std::size_t k = 0; k < first.size(); ++k)
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(rec.vertices[k].pos[a], first[k][a], 1e-6) << k << " " << a;
    // A list of values: one per ring, the last holding after it; negated on the mirror image.
    ASSERT_EQ(rec.primitives[1].vertexCount, 6);
    for (int r = 0; r < 3; ++r) {
        const float shift = r == 0 ? 0.1f : 0.2f;
        EXPECT_NEAR(rec.vertices[static_cast<std::size_t>(4 + 2 * r)].pos[1], 2 * (-0.2f - shift), 1e-6) << r;
    }
    const FishPartCounts c = CountFishParts(kStepped, TinyMeshes());
    EXPECT_EQ(c.vertices, 10);
    EXPECT_EQ(c.primitives, 2);
    ExpectPassFollowsParts(kStepped, TinyMeshes(), t, rec, 2, 0);
}

// A second stretch after the first, and a stored axis the size level reaches twice, each on both
// vertices or on one side's only.
TEST(FishEngine, SecondStretchAndStretchByTheLevel) {
    struct Case {
        FishPart part;
        std::array<float, 3> ring1Side0, ring1Side1;  // before the level
    };
    // Ring 1 of the tiny table: side 0 (0.1, 0.2, 0.05), side 1 (0.1, 0, -0.05); level 3.
    const Case cases[] = {
        {Part(0).Stretch(kX, 1.5f, 1).ThenStretch(kZ, 1.2f), {0.1f, 0.2f, 0.06f}, {0.15f, 0, -0.06f}},
        {Part(0).ThenStretch(kX | kZ, -1, 0), {-0.1f, 0.2f, -0.05f}, {0.1f, 0, -0.05f}},
        {Part(0).StretchByLevel(kY, 0).Offset(kY, Constant(0.01f)),
         {0.1f, 0.6f + 0.01f, 0.05f},
         {0.1f, 0.01f, -0.05f}},
        {Part(0).StretchByLevel(kX | kZ), {0.3f, 0.2f, 0.15f}, {0.3f, 0, -0.15f}},
    };
    for (const Case& c : cases) {
        CTinyFish f;
        f.m_sizeLevel = 3;
        f.SetBendMatrix(0, 0, 0, 1);
        const FishTables t{};
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            EmitFishPart(f, c.part, t, TinyMeshes());
        }
        ASSERT_EQ(rec.vertices.size(), 6u);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(rec.vertices[2].pos[a], 3 * c.ring1Side0[a], 1e-6) << a;
            EXPECT_NEAR(rec.vertices[3].pos[a], 3 * c.ring1Side1[a], 1e-6) << a;
        }
        const FishPart list[] = {c.part};
        ExpectPassFollowsParts(list, TinyMeshes(), t, rec, 3, 0);
    }
}

TEST(FishEngine, SharedCountersStartOverTogether) {
    CTinyFish::s_kindCounter.value = 41;
    ResetSharedFishCounters();
    EXPECT_EQ(CTinyFish::s_kindCounter.value, 0);
}

// Weighted stations, a pick plus another table's, a bend of its own for the outer vertex and a term
// times a factor.
constexpr FishStation kWeighted[] = {Blend(1, 0.75f, 3, 0.25f), BlendPairs(0, 1, 0.5f, 2, 3, 0.125f),
                                     ScaledDifference(4, 2, 0.5f)};
constexpr FishPick kLead = Stations(kB, kWeighted);
constexpr FishPart kInnerOuter[] = {
    Part(0)
        .Bend(Stations(kA, kWeighted))
        .OuterBend(Plus(Entry(kA, 5), kLead))
        .Offset(kX, Row(kB), 1)
        .Times(4)
        .Offset(kZ, Row(kB), 1)
        .Times(2)
        .Offset(kY, Row(kB)),
};

TEST(FishEngine, WeightedStationsSumsAndInnerAndOuterBends) {
    const FishTables t = Filled();
    const float* a = t[kA];
    const float* b = t[kB];
    struct Case {
        FishPick pick;
        int ring;
        float expect;
    };
    const Case cases[] = {
        {Stations(kA, kWeighted), 0, 0.75f * a[1] + 0.25f * a[3]},
        {Stations(kA, kWeighted), 1, 0.5f * (a[0] + a[1]) + 0.125f * (a[2] + a[3])},
        {Stations(kA, kWeighted), 2, 0.5f * (a[4] - a[2])},
        {Stations(kA, kWeighted), 5, 0.5f * (a[4] - a[2])},  // the last station holds
        {Plus(Entry(kA, 5), kLead), 2, a[5] + 0.5f * (b[4] - b[2])},
        {Plus(Row(kB), kLead), 0, b[0] + (0.75f * b[1] + 0.25f * b[3])},
    };
    for (const Case& c : cases) EXPECT_EQ(PickValue(c.pick, t, c.ring, 0, 0), c.expect) << c.ring;

    CTinyFish f;
    f.m_sizeLevel = 2;
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        EmitFishPart(f, kInnerOuter[0], t, TinyMeshes());
    }
    ExpectPassFollowsParts(kInnerOuter, TinyMeshes(), t, rec, 2, 0);
    // Ring 2: the inner vertex turns by its station, the outer by entry 5 plus the lead; only the outer
    // edge takes the factors.
    const mesh::MeshVertex& inner = TinyMeshes()[0].At(0, 2, 0);
    const mesh::MeshVertex& outer = TinyMeshes()[0].At(0, 2, 1);
    const double innerAngle = 0.5 * (a[4] - a[2]) * M_PI / 180;
    const double outerAngle = (a[5] + 0.5 * (b[4] - b[2])) * M_PI / 180;
    const double ix = 2 * inner.pos[0], iy = 2 * (inner.pos[1] + b[2]);
    const double ox = 2 * (outer.pos[0] + 4 * b[2]), oy = 2 * (outer.pos[1] + b[2]);
    ASSERT_EQ(rec.vertices.size(), 6u);
    EXPECT_NEAR(rec.vertices[4].pos[0], ix * std::cos(innerAngle) - iy * std::sin(innerAngle), 1e-5);
    EXPECT_NEAR(rec.vertices[5].pos[0], ox * std::cos(outerAngle) - oy * std::sin(outerAngle), 1e-5);
    EXPECT_NEAR(rec.vertices[5].pos[2], 2 * (outer.pos[2] + 2 * b[2]), 1e-6);
    EXPECT_NEAR(rec.vertices[4].pos[2], 2 * inner.pos[2], 1e-6);
}

// A class with a step of its own between its parts, its parts testing the visible flag themselves, a
// ramp of a fixed slope and a counter its whole kind shares.
class CGatedFish : public CFishClass<CGatedFish> {
public:
    static constexpr FishClassData kData{.segments = 4, .pace = {}, .paceDraws = true, .hull = {}};
    static constexpr bool kPartsTestVisible = true;
    CGatedFish() : CFishClass(kData) {}
    inline static FishSharedCounter s_counter;
    static std::span<const FishFill> Fills() {
        static constexpr FishFill kFills[] = {
            RampFill(1, kA, 4, 0, RisingRamp(1).NegativeBelowStart().Slope(0.005f))
                .ThenCountShared(s_counter, FlipAfter(3)),
        };
        return kFills;
    }
    static std::span<const FishPart> Parts(int) {
        static constexpr FishPart kParts[] = {
            Part(0).EmptyQuadsFirst().Offset(kZ, Row(kB)).OnStrips(1, 1).Offset(kY, Row(kB)).OnStrips(0, 0),
            OwnStep(7),
            Part(0).Mirror(FishMirror::kEachStrip),
        };
        return kParts;
    }
    static const std::vector<mesh::MeshTable>& MeshTables() { return TinyMeshes(); }
    void ClassStep(int id) { steps.push_back(id); }
    std::vector<int> steps;
};

TEST(FishEngine, ClassStepsGatedPartsFixedSlopesAndSharedCounters) {
    ResetSharedFishCounters();
    CGatedFish f;
    f.m_sizeLevel = 1;
    f.SetBendMatrix(0, 0, 0, 1);  // its parts keep the part matrix: the identity
    const FishTables t = Filled();
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        f.DrawParts(t);
    }
    // The class's step runs between the parts; the rest pose leaves it out.
    EXPECT_EQ(f.steps, (std::vector<int>{7}));
    EXPECT_EQ(CountFishParts(CGatedFish::Parts(0), TinyMeshes()).vertices, 18);
    ExpectPassFollowsParts(CGatedFish::Parts(0), TinyMeshes(), t, rec, 1, 0);
    // The term limited to strip 1 reaches nothing of a one-strip mesh; the one on strip 0 does.
    EXPECT_NEAR(rec.vertices[2].pos[1], TinyMeshes()[0].vertices[2].pos[1] + t[kB][1], 1e-7);
    EXPECT_EQ(rec.vertices[2].pos[2], TinyMeshes()[0].vertices[2].pos[2]);
    rec.Clear();
    {
        ScopedDrawSink scope(rec);
        f.DrawRestPose();
    }
    EXPECT_EQ(f.steps.size(), 1u);
    EXPECT_EQ(rec.vertices.size(), 18u);
    // Hidden: every Begin/End pair still goes out, empty, and no bend is set.
    f.m_visible = false;
    rec.Clear();
    {
        ScopedDrawSink scope(rec);
        f.DrawParts(t);
    }
    EXPECT_TRUE(rec.vertices.empty());
    ASSERT_EQ(rec.primitives.size(), 4u);
    for (const auto& p : rec.primitives) EXPECT_EQ(p.vertexCount, 0);
    // The ramp's own slope: (i - 1) x 0.005 while open, the first entry below the start negative.
    f.m_flap = false;
    FishTables filled;
    f.FillTables(filled);
    const float expect[4] = {-0.005f, 0, 0.005f, 0.01f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(filled[kA][i], expect[i], 1e-8) << i;
    // The shared counter: two fish step one count; the call that finds it above 3 flips the fish drawn.
    CGatedFish g;
    ResetSharedFishCounters();
    std::vector<std::pair<int, bool>> flips;
    for (int call = 0; call < 10; ++call) {
        CGatedFish& who = call % 2 ? g : f;
        const bool before = who.m_flap;
        who.FillTables(filled);
        if (who.m_flap != before) flips.push_back({call, call % 2 == 1});
    }
    EXPECT_EQ(flips, (std::vector<std::pair<int, bool>>{{4, false}, {9, true}}));
    EXPECT_EQ(CGatedFish::s_counter.value, 0);
}

TEST(FishEngine, TheBuiltClassesPartListsMatchTheirPassesAndRestPoses) {
    struct Case {
        const char* name;
        std::function<void(FishTables&)> fill;
        std::function<void(const FishTables&, DrawRecorder&)> draw;
        std::span<const FishPart> parts;
        const std::vector<mesh::MeshTable>* meshes;
        double level;
    };
    platform::RandReset();
    CFish03 f3;
    CFish24 f24;
    f3.m_sway.value = 0.003f;
    const auto fillAll = [](FishTables& t) {
        for (int k = 0; k < kMaxFishTables; ++k)
            for (int i = 0; i < kMaxFishRows; ++i)
                t[k][i] = 0.5f * static_cast<float>(k) + 0.01f * static_cast<float>(i);
    };
    CFish00 f0;
    CFish02 f2;
    f0.m_sway.value = 0.003f;
    f2.m_sway.value = 0.003f;
    f2.m_variant = 5;
    const Case cases[] = {
        {"kind 0", fillAll, [&](const FishTables& t, DrawRecorder&) { f0.DrawParts(t); }, CFish00::Parts(0),
         &CFish00::MeshTables(), 4},
        {"kind 2, variant 5", fillAll, [&](const FishTables& t, DrawRecorder&) { f2.DrawParts(t); },
         CFish02::Parts(5), &CFish02::MeshTables(), 4},
        {"kind 3", fillAll, [&](const FishTables& t, DrawRecorder&) { f3.DrawParts(t); }, CFish03::Parts(0),
         &CFish03::MeshTables(), 4},
        {"predator", fillAll, [&](const FishTables& t, DrawRecorder&) { f24.DrawParts(t); },
         CFish24::Parts(0), &CFish24::MeshTables(), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FishTables t;
        c.fill(t);
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            c.draw(t, rec);
        }
        ExpectPassFollowsParts(c.parts, *c.meshes, t, rec, c.level, c.name[0] == 'k' ? 0.003 : 0);
    }
}

// The classes of the kinds above 24: start values and draws in their order, a swim box with the hull
// set, and nothing drawn.
inline constexpr DrawlessFishData kSampleDrawless{
    .cls = {.segments = 15, .pace = {}, .paceDraws = true, .hull = {.extent = {1, 0.5f, 0.25f}}}};
using CSampleDrawless = CDrawlessFish<kSampleDrawless>;

TEST(FishEngine, ADrawlessClassIsItsDataAndDrawsNothing) {
    platform::RandReset();
    const int pitch = PeekRand(0) % 45, c1 = PeekRand(1) % 15, c2 = PeekRand(2) % 15,
              wander = PeekRand(3) % 200;
    CSampleDrawless f;
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(pitch));
    EXPECT_EQ(f.m_waves[1].calls, c1);
    EXPECT_EQ(f.m_waves[2].calls, c2);
    EXPECT_EQ(f.m_wanderCalls, wander);
    EXPECT_FLOAT_EQ(f.m_waves[0].waveNumber, 0.261799f);
    EXPECT_FLOAT_EQ(f.m_waves[2].amplitude, 0.003f);
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_FLOAT_EQ(f.m_hull[1], 0.5f);
    const FishKindOps ops = MakeFishOps<CSampleDrawless>();
    EXPECT_EQ(ops.drawRestPose, nullptr);
}

}  // namespace
