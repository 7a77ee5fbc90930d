// What each row of the plant kind table adds around its model: where the scene's set-up puts the
// row's objects (size, turn and seabed or fixed position), what the set-up's group lists translate
// each copy by, and how the plant layer and the floor pass place each kind (translation, scale,
// rotation), which pictures it binds and how often it draws. Everything is written out here from
// the tank's own tables and rules, never read back from the stock, so a wrong stored position fails
// both the set-up's and the drawing's checks.
//
// The seabed gets a height of its own at every point, so a wrong grid point or a wrong height rule
// shows as a wrong position.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "models/scenery/Scenery.h"
#include "platform/Random.h"
#include "scene/SeaFloor.h"
#include "settings/Settings.h"
#include "sim/DrawSink.h"

namespace {

using Op = DrawRecorder::Op;

constexpr float kXMin = -50, kXMax = 50, kYMin = -22, kZMin = -50;

PlantSite Site() {
    PlantSite s;
    s.xMin = kXMin;
    s.xMax = kXMax;
    s.yMin = kYMin;
    s.zMin = kZMin;
    s.textures = {101, 102, 103};
    return s;
}
const auto kSiteOf = [](const PlantKindOps&) { return Site(); };

// The names the drawing is given for the row's pictures, first to third.
constexpr std::array<unsigned, 3> kDrawTextures{201, 202, 203};
constexpr unsigned kUntextured = 77;
constexpr int kTheme = 2;

float GridHeight(int i, int j) {
    return 0.01f * static_cast<float>(i) + 0.003f * static_cast<float>(j) - 0.2f;
}

// An object of scale-y `s` on seabed point [i][j]: the point lowered by (0.95 - s) * 1.1.
Point3 OnSeabed(int i, int j, float s) {
    return {static_cast<float>(i - 50), static_cast<float>(GridHeight(i, j) - (0.95 - s) * 1.1),
            static_cast<float>(j - 50)};
}

struct Placement {
    float x, y, z, sx, sy, sz;
};
// The four groups' positions and sizes as listed (group C's sizes are stored sixths, D's halves).
const Placement kGroupA[10] = {
    {-40, 1.640289f, -35, 1.1f, 1.3f, 0.05f},   {-42, -1.354863f, -21, 0.45f, 0.29f, 0.05f},
    {-56, 0.410822f, -30, 0.65f, 0.24f, 0.05f}, {-56, -0.698706f, -17, 0.55f, 0.22f, 0.05f},
    {-80, -0.682001f, -22, 0.5f, 0.26f, 0.05f}, {-61, -0.208034f, -19, 0.85f, 0.24f, 0.05f},
    {-49, -1.287652f, -30, 0.5f, 0.25f, 0.05f}, {-65, 0.028019f, -31, 0.7f, 0.26f, 0.05f},
    {-48, -1.116201f, -9, 0.6f, 0.26f, 0.05f},  {-65, -0.02173f, -20, 0.8f, 0.22f, 0.05f},
};
const Placement kGroupB[10] = {
    {31, -0.321697f, -15, 1, 1, 0.05f},    {57, -0.774115f, -34, 0.6f, 0.22f, 0},
    {46, -0.848809f, -25, 0.6f, 0.34f, 0}, {70, 0.413423f, -31, 0.6f, 0.2f, 0},
    {59, -1.09181f, -19, 0.6f, 0.26f, 0},  {34, -1.864473f, -33, 0.6f, 0.24f, 0},
    {60, 0.11992f, -22, 0.6f, 0.26f, 0},   {53, -0.596705f, -29, 0.6f, 0.28f, 0},
    {54, 0.048696f, -18, 0.6f, 0.36f, 0},  {58, -0.912364f, -17, 0.6f, 0.26f, 0},
};
const Placement kGroupC[10] = {
    {-40, 1.640289f, -22, 4.6f, 3, 0.05f},      {-42, -1.354863f, -21, 5.08f, 3, 0.05f},
    {-56, 0.410822f, -30, 4.66f, 3.4f, 0.05f},  {-56, -0.698706f, -17, 4.96f, 3.3f, 0.05f},
    {-80, -0.682001f, -22, 4.72f, 3.1f, 0.05f}, {-61, -0.208034f, -19, 5.08f, 3.2f, 0.05f},
    {-37, -1.287652f, -30, 4.84f, 3, 0.05f},    {-65, 0.028019f, -31, 4.78f, 3.1f, 0.05f},
    {-48, -1.116201f, -9, 5.08f, 3.3f, 0.05f},  {-65, -0.02173f, -20, 5.14f, 3.1f, 0.05f},
};
const Placement kGroupD[10] = {
    {-30, 5.39818f, -34, 3, 7, 0.05f},           {-19, 0.168314f, -12, 0.72f, 0.76f, 0.05f},
    {16, 0.132147f, -7, 1.04f, 1.32f, 0.05f},    {11, -0.719263f, -11, 0.96f, 0.6f, 0.05f},
    {-20, -1.160823f, -22, 1.04f, 0.68f, 0.05f}, {21, 0.037879f, -26, 0.8f, 1.32f, 0.05f},
    {11, -0.270141f, -21, 1.04f, 0.6f, 0.05f},   {-31, -0.656353f, -20, 0.96f, 1, 0.05f},
    {-16, 0.660746f, -27, 0.4f, 1.32f, 0.05f},   {-13, 0.297815f, -25, 0.56f, 0.92f, 0.05f},
};
const Point3 kClumps[12] = {
    {20.6f, -18.2f, -67.5003f},     {21.4f, -18.8f, -67.1003f},        {18.899f, -17.099f, -68.6f},
    {19.699f, -17.699f, -67.8f},    {22.2f, -19.3f, -66.4f},           {23.8f, -20.3f, -65.5f},
    {-32.9001f, -18.5f, -67.5f},    {-34.1001f, -19.3999f, -65.7999f}, {-32.3f, -17.6999f, -68.4f},
    {-31.7999f, -16.8998f, -69.7f}, {-31.1998f, -16.1997f, -70.0f},    {-30.4997f, -15.5996f, -71.7f},
};

// The fixed and seabed places of the single objects.
const Point3 kPlant01 = OnSeabed(33, 20, 1.6f);
const Point3 kPlant02 = OnSeabed(60, 15, 1.8f);
const Point3 kPlantOnSpot = OnSeabed(33, 20, 4.0f);  // kinds 3, 4 and 5
constexpr Point3 kPlant12{37, 8, -25}, kPlant09{-55, 5, -40}, kBlank{8, 3, -32}, kBranches{22, 0, -20},
    kPlant13{-60, 2, -20}, kPlant11{-25, 9, -50};

template <typename Plant>
const SceneryScale& SizeOf(const Plant& plant) {
    if constexpr (requires { plant.m_size; })
        return plant.m_size;
    else
        return plant.m_scale;
}

void ExpectPoint(const Point3& got, const Point3& want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what << " x";
    EXPECT_FLOAT_EQ(got.y, want.y) << what << " y";
    EXPECT_FLOAT_EQ(got.z, want.z) << what << " z";
}
void ExpectSize(const SceneryScale& got, float x, float y, float z, const std::string& what) {
    EXPECT_FLOAT_EQ(got.x, x) << what << " size x";
    EXPECT_FLOAT_EQ(got.y, y) << what << " size y";
    EXPECT_FLOAT_EQ(got.z, z) << what << " size z";
}
void ExpectTriple(const std::array<float, 3>& got, const std::array<float, 3>& want, const std::string& what) {
    for (std::size_t a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(got[a], want[a]) << what << " " << a;
}

// The values the generator gives from draw `from` on; the generator is left after draw `from + n`.
std::vector<int> DrawsFrom(std::uint64_t from, int n) {
    platform::RandReset();
    for (std::uint64_t i = 0; i < from; ++i) platform::Rand();
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(platform::Rand());
    return v;
}
void SkipTo(std::uint64_t draws) {
    DrawsFrom(draws, 0);
}

float Signed(int signDraw, int magnitudeDraw, int n) {
    const float m = static_cast<float>(magnitudeDraw % n);
    return signDraw % 2 == 1 ? m : -m;
}

// A matrix or state step as stated.
struct Step {
    Op::Kind kind;
    std::array<float, 4> args;
};
Step Push() {
    return {Op::kPush, {}};
}
Step Pop() {
    return {Op::kPop, {}};
}
Step Translate(float x, float y, float z) {
    return {Op::kTranslate, {x, y, z, 0}};
}
Step Rotate(float a, float x, float y, float z) {
    return {Op::kRotate, {a, x, y, z}};
}
Step Scale(float x, float y, float z) {
    return {Op::kScale, {x, y, z, 0}};
}
Step CallList(unsigned id) {
    return {Op::kCallList, {static_cast<float>(id), 0, 0, 0}};
}
Step Bind(unsigned id) {
    return {Op::kBindTexture, {static_cast<float>(kDrawTexture2D), static_cast<float>(id), 0, 0}};
}

void ExpectStep(const Op& got, const Step& want, const std::string& what) {
    ASSERT_EQ(got.kind, want.kind) << what;
    for (std::size_t a = 0; a < 4; ++a)
        EXPECT_NEAR(got.args[a], want.args[a], 1e-5 * std::max(1.0f, std::fabs(want.args[a])))
            << what << " argument " << a;
}

// One compiled list: its id and what was compiled into it.
struct ListSpan {
    unsigned id = 0;
    std::vector<Op> ops;
};
std::vector<ListSpan> Lists(const DrawRecorder& rec) {
    std::vector<ListSpan> lists;
    bool open = false;
    for (const Op& op : rec.ops) {
        if (op.kind == Op::kNewList) {
            lists.push_back({static_cast<unsigned>(op.args[0]), {}});
            open = true;
        } else if (op.kind == Op::kEndList) {
            open = false;
        } else if (open) {
            lists.back().ops.push_back(op);
        }
    }
    return lists;
}
// The translation that opens each copy: the first step after a push at the outermost level.
std::vector<Op> CopyTranslations(const std::vector<Op>& ops) {
    std::vector<Op> out;
    int depth = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == Op::kPush) {
            if (depth == 0 && i + 1 < ops.size()) out.push_back(ops[i + 1]);
            ++depth;
        } else if (ops[i].kind == Op::kPop) {
            --depth;
        }
    }
    return out;
}
int OutermostPushes(const std::vector<Op>& ops) {
    int depth = 0, pushes = 0;
    for (const Op& op : ops) {
        if (op.kind == Op::kPush) pushes += depth++ == 0;
        if (op.kind == Op::kPop) --depth;
    }
    return pushes;
}

