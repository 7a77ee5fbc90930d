/*
 * Describes the tank's plants as a table: each row names a class and the functions that place its
 * objects, compile their lists and draw them, in the tank or on the model sheet. A row either
 * makes its own objects or borrows those of another kind, and CTankPlants keeps one slot per row,
 * so a row's position in the table is also the index of its objects. To draw a kind, its row is
 * found by number, the owning objects are looked up, and both go to the row's functions. Placing
 * has to come before list building, because positions are compiled into the lists, and list
 * building before drawing for the kinds that call a list.
 */
#include "models/scenery/PlantKinds.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "geometry/Seabed.h"
#include "models/scenery/Scenery.h"
#include "platform/Random.h"

namespace {

// ---------------------------------------------------------------------------------------------------
// Placing
// ---------------------------------------------------------------------------------------------------

struct Placement {
    // Position and size factors of one object in a group of ten. For the groups, x is taken as it
    // stands, while y and z count from the tank's floor and back, which are added when the object
    // is drawn or compiled into a list. The size factors still go through the group's scaling
    // function.
    float x, y, z, sx, sy, sz;
};

// Entry 0 is the object kind 0 draws singly; entries 1 to 9 go into the group list that kind 14
// calls.
const Placement kTableA[10] = {
    {-40, 1.640289f, -35, 1.1f, 1.3f, 0.05f},   {-42, -1.354863f, -21, 0.45f, 0.29f, 0.05f},
    {-56, 0.410822f, -30, 0.65f, 0.24f, 0.05f}, {-56, -0.698706f, -17, 0.55f, 0.22f, 0.05f},
    {-80, -0.682001f, -22, 0.5f, 0.26f, 0.05f}, {-61, -0.208034f, -19, 0.85f, 0.24f, 0.05f},
    {-49, -1.287652f, -30, 0.5f, 0.25f, 0.05f}, {-65, 0.028019f, -31, 0.7f, 0.26f, 0.05f},
    {-48, -1.116201f, -9, 0.6f, 0.26f, 0.05f},  {-65, -0.02173f, -20, 0.8f, 0.22f, 0.05f},
};
// Used as listed, so the depth factor 0 of entries 1 to 9 reaches the objects as 0.
const Placement kTableB[10] = {
    {31, -0.321697f, -15, 1, 1, 0.05f},    {57, -0.774115f, -34, 0.6f, 0.22f, 0},
    {46, -0.848809f, -25, 0.6f, 0.34f, 0}, {70, 0.413423f, -31, 0.6f, 0.2f, 0},
    {59, -1.09181f, -19, 0.6f, 0.26f, 0},  {34, -1.864473f, -33, 0.6f, 0.24f, 0},
    {60, 0.11992f, -22, 0.6f, 0.26f, 0},   {53, -0.596705f, -29, 0.6f, 0.28f, 0},
    {54, 0.048696f, -18, 0.6f, 0.36f, 0},  {58, -0.912364f, -17, 0.6f, 0.26f, 0},
};
// Sizes here are six times what the objects get: entry 0 becomes 4.6 / 6 = 0.767 wide and 3 / 6 =
// 0.5 high. The positions are those of kTableA except for the z of entry 0 and the x of entry 6,
// so a change to one table probably concerns the other.
const Placement kTableC[10] = {
    {-40, 1.640289f, -22, 4.6f, 3, 0.05f},      {-42, -1.354863f, -21, 5.08f, 3, 0.05f},
    {-56, 0.410822f, -30, 4.66f, 3.4f, 0.05f},  {-56, -0.698706f, -17, 4.96f, 3.3f, 0.05f},
    {-80, -0.682001f, -22, 4.72f, 3.1f, 0.05f}, {-61, -0.208034f, -19, 5.08f, 3.2f, 0.05f},
    {-37, -1.287652f, -30, 4.84f, 3, 0.05f},    {-65, 0.028019f, -31, 4.78f, 3.1f, 0.05f},
    {-48, -1.116201f, -9, 5.08f, 3.3f, 0.05f},  {-65, -0.02173f, -20, 5.14f, 3.1f, 0.05f},
};
// Sizes here are twice what the objects get: entry 2 becomes 0.52 wide and 0.66 high.
const Placement kTableD[10] = {
    {-30, 5.39818f, -34, 3, 7, 0.05f},           {-19, 0.168314f, -12, 0.72f, 0.76f, 0.05f},
    {16, 0.132147f, -7, 1.04f, 1.32f, 0.05f},    {11, -0.719263f, -11, 0.96f, 0.6f, 0.05f},
    {-20, -1.160823f, -22, 1.04f, 0.68f, 0.05f}, {21, 0.037879f, -26, 0.8f, 1.32f, 0.05f},
    {11, -0.270141f, -21, 1.04f, 0.6f, 0.05f},   {-31, -0.656353f, -20, 0.96f, 1, 0.05f},
    {-16, 0.660746f, -27, 0.4f, 1.32f, 0.05f},   {-13, 0.297815f, -25, 0.56f, 0.92f, 0.05f},
};

// Final coordinates, unlike the tables above: the clump list translates to them directly and adds
// neither the tank's floor nor its back.
const Point3 kClumpPoints[12] = {
    {20.6f, -18.2f, -67.5003f},     {21.4f, -18.8f, -67.1003f},        {18.899f, -17.099f, -68.6f},
    {19.699f, -17.699f, -67.8f},    {22.2f, -19.3f, -66.4f},           {23.8f, -20.3f, -65.5f},
    {-32.9001f, -18.5f, -67.5f},    {-34.1001f, -19.3999f, -65.7999f}, {-32.3f, -17.6999f, -68.4f},
    {-31.7999f, -16.8998f, -69.7f}, {-31.1998f, -16.1997f, -70.0f},    {-30.4997f, -15.5996f, -71.7f},
};

// The size factors the set-up writes: m_size where the class is built, m_scale where it still stands in.
template <typename Plant>
SceneryScale& SizeOf(Plant& plant) {
    // The test runs at compile time and the branch not taken is discarded for that class, so a
    // plant needs only one of the two members. The result is a reference, which lets the callers
    // assign through it.
    if constexpr (requires { plant.m_size; })
        return plant.m_size;
    else
        return plant.m_scale;
}

// The listed scale components as stored; the groups differ in how (a division and a product by the
// reciprocal round differently in the last bit).
float AsListed(float v) {
    // One of three interchangeable functions that SizeGroup and PlaceGroup take as a pointer; all
    // share the signature float(float).
    return v;
}
float SixthOf(float v) {
    // One sixth has no exact float, so keep the division: multiplying by a rounded 1/6 can change
    // the last bit of the result.
    return v / 6.0f;
}
float HalfOf(float v) {
    // One half is exact in binary, so here product and division would agree.
    return v * 0.5f;
}

// Sets the sizes alone, for the model sheet: positions stay untouched and InitGL is not called.
// The group must hold at least ten objects, as the loop does not ask how many there are; the rows
// that use it are declared with a count of 10.
template <typename Plant>
void SizeGroup(TPlantObjects<Plant>& o, const Placement (&table)[10], float (*scaled)(float)) {
    for (int i = 0; i < 10; ++i) {
        const Placement& p = table[i];
        SizeOf(o.m_objects[i]) = {scaled(p.sx), scaled(p.sy), scaled(p.sz)};
    }
}

// The tank's set-up of a group: position, size, then InitGL for each object in turn. The size is
// written first so that it is already in place when InitGL runs. Like SizeGroup it needs ten
// objects.
template <typename Plant>
void PlaceGroup(TPlantObjects<Plant>& o, const Placement (&table)[10], float (*scaled)(float)) {
    for (int i = 0; i < 10; ++i) {
        const Placement& p = table[i];
        o.m_pos[i] = {p.x, p.y, p.z};
        SizeOf(o.m_objects[i]) = {scaled(p.sx), scaled(p.sy), scaled(p.sz)};
        o.m_objects[i].InitGL();
    }
}

// Width of the tank in whole units, with the fraction cut off: -50 to 50.5 gives 100. The rows use
// it to choose the first seabed index, and one of them takes a remainder by it, so it must not be
// 0.
int Width(const PlantSite& s) {
    return static_cast<int>(s.xMax - s.xMin);
}

// A position on seabed point [i][j], raised or lowered by the object's height scale.
Point3 OnSeabed(int i, int j, float scaleY) {
    // A height scale of 0.95 leaves the object exactly on the seabed point and larger ones raise
    // it: 1.5 gives g.y - (0.95 - 1.5) * 1.1 = g.y + 0.605. The sum is done in double and rounded
    // once at the end. The indices are not checked, so the caller must keep them inside the grid.
    const SeabedPoint& g = g_seabedGrid[i][j];
    return {g.x, static_cast<float>(g.y - (0.95 - scaleY) * 1.1), g.z};
}

// Sized, set on seabed point [i][j] and set up.
template <typename Plant>
void PlaceOnSeabed(TPlantObjects<Plant>& o, SceneryScale size, int i, int j) {
    // Only object 0 is handled, so this suits the rows with a single object. The height scale is
    // used twice, as part of the size and to find the height above the seabed.
    o.m_objects[0].m_size = size;
    o.m_pos[0] = OnSeabed(i, j, size.y);
    o.m_objects[0].InitGL();
}

// One draw decides the sign (odd is positive), a second the magnitude.
float SignedRand(int n) {
    // The two draws are separate statements so that the sign always takes the earlier number. For
    // n = 10 the result lies between -9 and 9; 0 comes up under both signs and is therefore twice
    // as likely as any other value. Each call uses up two random numbers.
    const bool positive = platform::Rand() % 2 == 1;
    const int magnitude = platform::Rand() % n;
    return static_cast<float>(positive ? magnitude : -magnitude);
}

// ---------------------------------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------------------------------

// Objects 1 to 9 of a group, each at its position moved by (dx, dy, dz).
template <typename Plant>
unsigned CompileGroupList(TPlantObjects<Plant>& o, float dx, float dy, float dz) {
    // The translations are compiled into the list along with the shapes, so moving an object or
    // resizing the tank afterwards has no effect until the list is built again. Object 0 is left
    // out because the rows use it by itself where they need it.
    DrawSink& sink = CurrentDrawSink();
    const unsigned list = sink.GenList();
    sink.NewList(list);
    for (int i = 1; i < 10; ++i) {
        // Each object gets its own matrix level; without the pair the translations would add up
        // from one object to the next.
        sink.PushMatrix();
        sink.Translate(o.m_pos[i].x + dx, o.m_pos[i].y + dy, o.m_pos[i].z + dz);
        o.m_objects[i].DrawStatic();
        sink.PopMatrix();
    }
    sink.EndList();
    return list;
}

// A list named and left empty: the class compiles nothing into it.
unsigned CompileEmptyList() {
    // The list still takes a name from the sink, so the row's m_lists[0] exists and later list
    // names come out as if this one had content.
    DrawSink& sink = CurrentDrawSink();
    const unsigned list = sink.GenList();
    sink.NewList(list);
    sink.EndList();
    return list;
}

// ---------------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------------

// Counts beyond the objects the tank holds draw the one object once.
int Once(const PlantDrawing& d) {
    // A count of 3 gives 1 and a negative count gives 0.
    return std::clamp(d.count, 0, 1);
}

// Unlike Once, this keeps counts above 1 and only turns negative ones into 0.
int Copies(const PlantDrawing& d) {
    return std::max(d.count, 0);
}

// `copies` times at the position moved by (dx, dy, dz), from the tank's floor and back.
template <class DrawOne>
void Placed(const PlantDrawing& d, int copies, const Point3& p, float dx, float dy, float dz,
            DrawOne&& draw) {
    // Only y and z are measured from the tank, from its floor and its back; x has no tank edge
    // added.
    DrawPlacedCopies(copies, p.x + dx, d.yMin + p.y + dy, d.zMin + p.z + dz, draw);
}

// The tall plants: their own Draw places each beside the others, in a frame stretched for the tank.
template <class DrawOne>
void Stretched(int copies, float z, DrawOne&& draw) {
    // The scale is set before the translation, so it stretches the offset too: -5.8 becomes -6.96
    // and -5.1 becomes -7.65, while z is left as given. Every copy starts from this same frame,
    // and nothing here sets them apart.
    DrawSink& sink = CurrentDrawSink();
    for (int i = 0; i < copies; ++i) {
        sink.PushMatrix();
        sink.Scale(1.2f, 1.5f, 1.0f);
        sink.Translate(-5.8f, -5.1f, z);
        draw();
        sink.PopMatrix();
    }
}

// The kinds the tank draws with y up, as the model sheet's frame wants them: z up, facing -y.
template <class Draw>
void Upright(Draw&& draw) {
    // The quarter turn about x takes y to z and z to -y. The matrix is restored afterwards, so
    // `draw` may change it freely.
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Rotate(90, 1, 0, 0);
    draw();
    sink.PopMatrix();
}

// The decoration as the scene pass turns it: its tubes along -z become the tank's up.
void TurnDecoration() {
    DrawSink& sink = CurrentDrawSink();
    // Transformations apply to the model in reverse order of the calls: first the turn about z,
    // then the one about y, then the move. Swapping the lines would move the decoration elsewhere.
    // The current matrix is left changed, so the caller must save and restore it.
    sink.Translate(-2.3f, -20.0f, -81.0f);
    sink.Rotate(-97.0f, 0.0f, 1.0f, 0.0f);
    sink.Rotate(-165.0f, 0.0f, 0.0f, 1.0f);
}

// The four-leaf plant places each leaf by the part scale the previous one left: every drawing
// outside the tank's one compile starts from the constructor's.
void DrawLeavesAsCompiled(CPlant15& p) {
    // The reset has to come before every DrawStatic made through here, since DrawStatic itself
    // leaves a different scale behind.
    p.m_transform.m_partScale = {5, 5, 5};
    p.DrawStatic();
}

// ---------------------------------------------------------------------------------------------------
// Writing a row
// ---------------------------------------------------------------------------------------------------

PlantPicture Cao(int index) {
    return {PlantPicture::kPlant, index};
}
PlantPicture Skin(int index) {
    return {PlantPicture::kSkin, index};
}

// A row for class T: `count` objects of its own, or those of another kind's row (Sharing). Each step
// is a captureless lambda taking the row's objects (TPlantObjects<T>&) and the step's argument.
template <class T, int kCount = 1>
class Row {
public:
    using Objects = TPlantObjects<T>;

