// Furnishing the tank once at start-up: scenery placement, pick bars, bubbles, creatures and the
// display lists of the scenery that never moves.
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "view/AquariumWnd.h"

#include "platform/Random.h"
#include "scene/SeaFloor.h"
#include "scene/Settings.h"

namespace {

// Furnishes the tank: places and sizes the scenery, lays out the pick bars, sets the bubble origin
// and creature counts, and compiles display lists. PopulateScene drives it, taking positions from
// the tables, from seabed points or from random draws. It calls BuildSceneryLists only after the
// groups are placed, because the lists record positions as they stand. StartBuildingAhead
// separately runs table builders on a worker thread, and FinishBuildingAhead waits for it.
struct Placement {
    float x, y, z, sx, sy, sz;
};

// In these four tables y and z are offsets, and CompileGroupList receives the tank's own yMin and
// zMin to add. Row 1 here thus ends up at y = yMin + 1 - 1.354863 and z = zMin - 21.
const Placement kTableA[10] = {
    {-40, 1.640289f, -35, 1.1f, 1.3f, 0.05f},   {-42, -1.354863f, -21, 0.45f, 0.29f, 0.05f},
    {-56, 0.410822f, -30, 0.65f, 0.24f, 0.05f}, {-56, -0.698706f, -17, 0.55f, 0.22f, 0.05f},
    {-80, -0.682001f, -22, 0.5f, 0.26f, 0.05f}, {-61, -0.208034f, -19, 0.85f, 0.24f, 0.05f},
    {-49, -1.287652f, -30, 0.5f, 0.25f, 0.05f}, {-65, 0.028019f, -31, 0.7f, 0.26f, 0.05f},
    {-48, -1.116201f, -9, 0.6f, 0.26f, 0.05f},  {-65, -0.02173f, -20, 0.8f, 0.22f, 0.05f},
};
const Placement kTableB[10] = {
    {31, -0.321697f, -15, 1, 1, 0.05f},    {57, -0.774115f, -34, 0.6f, 0.22f, 0},
    {46, -0.848809f, -25, 0.6f, 0.34f, 0}, {70, 0.413423f, -31, 0.6f, 0.2f, 0},
    {59, -1.09181f, -19, 0.6f, 0.26f, 0},  {34, -1.864473f, -33, 0.6f, 0.24f, 0},
    {60, 0.11992f, -22, 0.6f, 0.26f, 0},   {53, -0.596705f, -29, 0.6f, 0.28f, 0},
    {54, 0.048696f, -18, 0.6f, 0.36f, 0},  {58, -0.912364f, -17, 0.6f, 0.26f, 0},
};
const Placement kTableC[10] = {
    {-40, 1.640289f, -22, 4.6f, 3, 0.05f},      {-42, -1.354863f, -21, 5.08f, 3, 0.05f},
    {-56, 0.410822f, -30, 4.66f, 3.4f, 0.05f},  {-56, -0.698706f, -17, 4.96f, 3.3f, 0.05f},
    {-80, -0.682001f, -22, 4.72f, 3.1f, 0.05f}, {-61, -0.208034f, -19, 5.08f, 3.2f, 0.05f},
    {-37, -1.287652f, -30, 4.84f, 3, 0.05f},    {-65, 0.028019f, -31, 4.78f, 3.1f, 0.05f},
    {-48, -1.116201f, -9, 5.08f, 3.3f, 0.05f},  {-65, -0.02173f, -20, 5.14f, 3.1f, 0.05f},
};
const Placement kTableD[10] = {
    {-30, 5.39818f, -34, 3, 7, 0.05f},           {-19, 0.168314f, -12, 0.72f, 0.76f, 0.05f},
    {16, 0.132147f, -7, 1.04f, 1.32f, 0.05f},    {11, -0.719263f, -11, 0.96f, 0.6f, 0.05f},
    {-20, -1.160823f, -22, 1.04f, 0.68f, 0.05f}, {21, 0.037879f, -26, 0.8f, 1.32f, 0.05f},
    {11, -0.270141f, -21, 1.04f, 0.6f, 0.05f},   {-31, -0.656353f, -20, 0.96f, 1, 0.05f},
    {-16, 0.660746f, -27, 0.4f, 1.32f, 0.05f},   {-13, 0.297815f, -25, 0.56f, 0.92f, 0.05f},
};

// These points are final coordinates: BuildSceneryLists translates by them directly, without
// adding yMin or zMin, so they do not follow a change of bounds.
const Point3 kClumpPoints[12] = {
    {20.6f, -18.2f, -67.5003f},     {21.4f, -18.8f, -67.1003f},        {18.899f, -17.099f, -68.6f},
    {19.699f, -17.699f, -67.8f},    {22.2f, -19.3f, -66.4f},           {23.8f, -20.3f, -65.5f},
    {-32.9001f, -18.5f, -67.5f},    {-34.1001f, -19.3999f, -65.7999f}, {-32.3f, -17.6999f, -68.4f},
    {-31.7999f, -16.8998f, -69.7f}, {-31.1998f, -16.1997f, -70.0f},    {-30.4997f, -15.5996f, -71.7f},
};

// The size factors the set-up writes: m_size where the class is built, m_scale where it still stands in.
template <typename Plant>
SceneryScale& SizeOf(Plant& plant) {
    if constexpr (requires { plant.m_size; })
        return plant.m_size;
    else
        return plant.m_scale;
}

// `scaled` turns a listed scale component into the stored one; the groups differ in how (a division
// and a product by the reciprocal round differently in the last bit).
template <typename Plant, typename Scaled>
void PlaceGroup(Plant (&plants)[10], Point3 (&pos)[10], const Placement (&table)[10], Scaled scaled) {
    // The array references fix the length at ten, so a group or table of another size does not
    // compile. The size is stored before InitGL runs.
    for (int i = 0; i < 10; ++i) {
        const Placement& p = table[i];
        pos[i] = {p.x, p.y, p.z};
        SizeOf(plants[i]) = {scaled(p.sx), scaled(p.sy), scaled(p.sz)};
        plants[i].InitGL();
    }
}

// A position on seabed point [i][j], raised or lowered by the object's height scale.
Point3 OnSeabed(int i, int j, float scaleY) {
    // A height scale of 0.95 sits exactly on the seabed point; 1.6 raises the object by 0.65 * 1.1
    // = 0.715. The indices are not checked, so the caller must keep them inside the grid.
    const SeabedPoint& g = g_seabedGrid[i][j];
    return {g.x, static_cast<float>(g.y - (0.95 - scaleY) * 1.1), g.z};
}

// One draw decides the sign (odd is positive), a second the magnitude.
float SignedRand(int n) {
    // The result lies between -(n - 1) and n - 1, so SignedRand(10) gives -9 to 9. An even first
    // draw and a magnitude of 7 give -7. Both numbers are drawn even when the magnitude is 0, so a
    // call always uses two.
    const bool positive = platform::Rand() % 2 == 1;
    const int magnitude = platform::Rand() % n;
    return static_cast<float>(positive ? magnitude : -magnitude);
}

template <typename Plant, typename DrawOne>
unsigned CompileGroupList(Plant (&plants)[10], const Point3 (&pos)[10], float dx, float dy, float dz,
                          DrawOne draw) {
    DrawSink& sink = CurrentDrawSink();
    const unsigned list = sink.GenList();
    sink.NewList(list);
    // Index 0 is left out of the list: DrawPlantLayer draws m_plant00[0] itself, and
    // m_bladePlants[0] serves as the model for the clump. The translations are recorded as
    // numbers, so a plant moved later stays where it was until its list is compiled again.
    for (int i = 1; i < 10; ++i) {
        sink.PushMatrix();
        sink.Translate(pos[i].x + dx, pos[i].y + dy, pos[i].z + dz);
        draw(plants[i]);
        sink.PopMatrix();
    }
    sink.EndList();
    return list;
}

// An empty list has a valid name, so it can be called like the others and draws nothing.
unsigned CompileEmptyList() {
    DrawSink& sink = CurrentDrawSink();
    const unsigned list = sink.GenList();
    sink.NewList(list);
    sink.EndList();
    return list;
}

}  // namespace