// The animation every object of a class shares: the twin's call must start from where the row's did.
struct SharedAnimation {
    bool bend01, bend03, bend05, petals07;
    float angle03, angle05, sway07, leaf07, sway13;
    int swayCount07, leafCount07, swayCount13;
    static SharedAnimation Now() {
        return {CPlant01::s_bendUp,     CPlant03::s_bendUp,    CPlant05::s_bendUp,    CPlant07::s_petalFalling,
                CPlant03::s_bendAngle,  CPlant05::s_bendAngle, CPlant07::s_swayPhase, CPlant07::s_leafPhase,
                CPlant13::s_swayPhase,  CPlant07::s_swayCount, CPlant07::s_leafCount, CPlant13::s_swayCount};
    }
    void Restore() const {
        CPlant01::s_bendUp = bend01;
        CPlant03::s_bendUp = bend03;
        CPlant05::s_bendUp = bend05;
        CPlant07::s_petalFalling = petals07;
        CPlant03::s_bendAngle = angle03;
        CPlant05::s_bendAngle = angle05;
        CPlant07::s_swayPhase = sway07;
        CPlant07::s_leafPhase = leaf07;
        CPlant13::s_swayPhase = sway13;
        CPlant07::s_swayCount = swayCount07;
        CPlant07::s_leafCount = leafCount07;
        CPlant13::s_swayCount = swayCount13;
    }
};

