// The skin atlases of the built fish classes (models/fish/SkinLayouts.h) against the classes' meshes:
// every part's texture coordinates fall in that part's rectangle and fill it, the rectangles do not
// overlap, and the classes' SkinLayout() hands out the same rectangles the asset generator paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "models/fish/Fish03.h"
#include "models/fish/Fish08.h"
#include "models/fish/Fish09.h"
#include "models/fish/Fish21.h"
#include "models/fish/Fish22.h"
#include "models/fish/Fish24.h"
#include "settings/FishKindCount.h"
#include "models/fish/SkinLayouts.h"
#include "models/mesh/MeshBuilder.h"

namespace {

using skinlayout::Rect;

// Strips [firstStrip, firstStrip + strips) of mesh table `table` read rectangle `rect`.
struct PartCase {
    const char* name;
    int table;
    int firstStrip;
    int strips;  // 0: all of the table's strips from firstStrip on
    Rect rect;
    const char* role;  // the SkinLayout() entry that holds the rectangle; nullptr for a jaw
};

struct ClassCase {
    const char* name;
    const std::vector<mesh::MeshTable>& tables;
    std::span<const mesh::SkinRegion> layout;
    skinlayout::Atlas atlas;
    std::vector<PartCase> parts;
    Rect body, upperJaw, lowerJaw;
};

std::vector<ClassCase> Classes() {
    namespace a3 = skinlayout::fish3;
    namespace a24 = skinlayout::fish24;
    namespace a8 = skinlayout::fish8;
    namespace a9 = skinlayout::fish9;
    namespace a21 = skinlayout::fish21;
    namespace a22 = skinlayout::fish22;
    return {
        {"CFish21",
         CFish21::MeshTables(),
         CFish21::SkinLayout(),
         skinlayout::AtlasOf(a21::kRegions),
         {
             {"body", CFish21::kBodyMesh, 0, 0, a21::kBody, "body"},
             {"upper mouth", CFish21::kUpperMouthMesh, 0, 0, a21::kUpperJaw, nullptr},
             {"lower mouth", CFish21::kLowerMouthMesh, 0, 0, a21::kLowerJaw, nullptr},
             {"back fin", CFish21::kDorsalMesh, 0, 0, a21::kDorsal, "dorsal"},
             {"keel", CFish21::kKeelMesh, 0, 0, a21::kKeel, "fin"},
             {"back ridge", CFish21::kBackRidgeMesh, 0, 0, a21::kRearDorsal, "fin"},
             {"side fin", CFish21::kPectoralMesh, 0, 0, a21::kPectoral, "pectoral"},
             {"belly fin", CFish21::kPelvicMesh, 0, 0, a21::kPelvic, "pelvic"},
             {"spine", CFish21::kSpineMesh, 0, 0, a21::kSpine, "fin"},
             {"under fin", CFish21::kAnalMesh, 0, 0, a21::kAnal, "anal"},
             {"tail", CFish21::kTailMesh, 0, 0, a21::kTail, "tail"},
             {"eyes", CFish21::kEyeMesh, 0, 0, a21::kEye, "eye"},
         },
         a21::kBody,
         a21::kUpperJaw,
         a21::kLowerJaw},
        {"CFish22",
         CFish22::MeshTables(),
         CFish22::SkinLayout(),
         skinlayout::AtlasOf(a22::kRegions),
         {
             {"body", CFish22::kBodyMesh, 0, 0, a22::kBody, "body"},
             {"upper mouth", CFish22::kUpperMouthMesh, 0, 0, a22::kUpperJaw, nullptr},
             {"lower mouth", CFish22::kLowerMouthMesh, 0, 0, a22::kLowerJaw, nullptr},
             {"back fin, front", CFish22::kFrontDorsalMesh, 0, 0, a22::kDorsal, "dorsal"},
             {"back fin, rear", CFish22::kRearDorsalMesh, 0, 0, a22::kRearDorsal, "fin"},
             {"side fin", CFish22::kPectoralMesh, 0, 0, a22::kPectoral, "pectoral"},
             {"belly fin", CFish22::kPelvicMesh, 0, 0, a22::kPelvic, "pelvic"},
             {"under fin", CFish22::kAnalMesh, 0, 0, a22::kAnal, "anal"},
             {"tail root", CFish22::kTailMesh, 0, 2, a22::kTailRoot, nullptr},
             {"tail fin", CFish22::kTailMesh, 2, 1, a22::kTail, "tail"},
             {"eyes", CFish22::kEyeMesh, 0, 0, a22::kEye, "eye"},
         },
         a22::kBody,
         a22::kUpperJaw,
         a22::kLowerJaw},
        {"CFish03",
         CFish03::MeshTables(),
         CFish03::SkinLayout(),
         skinlayout::AtlasOf(a3::kRegions),
         {
             {"body", 0, 0, 0, a3::kBody, "body"},
             {"lower jaw", 1, 0, 0, a3::kLowerJaw, nullptr},
             {"upper jaw", 2, 0, 0, a3::kUpperJaw, nullptr},
             {"dorsal sail", 3, 0, 2, a3::kDorsal, "dorsal"},
             {"dorsal streamer", 3, 2, 4, a3::kStreamer, "fin"},
             {"pectoral", 4, 0, 0, a3::kPectoral, "pectoral"},
             {"pelvic thread", 5, 0, 0, a3::kPelvic, "pelvic"},
             {"anal", 6, 0, 0, a3::kAnal, "anal"},
             {"tail", 7, 0, 0, a3::kTail, "tail"},
             {"eyes", 8, 0, 0, a3::kEye, "eye"},
         },
         a3::kBody,
         a3::kUpperJaw,
         a3::kLowerJaw},
        {"CFish08",
         CFish08::MeshTables(),
         CFish08::SkinLayout(),
         skinlayout::AtlasOf(a8::kRegions),
         {
             {"body", CFish08::kBodyM, 0, 0, a8::kBody, "body"},
             {"upper jaw", CFish08::kUpperJawM, 0, 0, a8::kUpperJaw, nullptr},
             {"lower jaw", CFish08::kLowerJawM, 0, 0, a8::kLowerJaw, nullptr},
             {"dorsal", CFish08::kDorsalM, 0, 0, a8::kDorsal, "dorsal"},
             {"fatty fin", CFish08::kAdiposeM, 0, 0, a8::kAdipose, "fin"},
             {"pectoral", CFish08::kPectoralM, 0, 0, a8::kPectoral, "pectoral"},
             {"pelvic", CFish08::kPelvicM, 0, 0, a8::kPelvic, "pelvic"},
             {"anal", CFish08::kAnalM, 0, 0, a8::kAnal, "anal"},
             {"tail", CFish08::kTailM, 0, 0, a8::kTail, "tail"},
             {"eyes", CFish08::kEyeM, 0, 0, a8::kEye, "eye"},
         },
         a8::kBody,
         a8::kUpperJaw,
         a8::kLowerJaw},
        {"CFish09",
         CFish09::MeshTables(),
         CFish09::SkinLayout(),
         skinlayout::AtlasOf(a9::kRegions),
         {
             {"body", CFish09::kBodyM, 0, 0, a9::kBody, "body"},
             {"upper jaw", CFish09::kUpperJawM, 0, 0, a9::kUpperJaw, nullptr},
             {"lower jaw", CFish09::kLowerJawM, 0, 0, a9::kLowerJaw, nullptr},
             {"dorsal", CFish09::kDorsalM, 0, 0, a9::kDorsal, "dorsal"},
             {"second dorsal", CFish09::kRearDorsalM, 0, 0, a9::kRearDorsal, "dorsal"},
             {"pectoral", CFish09::kPectoralM, 0, 0, a9::kPectoral, "pectoral"},
             {"pelvic", CFish09::kPelvicM, 0, 0, a9::kPelvic, "pelvic"},
             {"anal", CFish09::kAnalM, 0, 0, a9::kAnal, "anal"},
             {"tail", CFish09::kTailM, 0, 0, a9::kTail, "tail"},
             {"eyes", CFish09::kEyeM, 0, 0, a9::kEye, "eye"},
         },
         a9::kBody,
         a9::kUpperJaw,
         a9::kLowerJaw},
        {"CFish24",
         CFish24::MeshTables(),
         CFish24::SkinLayout(),
         skinlayout::AtlasOf(a24::kRegions),
         {
             {"body", 0, 0, 0, a24::kBody, "body"},
             {"upper jaw", 1, 0, 0, a24::kUpperJaw, nullptr},
             {"lower jaw", 2, 0, 0, a24::kLowerJaw, nullptr},
             {"dorsal", 3, 0, 0, a24::kDorsal, "dorsal"},
             {"rear dorsal", 4, 0, 0, a24::kRearDorsal, "fin"},
             {"pectoral", 5, 0, 0, a24::kPectoral, "pectoral"},
             {"pelvic", 6, 0, 0, a24::kPelvic, "pelvic"},
             {"anal", 7, 0, 0, a24::kAnal, "anal"},
             {"tail", 8, 0, 0, a24::kTail, "tail"},
             {"eyes", 9, 0, 0, a24::kEye, "eye"},
         },
         a24::kBody,
         a24::kUpperJaw,
         a24::kLowerJaw},
    };
}

bool Same(const mesh::TexRect& m, const Rect& r) {
    return m.s0 == r.s0 && m.s1 == r.s1 && m.t0 == r.t0 && m.t1 == r.t1;
}

// The rectangle lies in the texture and is not empty either way.
void ExpectInTexture(const Rect& r) {
    EXPECT_TRUE(0 <= r.s0 && r.s0 < r.s1 && r.s1 <= 1);
    EXPECT_TRUE(0 <= r.t0 && r.t0 < r.t1 && r.t1 <= 1);
}

// The two rectangles share no area; touching edges are allowed.
bool Apart(const Rect& a, const Rect& b) {
    return a.s1 <= b.s0 || b.s1 <= a.s0 || a.t1 <= b.t0 || b.t1 <= a.t0;
}

}  // namespace