void CAquariumWnd::StartBuildingAhead() {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier worker is
    // joined first.
    FinishBuildingAhead();
    // Every start begins with the same tank, whatever the settings file held. The tables are pure
    // functions of each class's constants, kept once built, so building them early changes nothing
    // but when.
    AquariumSettings start = g_settings;
    ApplyStartValues(start);
    std::vector<void (*)()> builds;
    for (int k = 0; k < kCreatureKindCount; ++k) {
        const FishKindOps* ops = start.fishCount[k] > 0 ? FishKindTable(k) : nullptr;
        // Kinds that share a builder add it once, so the worker does not run it twice. Kinds with
        // a start count of 0, without an ops table or without a builder are passed over.
        if (ops && ops->buildTables &&
            std::find(builds.begin(), builds.end(), ops->buildTables) == builds.end())
            builds.push_back(ops->buildTables);
    }
    // The worker owns the vector through the move, since the local one is gone when this function
    // returns. The calling thread's GL context is not current on the worker, so builders must not
    // rely on it.
    m_buildAhead = std::thread([builds = std::move(builds)] {
        for (auto build : builds) build();
        MakeHelpGlyphsAhead();
    });
}

void CAquariumWnd::FinishBuildingAhead() {
    // Blocks until the worker is done. A thread never started or already joined is not joinable,
    // so further calls return at once.
    if (m_buildAhead.joinable()) m_buildAhead.join();
}