class PlantRowPin : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i <= 100; ++i)
            for (int j = 0; j <= 50; ++j) {
                saved.push_back(g_seabedGrid[i][j]);
                g_seabedGrid[i][j] = {static_cast<float>(i - 50), GridHeight(i, j), static_cast<float>(j - 50)};
            }
        platform::RandReset();
    }
    void TearDown() override {
        std::size_t k = 0;
        for (int i = 0; i <= 100; ++i)
            for (int j = 0; j <= 50; ++j) g_seabedGrid[i][j] = saved[k++];
        platform::RandReset();
    }
    // A stock placed and its lists built (recorded in `lists`), and the lists left for the first
    // pass compiled, as the tank's set-up and first frame do.
    static void Furnish(CTankPlants& stock, DrawRecorder& lists) {
        stock.Place(kSiteOf);
        ScopedDrawSink scope(lists);
        stock.BuildLists(kSiteOf);
        for (const PlantKindOps& row : PlantRows())
            if (row.prepare) row.prepare(stock.ObjectsOf(row));
    }
    std::vector<SeabedPoint> saved;
};

}  // namespace

// The set-up walks the rows in the tank's order and gives every object its size, turn and place.
TEST_F(PlantRowPin, SetUpSizesTurnsAndPlacesEveryRowsObjects) {
    std::vector<std::string> order;
    for (const PlantKindOps& row : PlantRows())
        if (row.place) order.push_back(row.className);
    EXPECT_EQ(order, (std::vector<std::string>{"CPlant00", "CCrossPlant", "CBladePlant", "CPlant15",
                                               "CLeafRingPlant", "CPlant01", "CPlant02", "CPlant05",
                                               "CPlant03", "CPlant04", "CPlant12", "CPlant09",
                                               "CBlankDecoration", "CBranchCluster", "CPlant13", "CPlant11"}));

    // Row by row, noting the draws each placing takes.
    CTankPlants stock;
    std::vector<std::vector<int>> draws;
    for (const PlantKindOps& row : PlantRows()) {
        if (!row.place) continue;
        const std::uint64_t before = platform::RandDrawCount();
        row.place(stock.ObjectsOf(row), Site());
        const std::uint64_t after = platform::RandDrawCount();
        draws.push_back(DrawsFrom(before, static_cast<int>(std::min<std::uint64_t>(after - before, 9))));
        SkipTo(after);
    }

    const auto group = [&]<typename T>(const Placement(&table)[10], float factor, bool divide, const char* name) {
        for (int i = 0; i < 10; ++i) {
            const Placement& p = table[i];
            const std::string what = std::string(name) + " object " + std::to_string(i);
            ExpectPoint(stock.Position<T>(i), {p.x, p.y, p.z}, what);
            const auto scaled = [&](float v) { return divide ? v / factor : v * factor; };
            ExpectSize(SizeOf(stock.Object<T>(i)), scaled(p.sx), scaled(p.sy), scaled(p.sz), what);
        }
    };
    group.operator()<CPlant00>(kGroupA, 1, false, "group A");
    group.operator()<CCrossPlant>(kGroupB, 1, false, "group B");
    group.operator()<CBladePlant>(kGroupC, 6, true, "group C");
    group.operator()<CPlant15>(kGroupD, 0.5f, false, "group D");

    // The leaf ring: point [rand() % W][rand() % 30 + 15].
    ASSERT_GE(draws[4].size(), 2u);
    ExpectSize(SizeOf(stock.Object<CLeafRingPlant>()), 0.8f, 1.5f, 0.05f, "leaf ring");
    ExpectPoint(stock.Position<CLeafRingPlant>(), OnSeabed(draws[4][0] % 100, draws[4][1] % 30 + 15, 1.5f),
                "leaf ring");

    ExpectSize(SizeOf(stock.Object<CPlant01>()), 1.6f, 1.6f, 0.04f, "kind 1");
    ExpectPoint(stock.Position<CPlant01>(), kPlant01, "kind 1");
    ExpectSize(SizeOf(stock.Object<CPlant02>()), 1.2f, 1.8f, 0.03f, "kind 2");
    ExpectPoint(stock.Position<CPlant02>(), kPlant02, "kind 2");
    ExpectSize(SizeOf(stock.Object<CPlant05>()), 4, 4, 4, "kind 5");
    ExpectPoint(stock.Position<CPlant05>(), kPlantOnSpot, "kind 5");
    ExpectSize(SizeOf(stock.Object<CPlant03>()), 4, 4, 4, "kind 3");
    ExpectPoint(stock.Position<CPlant03>(), kPlantOnSpot, "kind 3");
    ExpectSize(SizeOf(stock.Object<CPlant04>()), 4, 4, 4, "kind 4");
    ExpectPoint(stock.Position<CPlant04>(), kPlantOnSpot, "kind 4");

    // The objects placed through Create: sizes first, then turns, each as its own draw.
    const auto& d12 = draws[10];
    ASSERT_GE(d12.size(), 9u);
    ExpectTriple(stock.Object<CPlant12>().m_scale,
                 {15.5f + d12[0] % 5, 15.4f + d12[1] % 5, 15.05f + d12[2] % 5}, "kind 12 size");
    ExpectTriple(stock.Object<CPlant12>().m_rotation,
                 {Signed(d12[3], d12[4], 10), Signed(d12[5], d12[6], 10), Signed(d12[7], d12[8], 5)},
                 "kind 12 turn");
    ExpectPoint(stock.Position<CPlant12>(), kPlant12, "kind 12");

    const auto& d09 = draws[11];
    ASSERT_GE(d09.size(), 3u);
    ExpectTriple(stock.Object<CPlant09>().m_scale, {10.5f + d09[0] % 5, 10.4f + d09[1] % 5, 10.05f + d09[2] % 5},
                 "kind 9 size");
    ExpectTriple(stock.Object<CPlant09>().m_rotation, {0, 0, 0}, "kind 9 turn");
    ExpectPoint(stock.Position<CPlant09>(), kPlant09, "kind 9");

    const auto& dBlank = draws[12];
    ASSERT_GE(dBlank.size(), 3u);
    ExpectTriple(stock.Object<CBlankDecoration>().m_scale, {10.5f, 10.4f, 10.05f}, "blank size");
    ExpectTriple(stock.Object<CBlankDecoration>().m_rotation,
                 {static_cast<float>(dBlank[0] % 45), static_cast<float>(dBlank[1] % 45),
                  static_cast<float>(dBlank[2] % 45)},
                 "blank turn");
    ExpectPoint(stock.Position<CBlankDecoration>(), kBlank, "blank");

    ExpectTriple(stock.Object<CBranchCluster>().m_scale, {20.5f, 10.4f, 20.05f}, "branches size");
    ExpectTriple(stock.Object<CBranchCluster>().m_rotation, {0, 0, 0}, "branches turn");
    ExpectPoint(stock.Position<CBranchCluster>(), kBranches, "branches");

    const auto& d13 = draws[14];
    ASSERT_GE(d13.size(), 6u);
    ExpectTriple(stock.Object<CPlant13>().m_scale, {50.5f + d13[0] % 10, 50.4f + d13[1] % 5, 50.05f + d13[2] % 10},
                 "kind 13 size");
    ExpectTriple(stock.Object<CPlant13>().m_rotation,
                 {static_cast<float>(d13[3] % 45), static_cast<float>(d13[4] % 45), static_cast<float>(d13[5] % 45)},
                 "kind 13 turn");
    ExpectPoint(stock.Position<CPlant13>(), kPlant13, "kind 13");

    ExpectTriple(stock.Object<CPlant11>().m_scale, {20.5f, 20.4f, 20.05f}, "kind 11 size");
    ExpectTriple(stock.Object<CPlant11>().m_rotation, {0, 0, 0}, "kind 11 turn");
    ExpectPoint(stock.Position<CPlant11>(), kPlant11, "kind 11");

    // The stock's own set-up walks the rows the same way.
    platform::RandReset();
    CTankPlants again;
    again.Place(kSiteOf);
    ExpectPoint(again.Position<CLeafRingPlant>(), stock.Position<CLeafRingPlant>(), "set-up's leaf ring");
    ExpectTriple(again.Object<CPlant12>().m_rotation, stock.Object<CPlant12>().m_rotation, "set-up's kind 12");
    ExpectTriple(again.Object<CPlant13>().m_scale, stock.Object<CPlant13>().m_scale, "set-up's kind 13");
}