    // A new row owns its objects: objectsOf is its own kind and make creates kCount of them. The
    // count is a template parameter, so the lambda can use it without capturing anything.
    Row(int kind, const char* className) {
        m_ops.kind = kind;
        m_ops.className = className;
        m_ops.objectsOf = kind;
        m_ops.make = []() -> std::unique_ptr<CPlantObjects> { return std::make_unique<Objects>(kCount); };
    }
    // A kind that draws the objects `owner`'s row makes (of class T).
    static Row Sharing(int kind, int owner, const char* className) {
        // An empty make is what marks a row as borrowing; PlantObjectsRow and the CTankPlants
        // constructor both test it. T has to be the owner's class, because the steps cast the
        // objects to it unchecked. The row's own kCount plays no part: kind 14 leaves it at 1 and
        // still reaches object 1 of the ten that kind 0 makes.
        Row row(kind, className);
        row.m_ops.objectsOf = owner;
        row.m_ops.make = nullptr;
        return row;
    }

    Row& Pass(PlantPass pass) {
        m_ops.pass = pass;
        return *this;
    }
    // A second call replaces the list rather than adding to it. The number of pictures is not
    // checked against the room in PlantKindOps; the longest list in the table has three.
    Row& Pictures(std::initializer_list<PlantPicture> pictures) {
        m_ops.pictureCount = 0;
        for (const PlantPicture& p : pictures)
            m_ops.pictures[static_cast<std::size_t>(m_ops.pictureCount++)] = p;
        return *this;
    }
    // Draw binds what it needs: the pass binds nothing first.
    Row& BindsItsOwn() {
        m_ops.bindFirstPicture = false;
        return *this;
    }
    // Only the type of the argument is used. A captureless lambda can be default-constructed since
    // C++20, so F{} makes a fresh one inside the stored lambda, which then needs no capture
    // either. A step that captures something will not compile here. The other setters work in the
    // same way.
    template <class F>
    Row& Place(F) {
        m_ops.place = [](CPlantObjects& o, const PlantSite& s) { F{}(static_cast<Objects&>(o), s); };
        return *this;
    }
    template <class F>
    Row& BuildLists(F) {
        m_ops.buildLists = [](CPlantObjects& o, const PlantSite& s) { F{}(static_cast<Objects&>(o), s); };
        return *this;
    }
    template <class F>
    Row& Prepare(F) {
        m_ops.prepare = [](CPlantObjects& o) { F{}(static_cast<Objects&>(o)); };
        return *this;
    }
    template <class F>
    Row& Draw(F) {
        m_ops.draw = [](CPlantObjects& o, const PlantDrawing& d) { F{}(static_cast<Objects&>(o), d); };
        return *this;
    }
    // How the model sheet shows the kind: the caption, which picture it wears, its rest pose (z up)
    // and one frame as its pass draws it (y up).
    template <class Rest, class Frame>
    Row& Sheet(const char* caption, int picture, Rest, Frame) {
        // The pointer alone is kept, so the caption must outlive the table, as the string literals
        // passed here do. The picture numbers given stay within the row's own Pictures; kind 16,
        // which lists none, passes -1.
        m_ops.caption = caption;
        m_ops.sheetPicture = picture;
        m_ops.drawRestPose = [](CPlantObjects& o) { Rest{}(static_cast<Objects&>(o)); };
        m_ops.drawSheetFrame = [](CPlantObjects& o) { Frame{}(static_cast<Objects&>(o)); };
        return *this;
    }
    // The objects' set-up on the model sheet (set sizes rather than the tank's drawn ones).
    template <class F>
    Row& SheetSetUp(F) {
        m_ops.sheetSetUp = [](CPlantObjects& o) { F{}(static_cast<Objects&>(o)); };
        return *this;
    }