void CAquariumWnd::PopulateScene() {
    // Width and height are cut to whole numbers, and the width also serves as an index range into
    // the seabed grid.
    const int W = static_cast<int>(m_bounds.xMax - m_bounds.xMin);
    const int H = static_cast<int>(m_bounds.yMax - m_bounds.yMin);
    const int H15 = static_cast<int>(H * 1.5);

    const auto asListed = [](float v) { return v; };
    PlaceGroup(m_plant00, m_plant00Pos, kTableA, asListed);
    PlaceGroup(m_crossPlants, m_crossPlantPos, kTableB, asListed);
    PlaceGroup(m_bladePlants, m_bladePlantPos, kTableC, [](float v) { return v / 6.0f; });
    PlaceGroup(m_plant15, m_plant15Pos, kTableD, [](float v) { return v * 0.5f; });

    m_leafRingPlant.m_size = {0.8f, 1.5f, 0.05f};
    // The draws give i from 0 to W - 1 and j from 15 to 44, so the grid must reach that far. W
    // must not be 0, or the remainder is undefined.
    const int leafI = platform::Rand() % W;
    const int leafJ = platform::Rand() % 30 + 15;
    m_leafRingPos = OnSeabed(leafI, leafJ, m_leafRingPlant.m_size.y);
    m_leafRingPlant.InitGL();

    m_plant01.m_size = {1.6f, 1.6f, 0.04f};
    // The first index needs W of at least 34 to stay non-negative; a width of 100 gives 33.
    m_plant01Pos = OnSeabed(W / 2 - 17, 20, m_plant01.m_size.y);
    m_plant01.InitGL();

    m_plant02.m_size = {1.2f, 1.8f, 0.03f};
    m_plant02Pos = OnSeabed(W / 2 + 10, 15, m_plant02.m_size.y);
    m_plant02.InitGL();

    m_plant05.m_size = {4, 4, 4};
    // Plants 05, 03 and 04 stand on the same grid point with the same scale, so their stored
    // positions are equal. The x shifts in DrawPlantLayer (47, 27 and 41.42) set them apart.
    m_plant05Pos = OnSeabed(33, 20, 4);
    m_plant05.InitGL();
    m_plant03.m_size = {4, 4, 4};
    m_plant03Pos = OnSeabed(33, 20, 4);
    m_plant03.InitGL();
    m_plant04.m_size = {4, 4, 4};
    m_plant04Pos = OnSeabed(33, 20, 4);
    m_plant04.InitGL();

    {  // The objects placed through Create; draws in the order scale x, y, z, rotation x, y, z.
        // The random draws below form one sequence, so adding, dropping or reordering one changes
        // the later values for the same seed. Here sx falls between 15.5 and 19.5 in whole steps.
        float sx = 15.5f + platform::Rand() % 5, sy = 15.4f + platform::Rand() % 5,
              sz = 15.05f + platform::Rand() % 5;
        float rx = SignedRand(10), ry = SignedRand(10), rz = SignedRand(5);
        m_plant12Pos = {37, 8, -25};
        m_plant12.Create(sx, sy, sz, rx, ry, rz);

        sx = 10.5f + platform::Rand() % 5;
        sy = 10.4f + platform::Rand() % 5;
        sz = 10.05f + platform::Rand() % 5;
        m_plant09Pos = {-55, 5, -40};
        // Its list is compiled before the first pass that shows it (CompileSceneryListsInUse).
        m_plant09.Place(sx, sy, sz, 0, 0, 0);

        rx = static_cast<float>(platform::Rand() % 45);
        ry = static_cast<float>(platform::Rand() % 45);
        rz = static_cast<float>(platform::Rand() % 45);
        m_blankDecorationPos = {8, 3, -32};
        m_blankDecoration.Create(10.5f, 10.4f, 10.05f, rx, ry, rz);

        m_branchClusterPos = {22, 0, -20};
        m_branchCluster.Create(20.5f, 10.4f, 20.05f, 0, 0, 0);

        sx = 50.5f + platform::Rand() % 10;
        sy = 50.4f + platform::Rand() % 5;
        sz = 50.05f + platform::Rand() % 10;
        rx = static_cast<float>(platform::Rand() % 45);
        ry = static_cast<float>(platform::Rand() % 45);
        rz = static_cast<float>(platform::Rand() % 45);
        // The same size and rotation go both into the members and to Create, so a change to one
        // must be made to the other.
        m_plant13.m_size = {sx, sy, sz};
        m_plant13.m_placeRotation = {rx, ry, rz};
        m_plant13Pos = {-60, 2, -20};
        m_plant13.Create(sx, sy, sz, rx, ry, rz);

        m_plant11.m_size = {20.5f, 20.4f, 20.05f};
        m_plant11.m_placeRotation = {0, 0, 0};
        m_plant11Pos = {-25, 9, -50};
        m_plant11.Create(m_plant11.m_size.x, m_plant11.m_size.y, m_plant11.m_size.z, 0, 0, 0);
    }

    // The 101 vertical bars are W / 101 apart, so the last stands one step short of the full
    // width. The 51 horizontal bars span one and a half heights: H = 50 gives 75 and a step of
    // 1.5. Those above yMax can still be hit, but PickUnderCursor does not accept their y.
    const float sx = static_cast<float>(W) / 101.0f;
    const float sy = static_cast<float>(H15) / 50.0f;
    // The depth of -77.5 is the one PickUnderCursor gives the net as its target.
    for (int c = 0; c <= 100; ++c) m_verticalBarPos[c] = {m_bounds.xMin + c * sx, 0.0f, -77.5f};
    for (int r = 0; r <= 50; ++r) m_horizontalBarPos[r] = {0.0f, m_bounds.yMin + r * sy, -77.5f};

    const SeabedPoint& b = g_seabedGrid[W / 2 - 5][10];
    m_bubbleOrigin = {b.x, m_bounds.yMin - b.y - 5.0f, m_bounds.zMin + b.z};
    PrimeBubbles();

    // Kinds with a count of 0 are passed on as well, so each kind is set explicitly.
    for (int k = 0; k < kCreatureKindCount; ++k) SetFishCount(k, g_settings.fishCount[k]);

    BuildSceneryLists();

    m_tripleMesh.Create(m_bounds.xMin, m_bounds.xMax, m_bounds.yMax, m_bounds.yMin, m_bounds.zMin,
                        m_bounds.zMax);
    m_plant16.NameLists();  // compiled as the rock's list is (CompileSceneryListsInUse)
    m_plant07.BuildLists();
    PlaceNet();
}