// The sizes and turns drawn at set-up follow their rules wherever the generator stands, not only at
// the one place the tank's start reaches (there a wrong modulus may give the same value).
TEST_F(PlantRowPin, DrawnSizesAndTurnsFollowTheirRulesForAnyDraws) {
    CTankPlants stock;
    const auto rowOf = [](const char* className) -> const PlantKindOps& {
        for (const PlantKindOps& row : PlantRows())
            if (row.place && std::string(row.className) == className) return row;
        throw std::logic_error("no such row");
    };
    const auto placeAt = [&](const char* className, std::uint64_t from) {
        SkipTo(from);
        const PlantKindOps& row = rowOf(className);
        row.place(stock.ObjectsOf(row), Site());
        return DrawsFrom(from, 9);
    };
    for (std::uint64_t from = 0; from < 40; from += 3) {
        SCOPED_TRACE(testing::Message() << "from draw " << from);
        std::vector<int> d = placeAt("CLeafRingPlant", from);
        ExpectPoint(stock.Position<CLeafRingPlant>(), OnSeabed(d[0] % 100, d[1] % 30 + 15, 1.5f), "leaf ring");

        d = placeAt("CPlant12", from);
        ExpectTriple(stock.Object<CPlant12>().m_scale, {15.5f + d[0] % 5, 15.4f + d[1] % 5, 15.05f + d[2] % 5},
                     "kind 12 size");
        ExpectTriple(stock.Object<CPlant12>().m_rotation,
                     {Signed(d[3], d[4], 10), Signed(d[5], d[6], 10), Signed(d[7], d[8], 5)}, "kind 12 turn");

        d = placeAt("CPlant09", from);
        ExpectTriple(stock.Object<CPlant09>().m_scale, {10.5f + d[0] % 5, 10.4f + d[1] % 5, 10.05f + d[2] % 5},
                     "kind 9 size");

        d = placeAt("CBlankDecoration", from);
        ExpectTriple(stock.Object<CBlankDecoration>().m_rotation,
                     {static_cast<float>(d[0] % 45), static_cast<float>(d[1] % 45), static_cast<float>(d[2] % 45)},
                     "blank turn");

        d = placeAt("CPlant13", from);
        ExpectTriple(stock.Object<CPlant13>().m_scale, {50.5f + d[0] % 10, 50.4f + d[1] % 5, 50.05f + d[2] % 10},
                     "kind 13 size");
        ExpectTriple(stock.Object<CPlant13>().m_rotation,
                     {static_cast<float>(d[3] % 45), static_cast<float>(d[4] % 45), static_cast<float>(d[5] % 45)},
                     "kind 13 turn");
    }
}