// Each part's vertices read inside its own rectangle (t less the tables' 1), and between them they reach
// across most of it, so the paint laid out for the part is the paint the part shows. The jaws read the
// snout end of the body's rectangle.
TEST(SkinLayout, EveryPartReadsItsOwnRectangleAndFillsIt) {
    // A quarter of a texel of the 256-texel skins: the rows the models give outright may stand a hair
    // beyond the rectangle (CFish03's second body vertex reads t 0.30863), which the paint's margin
    // covers.
    constexpr double kSlack = 0.25 / 256;
    for (const ClassCase& c : Classes()) {
        SCOPED_TRACE(c.name);
        std::vector<int> stripsSeen(c.tables.size(), 0);
        for (const PartCase& p : c.parts) {
            SCOPED_TRACE(p.name);
            ASSERT_LT(p.table, static_cast<int>(c.tables.size()));
            const mesh::MeshTable& m = c.tables[p.table];
            const int last = p.strips ? p.firstStrip + p.strips : static_cast<int>(m.strips.size());
            ASSERT_LE(last, static_cast<int>(m.strips.size()));
            stripsSeen[p.table] += last - p.firstStrip;
            double sLo = 9, sHi = -9, tLo = 9, tHi = -9;
            int outside = 0;
            for (int k = p.firstStrip; k < last; ++k)
                for (int r = 0; r < m.strips[k].rings; ++r)
                    for (int side = 0; side < 2; ++side) {
                        const mesh::MeshVertex& v = m.At(k, r, side);
                        const double s = v.tex[0], t = v.tex[1] - 1.0;
                        if (s < p.rect.s0 - kSlack || s > p.rect.s1 + kSlack || t < p.rect.t0 - kSlack ||
                            t > p.rect.t1 + kSlack) {
                            if (++outside <= 3)
                                ADD_FAILURE() << "strip " << k << " ring " << r << " side " << side
                                              << " reads (" << s << ", " << t << ")";
                        }
                        sLo = std::min(sLo, s), sHi = std::max(sHi, s);
                        tLo = std::min(tLo, t), tHi = std::max(tHi, t);
                    }
            EXPECT_EQ(outside, 0);
            EXPECT_GE(sHi - sLo, 0.9 * (p.rect.s1 - p.rect.s0)) << "s reaches " << sLo << ".." << sHi;
            EXPECT_GE(tHi - tLo, 0.9 * (p.rect.t1 - p.rect.t0)) << "t reaches " << tLo << ".." << tHi;
            // The rectangle is the one the class hands the model sheet and the render tests.
            if (p.role) {
                const auto it =
                    std::find_if(c.layout.begin(), c.layout.end(), [&](const mesh::SkinRegion& r) {
                        return std::strcmp(r.role, p.role) == 0 && Same(r.rect, p.rect);
                    });
                EXPECT_NE(it, c.layout.end()) << "SkinLayout() has no " << p.role << " with this rectangle";
            }
        }
        for (std::size_t i = 0; i < stripsSeen.size(); ++i)
            EXPECT_EQ(stripsSeen[i], static_cast<int>(c.tables[i].strips.size()))
                << "mesh table " << i << " (" << c.tables[i].name << ") is not all checked";
        EXPECT_EQ(c.layout.size(), c.atlas.count) << "SkinLayout() and the atlas list different regions";

        // The jaws: a narrow strip at the snout end of the body, the lower from the belly midline up,
        // the upper down from the back midline, with the lip between them.
        for (const Rect& jaw : {c.upperJaw, c.lowerJaw}) {
            EXPECT_EQ(jaw.s0, c.body.s0);
            EXPECT_LT(jaw.s1 - jaw.s0, 0.1 * (c.body.s1 - c.body.s0));
        }
        EXPECT_EQ(c.lowerJaw.t0, c.body.t0);
        EXPECT_EQ(c.upperJaw.t1, c.body.t1);
        EXPECT_LT(c.lowerJaw.t1, c.upperJaw.t0);
    }
}

