// The drawing recorder: what each primitive mode makes, texture binds and list calls in order, and
// display lists that act only when called.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "sim/DrawSink.h"

namespace {

using Op = DrawRecorder::Op;

void Primitive(DrawSink& sink, unsigned mode, int vertices) {
    sink.Begin(mode);
    for (int i = 0; i < vertices; ++i) sink.PlainVertex(static_cast<float>(i), 0, 0);
    sink.End();
}

// Triangles and line segments as GL makes them from each mode, and which counts leave vertices over.
TEST(DrawRecorder, CountsWhatEachModeMakes) {
    struct Case {
        unsigned mode;
        int vertices, triangles, lines;
        bool complete;
    };
    const Case cases[] = {
        {kDrawTriangles, 6, 2, 0, true},     {kDrawTriangles, 7, 2, 0, false},
        {kDrawTriangleStrip, 5, 3, 0, true}, {kDrawTriangleStrip, 2, 0, 0, false},
        {kDrawTriangleFan, 6, 4, 0, true},   {kDrawQuads, 8, 4, 0, true},
        {kDrawQuads, 6, 2, 0, false},        {kDrawQuads, 0, 0, 0, true},
        {kDrawQuadStrip, 10, 8, 0, true},    {kDrawQuadStrip, 4, 2, 0, true},
        {kDrawQuadStrip, 5, 2, 0, false},    {kDrawQuadStrip, 2, 0, 0, false},
        {kDrawPolygon, 5, 3, 0, true},       {kDrawLines, 6, 0, 3, true},
        {kDrawLines, 5, 0, 2, false},        {kDrawLineLoop, 4, 0, 4, true},
        {kDrawLineLoop, 1, 0, 0, false},     {kDrawLineStrip, 4, 0, 3, true},
        {kDrawPoints, 3, 0, 0, true},
    };
    DrawRecorder rec;
    DrawRecorder::ModeCounts total;
    int incomplete = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(TrianglesOf(c.mode, c.vertices), c.triangles) << c.mode << " " << c.vertices;
        EXPECT_EQ(LineSegmentsOf(c.mode, c.vertices), c.lines) << c.mode << " " << c.vertices;
        EXPECT_EQ(UsesEveryVertex(c.mode, c.vertices), c.complete) << c.mode << " " << c.vertices;
        Primitive(rec, c.mode, c.vertices);
        ++total.primitives;
        total.vertices += c.vertices;
        total.triangles += c.triangles;
        total.lineSegments += c.lines;
        incomplete += c.complete ? 0 : 1;
    }
    // The recorder adds them up per mode and over all.
    const auto quads = rec.Counts(kDrawQuads);
    EXPECT_EQ(quads.primitives, 3);
    EXPECT_EQ(quads.vertices, 14);
    EXPECT_EQ(quads.triangles, 6);
    const auto lines = rec.Counts(kDrawLines);
    EXPECT_EQ(lines.lineSegments, 5);
    EXPECT_EQ(lines.triangles, 0);
    EXPECT_EQ(rec.Counts(kDrawTriangleFan).triangles, 4);
    EXPECT_EQ(rec.Counts(kDrawLineLoop).lineSegments, 4);
    const auto all = rec.Totals();
    EXPECT_EQ(all.primitives, total.primitives);
    EXPECT_EQ(all.vertices, total.vertices);
    EXPECT_EQ(all.triangles, total.triangles);
    EXPECT_EQ(all.lineSegments, total.lineSegments);
    EXPECT_EQ(rec.IncompletePrimitives(), incomplete);
    EXPECT_EQ(rec.openPrimitives, 0);
}