// The set-up's lists: objects 1 to 9 of each group, each moved to its place from the tank's floor
// and back; the clumps with the blade picture bound; three lists left empty.
TEST_F(PlantRowPin, SetUpListsMoveEachCopyToItsPlace) {
    CTankPlants stock;
    stock.Place(kSiteOf);
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        stock.BuildLists(kSiteOf);
    }
    const std::vector<ListSpan> lists = Lists(rec);
    ASSERT_GE(lists.size(), 8u);

    struct GroupList {
        const char* name;
        const Placement* table;
        float dx, dy;
    };
    const GroupList groups[] = {{"kind 0's group", kGroupA, 0, kYMin + 1},
                                {"cross plants", kGroupB, 10, kYMin},
                                {"blade plants", kGroupC, 10, kYMin - 1}};
    const std::size_t groupList[] = {0, 1, 2};
    for (std::size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE(groups[g].name);
        const std::vector<Op> moves = CopyTranslations(lists[groupList[g]].ops);
        ASSERT_EQ(moves.size(), 9u);
        for (int i = 1; i < 10; ++i) {
            const Placement& p = groups[g].table[i];
            ExpectStep(moves[static_cast<std::size_t>(i - 1)],
                       Translate(p.x + groups[g].dx, groups[g].dy + p.y, kZMin + p.z), "copy " + std::to_string(i));
        }
    }
    {
        SCOPED_TRACE("clumps");
        const std::vector<Op>& ops = lists[3].ops;
        ASSERT_FALSE(ops.empty());
        ExpectStep(ops[0], Bind(Site().textures[0]), "the blade picture");
        const std::vector<Op> moves = CopyTranslations(ops);
        ASSERT_EQ(moves.size(), 12u);
        for (std::size_t i = 0; i < 12; ++i)
            ExpectStep(moves[i], Translate(kClumps[i].x, kClumps[i].y, kClumps[i].z), "clump " + std::to_string(i));
    }
    {
        SCOPED_TRACE("kind 15's group");
        const std::vector<Op> moves = CopyTranslations(lists[4].ops);
        ASSERT_EQ(moves.size(), 9u);
        for (int i = 1; i < 10; ++i) {
            const Placement& p = kGroupD[i];
            ExpectStep(moves[static_cast<std::size_t>(i - 1)], Translate(p.x + 10, kYMin + 1 + p.y, kZMin + p.z),
                       "copy " + std::to_string(i));
        }
    }
    for (std::size_t empty : {5u, 6u, 7u}) EXPECT_TRUE(lists[empty].ops.empty()) << "list " << empty;
    // The blade row's picture is plant picture 2.
    for (const PlantKindOps& row : PlantRows())
        if (std::string(row.className) == "CBladePlant") {
            ASSERT_EQ(row.pictureCount, 1);
            EXPECT_EQ(row.pictures[0].source, PlantPicture::kPlant);
            EXPECT_EQ(row.pictures[0].index, 2);
        }
}