// The painted regions are rectangles of the texture that no two parts share; touching edges are allowed.
TEST(SkinLayout, RegionsLieInTheTextureAndNeverOverlap) {
    for (const ClassCase& c : Classes()) {
        SCOPED_TRACE(c.name);
        for (const skinlayout::Region& r : c.atlas) {
            SCOPED_TRACE(r.role);
            ExpectInTexture(r.rect);
            for (const skinlayout::Region& o : c.atlas) {
                if (&o == &r) continue;
                EXPECT_TRUE(Apart(r.rect, o.rect)) << "overlaps " << o.role;
            }
        }
    }
}

// Every kind's texture is painted on its class's atlas: each has one body, every rectangle lies in the
// texture, and only a head may lie over its body (it shows the body's paint).
TEST(SkinLayout, EveryKindsAtlasHasABodyAndItsRegionsLieApart) {
    using skinlayout::Part;
    for (int kind = 0; kind < kCreatureKindCount; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const skinlayout::Atlas atlas = skinlayout::AtlasOfKind(kind);
        EXPECT_EQ(
            std::count_if(atlas.begin(), atlas.end(), [](const auto& r) { return r.part == Part::kBody; }),
            1);
        for (const skinlayout::Region& r : atlas) {
            SCOPED_TRACE(r.role);
            ExpectInTexture(r.rect);
            for (const skinlayout::Region& o : atlas) {
                const bool onBody = (r.part == Part::kBody || r.part == Part::kHead) &&
                                    (o.part == Part::kBody || o.part == Part::kHead);
                if (&o == &r || onBody) continue;
                EXPECT_TRUE(Apart(r.rect, o.rect)) << "overlaps " << o.role;
            }
        }
    }
    EXPECT_EQ(skinlayout::AtlasOfKind(kCreatureKindCount).count, 0u) << "no kind beyond the last has a skin";
}

// The stone of the scenery that borrows texture "fish9" reads s 0.6934..0.7651, t 0.1816..0.7653: a window
// that lies wholly on the kind-9 body, behind its jaws, so the stone shows the body's mottled flank.
TEST(SkinLayout, TheBorrowedStoneWindowLiesOnTheKindNineBody) {
    namespace a9 = skinlayout::fish9;
    const Rect stone{0.6934, 0.7651, 0.1816, 0.7653};
    EXPECT_GE(stone.s0, a9::kUpperJaw.s1);
    EXPECT_LE(stone.s1, a9::kBody.s1);
    EXPECT_GE(stone.t0, a9::kBody.t0);
    EXPECT_LE(stone.t1, a9::kBody.t1);
    for (const skinlayout::Region& r : a9::kRegions) {
        if (r.part == skinlayout::Part::kBody) continue;
        SCOPED_TRACE(r.role);
        EXPECT_TRUE(Apart(r.rect, stone));
    }
}