void CAquariumWnd::BuildSceneryLists() {
    const float yMin = m_bounds.yMin, zMin = m_bounds.zMin;
    m_plant00List =
        CompileGroupList(m_plant00, m_plant00Pos, 0, yMin + 1, zMin, [](CPlant00& p) { p.DrawStatic(); });
    m_crossPlantList = CompileGroupList(m_crossPlants, m_crossPlantPos, 10, yMin, zMin,
                                        [](CCrossPlant& p) { p.DrawStatic(); });
    m_bladePlantList = CompileGroupList(m_bladePlants, m_bladePlantPos, 10, yMin - 1, zMin,
                                        [](CBladePlant& p) { p.DrawStatic(); });

    DrawSink& sink = CurrentDrawSink();
    m_bladeClumpList = sink.GenList();
    sink.NewList(m_bladeClumpList);
    // The texture name is read while the list is compiled, so the picture must be loaded by then,
    // and a changed name needs a new list.
    BindSceneryTexture(m_plantTex[2]);
    for (const Point3& p : kClumpPoints) {
        sink.PushMatrix();
        sink.Translate(p.x, p.y, p.z);
        // One plant object is drawn at all twelve points; its own entry in m_bladePlantPos plays
        // no part.
        m_bladePlants[0].DrawClumpPlant();
        sink.PopMatrix();
    }
    sink.EndList();

    m_plant15List =
        CompileGroupList(m_plant15, m_plant15Pos, 10, yMin + 1, zMin, [](CPlant15& p) { p.DrawStatic(); });
    m_leafRingList = CompileEmptyList();
    m_plant01List = CompileEmptyList();
    m_plant02List = CompileEmptyList();

    m_verticalBarList = glGenLists(1);
    // GL_COMPILE records the bar without drawing it. It is built around the origin, so the caller
    // translates to a bar's position before calling the list.
    glNewList(m_verticalBarList, GL_COMPILE);
    DrawVerticalPickBar();
    glEndList();
    m_horizontalBarList = glGenLists(1);
    glNewList(m_horizontalBarList, GL_COMPILE);
    DrawHorizontalPickBar();
    glEndList();
}

// These corners must stay equal to kVerticalBar in Picking.cpp, or the two pick methods would give
// different answers. A bar at x = 10 covers 9.5 to 10.5, so bars less than 1 apart overlap and the
// lower index wins.
void CAquariumWnd::DrawVerticalPickBar() {
    glBegin(GL_QUADS);
    glVertex3f(-0.5f, -45.0f, 1.0f);
    glVertex3f(0.5f, -45.0f, 1.0f);
    glVertex3f(0.5f, 45.0f, 1.0f);
    glVertex3f(-0.5f, 45.0f, 1.0f);
    glEnd();
}

// The same holds here for kHorizontalBar: 180 wide, 1 high and 1 in front of the bar's stored
// depth.
void CAquariumWnd::DrawHorizontalPickBar() {
    glBegin(GL_QUADS);
    glVertex3f(-90.0f, -0.5f, 1.0f);
    glVertex3f(90.0f, -0.5f, 1.0f);
    glVertex3f(90.0f, 0.5f, 1.0f);
    glVertex3f(-90.0f, 0.5f, 1.0f);
    glEnd();
}