// Each kind in its pass: the pictures the pass binds, the frame it places the model in, the model's
// own drawing (the object and the variant, compared with the same call on a twin stock), and how
// many times a count draws it.
TEST_F(PlantRowPin, EachKindDrawsItsModelAtItsPlaceWithItsPictures) {
    // Two stocks in the same state: `stock` is drawn by the rows, `twin` by the stated calls.
    platform::RandReset();
    CTankPlants stock;
    DrawRecorder stockLists;
    Furnish(stock, stockLists);
    platform::RandReset();
    CTankPlants twin;
    DrawRecorder twinLists;
    Furnish(twin, twinLists);
    const std::vector<ListSpan> lists = Lists(stockLists);
    ASSERT_GE(lists.size(), 5u);
    const unsigned groupA = lists[0].id, groupD = lists[4].id;

    const auto at = [](const Point3& p, float dx, float dy, float dz) {
        return Translate(p.x + dx, kYMin + p.y + dy, kZMin + p.z + dz);
    };
    const Point3 a0{kGroupA[0].x, kGroupA[0].y, kGroupA[0].z};
    const auto cao = [](int i) { return PlantPicture{PlantPicture::kPlant, i}; };
    const auto stretched = [](float z) { return std::vector<Step>{Push(), Scale(1.2f, 1.5f, 1), Translate(-5.8f, -5.1f, z)}; };
    const auto tex = kDrawTextures;

    struct Kind {
        int kind;
        PlantPass pass;
        bool passBinds;
        std::vector<PlantPicture> pictures;
        std::vector<Step> frame;          // the steps before the model's drawing
        std::function<void()> model;      // the model's drawing, on the twin
        int copiesOfThree;                // how often a count of 3 draws it
        unsigned bindsFirst = 0;          // the picture the model binds first itself, if any
        bool whole = false;               // the frame is the whole drawing (lists only)
    };
    const Kind kinds[] = {
        {0, PlantPass::kPlantLayer, true, {cao(0)}, {Push(), at(a0, 10, 0, 17)},
         [&] { twin.Object<CPlant00>(0).Draw(0); }, 3},
        {1, PlantPass::kPlantLayer, true, {cao(4)}, {Push(), at(kPlant01, 17, 5, 14.5f)},
         [&] { twin.Object<CPlant01>().Draw(); }, 1},
        {2, PlantPass::kPlantLayer, true, {cao(5)}, {Push(), at(kPlant02, 20, -3, 17), Rotate(180, 1, 0, 0)},
         [&] { twin.Object<CPlant02>().Draw(); }, 1},
        {3, PlantPass::kPlantLayer, true, {cao(16)}, {Push(), at(kPlantOnSpot, 27, 4, -11)},
         [&] { twin.Object<CPlant03>().Draw(1); }, 1},
        {4, PlantPass::kPlantLayer, true, {cao(4)}, {Push(), at(kPlantOnSpot, 41.42f, -2, -11.3f)},
         [&] { twin.Object<CPlant04>().Draw(1); }, 1},
        {5, PlantPass::kPlantLayer, true, {cao(8)}, {Push(), at(kPlantOnSpot, 47, 6, 0)},
         [&] { twin.Object<CPlant05>().Draw(1); }, 1},
        {6, PlantPass::kPlantLayer, true, {cao(16)}, {Push(), at(kPlantOnSpot, 27, 4, -11)},
         [&] { twin.Object<CPlant03>().Draw(0); }, 1},
        {7, PlantPass::kPlantLayer, false, {cao(12), cao(15), cao(17)}, stretched(-80),
         [&] { twin.Object<CPlant07>().Draw(0, tex[0], tex[1], tex[2]); }, 3, tex[1]},
        {8, PlantPass::kPlantLayer, false, {cao(12), cao(15), cao(17)}, stretched(-85),
         [&] { twin.Object<CPlant07>().Draw(1, tex[0], tex[1], tex[2]); }, 3, tex[2]},
        {9, PlantPass::kPlantLayer, true, {cao(9)}, {Push(), at(kPlant09, 5, -2, 0)},
         [&] { twin.Object<CPlant09>().Draw(); }, 1},
        {10, PlantPass::kPlantLayer, false, {cao(12), cao(15), cao(17)}, stretched(-85),
         [&] { twin.Object<CPlant07>().Draw(2, tex[0], tex[1], tex[2]); }, 3, tex[0]},
        {11, PlantPass::kPlantLayer, true, {cao(0)}, {Push(), at(kPlant11, 20, -2, -5)},
         [&] { twin.Object<CPlant11>().Draw(1); }, 1},
        {12, PlantPass::kPlantLayer, true, {PlantPicture{PlantPicture::kSkin, 9}}, {Push(), at(kPlant12, -10.8f, -2, -3)},
         [&] { twin.Object<CPlant12>().Draw(); }, 1},
        {13, PlantPass::kPlantLayer, true, {cao(13)}, {Push(), at(kPlant13, 60.2f, 3, 28)},
         [&] { twin.Object<CPlant13>().Draw(); }, 1},
        {14, PlantPass::kFloor, true, {cao(0)},
         {Push(), Translate(49.5f, 0, 0), CallList(groupA), Translate(24, 1, -8), CallList(groupA), Pop()}, nullptr,
         3, 0, true},
        {15, PlantPass::kFloor, true, {cao(3)}, {Push(), CallList(groupD), Pop()}, nullptr, 3, 0, true},
        {16, PlantPass::kFloor, false, {},
         {Bind(kUntextured), Push(), Translate(-2.3f, -20, -81), Rotate(-97, 0, 1, 0), Rotate(-165, 0, 0, 1)},
         [&] { twin.Object<CPlant16>().Draw(kTheme); }, 3},
    };

    const auto drawing = [&](int count) {
        PlantDrawing d;
        d.count = count;
        d.textures = kDrawTextures;
        d.yMin = kYMin;
        d.zMin = kZMin;
        d.theme = kTheme;
        d.untextured = kUntextured;
        return d;
    };

    for (const Kind& k : kinds) {
        SCOPED_TRACE(testing::Message() << "plant kind " << k.kind);
        const PlantKindOps* row = PlantKindTable(k.kind);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->pass, k.pass);
        EXPECT_EQ(row->bindFirstPicture, k.passBinds);
        ASSERT_EQ(row->pictureCount, static_cast<int>(k.pictures.size()));
        for (std::size_t i = 0; i < k.pictures.size(); ++i) {
            EXPECT_EQ(row->pictures[i].source, k.pictures[i].source) << "picture " << i;
            EXPECT_EQ(row->pictures[i].index, k.pictures[i].index) << "picture " << i;
        }

        // One copy: the frame, then exactly what the stated call draws, then the pop. The twin's call
        // starts from the same draws and shared animation as the row's did.
        const std::uint64_t draws = platform::RandDrawCount();
        const SharedAnimation shared = SharedAnimation::Now();
        DrawRecorder got;
        {
            ScopedDrawSink scope(got);
            row->draw(stock.ObjectsOf(*row), drawing(1));
        }
        const std::uint64_t after = platform::RandDrawCount();
        const SharedAnimation sharedAfter = SharedAnimation::Now();
        DrawRecorder want;
        if (k.model) {
            shared.Restore();
            SkipTo(draws);
            ScopedDrawSink scope(want);
            k.model();
            EXPECT_EQ(platform::RandDrawCount(), after) << "the model's own draws";
        }
        sharedAfter.Restore();
        SkipTo(after);
        const std::size_t frame = k.frame.size();
        const std::size_t expected = k.whole ? frame : frame + want.ops.size() + 1;
        ASSERT_EQ(got.ops.size(), expected);
        for (std::size_t i = 0; i < frame; ++i) ExpectStep(got.ops[i], k.frame[i], "step " + std::to_string(i));
        if (!k.whole) {
            for (std::size_t i = 0; i < want.ops.size(); ++i) {
                const Op& g = got.ops[frame + i];
                EXPECT_EQ(g.kind, want.ops[i].kind) << "model step " << i;
                EXPECT_EQ(g.args, want.ops[i].args) << "model step " << i;
            }
            EXPECT_EQ(got.ops.back().kind, Op::kPop);
            ASSERT_EQ(got.vertices.size(), want.vertices.size());
            for (std::size_t v = 0; v < want.vertices.size(); ++v)
                ASSERT_EQ(got.vertices[v].pos, want.vertices[v].pos) << "vertex " << v;
        }
        if (k.bindsFirst != 0) {
            const auto binds = got.TextureBinds();
            ASSERT_FALSE(binds.empty());
            EXPECT_EQ(binds[0][1], k.bindsFirst) << "the picture the model binds";
        }

        // A count of three draws it three times, or once where the kind draws its one object; none,
        // not at all. The twin's objects take the same steps.
        const std::uint64_t beforeThree = platform::RandDrawCount();
        const SharedAnimation sharedThree = SharedAnimation::Now();
        DrawRecorder three, zero;
        {
            ScopedDrawSink scope(three);
            row->draw(stock.ObjectsOf(*row), drawing(3));
        }
        const std::uint64_t afterThree = platform::RandDrawCount();
        const SharedAnimation sharedAfterThree = SharedAnimation::Now();
        if (k.model) {
            sharedThree.Restore();
            SkipTo(beforeThree);
            DrawRecorder ignored;
            ScopedDrawSink scope(ignored);
            for (int i = 0; i < k.copiesOfThree; ++i) k.model();
        }
        sharedAfterThree.Restore();
        SkipTo(afterThree);
        {
            ScopedDrawSink scope(zero);
            row->draw(stock.ObjectsOf(*row), drawing(0));
        }
        EXPECT_EQ(OutermostPushes(three.ops), k.copiesOfThree);
        EXPECT_TRUE(zero.ops.empty());
        EXPECT_TRUE(zero.vertices.empty());
    }
}
