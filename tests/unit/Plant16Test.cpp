// The themed decoration: its part tables, the four lists and what each holds, and which list each
// background theme calls.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "models/scenery/Plant16.h"

namespace {

struct Built {
    CPlant16 plant;
    DrawRecorder rec;
    Built() {
        ScopedDrawSink scope(rec);
        plant.BuildLists();
    }
};

// The parts a list draws, read back from its colours (each part sets one colour before its faces),
// and the translations it holds.
struct ListContents {
    int parts = 0;
    std::vector<std::array<float, 4>> colours;
    std::vector<std::array<float, 4>> translations, scales;
};

ListContents Contents(const DrawRecorder& rec, unsigned list) {
    ListContents c;
    unsigned compiling = 0;
    for (const auto& op : rec.ops) {
        if (op.kind == DrawRecorder::Op::kNewList) compiling = static_cast<unsigned>(op.args[0]);
        if (op.kind == DrawRecorder::Op::kEndList) compiling = 0;
        if (compiling != list) continue;
        if (op.kind == DrawRecorder::Op::kColor) c.colours.push_back(op.args);
        if (op.kind == DrawRecorder::Op::kTranslate) c.translations.push_back(op.args);
        if (op.kind == DrawRecorder::Op::kScale) c.scales.push_back(op.args);
    }
    c.parts = static_cast<int>(c.colours.size());
    return c;
}

}  // namespace

TEST(Plant16Tables, EveryPartIsATubeOfEightRingsAndSendsItsVertices) {
    const auto& shape = CPlant16::PartShape();
    ASSERT_EQ(shape.size(), 302u);
    for (const auto& e : shape) {
        EXPECT_GE(e.ringVertex, 0);
        EXPECT_LT(e.ringVertex, 144);
        EXPECT_LT(e.normal, 144);
        EXPECT_LT(e.tex, 144);
    }
    EXPECT_EQ(CPlant16::VertexTable().size(), 45u * 146u);
    EXPECT_EQ(CPlant16::NormalTable().size(), 144u);
    // Entries 0 and 145 of every block are outside the part and stay zero.
    for (int i = 0; i < 45; ++i) {
        EXPECT_EQ(CPlant16::VertexTable()[static_cast<std::size_t>(146 * i)],
                  (std::array<float, 3>{0, 0, 0}));
        EXPECT_EQ(CPlant16::VertexTable()[static_cast<std::size_t>(146 * i + 145)],
                  (std::array<float, 3>{0, 0, 0}));
    }

    CPlant16 p;
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        p.DrawPart(7);
        p.DrawPart(45);  // outside 0..44: nothing
        p.DrawPart(-1);
    }
    // The empty quad pair, seven round strips of 19 pairs, two end strips of 9.
    std::vector<unsigned> modes(1, kDrawQuads);
    modes.insert(modes.end(), 9, kDrawQuadStrip);
    EXPECT_EQ(rec.Modes(), modes);
    ASSERT_EQ(rec.vertices.size(), 302u);
    EXPECT_EQ(rec.IncompletePrimitives(), 0);
    // Positions are the table's times the size level; the rims close (pair 19 = pair 1).
    const auto& v0 = CPlant16::VertexTable()[146 * 7 + 1 + shape[0].ringVertex];
    EXPECT_FLOAT_EQ(rec.vertices[0].pos[0], 200 * v0[0]);
    EXPECT_FLOAT_EQ(rec.vertices[0].pos[2], 200 * v0[2]);
    EXPECT_EQ(rec.vertices[36].pos, rec.vertices[0].pos);
    EXPECT_EQ(rec.vertices[37].pos, rec.vertices[1].pos);
    // Each tube is a real shape: its vertices spread, and it stands along z.
    float zLo = 1e9f, zHi = -1e9f;
    for (const auto& v : rec.vertices) {
        zLo = std::min(zLo, v.pos[2]);
        zHi = std::max(zHi, v.pos[2]);
    }
    EXPECT_GT(zHi - zLo, 2.0f);
}