    // Being implicit, this lets each chained expression below initialise an element of the vector
    // directly. It returns a copy, so the temporary Row may disappear afterwards.
    operator PlantKindOps() const { return m_ops; }

private:
    // Filled in by the setters; a step that a row does not name keeps the default PlantKindOps
    // gives it.
    PlantKindOps m_ops;
};

constexpr PlantPass kLayer = PlantPass::kPlantLayer;
constexpr PlantPass kFloor = PlantPass::kFloor;

// ---------------------------------------------------------------------------------------------------
// The rows, in the order the tank makes the objects
// ---------------------------------------------------------------------------------------------------

const std::vector<PlantKindOps>& Rows() {
    // Built on the first call and not changed afterwards, which the rest of the code relies on:
    // PlantKindTable keeps pointers to the elements and CTankPlants uses their positions as
    // indices. Several Place steps draw random numbers, so when the rows are placed in this order,
    // moving, adding or removing such a step changes what the later ones get.
    static const std::vector<PlantKindOps> rows = {
        Row<CPlant00, 10>(0, "CPlant00")
            .Pass(kLayer)
            .Pictures({Cao(0)})
            .Place([](auto& o, const PlantSite&) { PlaceGroup(o, kTableA, AsListed); })
            .BuildLists(
                [](auto& o, const PlantSite& s) { o.m_lists = {CompileGroupList(o, 0, s.yMin + 1, s.zMin)}; })
            .Draw([](auto& o, const PlantDrawing& d) {
                // Object 0 alone; the other nine appear through kind 14, which calls the list
                // compiled above.
                Placed(d, Copies(d), o.m_pos[0], 10, 0, 17, [&] { o.m_objects[0].Draw(0); });
            })
            .SheetSetUp([](auto& o) { SizeGroup(o, kTableA, AsListed); })
            .Sheet(
                "Draw(0), object 0", 0, [](auto& o) { Upright([&] { o.m_objects[0].DrawRestPose(); }); },
                [](auto& o) { o.m_objects[0].Draw(0); }),

        Row<CCrossPlant, 10>(kNoPlantKind, "CCrossPlant")
            .Place([](auto& o, const PlantSite&) { PlaceGroup(o, kTableB, AsListed); })
            .BuildLists(
                [](auto& o, const PlantSite& s) { o.m_lists = {CompileGroupList(o, 10, s.yMin, s.zMin)}; }),

        Row<CBladePlant, 10>(kNoPlantKind, "CBladePlant")
            .Pictures({Cao(2)})
            .Place([](auto& o, const PlantSite&) { PlaceGroup(o, kTableC, SixthOf); })
            .BuildLists([](auto& o, const PlantSite& s) {
                // The assignment replaces the row's lists, so this must stay ahead of the
                // push_back below: the group list becomes m_lists[0] and the clumps m_lists[1].
                o.m_lists = {CompileGroupList(o, 10, s.yMin - 1, s.zMin)};
                DrawSink& sink = CurrentDrawSink();
                const unsigned clumps = sink.GenList();
                sink.NewList(clumps);
                // Bound between NewList and EndList, so the bind belongs to the list and the
                // texture must exist by the time the lists are built.
                BindSceneryTexture(s.textures[0]);
                for (const Point3& p : kClumpPoints) {
                    sink.PushMatrix();
                    sink.Translate(p.x, p.y, p.z);
                    // The same object 0 serves all twelve points; only the translation differs.
                    o.m_objects[0].DrawClumpPlant();
                    sink.PopMatrix();
                }
                sink.EndList();
                o.m_lists.push_back(clumps);
            }),

        Row<CPlant15, 10>(15, "CPlant15")
            .Pass(kFloor)
            .Pictures({Cao(3)})
            .Place([](auto& o, const PlantSite&) { PlaceGroup(o, kTableD, HalfOf); })
            .BuildLists([](auto& o, const PlantSite& s) {
                // The tank's floor and back go into the list here, which is why Draw below calls
                // it without any translation of its own.
                o.m_lists = {CompileGroupList(o, 10, s.yMin + 1, s.zMin)};
            })
            .Draw([](auto& o, const PlantDrawing& d) {
                DrawSink& sink = CurrentDrawSink();
                // Every copy is drawn in the same place, since nothing moves between the calls. A
                // count of zero or less draws nothing. The list must have been built before, as
                // m_lists[0] is read unchecked.
                for (int i = 0; i < d.count; ++i) {
                    sink.PushMatrix();
                    sink.CallList(o.m_lists[0]);
                    sink.PopMatrix();
                }
            })
            .SheetSetUp([](auto& o) { SizeGroup(o, kTableD, HalfOf); })
            .Sheet(
                "DrawStatic() of object 2, in the kind-15 list", 0,
                [](auto& o) { Upright([&] { DrawLeavesAsCompiled(o.m_objects[2]); }); },
                [](auto& o) { DrawLeavesAsCompiled(o.m_objects[2]); }),

        Row<CLeafRingPlant>(kNoPlantKind, "CLeafRingPlant")
            .Place([](auto& o, const PlantSite& s) {
                CLeafRingPlant& p = o.m_objects[0];
                p.m_size = {0.8f, 1.5f, 0.05f};
                // A random seabed point: i runs from 0 to the width less one and j from 15 to 44,
                // so a draw of 37 gives j = 37 % 30 + 15 = 22. The index i is drawn first, and the
                // order decides which random number each one gets.
                const int i = platform::Rand() % Width(s);
                const int j = platform::Rand() % 30 + 15;
                o.m_pos[0] = OnSeabed(i, j, p.m_size.y);
                p.InitGL();
            })
            .BuildLists([](auto& o, const PlantSite&) { o.m_lists = {CompileEmptyList()}; }),

        Row<CPlant01>(1, "CPlant01")
            .Pass(kLayer)
            .Pictures({Cao(4)})
            .Place([](auto& o, const PlantSite& s) {
                // Seventeen grid steps left of the middle: a width of 100 gives i = 33. A width
                // below 34 would make the index negative. The height scale of 1.6 raises the plant
                // by 0.715 above the seabed point.
                PlaceOnSeabed(o, {1.6f, 1.6f, 0.04f}, Width(s) / 2 - 17, 20);
            })
            .BuildLists([](auto& o, const PlantSite&) { o.m_lists = {CompileEmptyList()}; })
            .Draw([](auto& o, const PlantDrawing& d) {
                Placed(d, Once(d), o.m_pos[0], 17, 5, 14.5f, [&] { o.m_objects[0].Draw(); });
            })
            .SheetSetUp([](auto& o) {
                o.m_objects[0].m_size = {1.6f, 1.6f, 0.04f};
            })
            .Sheet(
                "Draw()", 0, [](auto& o) { Upright([&] { o.m_objects[0].DrawRestPose(); }); },
                [](auto& o) { o.m_objects[0].Draw(); }),

        Row<CPlant02>(2, "CPlant02")
            .Pass(kLayer)
            .Pictures({Cao(5)})
            .Place([](auto& o, const PlantSite& s) {
                // Ten grid steps right of the middle: a width of 100 gives i = 60. The height
                // scale of 1.8 raises the plant by 0.935.
                PlaceOnSeabed(o, {1.2f, 1.8f, 0.03f}, Width(s) / 2 + 10, 15);
            })
            .BuildLists([](auto& o, const PlantSite&) { o.m_lists = {CompileEmptyList()}; })
            .Draw([](auto& o, const PlantDrawing& d) {
                Placed(d, Once(d), o.m_pos[0], 20, -3, 17, [&] {
                    // The turn is made inside the drawing function, after the placing, so the
                    // plant turns over about its own origin and keeps its position in the tank.
                    CurrentDrawSink().Rotate(180, 1, 0, 0);
                    o.m_objects[0].Draw();
                });
            })
            .SheetSetUp([](auto& o) {
                o.m_objects[0].m_size = {1.2f, 1.8f, 0.03f};
            })
            .Sheet(
                "Draw(), turned over about x", 0,
                [](auto& o) {
                    Upright([&] {
                        CurrentDrawSink().Rotate(180, 1, 0, 0);
                        o.m_objects[0].DrawRestPose();
                    });
                },
                [](auto& o) {
                    CurrentDrawSink().Rotate(180, 1, 0, 0);
                    o.m_objects[0].Draw();
                }),

        Row<CPlant05>(5, "CPlant05")
            .Pass(kLayer)
            .Pictures({Cao(8)})
            .Place([](auto& o, const PlantSite&) {
                // A fixed seabed point, whatever the tank's width. The height scale of 4 raises
                // the plant by 3.355. Kinds 3 and 4 use the same point and size, and only the
                // offsets in their Draw steps keep the three apart.
                PlaceOnSeabed(o, {4, 4, 4}, 33, 20);
            })
            .Draw([](auto& o, const PlantDrawing& d) {
                Placed(d, Once(d), o.m_pos[0], 47, 6, 0, [&] { o.m_objects[0].Draw(1); });
            })
            .SheetSetUp([](auto& o) {
                o.m_objects[0].m_size = {4, 4, 4};
            })
            .Sheet(
                "Draw(1)", 0, [](auto& o) { o.m_objects[0].DrawRestPose(); },
                [](auto& o) { o.m_objects[0].Draw(1); }),

        Row<CPlant03>(3, "CPlant03")
            .Pass(kLayer)
            .Pictures({Cao(16)})
            .Place([](auto& o, const PlantSite&) {
                PlaceOnSeabed(o, {4, 4, 4}, 33, 20);
            })
            .Draw([](auto& o, const PlantDrawing& d) {
                Placed(d, Once(d), o.m_pos[0], 27, 4, -11, [&] { o.m_objects[0].Draw(1); });
            })
            .SheetSetUp([](auto& o) {
                o.m_objects[0].m_size = {4, 4, 4};
            })
            .Sheet(
                "Draw(1)", 0, [](auto& o) { o.m_objects[0].DrawRestPose(1); },
                [](auto& o) { o.m_objects[0].Draw(1); }),

        // Drawn, but its class draws nothing.
        Row<CPlant04>(4, "CPlant04")
            .Pass(kLayer)
            .Pictures({Cao(4)})
            .Place([](auto& o, const PlantSite&) {
                PlaceOnSeabed(o, {4, 4, 4}, 33, 20);
            })
            .Draw([](auto& o, const PlantDrawing& d) {
                Placed(d, Once(d), o.m_pos[0], 41.42f, -2, -11.3f, [&] { o.m_objects[0].Draw(1); });
            }),

        Row<CPlant07>(7, "CPlant07")
            .Pass(kLayer)
            .Pictures({Cao(12), Cao(15), Cao(17)})
            .BindsItsOwn()
            .BuildLists([](auto& o, const PlantSite&) { o.m_objects[0].BuildLists(); })
            .Draw([](auto& o, const PlantDrawing& d) {
                // Kinds 8 and 10 draw this same object with 1 and 2 as the first argument, and
                // stand five units further back.
                Stretched(Copies(d), -80,
                          [&] { o.m_objects[0].Draw(0, d.textures[0], d.textures[1], d.textures[2]); });
            })
            .SheetSetUp([](auto& o) {
                // The sheet builds the lists itself, so it does not depend on the tank's
                // BuildLists step having run.
                o.m_objects[0].BuildLists();
                o.m_objects[0].SendCentreAtOnce(true);
            })
            // Its Draw binds its own pictures and places each plant beside the others: the sheet shows
            // the layout alone, with the picture the sheet has bound.
            .Sheet(
                "Draw(0): plant A, petals half open", 1,
                [](auto& o) { Upright([&] { o.m_objects[0].DrawRestPose(0); }); },
                [](auto& o) { o.m_objects[0].DrawRestPose(0); }),

        Row<CPlant16>(16, "CPlant16")
            .Pass(kFloor)
            .BindsItsOwn()
            // Compiled before the first pass that shows it: the start scene does not.
            .BuildLists([](auto& o, const PlantSite&) { o.m_objects[0].NameLists(); })
            .Prepare([](auto& o) {
                // NameLists leaves the lists pending, so the first Prepare fills them and the test
                // spares later ones the work. Drawing before that would call lists that have names
                // but no content.
                if (o.m_objects[0].ListsPending()) o.m_objects[0].CompileLists();
            })
            .Draw([](auto& o, const PlantDrawing& d) {
                DrawSink& sink = CurrentDrawSink();
                for (int i = 0; i < d.count; ++i) {
                    // Bound again for each copy, so that every one starts untextured whatever was
                    // bound before it.
                    BindSceneryTexture(d.untextured);
                    sink.PushMatrix();
                    TurnDecoration();
                    o.m_objects[0].Draw(d.theme);
                    sink.PopMatrix();
                }
            })
            .Sheet(
                "Draw(3) in the scene pass: the theme-3 list", -1,
                [](auto& o) {
                    Upright([&] {
                        DrawSink& sink = CurrentDrawSink();
                        // The two turns of TurnDecoration without its translation, so that the
                        // decoration stays at the sheet's origin. A change to the angles there has
                        // to be repeated here and in the frame below.
                        sink.Rotate(-97, 0, 1, 0);
                        sink.Rotate(-165, 0, 0, 1);
                        o.m_objects[0].DrawImmediate(3);
                    });
                },
                [](auto& o) {
                    DrawSink& sink = CurrentDrawSink();
                    sink.Rotate(-97, 0, 1, 0);
                    sink.Rotate(-165, 0, 0, 1);
                    o.m_objects[0].DrawImmediate(3);
                }),

        // The objects placed through Create draw in the order scale x, y, z, rotation x, y, z.
        Row<CPlant12>(12, "CPlant12")
            .Pass(kLayer)
            .Pictures({Skin(9)})
            .Place([](auto& o, const PlantSite&) {
                // The declarators of one declaration are evaluated from left to right, so the
                // random numbers go to x, y and z in that order; as arguments of a single call
                // their order would be unspecified. The width runs from 15.5 to 19.5, and the
                // sheet takes the middle, 17.5.
                const float sx = 15.5f + platform::Rand() % 5, sy = 15.4f + platform::Rand() % 5,
                            sz = 15.05f + platform::Rand() % 5;
                // Each call takes two random numbers, so this line uses six. The turns about x and
                // y lie between -9 and 9 degrees, the one about z between -4 and 4.
                const float rx = SignedRand(10), ry = SignedRand(10), rz = SignedRand(5);
                o.m_pos[0] = {37, 8, -25};
                o.m_objects[0].Create(sx, sy, sz, rx, ry, rz);
            })
            .Draw([](auto& o, const PlantDrawing& d) {
                Placed(d, Once(d), o.m_pos[0], -10.8f, -2, -3, [&] { o.m_objects[0].Draw(); });
            })
            .SheetSetUp([](auto& o) { o.m_objects[0].Create(17.5f, 17.4f, 17.05f, -4, 5, -2); })
            .Sheet(
                "CPlant09::Draw(): its mesh list of five coral copies", 0,
                [](auto& o) { Upright([&] { o.m_objects[0].DrawCopies(); }); },
                [](auto& o) { o.m_objects[0].DrawCopies(); }),

        Row<CPlant09>(9, "CPlant09")
            .Pass(kLayer)
            .Pictures({Cao(9)})
            .Place([](auto& o, const PlantSite&) {
                // Three random numbers, giving a width from 10.5 to 14.5; the rotation is fixed at
                // 0 and uses none.
                const float sx = 10.5f + platform::Rand() % 5, sy = 10.4f + platform::Rand() % 5,
                            sz = 10.05f + platform::Rand() % 5;
                o.m_pos[0] = {-55, 5, -40};
                o.m_objects[0].Place(sx, sy, sz, 0, 0, 0);
            })
            // The largest list of the scenery, compiled before the first pass that shows it.
            .Prepare([](auto& o) {
                // The test lets this step run before each pass while compiling the list only as
                // long as it is pending.
                if (o.m_objects[0].MeshListPending()) o.m_objects[0].CompileMeshList();
            })
            .Draw([](auto& o, const PlantDrawing& d) {
                Placed(d, Once(d), o.m_pos[0], 5, -2, 0, [&] { o.m_objects[0].Draw(); });
            })
            .SheetSetUp([](auto& o) { o.m_objects[0].Create(12.5f, 12.4f, 12.05f, 0, 0, 0); })
            .Sheet(
                "Draw(): its mesh list of four rock copies", 0,
                [](auto& o) { Upright([&] { o.m_objects[0].DrawCopies(); }); },
                [](auto& o) { o.m_objects[0].DrawCopies(); }),

        Row<CBlankDecoration>(kNoPlantKind, "CBlankDecoration").Place([](auto& o, const PlantSite&) {
            // The row has no Draw step, yet its three random numbers count: without them the later
            // rows that draw from the same sequence would get different sizes and turns.
            const float rx = static_cast<float>(platform::Rand() % 45),
                        ry = static_cast<float>(platform::Rand() % 45),
                        rz = static_cast<float>(platform::Rand() % 45);
            o.m_pos[0] = {8, 3, -32};
            o.m_objects[0].Create(10.5f, 10.4f, 10.05f, rx, ry, rz);
        }),

        Row<CBranchCluster>(kNoPlantKind, "CBranchCluster").Place([](auto& o, const PlantSite&) {
            o.m_pos[0] = {22, 0, -20};
            o.m_objects[0].Create(20.5f, 10.4f, 20.05f, 0, 0, 0);
        }),

        Row<CPlant13>(13, "CPlant13")
            .Pass(kLayer)
            .Pictures({Cao(13)})
            .Place([](auto& o, const PlantSite&) {
                // The height varies less than the other two: y runs from 50.4 to 54.4, while x
                // runs from 50.5 to 59.5. With the three turns below, the row uses six random
                // numbers.
                const float sx = 50.5f + platform::Rand() % 10, sy = 50.4f + platform::Rand() % 5,
                            sz = 50.05f + platform::Rand() % 10;
                const float rx = static_cast<float>(platform::Rand() % 45),
                            ry = static_cast<float>(platform::Rand() % 45),
                            rz = static_cast<float>(platform::Rand() % 45);
                CPlant13& p = o.m_objects[0];
                // Size and rotation are stored in the object as well as passed to Create, so the
                // two have to be kept equal.
                p.m_size = {sx, sy, sz};
                p.m_placeRotation = {rx, ry, rz};
                o.m_pos[0] = {-60, 2, -20};
                p.Create(sx, sy, sz, rx, ry, rz);
            })
            .Draw([](auto& o, const PlantDrawing& d) {
                Placed(d, Once(d), o.m_pos[0], 60.2f, 3, 28, [&] { o.m_objects[0].Draw(); });
            })
            .SheetSetUp([](auto& o) { o.m_objects[0].Create(55.5f, 52.4f, 55.05f, 0, 0, 0); })
            .Sheet(
                "Draw()", 0, [](auto& o) { Upright([&] { o.m_objects[0].DrawRestPose(); }); },
                [](auto& o) { o.m_objects[0].Draw(); }),

        Row<CPlant11>(11, "CPlant11")
            .Pass(kLayer)
            .Pictures({Cao(0)})
            .Place([](auto& o, const PlantSite&) {
                CPlant11& p = o.m_objects[0];
                p.m_size = {20.5f, 20.4f, 20.05f};
                p.m_placeRotation = {0, 0, 0};
                o.m_pos[0] = {-25, 9, -50};
                p.Create(p.m_size.x, p.m_size.y, p.m_size.z, 0, 0, 0);
            })
            .Draw([](auto& o, const PlantDrawing& d) {
                Placed(d, Once(d), o.m_pos[0], 20, -2, -5, [&] { o.m_objects[0].Draw(1, d.tuning); });
            })
            .SheetSetUp([](auto& o) { o.m_objects[0].Create(20.5f, 20.4f, 20.05f, 0, 0, 0); })
            .Sheet(
                "Draw(1)", 0, [](auto& o) { Upright([&] { o.m_objects[0].Draw(1); }); },
                [](auto& o) { o.m_objects[0].Draw(1); }),

        // The kinds that draw another kind's objects.
        Row<CPlant03>::Sharing(6, 3, "CPlant03")
            .Pass(kLayer)
            .Pictures({Cao(16)})
            .Draw([](auto& o, const PlantDrawing& d) {
                // The same object and offsets as kind 3, so both kinds stand on the same spot;
                // only the argument of Draw differs.
                Placed(d, Once(d), o.m_pos[0], 27, 4, -11, [&] { o.m_objects[0].Draw(0); });
            })
            .Sheet(
                "Draw(0)", 0, [](auto& o) { o.m_objects[0].DrawRestPose(0); },
                [](auto& o) { o.m_objects[0].Draw(0); }),

        Row<CPlant07>::Sharing(8, 7, "CPlant07")
            .Pass(kLayer)
            .Pictures({Cao(12), Cao(15), Cao(17)})
            .BindsItsOwn()
            .Draw([](auto& o, const PlantDrawing& d) {
                Stretched(Copies(d), -85,
                          [&] { o.m_objects[0].Draw(1, d.textures[0], d.textures[1], d.textures[2]); });
            })
            .Sheet(
                "Draw(1): plant B, petals half open", 2,
                [](auto& o) { Upright([&] { o.m_objects[0].DrawRestPose(1); }); },
                [](auto& o) { o.m_objects[0].DrawRestPose(1); }),

        Row<CPlant07>::Sharing(10, 7, "CPlant07")
            .Pass(kLayer)
            .Pictures({Cao(12), Cao(15), Cao(17)})
            .BindsItsOwn()
            .Draw([](auto& o, const PlantDrawing& d) {
                Stretched(Copies(d), -85,
                          [&] { o.m_objects[0].Draw(2, d.textures[0], d.textures[1], d.textures[2]); });
            })
            .Sheet(
                "Draw(2): plant C, petals half open", 0,
                [](auto& o) { Upright([&] { o.m_objects[0].DrawRestPose(2); }); },
                [](auto& o) { o.m_objects[0].DrawRestPose(2); }),

        // Objects 1 to 9 of kind 0, from the list the set-up compiled, twice side by side.
        Row<CPlant00>::Sharing(14, 0, "CPlant00")
            .Pass(kFloor)
            .Pictures({Cao(0)})
            .Draw([](auto& o, const PlantDrawing& d) {
                // The list belongs to kind 0, whose BuildLists step must have run first.
                DrawSink& sink = CurrentDrawSink();
                for (int i = 0; i < d.count; ++i) {
                    sink.PushMatrix();
                    sink.Translate(49.5f, 0.0f, 0.0f);
                    sink.CallList(o.m_lists[0]);
                    // This adds to the first translation, which puts the second copy at 73.5, 1,
                    // -8. Object 1, compiled at x = -42, thus appears at 7.5 and again at 31.5.
                    sink.Translate(24.0f, 1.0f, -8.0f);
                    sink.CallList(o.m_lists[0]);
                    sink.PopMatrix();
                }
            })
            .Sheet(
                "DrawStatic() of object 1, in the kind-14 list", 0,
                [](auto& o) { Upright([&] { o.m_objects[1].DrawStatic(); }); },
                [](auto& o) { o.m_objects[1].DrawStatic(); }),
    };
    return rows;
}

}  // namespace