// Binds and calls are recorded in order among the other operations; a textured vertex keeps its
// texture coordinate and has no normal.
TEST(DrawRecorder, RecordsTextureBindsListCallsAndTexturedVertices) {
    DrawRecorder rec;
    rec.BindTexture(kDrawTexture2D, 7);
    rec.PushMatrix();
    rec.CallList(3);
    rec.PopMatrix();
    rec.BindTexture(kDrawTexture2D, 0);
    rec.Begin(kDrawQuads);
    rec.TexturedVertex(1, 2, 3, 0.25f, 0.75f);
    rec.End();
    EXPECT_EQ(rec.TextureBinds(),
              (std::vector<std::array<unsigned, 2>>{{kDrawTexture2D, 7}, {kDrawTexture2D, 0}}));
    EXPECT_EQ(rec.ListCalls(), std::vector<unsigned>{3});
    std::vector<Op::Kind> kinds;
    for (const Op& op : rec.ops) kinds.push_back(op.kind);
    EXPECT_EQ(kinds, (std::vector<Op::Kind>{Op::kBindTexture, Op::kPush, Op::kCallList, Op::kPop,
                                            Op::kBindTexture}));
    // Binds and calls are not matrix operations.
    EXPECT_EQ(rec.MatrixOps().size(), 2u);
    ASSERT_EQ(rec.vertices.size(), 1u);
    const auto& v = rec.vertices[0];
    EXPECT_TRUE(v.textureOnly);
    EXPECT_FALSE(v.plain);
    EXPECT_EQ(v.texCoord, (std::array<float, 2>{0.25f, 0.75f}));
    EXPECT_EQ(v.normal, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(v.primitive, 0);
}

// What is compiled into a list acts when the list is called, as in GL: its primitives are marked with
// the list, its matrix operations leave the current matrix alone while compiling, and each call, also
// from within another list, applies them.
TEST(DrawRecorder, ListsActWhenCalled) {
    DrawRecorder rec;
    rec.Translate(0, 10, 0);
    const unsigned inner = rec.GenList();
    rec.NewList(inner);
    rec.Translate(1, 0, 0);
    rec.Begin(kDrawTriangles);
    rec.PlainVertex(0, 0, 0);
    rec.PlainVertex(1, 0, 0);
    rec.PlainVertex(0, 1, 0);
    rec.End();
    rec.EndList();
    const unsigned outer = rec.GenList();
    rec.NewList(outer);
    rec.Scale(2, 2, 2);
    rec.CallList(inner);
    rec.EndList();
    EXPECT_NE(inner, outer);

    // The compiled vertices lie where the list's own operations put them; nothing moved since.
    ASSERT_EQ(rec.primitives.size(), 1u);
    EXPECT_EQ(rec.primitives[0].list, inner);
    EXPECT_EQ(rec.vertices[0].placed, (std::array<float, 3>{1, 0, 0}));
    const auto placedNow = [&] {
        rec.Begin(kDrawPoints);
        rec.PlainVertex(0, 0, 0);
        rec.End();
        EXPECT_EQ(rec.primitives.back().list, 0u);
        return rec.vertices.back().placed;
    };
    EXPECT_EQ(placedNow(), (std::array<float, 3>{0, 10, 0}));
    rec.CallList(inner);
    EXPECT_EQ(placedNow(), (std::array<float, 3>{1, 10, 0}));
    rec.CallList(outer);  // scales by 2, then the inner list moves by 1 more (2 in all)
    EXPECT_EQ(placedNow(), (std::array<float, 3>{3, 10, 0}));
    rec.CallList(99);  // a list that was never compiled does nothing
    EXPECT_EQ(placedNow(), (std::array<float, 3>{3, 10, 0}));
    EXPECT_EQ(rec.ListCalls(), (std::vector<unsigned>{inner, inner, outer, 99}));

    // A list that calls itself stops after 64 levels, as GL's nesting limit stops it (each step counts
    // twice under the outer list's scale).
    const unsigned loop = rec.GenList();
    rec.NewList(loop);
    rec.Translate(0, 0, 1);
    rec.CallList(loop);
    rec.EndList();
    rec.CallList(loop);
    EXPECT_EQ(placedNow()[2], 2 * 64.0f);
}

// With no sink set, drawing goes to the base sink, or nowhere where no renderer gave one (as here):
// a set sink takes over for its scope, and clearing it goes back to the base.
TEST(DrawSinkInUse, TheSetSinkOrElseTheBaseOrElseNothing) {
    CurrentDrawSink().PlainVertex(1, 2, 3);  // drawn nowhere, and no GL reached
    DrawRecorder base, scoped;
    SetBaseDrawSink(&base);
    CurrentDrawSink().Translate(1, 0, 0);
    {
        ScopedDrawSink scope(scoped);
        CurrentDrawSink().Translate(2, 0, 0);
    }
    CurrentDrawSink().Translate(3, 0, 0);
    SetDrawSink(&scoped);
    SetDrawSink(nullptr);
    CurrentDrawSink().Translate(4, 0, 0);
    SetBaseDrawSink(nullptr);
    CurrentDrawSink().Translate(5, 0, 0);
    std::vector<float> toBase, toScoped;
    for (const Op& op : base.ops) toBase.push_back(op.args[0]);
    for (const Op& op : scoped.ops) toScoped.push_back(op.args[0]);
    EXPECT_EQ(toBase, (std::vector<float>{1, 3, 4}));
    EXPECT_EQ(toScoped, std::vector<float>{2});
}

}  // namespace