TEST(Plant16Lists, TheFourListsHoldTheirPartsColoursAndShifts) {
    Built b;
    const CPlant16& p = b.plant;
    EXPECT_EQ((std::array{p.m_listA, p.m_listB, p.m_listC, p.m_listD}), (std::array{1u, 2u, 3u, 4u}));
    EXPECT_EQ(b.rec.Totals().vertices, (45 + 14 + 45 + 45) * 302);

    const ListContents a = Contents(b.rec, p.m_listA), lb = Contents(b.rec, p.m_listB),
                       c = Contents(b.rec, p.m_listC), d = Contents(b.rec, p.m_listD);
    EXPECT_EQ(a.parts, 45);
    EXPECT_EQ(lb.parts, 14);
    EXPECT_EQ(c.parts, 45);
    EXPECT_EQ(d.parts, 45);
    EXPECT_EQ(a.scales, (std::vector<std::array<float, 4>>{{0.5f, 0.5f, 0.5f, 0}}));
    EXPECT_EQ(d.scales, (std::vector<std::array<float, 4>>{{0.5f, 0.6f, 0.6f, 0}}));
    // List A: parts 0..9 back by 5, 31..44 forward by 3.
    EXPECT_EQ(a.translations.size(), 10u + 14u);
    EXPECT_EQ(a.translations.front(), (std::array<float, 4>{0, 0, -5, 0}));
    EXPECT_EQ(a.translations.back(), (std::array<float, 4>{0, 0, 3, 0}));
    EXPECT_EQ(a.colours[44], (std::array<float, 4>{226, 182, 138, 0}));
    // List B: parts 1, 4, ..., 43 without 19, coloured (3i, 4i, 3i).
    std::vector<std::array<float, 4>> want;
    for (int i = 1; i < 45; i += 3)
        if (i != 19) want.push_back({3.0f * i, 4.0f * i, 3.0f * i, 0});
    EXPECT_EQ(lb.colours, want);
    EXPECT_TRUE(lb.translations.empty());
    // List C lifts every third part by 12 along z; list D colours 200 - 3i, 200 - 4i, 180 - 2i.
    EXPECT_EQ(c.translations, (std::vector<std::array<float, 4>>(15, {0, 0, -12, 0})));
    EXPECT_EQ(d.colours[44], (std::array<float, 4>{68, 24, 92, 0}));
}

// The start-up names the four lists at once and compiles them later: the same names, and each list
// holds what BuildLists puts in it.
TEST(Plant16Lists, NamedListsCompiledLaterHoldWhatBuildListsHolds) {
    Built built;
    CPlant16 later;
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        later.NameLists();
        EXPECT_TRUE(later.ListsPending());
        EXPECT_TRUE(rec.primitives.empty());
        later.CompileLists();
        EXPECT_FALSE(later.ListsPending());
        const std::size_t ops = rec.ops.size();
        later.CompileLists();  // once only
        EXPECT_EQ(rec.ops.size(), ops);
    }
    const CPlant16& p = built.plant;
    EXPECT_EQ((std::array{later.m_listA, later.m_listB, later.m_listC, later.m_listD}),
              (std::array{p.m_listA, p.m_listB, p.m_listC, p.m_listD}));
    EXPECT_EQ(rec.Totals().vertices, built.rec.Totals().vertices);
    for (const unsigned list : {p.m_listA, p.m_listB, p.m_listC, p.m_listD}) {
        const ListContents want = Contents(built.rec, list), got = Contents(rec, list);
        EXPECT_EQ(got.colours, want.colours) << list;
        EXPECT_EQ(got.translations, want.translations) << list;
        EXPECT_EQ(got.scales, want.scales) << list;
    }
}

TEST(Plant16Draw, EachThemeCallsItsListAndLeavesTheColourWhite) {
    Built b;
    const CPlant16& p = b.plant;
    struct Case {
        int theme;
        std::vector<unsigned> calls;
    };
    const Case cases[] = {{0, {p.m_listB}}, {1, {p.m_listB}}, {2, {p.m_listC}},
                          {3, {p.m_listD}}, {4, {}},          {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            b.plant.Draw(c.theme);
        }
        EXPECT_EQ(rec.ListCalls(), c.calls);
        ASSERT_FALSE(rec.ops.empty());
        EXPECT_EQ(rec.ops.front().kind, DrawRecorder::Op::kPush);
        EXPECT_EQ(rec.ops.back().kind, DrawRecorder::Op::kPop);
        const auto& white = rec.ops[rec.ops.size() - 2];
        EXPECT_EQ(white.kind, DrawRecorder::Op::kColor);
        EXPECT_EQ(white.args, (std::array<float, 4>{255, 255, 255, 0}));
        EXPECT_EQ(rec.matrix, (std::array<float, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    }
}