// The rows in table order, without a copy. The span stays valid because the vector behind it is
// static and does not change.
std::span<const PlantKindOps> PlantRows() {
    return Rows();
}

// Finds a row by kind number, or returns null when the number is out of range or no row has it, so
// the caller must check. The index is built once from the rows; those whose kind lies outside the
// range are skipped, and if two rows had the same number the later one would win.
const PlantKindOps* PlantKindTable(int kind) {
    static const std::array<const PlantKindOps*, kPlantKindCount> byKind = [] {
        std::array<const PlantKindOps*, kPlantKindCount> table{};
        for (const PlantKindOps& row : Rows())
            if (row.kind >= 0 && row.kind < kPlantKindCount) table[static_cast<std::size_t>(row.kind)] = &row;
        return table;
    }();
    if (kind < 0 || kind >= kPlantKindCount) return nullptr;
    return byKind[static_cast<std::size_t>(kind)];
}

// Finds the row that makes the objects `row` draws: a row with its own make is returned as it is,
// and kind 14 leads to the row of kind 0. Borrowing goes one step only, since a row without make
// is not accepted as an owner. If no owner exists, the table itself is inconsistent, hence the
// exception.
const PlantKindOps& PlantObjectsRow(const PlantKindOps& row) {
    if (row.make) return row;
    for (const PlantKindOps& r : Rows())
        if (r.make && r.kind == row.objectsOf) return r;
    throw std::logic_error("a plant row draws the objects of a kind no row makes");
}

// Makes the objects of every row, in table order. Borrowing rows get an empty slot, so that slot n
// still belongs to row n, which ObjectsOf counts on.
CTankPlants::CTankPlants() {
    for (const PlantKindOps& row : Rows()) m_objects.push_back(row.make ? row.make() : nullptr);
}

// Turns the owning row's address into its index in the table. A row that makes its own objects
// must therefore be the table's element, as PlantRows and PlantKindTable hand it out, and not a
// copy, whose address has no position there. The owner's slot is filled, because only rows with
// make are owners.
CPlantObjects& CTankPlants::ObjectsOf(const PlantKindOps& row) {
    const PlantKindOps& owner = PlantObjectsRow(row);
    return *m_objects[static_cast<std::size_t>(&owner - Rows().data())];
}
