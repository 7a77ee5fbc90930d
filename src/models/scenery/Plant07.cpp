/*
 * Builds the meshes of a few plant parts in code (seed head, stem, petal, stamen, floating leaf)
 * and draws three groups of plants by placing scaled and turned copies of them. BuildLists has to
 * run first, since Draw returns at once until it has filled the petal rings and recorded the seed
 * head. Draw picks a layout by type; the layout fills its sway tables, then sends its parts to the
 * current draw sink under pushed matrices. The part scale is no part of the matrix: SetScale comes
 * before a part and stays in force after PopMatrix. Angles and phases advance as parts are drawn,
 * so the number of draws sets the speed.
 */
#include "models/scenery/Plant07.h"

#include <algorithm>
#include <cmath>

#include "models/scenery/PlantMesh.h"

// The sway state is static, so each object that draws moves it on for all the others too.
// UpdateSway works on the first phase and count, UpdateSway2 on the second pair.
float CPlant07::s_swayPhase = 0.0f;
int CPlant07::s_swayCount = 0;
float CPlant07::s_leafPhase = 0.0f;
int CPlant07::s_leafCount = 0;
// Direction of the angle DrawPlantB opens its flowers with. It is shared by the class, while
// m_petalAngle belongs to the object; the petal rings of the other two layouts keep a direction of
// their own in PetalRing.
bool CPlant07::s_petalFalling = true;

namespace {

using mesh::MeshVertex;
using mesh::Vec3;

constexpr double kPi = 3.14159265358979323846;

// The builders calculate in double and narrow to float here, at the moment a value is stored.
std::array<float, 3> F3(Vec3 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// A vector of length zero has no direction, so it yields +z instead of a division by zero.
Vec3 Unit(Vec3 v) {
    const double l = mesh::Length(v);
    return l > 0 ? (1.0 / l) * v : Vec3{0, 0, 1};
}

// ---------------------------------------------------------------------------------------------------
// The petal rings: bounds, steps, sizes and where their petals stand
// ---------------------------------------------------------------------------------------------------

struct RingRow {
    // The bounds are tilts in degrees, upper being the larger. A step of 0 marks a ring whose step
    // BuildLists derives; the two widths are the x scales at either bound, and StepPetalRing
    // blends between them.
    float upper, lower, step, scaleY, scaleZ, widthAtUpper, widthAtLower;
};
// Only the first ring of each flower (0, 4, 9, 14) has its own step; the others take the step that
// brings them from bound to bound in as many calls, so a flower opens and closes as one.
constexpr RingRow kRings[CPlant07::kPetalRings] = {
    {-10, -80, 0.05f, 0.4f, 1, 0.5f, 1},     {-5, -30, 0, 0.6f, 1, 0.3f, 0.8f},
    {0, -20, 0, 0.65f, 1, 0.3f, 0.45f},      {2.5f, -10, 0, 0.7f, 1, 0.1f, 0.2f},
    {-10, -80, 0.1f, 1, 0.5f, 0.2f, 0.3f},   {-5, -70, 0, 0.9f, 0.5f, 0.15f, 0.2f},
    {-2, -60, 0, 0.8f, 0.5f, 0.1f, 0.15f},   {0, -40, 0, 0.7f, 0.5f, 0.05f, 0.1f},
    {0, -20, 0, 0.6f, 0.5f, 0.05f, 0.1f},    {-10, -80, 0.1f, 0.4f, 0.5f, 0.2f, 0.3f},
    {-5, -70, 0, 0.6f, 0.5f, 0.15f, 0.2f},   {-2, -60, 0, 0.65f, 0.5f, 0.1f, 0.15f},
    {0, -40, 0, 0.7f, 0.5f, 0.05f, 0.1f},    {0, -30, 0, 0.75f, 0.5f, 0.05f, 0.1f},
    {-5, -80, 0.1f, 0.4f, 0.5f, 0.2f, 0.3f}, {0, -40, 0, 0.3f, 0.5f, 0.2f, 0.3f},
};

// These indices have to agree with the order of kRings and with the ring loops of the layouts: 0
// to 3 in DrawPlantC, then 4 to 8, 9 to 13 and 14 to 15 in DrawPlantA.
bool FirstOfFlower(int ring) {
    return ring == 0 || ring == 4 || ring == 9 || ring == 14;
}

// ---------------------------------------------------------------------------------------------------
// The meshes
// ---------------------------------------------------------------------------------------------------

// The centre mesh: a seed head, an egg-shaped pod pitted with florets, with thirteen small bracts
// standing out of it. The pod is a grid of 29 columns and 41 rings between the two poles, each column
// keeping its own copy of the poles and the first column repeated at the seam; the bracts are
// square pyramids, the first of them carrying the face the mesh starts with.
constexpr int kPodColumns = 29;
// Counts the rings between the poles; BuildCentre adds the two poles to get 43 rows.
constexpr int kPodRings = 41;
constexpr int kBracts = 13;
// Half extents of the head. They shape the pod here and are also the box BuildCentre fits the
// finished head into.
constexpr double kPodX = 0.3474, kPodY = 0.3416, kPodZ = 0.5;

// Gives a point on the pod's surface. around is a fraction of a full turn; down has to stay within
// 0 to 1, because beyond it the sine turns negative and a negative base with a fractional power
// gives NaN.
Vec3 PodPoint(double around, double down) {
    // down: 0 at the top pole, 1 at the bottom; the top is flattened, as a pod's face is.
    const double a = down * kPi;
    const double r = std::pow(std::sin(a), 0.8);
    // Nine whole waves around make the pits meet at the seam, and the sine of 12a vanishes at both
    // poles. The radius varies by at most 3.5 percent.
    const double pits = 1 + 0.035 * std::sin(9 * around * 2 * kPi) * std::sin(12 * a);
    // The sign is taken out before the power for the lower half, where the cosine is negative.
    // Exponent 0.7 keeps z high near the top, while 1.2 draws the lower half in towards the
    // middle.
    const double z = std::cos(a) >= 0 ? std::pow(std::cos(a), 0.7) : -std::pow(-std::cos(a), 1.2);
    return {kPodX * r * pits * std::cos(around * 2 * kPi), kPodY * r * pits * std::sin(around * 2 * kPi),
            kPodZ * z};
}

// Fills separate vertex, normal and texture lists that the faces index independently. The bracts
// go in before the pod, so face 0 belongs to the first bract; the closing assignments depend on
// that order.
CPlant07::CentreMesh BuildCentre() {
    CPlant07::CentreMesh m;
    const auto tex = [](double s, double t) {
        return std::array<float, 2>{static_cast<float>(0.56 + 0.23 * s),
                                    static_cast<float>(1.005 + 0.15 * t)};
    };
    // The bracts first: five corners each (apex, then the base square), six faces.
    for (int b = 0; b < kBracts; ++b) {
        const double around = (b + 0.5) / kBracts;
        // Spreads the bracts over three heights: b = 0, 1, 2 gives 0.55, 0.79, 0.67, and then the
        // pattern repeats. All of them lie below the middle of the pod.
        const double down = 0.55 + 0.12 * ((b * 5) % 3);
        // Pulled in to 0.8 of the surface point, so the bract's base is sunk in the pod and no gap
        // shows around it.
        const Vec3 base = 0.8 * PodPoint(around, down);
        const Vec3 out = Unit({std::cos(around * 2 * kPi), std::sin(around * 2 * kPi), -0.6});
        const Vec3 apex = base + 0.22 * out;
        // out has a sideways part for every bract, so this cross product with z does not vanish.
        // side and up then span the plane of the base square, at right angles to out.
        const Vec3 side = Unit(mesh::Cross(out, {0, 0, 1}));
        const Vec3 up = Unit(mesh::Cross(side, out));
        const double h = 0.035;
        const Vec3 corners[4] = {base + h * side, base + h * up, base - h * side, base - h * up};
        // Corner order 0, 1, apex, 2, 3, so the first side face is vertices 0, 1, 2.
        const int first = static_cast<int>(m.vertices.size());
        const int firstNormal = static_cast<int>(m.normals.size());
        const int firstTex = static_cast<int>(m.texCoords.size());
        // Translates the geometric order (four corners, then apex) into the storage order, where
        // the apex sits third. Side face 0 thus reads first, first + 1, first + 2.
        const int index[5] = {first, first + 1, first + 3, first + 4, first + 2};  // corners, apex
        m.vertices.push_back(F3(corners[0]));
        m.vertices.push_back(F3(corners[1]));
        m.vertices.push_back(F3(apex));
        m.vertices.push_back(F3(corners[2]));
        m.vertices.push_back(F3(corners[3]));
        for (int k = 0; k < 4; ++k)
            m.normals.push_back(F3(Unit(mesh::Cross(corners[(k + 1) % 4] - corners[k], apex - corners[k]))));
        m.normals.push_back(F3(-1.0 * out));
        m.texCoords.push_back(tex(0.35, 0.2));
        m.texCoords.push_back(tex(0.65, 0.2));
        m.texCoords.push_back(tex(0.5, 0.8));
        const auto u = [](int v) { return static_cast<std::uint16_t>(v); };
        // All six faces of a bract share these three texture coordinates; four sides and two base
        // halves need no more.
        const std::array<std::uint16_t, 3> texes{u(firstTex), u(firstTex + 1), u(firstTex + 2)};
        for (int k = 0; k < 4; ++k) {
            const std::uint16_t n = u(firstNormal + k);
            m.faces.push_back({{u(index[k]), u(index[(k + 1) % 4]), u(index[4])}, {n, n, n}, texes});
        }
        // The base square is split into two triangles along the diagonal from corner 0 to corner
        // 2, both using the fifth normal.
        const std::uint16_t n = u(firstNormal + 4);
        m.faces.push_back({{u(index[0]), u(index[3]), u(index[2])}, {n, n, n}, texes});
        m.faces.push_back({{u(index[0]), u(index[2]), u(index[1])}, {n, n, n}, texes});
    }
    // The pod: vertex, normal and texture coordinate share one index per grid point.
    const int base = static_cast<int>(m.vertices.size());
    const int baseNormal = static_cast<int>(m.normals.size());
    const int baseTex = static_cast<int>(m.texCoords.size());
    // 30 stored columns of 43 rows make 1290 grid points after the 65 bract vertices, so the
    // highest vertex index is 1354. The indices are 16 bits wide, which limits how fine the grid
    // may become.
    const int rows = kPodRings + 2;  // the two poles included
    for (int c = 0; c <= kPodColumns; ++c)
        for (int r = 0; r < rows; ++r) {
            // The modulo gives the repeated last column exactly the positions of column 0, so the
            // seam closes without a crack. The texture coordinate below uses c itself and runs on
            // to the full width instead of jumping back.
            const double around = static_cast<double>(c % kPodColumns) / kPodColumns;
            const double down = static_cast<double>(r) / (rows - 1);
            const Vec3 p = PodPoint(around, down);
            m.vertices.push_back(F3(p));
            // Between the poles this is the normal of a plain ellipsoid with the same half axes,
            // so the pits show in the outline but not in the normals. The poles get straight up
            // and down.
            const Vec3 n = r == 0 ? Vec3{0, 0, 1}
                           : r == rows - 1
                               ? Vec3{0, 0, -1}
                               : Unit({p.x / (kPodX * kPodX), p.y / (kPodY * kPodY), p.z / (kPodZ * kPodZ)});
            m.normals.push_back(F3(n));
            m.texCoords.push_back(tex(static_cast<double>(c) / kPodColumns, down));
        }
    // Grid points are stored column by column: column 2, row 3 lies at offset 2 x 43 + 3 = 89 from
    // the start of the pod.
    const auto at = [&](int base0, int c, int r) { return static_cast<std::uint16_t>(base0 + c * rows + r); };
    for (int c = 0; c < kPodColumns; ++c)
        for (int r = 0; r < rows - 1; ++r) {
            const auto tri = [&](int c0, int r0, int c1, int r1, int c2, int r2) {
                m.faces.push_back({{at(base, c0, r0), at(base, c1, r1), at(base, c2, r2)},
                                   {at(baseNormal, c0, r0), at(baseNormal, c1, r1), at(baseNormal, c2, r2)},
                                   {at(baseTex, c0, r0), at(baseTex, c1, r1), at(baseTex, c2, r2)}});
            };
            // Each grid cell gives two triangles except at the poles, where one of them would have
            // two corners in the same place. The first is therefore left out in the top row and
            // the second in the bottom row.
            if (r > 0) tri(c, r, c + 1, r, c, r + 1);
            if (r < rows - 2) tri(c + 1, r, c + 1, r + 1, c, r + 1);
        }
    // The bracts stand out of the pod: fit the whole head into its box, axis by axis.
    for (int axis = 0; axis < 3; ++axis) {
        const double half = axis == 0 ? kPodX : axis == 1 ? kPodY : kPodZ;
        // Starting values far outside the mesh, so the first vertex replaces both.
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : m.vertices) {
            lo = std::min(lo, v[static_cast<std::size_t>(axis)]);
            hi = std::max(hi, v[static_cast<std::size_t>(axis)]);
        }
        for (auto& v : m.vertices) {
            float& c = v[static_cast<std::size_t>(axis)];
            // Maps lo to -half and hi to +half. It moves positions and leaves the normals as
            // calculated before. An axis without any extent would divide by zero, which the pod's
            // own size rules out.
            c = static_cast<float>(-half + (c - lo) / (hi - lo) * 2 * half);
        }
    }
    // The face the mesh starts with, as it was made.
    m.vertices[0] = {-0.0657f, 0.1707f, 0.2056f};
    m.normals[0] = {0.6506f, -0.0159f, -0.7593f};
    m.texCoords[0] = {0.6582f, 1.0137f};
    // This comes after the fit, so the values set here are not rescaled. Vertex 0 is also a corner
    // of three other faces of the first bract, which move along with it.
    m.faces[0].vertex = {0, 1, 2};
    // The loop gave all three corners of face 0 the flat normal 0; from here on they take normals
    // 0, 1 and 2 and the face is shaded across.
    m.faces[0].normal = {0, 1, 2};
    m.faces[0].tex = {0, 1, 2};
    return m;
}

// The stem: a thin five-sided tube from its top ring at z 0.5 down to z -0.49, its axis wandering a
// little, so a stem bent only by the layout's sine still does not look drawn with a ruler. Around the
// ring it takes a narrow band of the leaf material about its midrib, along it the whole green half.
std::vector<MeshVertex> BuildStem() {
    // Stored ring after ring, kStemSides vertices each, which is the indexing DrawStem uses.
    std::vector<MeshVertex> v(static_cast<std::size_t>(CPlant07::kStemRings * CPlant07::kStemSides));
    constexpr double kRadius = 0.0063;
    for (int r = 0; r < CPlant07::kStemRings; ++r) {
        // Runs from 0 at the top ring to 1 at ring 50. The axis height falls with it: 0.4991 at
        // ring 0, about 0.005 at ring 25 and -0.49 at ring 50.
        const double u = r / 50.0;
        const Vec3 c{-0.0154 + 0.034 * std::sin(1.7 * u) - 0.006 * std::sin(9 * u),
                     -0.0080 - 0.019 * std::sin(3.1 * u) + 0.004 * std::sin(13 * u), 0.4991 - 0.9891 * u};
        for (int k = 0; k < CPlant07::kStemSides; ++k) {
            const double a = 2 * kPi * k / CPlant07::kStemSides;
            MeshVertex& m = v[static_cast<std::size_t>(r * CPlant07::kStemSides + k)];
            m.pos = F3(c + kRadius * Vec3{std::cos(a), std::sin(a), 0});
            m.normal = F3({std::cos(a), std::sin(a), 0});
            m.tex = {static_cast<float>(0.27 + 0.015 * k), static_cast<float>(1.02 + 0.43 * u)};
        }
    }
    // Ring 0 centred on (-0.0154, -0.0080, 0.4991).
    return v;
}

// The petal: a spoon-shaped sheet, tip row first, its base vertex at (0.068951, -0.114618, 0.494455)
// where the rings set it on the flower centre; cupped toward -z, widest two thirds of the way out,
// the tip rounded. It takes the petal half of the material, base to tip along t.
std::vector<MeshVertex> BuildPetal() {
    // The sheet is first computed from a formula, then a few points are set by hand, then the
    // whole is fitted to its box and given normals. Each stage works on the positions the one
    // before has left.
    plantmesh::RingMesh m;
    m.width = CPlant07::kPetalColumns;
    m.vertices.resize(static_cast<std::size_t>(CPlant07::kPetalRows * CPlant07::kPetalColumns));
    const Vec3 base{0.068951, -0.114618, 0.494455};
    const Vec3 tip{-0.184, 0.134, 0.478};
    const Vec3 along = Unit(tip - base);
    // A quarter turn of along in the xy plane; z is left out, so the petal's width lies flat.
    const Vec3 across = Unit({-along.y, along.x, 0});  // column 0 to column 4 runs toward +across
    const double length = mesh::Length(tip - base);
    // Half width against the distance from base to tip: 0.018 at the base, broadest with 0.062 at
    // 0.65, and 0.033 at the tip.
    const mesh::Profile halfWidth({{0, 0.018}, {0.3, 0.045}, {0.65, 0.062}, {0.9, 0.05}, {1, 0.033}});
    for (int row = 0; row < CPlant07::kPetalRows; ++row) {
        // The 8 is the index of the base row, so row 0 gives 1, row 4 gives 0.5 and row 8 gives 0.
        const double out = 1.0 - row / 8.0;  // 0 at the base row, 1 at the tip
        const double w = halfWidth(out);
        for (int k = 0; k < CPlant07::kPetalColumns; ++k) {
            const double side = (k - 2) / 2.0;
            // Deepest along the midrib, with 30 percent of that depth left at the edges. Halfway
            // out the midrib sinks by about 0.069; from about 0.91 outwards the min holds the sine
            // at zero and the cup is gone.
            const double cup = 0.07 * std::sin(kPi * std::min(out * 1.1, 1.0)) * (1 - 0.7 * side * side);
            const double round = (1 - side * side) * 0.04 * out * out;  // the tip row bows out
            const Vec3 p =
                base + (out * length + round) * along + (side * w) * across + Vec3{0, 0, -cup - 0.02 * out};
            m.At(row, k).pos = F3(p);
            m.At(row, k).tex = {static_cast<float>(0.1 + 0.8 * k / 4.0),
                                static_cast<float>(1.5 + 0.48 * out)};
        }
    }
    // Marks the points placed by hand, so that the fit below can tell them from the computed ones.
    std::vector<bool> fixed(m.vertices.size(), false);
    const auto give = [&](int row, int k, Vec3 p) {
        m.SetPos(row, k, p);
        fixed[static_cast<std::size_t>(row * CPlant07::kPetalColumns + k)] = true;
    };
    // Columns 0 and 1 of the tip row share one point, and so do 3 and 4. The outer cells there
    // shrink to triangles, which rounds the tip.
    give(0, 0, {-0.197, 0.098, 0.476});
    give(0, 1, {-0.197, 0.098, 0.476});
    give(0, 2, {-0.184, 0.134, 0.478});
    give(0, 3, {-0.152, 0.146, 0.476});
    give(0, 4, {-0.152, 0.146, 0.476});
    give(8, 0, {0.067, -0.132, 0.5});
    give(8, 2, base);
    // The box has to contain the hand-set points, since those are the petal's known corners.
    plantmesh::FitToExtents(m, fixed, {{-0.209, -0.1527, 0.4246}, {0.0993, 0.1527, 0.5}});
    // Comes last because the fit still moves points, and the normals should belong to the final
    // shape.
    plantmesh::BladeNormals(m, {0, 0, 1});
    return m.vertices;
}

// The stamen: a filament from its base ring at z 0.3525 up to an anther at z 0.5, three-sided,
// in the flower's golden heart.
std::vector<MeshVertex> BuildStamen() {
    // Three rings of three vertices, the anther first and the base last, so the base starts at
    // index 6.
    plantmesh::RingMesh m;
    m.width = 3;
    m.vertices.resize(9);
    const Vec3 centres[3] = {{-0.012, -0.046, 0.5}, {-0.022, -0.038, 0.444}, {-0.030, -0.030, 0.3525}};
    const double radii[3] = {0.03, 0.012, 0.02};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
            const double a = 2 * kPi * k / 3 + 3.5;
            m.SetPos(r, k, centres[r] + radii[r] * Vec3{std::cos(a), std::sin(a), 0});
            m.At(r, k).tex = {static_cast<float>(0.6 + 0.05 * k), static_cast<float>(1.03 + 0.05 * r)};
        }
    std::vector<bool> fixed(9, false);
    // DrawPlantA moves exactly this point to the origin before turning each stamen into place. If
    // it changes here, the translation there has to change with it.
    m.SetPos(2, 0, {-0.0484923, -0.0177504, 0.352539});
    fixed[6] = true;
    plantmesh::FitToExtents(m, fixed, {{-0.052, -0.0584, 0.3525}, {0.0202, -0.0135, 0.5}});
    plantmesh::TubeNormals(m, {0, 0, 1});
    return m.vertices;
}

// The disc leaf: a round floating leaf, its rim turned up into a shallow dish with a gentle wave,
// the inner octagon lower and the centre lowest. Mapped flat onto the leaf material with its midrib
// running across the disc.
CPlant07::DiscLeaf BuildDisc() {
    CPlant07::DiscLeaf d{};
    // The angle of the hand-set first rim point (-0.045, 0.5). Rim and octagon both count from it,
    // so rim vertex 0 and octagon point 0 lie on the same spoke.
    const double start = std::atan2(0.5, -0.045);
    const auto texAt = [](double x, double y) {
        return std::array<float, 2>{static_cast<float>(0.30 + 0.5 * x),
                                    static_cast<float>(1.0 + 0.44 * (y + 0.5))};
    };
    for (int i = 0; i < CPlant07::kRimVertices; ++i) {
        // The modulo brings vertex 32 back to the angle of vertex 0, which closes the rim.
        const double a = start + 2 * kPi * (i % 32) / 32;
        // Three whole waves around the rim keep the height equal at start and end; it ranges from
        // 0.165 to 0.241.
        const double z = 0.203 + 0.038 * std::sin(3 * (a - start));
        d.rim[static_cast<std::size_t>(i)] = F3({0.5 * std::cos(a) * 0.988, 0.5 * std::sin(a), z});
    }
    d.rim[0] = d.rim[32] = {-0.045f, 0.5f, 0.203f};
    for (int j = 0; j < 8; ++j) {
        const double a = start + 2 * kPi * j / 8;
        d.octagon[static_cast<std::size_t>(j)] = F3({0.2 * std::cos(a), 0.2 * std::sin(a), 0.035});
    }
    d.centre = {0.015f, 0.023f, -0.046f};
    for (int i = 0; i < CPlant07::kRimVertices; ++i) {
        const auto& p = d.rim[static_cast<std::size_t>(i)];
        // The normals lean towards the middle, as those of a dish do, and less so further in:
        // factor 0.45 on the rim, 0.3 on the octagon and 0.15 at the centre.
        d.normals.push_back(F3(Unit({-0.45 * p[0], -0.45 * p[1], 1})));
        d.texCoords.push_back(texAt(p[0], p[1]));
    }
    for (const auto& p : d.octagon) {
        d.normals.push_back(F3(Unit({-0.3 * p[0], -0.3 * p[1], 1})));
        d.texCoords.push_back(texAt(p[0], p[1]));
    }
    // The centre has nine normals, one for each spoke of the inner strip, with the ninth equal to
    // the first. They follow the 33 rim and 8 octagon normals, at indices 41 to 49, and have no
    // texture coordinates of their own.
    for (int j = 0; j <= 8; ++j) {
        const auto& p = d.octagon[static_cast<std::size_t>(j % 8)];
        d.normals.push_back(F3(Unit({-0.15 * p[0], -0.15 * p[1], 1})));
    }
    return d;
}

// The octagon point rim vertex i joins: the even points face rim vertices 0, 8, 16 and 24, the odd
// ones serve the seven between.
int OctagonOfRim(int i) {
    // Rim steps are 11.25 degrees and octagon steps 45. Rim vertex 12, at 135 degrees, gives 12 /
    // 8 = 1 and so point 3, also at 135; vertex 32 wraps round to point 0.
    const int k = i % 32;
    return k % 8 == 0 ? (k / 8) * 2 : (k / 8) * 2 + 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------------------------

const std::array<CPlant07::PetalLayout, CPlant07::kPetalRings>& CPlant07::PetalLayouts() {
    // Rows are count, first angle and spacing, in the same ring order as kRings. Count times
    // spacing makes 360 in every row, so the petals go evenly round.
    static const std::array<PetalLayout, kPetalRings> layouts = {{
        {3, 0, 120},
        {4, 45, 90},
        {5, 0, 72},
        {6, 45, 60},  // plant C
        {6, 0, 60},
        {6, 30, 60},
        {6, 0, 60},
        {6, 30, 60},
        {6, 0, 60},  // plant A, flower 1
        {6, 0, 60},
        {6, 30, 60},
        {6, 0, 60},
        {6, 30, 60},
        {6, 0, 60},  // plant A, flower 2
        {6, 0, 60},
        {9, 0, 40},  // plant A, flower 3
    }};
    return layouts;
}

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// four table functions after it work the same way.
const CPlant07::CentreMesh& CPlant07::CentreTable() {
    static const CentreMesh table = BuildCentre();
    return table;
}

const std::vector<MeshVertex>& CPlant07::StemTable() {
    static const auto table = BuildStem();
    return table;
}

const std::vector<MeshVertex>& CPlant07::PetalTable() {
    static const auto table = BuildPetal();
    return table;
}

const std::vector<MeshVertex>& CPlant07::StamenTable() {
    static const auto table = BuildStamen();
    return table;
}

const CPlant07::DiscLeaf& CPlant07::DiscTable() {
    static const DiscLeaf table = BuildDisc();
    return table;
}

// ---------------------------------------------------------------------------------------------------
// Set-up and animation
// ---------------------------------------------------------------------------------------------------

void CPlant07::BuildLists() {
    m_meshList = DrawMesh();
    // Carried from one ring to the next: the first ring of a flower sets it and the rest of that
    // flower divide by it. Ring 0 is such a first ring, so it is set before it is ever used.
    long double calls = 0;
    for (int i = 0; i < kPetalRings; ++i) {
        const RingRow& row = kRings[i];
        PetalRing& ring = m_petalRings[static_cast<std::size_t>(i)];
        if (FirstOfFlower(i)) {
            // Ring 0 travels 70 degrees in steps of 0.05, which makes 1400 calls.
            calls = (static_cast<long double>(row.upper) - row.lower) / row.step;
            ring.step = row.step;
        } else {
            // Ring 1 has 25 degrees to cover in those same 1400 calls, so its step is about
            // 0.0179.
            ring.step = static_cast<float>((static_cast<long double>(row.upper) - row.lower) / calls);
        }
        ring.upper = row.upper;
        ring.lower = row.lower;
        // All rings start at the upper bound and on the way down, so the rings of a flower begin
        // together.
        ring.angle = row.upper;
        ring.falling = true;
        ring.scaleY = row.scaleY;
        ring.scaleZ = row.scaleZ;
        ring.widthAtUpper = row.widthAtUpper;
        ring.widthAtLower = row.widthAtLower;
    }
    // Set last: from here on Draw no longer returns early.
    m_built = true;
}

void CPlant07::UpdateSway(float* table, int n) {
    AdvanceSwayPhase(s_swayPhase, s_swayCount, 0.15707962f, 10);
    FillSwayTable(table, n, 0.005f, 0.31415924f, s_swayPhase);
    // The first two entries are pinned to zero after the fill, whatever the phase.
    if (n > 0) table[0] = 0;
    if (n > 1) table[1] = 0;
}

// Runs on its own phase and count, so the leaves do not depend on how often UpdateSway is called.
void CPlant07::UpdateSway2(float* table, int n) {
    AdvanceSwayPhase(s_leafPhase, s_leafCount, 0.15707962f, 10);
    FillSwayTable(table, n, 0.005f, 0.31415924f, s_leafPhase);
    // The rim closes on itself: its first and last vertices are one point.
    if (n > 0) table[0] = table[n - 1];
}

void CPlant07::ClearTable(float* table, int n) {
    for (int i = 0; i < n; ++i) table[i] = 0;
}

void CPlant07::FillSine(float* table, int n, float frequency, float amplitude) {
    for (int i = 0; i < n; ++i)
        table[i] = static_cast<float>(std::sin(static_cast<double>(i) * frequency) * amplitude);
}

// Moves one ring by k of its step and returns the x scale for its petals at the new angle. Each
// call moves the ring, so a ring drawn twice in a frame would open twice as fast.
float CPlant07::StepPetalRing(int ring, float k) {
    PetalRing& p = m_petalRings[static_cast<std::size_t>(ring)];
    // The bounds are tested before the step, so the angle overshoots by less than one step.
    if (p.angle > p.upper) p.falling = true;
    // Between the bounds neither test applies and the ring keeps its direction.
    if (p.angle < p.lower) p.falling = false;
    // DrawPlantA passes a k of 0.5: ring 4 has 700 full steps from bound to bound and so takes
    // 1400 draws.
    p.angle = p.falling ? p.angle - k * p.step : p.angle + k * p.step;
    // A linear blend between the two widths. Ring 0 at -45 degrees is halfway from -10 to -80, so
    // 0.5 x (1 - 0.5) + 0.5 gives 0.75.
    return std::fabs((p.angle - p.upper) / (p.lower - p.upper) * (p.widthAtLower - p.widthAtUpper)) +
           p.widthAtUpper;
}

// ---------------------------------------------------------------------------------------------------
// Transforms and meshes
// ---------------------------------------------------------------------------------------------------

void CPlant07::SetRotation(float angleDegrees, float axisX, float axisY, float axisZ) {
    // Borrows the matrix calculation of CPartTransform and keeps the result for the EmitVertex
    // calls that follow.
    CPartTransform t;
    t.SetRotation(angleDegrees, axisX, axisY, axisZ);
    m_localMatrix = t.m_localMatrix;
}

// Normal and texture index are separate because the centre of the disc has normals of its own but
// borrows the texture coordinates of the octagon.
void CPlant07::EmitVertex(float x, float y, float z, int normalIndex, int texIndex) const {
    const DiscLeaf& d = DiscTable();
    const auto& n = d.normals[static_cast<std::size_t>(normalIndex)];
    const auto& t = d.texCoords[static_cast<std::size_t>(texIndex)];
    CPartTransform transform;
    transform.m_localMatrix = m_localMatrix;
    transform.EmitVertex(x, y, z, n[0], n[1], n[2], t[0], t[1]);
}

// Every seed head goes through here. DrawRestPose sets m_centreAtOnce to have the vertices sent
// directly in place of the recorded list.
void CPlant07::CallList() {
    if (m_centreAtOnce)
        SendCentreMesh();
    else
        CurrentDrawSink().CallList(m_meshList);
}

void CPlant07::SendCentreMesh() {
    DrawSink& sink = CurrentDrawSink();
    const CentreMesh& m = CentreTable();
    // The scale is read when the vertices are sent. A recorded list therefore keeps the scale in
    // force when BuildLists ran, while a direct send takes the one from the last SetScale.
    const auto [px, py, pz] = PartScale();
    sink.Begin(kDrawTriangles);
    for (const Face& f : m.faces)
        for (int c = 0; c < 3; ++c) {
            const auto& v = m.vertices[f.vertex[static_cast<std::size_t>(c)]];
            const float pos[3] = {px * v[0] * 0.5f, py * v[1] * 0.5f, pz * v[2] * 0.5f};
            sink.Vertex(pos, m.normals[f.normal[static_cast<std::size_t>(c)]].data(),
                        m.texCoords[f.tex[static_cast<std::size_t>(c)]].data());
        }
    sink.End();
}

// Records the seed head under a fresh list number and returns it; BuildLists stores it for
// CallList.
unsigned CPlant07::DrawMesh() {
    DrawSink& sink = CurrentDrawSink();
    const unsigned list = sink.GenList();
    sink.NewList(list);
    SendCentreMesh();
    sink.EndList();
    return list;
}

// Sends one strip for each pair of neighbouring rings. lastRing itself is read as well, so it may
// be at most the last ring of the table, and both offset arrays need lastRing + 1 entries.
void CPlant07::DrawStem(const float*, const float*, const float* offsetA, const float* offsetB, int firstRing,
                        int lastRing) {
    DrawSink& sink = CurrentDrawSink();
    const auto& table = StemTable();
    const auto [px, py, pz] = PartScale();
    EmitEmptyQuads();
    const auto send = [&](int ring, int k) {
        const MeshVertex& v = table[static_cast<std::size_t>(ring * kStemSides + k % kStemSides)];
        // The offsets are added before the scale, so they are in mesh units: 0.1 at a py of 30
        // shifts the ring by 3. Only y is shifted, which keeps the bend in one plane.
        const float pos[3] = {px * v.pos[0], (v.pos[1] + offsetA[ring] + offsetB[ring]) * py, pz * v.pos[2]};
        sink.Vertex(pos, v.normal.data(), v.tex.data());
    };
    for (int r = firstRing; r < lastRing; ++r) {
        sink.Begin(kDrawQuadStrip);
        // Goes one past the last side; the modulo in send leads back to vertex 0 and closes the
        // tube.
        for (int k = 0; k <= kStemSides; ++k) {
            send(r, k);
            send(r + 1, k);
        }
        sink.End();
    }
}

// The sheet is sent rigid, one strip per pair of rows. What movement a petal shows comes from the
// matrices its caller has set.
void CPlant07::DrawLeafA(const float*, const float*) {
    DrawSink& sink = CurrentDrawSink();
    const auto& table = PetalTable();
    const auto [px, py, pz] = PartScale();
    EmitEmptyQuads();
    for (int r = 0; r + 1 < kPetalRows; ++r) {
        sink.Begin(kDrawQuadStrip);
        // An open sheet, so unlike the stem no column is repeated at the end.
        for (int k = 0; k < kPetalColumns; ++k)
            for (int row : {r, r + 1}) {
                const MeshVertex& v = table[static_cast<std::size_t>(row * kPetalColumns + k)];
                const float pos[3] = {px * v.pos[0], py * v.pos[1], pz * v.pos[2]};
                sink.Vertex(pos, v.normal.data(), v.tex.data());
            }
        sink.End();
    }
}

void CPlant07::DrawLeafB(const float* a, const float* b) {
    DrawLeafA(a, b);
}

// Draws the disc in two strips: rim to octagon, then octagon to centre. rimOffsets needs
// kRimVertices entries with equal first and last values, otherwise the rim gapes where it closes;
// UpdateSway2 sees to that.
void CPlant07::DrawLeafStrip(const float*, const float* rimOffsets) {
    DrawSink& sink = CurrentDrawSink();
    const DiscLeaf& d = DiscTable();
    const auto [px, py, pz] = PartScale();
    // Replaces whatever turn m_localMatrix held by one of 0 degrees, because EmitVertex below
    // applies that matrix.
    SetRotation(0, 0, 0, 1);
    EmitEmptyQuads();
    sink.Begin(kDrawQuadStrip);
    for (int i = 0; i < kRimVertices; ++i) {
        const auto& r = d.rim[static_cast<std::size_t>(i)];
        const float o = rimOffsets[i];
        // One offset goes to all three axes, so a rim vertex moves along a slant. The octagon and
        // the centre stay still.
        EmitVertex(px * r[0] + px * o, py * r[1] + py * o, pz * r[2] + pz * o, i, i);
        // Neighbouring rim vertices often share an octagon point; the quads between them then
        // collapse to triangles, and 32 rim steps join 8 inner ones without gaps.
        const int j = OctagonOfRim(i);
        const auto& q = d.octagon[static_cast<std::size_t>(j)];
        EmitVertex(px * q[0], py * q[1], pz * q[2], kRimVertices + j, kRimVertices + j);
    }
    sink.End();
    sink.Begin(kDrawQuadStrip);
    for (int j = 0; j <= 8; ++j) {
        const auto& q = d.octagon[static_cast<std::size_t>(j % 8)];
        EmitVertex(px * q[0], py * q[1], pz * q[2], kRimVertices + j % 8, kRimVertices + j % 8);
        // The centre is sent again for each spoke, each time with that spoke's own normal and the
        // texture coordinate of the octagon point beside it.
        EmitVertex(px * d.centre[0], py * d.centre[1], pz * d.centre[2], kRimVertices + 8 + j,
                   kRimVertices + j % 8);
    }
    sink.End();
}

// Same pattern as the petal, but k runs to 3 and wraps to 0, since the stamen is a closed tube.
void CPlant07::DrawTablePart(const float*, const float*) {
    DrawSink& sink = CurrentDrawSink();
    const auto& table = StamenTable();
    const auto [px, py, pz] = PartScale();
    EmitEmptyQuads();
    for (int r = 0; r + 1 < kStamenRings; ++r) {
        sink.Begin(kDrawQuadStrip);
        for (int k = 0; k <= 3; ++k)
            for (int ring : {r, r + 1}) {
                const MeshVertex& v = table[static_cast<std::size_t>(ring * 3 + k % 3)];
                const float pos[3] = {v.pos[0] * px, v.pos[1] * py, v.pos[2] * pz};
                sink.Vertex(pos, v.normal.data(), v.tex.data());
            }
        sink.End();
    }
}

// ---------------------------------------------------------------------------------------------------
// The layouts
// ---------------------------------------------------------------------------------------------------

// The local tables every layout fills first: making them steps the sway counters once.
struct CPlant07::LayoutTables {
    // The sizes match the readers: 33 offsets for the disc's rim, 51 for the stem's rings. bend
    // holds nothing yet and has to be filled by Stem or FillSine before DrawStem reads it.
    explicit LayoutTables(CPlant07& plant) : m_plant(plant) {
        plant.UpdateSway(sway, 17);
        plant.UpdateSway2(leaf, 33);
        ClearTable(zeros, 51);
    }
    // A stem turned as the layouts turn most of theirs, bent through these tables.
    void Stem(float f, float a, int first, int last, int sx, int sy, int sz) {
        // Overwrites bend on each call, so the curve of one stem does not carry over to the next.
        // It also changes the part scale, which any part drawn afterwards has to set anew.
        m_plant.Stem(f, a, first, last, sx, sy, sz, true, bend, zeros);
    }

    float sway[17];
    float leaf[33];
    float zeros[51];
    float bend[51];

private:
    CPlant07& m_plant;
};

// Draws one plant group at its place in the scene. The three texture arguments are not in the
// order of the types: type 0 binds b, type 1 binds c and type 2 binds a. Any other type draws
// nothing.
void CPlant07::Draw(int type, unsigned a, unsigned b, unsigned c) {
    // The petal rings hold nothing until the set-up has filled them.
    if (!m_built) return;
    // Made for what its constructor does. The layout then makes a set of its own, so the sway is
    // advanced twice for a type that draws and once for one that does not.
    [[maybe_unused]] const LayoutTables step(*this);
    DrawSink& sink = CurrentDrawSink();
    switch (type) {
        case 0:
            sink.PushMatrix();
            BindSceneryTexture(b);
            sink.Translate(-14, 0, -9.4f);
            DrawPlantA(3);
            sink.PopMatrix();
            break;
        case 1:
            sink.PushMatrix();
            BindSceneryTexture(c);
            sink.Translate(7.5f, -5, 20);
            sink.PushMatrix();
            // Scaling after the translation shrinks the plant but not its distance from the
            // origin.
            sink.Scale(0.3f, 0.3f, 0.3f);
            DrawPlantB();
            sink.PopMatrix();
            sink.PopMatrix();
            break;
        case 2:
            sink.PushMatrix();
            BindSceneryTexture(a);
            sink.Translate(26, 0, -9.4f);
            DrawPlantC();
            sink.PopMatrix();
            break;
        default:
            break;
    }
}

void CPlant07::DrawRestPose(int type) {
    // Half open, the sheet's view of every flower; nothing of the tank's animation moves.
    const auto rings = m_petalRings;
    // Everything the layouts change while drawing is copied first and written back at the end. The
    // copies come before BuildLists, which overwrites the rings and m_built.
    const float petalAngle = m_petalAngle;
    const float swayPhase = s_swayPhase, leafPhase = s_leafPhase;
    const int swayCount = s_swayCount, leafCount = s_leafCount;
    const bool petalFalling = s_petalFalling;
    const bool built = m_built, centreAtOnce = m_centreAtOnce;
    if (!m_built) BuildLists();
    // Ring 0 is put at -45, the middle of -10 and -80. StepPetalRing still moves each ring by one
    // step before it is drawn; restoring the rings takes that back.
    for (PetalRing& r : m_petalRings) r.angle = 0.5f * (r.upper + r.lower);
    m_petalAngle = -40;
    m_centreAtOnce = true;
    switch (type) {
        case 0:
            DrawPlantA(3);
            break;
        case 1:
            // At the size Draw gives it.
            CurrentDrawSink().PushMatrix();
            CurrentDrawSink().Scale(0.3f, 0.3f, 0.3f);
            DrawPlantB();
            CurrentDrawSink().PopMatrix();
            break;
        case 2:
            DrawPlantC();
            break;
        default:
            break;
    }
    m_centreAtOnce = centreAtOnce;
    m_petalRings = rings;
    m_petalAngle = petalAngle;
    s_swayPhase = swayPhase;
    s_leafPhase = leafPhase;
    s_swayCount = swayCount;
    s_leafCount = leafCount;
    s_petalFalling = petalFalling;
    m_built = built;
}

// Draws one stem of its own curve between rings first and last. Matrix changes end with the pop,
// but bend and the part scale keep what was set here.
void CPlant07::Stem(float frequency, float amplitude, int first, int last, int sx, int sy, int sz,
                    bool turned, float* bend, const float* zeros) {
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    FillSine(bend, 51, frequency, amplitude);
    if (turned) {
        // Brings the mesh's z axis upright, so ring 0 is at the top. With a z scale of 20 it
        // stands near height 10, which is where the layouts place many of their flowers.
        sink.Rotate(-90, 1, 0, 0);
        // Acts on the mesh before it is stood up, and so swings the plane of the bend by 45
        // degrees about the stem.
        sink.Rotate(45, 0, 0, 1);
    }
    SetScale(sx, sy, sz);
    DrawStem(nullptr, nullptr, zeros, bend, first, last);
    sink.PopMatrix();
}

// Steps the ring once, then draws all its petals with the same tilt and width, turned evenly about
// the y axis.
void CPlant07::DrawPetalRing(int ring, float k, const float* sway) {
    DrawSink& sink = CurrentDrawSink();
    const float width = StepPetalRing(ring, k);
    const PetalRing& p = m_petalRings[static_cast<std::size_t>(ring)];
    const PetalLayout& l = PetalLayouts()[static_cast<std::size_t>(ring)];
    const auto [px, py, pz] = PartScale();
    for (int i = 0; i < l.count; ++i) {
        sink.PushMatrix();
        sink.Rotate(l.first + l.spacing * static_cast<float>(i), 0, 1, 0);
        sink.PushMatrix();
        // The transforms reach a vertex from the last one up: base to the origin, turn upright,
        // tilt, then this scale. The width thus stretches the tilted petal along the ring's own x
        // axis.
        sink.Scale(width, p.scaleY, p.scaleZ);
        // Near the upper bound the petal stands almost straight and the flower is closed; towards
        // -80 it lies nearly flat and the flower is open.
        sink.Rotate(p.angle, 1, 0, 0);
        // The mesh runs from base to tip at roughly 135 degrees in the xy plane; this brings it to
        // about 90, along y.
        sink.Rotate(-45, 0, 0, 1);
        // Minus the base vertex of BuildPetal times the part scale. It puts the base on the
        // origin, so the petal hinges there; the three numbers have to follow that vertex.
        sink.Translate(px * -0.068951f, py * 0.114618f, pz * -0.494455f);
        DrawLeafA(sway, sway);
        sink.PopMatrix();
        sink.PopMatrix();
    }
}

// Four rings of twelve petals, 30 degrees apart, all driven by m_petalAngle. The angle is read
// here and not changed, so both flowers of DrawPlantB open alike.
void CPlant07::DrawPlantBRings(const float* sway, int flower) {
    DrawSink& sink = CurrentDrawSink();
    // Turns the opening angle into a growing size: 0 at 0 degrees, about 0.44 at -80. Ring 0 thus
    // widens from 0.125 to about 0.24 in x while it opens.
    const float q = m_petalAngle * -0.011111111f * 0.5f;
    const auto [px, py, pz] = PartScale();
    struct BRing {
        float lift, first, axisY, sx, sy, tiltAdd;
    };
    // Ring 1 is lifted in the second flower only; its tilt is always the opening angle itself.
    const BRing rings[4] = {
        {flower == 2 ? 0.2f : 0.0f, 0, 1, (q + 0.5f) * 0.25f, q + 0.25f, 0},
        {0.2f, 45, 1, (q + 0.4f) * 0.25f, q + 0.25f, 20},
        {0.4f, 25, 0.2f, (q + 0.4f) * 0.25f, q + 0.15f, 30},
        {0.6f, 45, 1, (q + 0.4f) * 0.25f, q + 0.1f, 40},
    };
    for (int r = 0; r < 4; ++r) {
        const BRing& ring = rings[r];
        for (int j = 0; j < 12; ++j) {
            sink.PushMatrix();
            if (ring.lift != 0) sink.Translate(0, ring.lift, 0);
            sink.Rotate(ring.first + 30.0f * static_cast<float>(j), 0, ring.axisY, 0);
            sink.PushMatrix();
            sink.Scale(ring.sx, ring.sy, 0.5f);
            if (r == 0) {
                sink.Rotate(m_petalAngle, 1, 0, 0);
            } else {
                const float tilt = m_petalAngle + ring.tiltAdd;
                // The inner rings lag behind by tiltAdd. At an angle of -30 the second ring tilts
                // by -10, while the third and fourth come to 0 and 10, fail the test and stay
                // upright.
                if (tilt > -90 && tilt < 0) sink.Rotate(tilt, 1, 0, 0);
            }
            sink.Rotate(-45, 0, 0, 1);
            sink.Translate(px * -0.068951f, py * 0.114618f, pz * -0.494455f);
            DrawLeafB(sway, sway);
            sink.PopMatrix();
            sink.PopMatrix();
        }
    }
}

// Three flowers, a seed head with stamens and a stem with a leaf, each inside its own push and pop
// so that their placements do not add up.
void CPlant07::DrawPlantA(int) {
    DrawSink& sink = CurrentDrawSink();
    LayoutTables t(*this);

    // Flower 1.
    sink.PushMatrix();
    SetScale(20, 20, 20);
    sink.Translate(-0.2f, 9.8f, 0.1f);
    // Sets the part scale before the loop, since DrawPetalRing uses it both for the mesh and for
    // the shift of the petal's base.
    for (int ring = 4; ring <= 8; ++ring) DrawPetalRing(ring, 0.5f, t.sway);
    sink.PopMatrix();
    sink.PushMatrix();
    sink.Translate(0.02f, 0.02f, 0);
    t.Stem(0.06283185f, 0.1f, 0, 50, 30, 30, 20);
    sink.PopMatrix();

    // Flower 2, leaning out to the left.
    sink.PushMatrix();
    sink.Translate(-5.3f, -1.4f, 0);
    sink.Rotate(25, 0, 0, 1);
    sink.PushMatrix();
    SetScale(20, 20, 20);
    sink.Translate(-0.1f, 0, 0);
    sink.Translate(0, 10.1f, 0);
    sink.Translate(0, 0, 0.1f);
    for (int ring = 9; ring <= 13; ++ring) DrawPetalRing(ring, 0.5f, t.sway);
    sink.PopMatrix();
    sink.PushMatrix();
    sink.Translate(0.12f, 0.02f, 0);
    t.Stem(0.10471975f, 0.1f, 0, 50, 30, 30, 20);
    sink.PopMatrix();
    sink.PopMatrix();

    // Flower 3, nodding forward, with a small seed head inside.
    sink.PushMatrix();
    sink.Translate(1.8f, 5.1f, 21.9f);
    sink.Rotate(62.5f, 1, 0, 0);
    // More than a full turn: -483 degrees points the same way as -123.
    sink.Rotate(-483, 0, 1, 0);
    sink.Rotate(4.5f, 0, 0, 1);
    sink.PushMatrix();
    sink.Rotate(180, 1, 0, 0);
    sink.PushMatrix();
    sink.Rotate(105, 1, 0, 0);
    sink.Rotate(90, 1, 0, 0);
    SetScale(20, 20, 20);
    sink.Translate(-0.1f, -5, 0);
    DrawPetalRing(14, 0.5f, t.sway);
    DrawPetalRing(15, 0.5f, t.sway);
    sink.PopMatrix();
    sink.PushMatrix();
    sink.Translate(0.04999f, 4.049999f, 1.05f);
    sink.Rotate(-90, 1, 0, 0);
    sink.Rotate(180, 0, 1, 0);
    sink.Scale(0.3f, 0.3f, 0.3f);
    CallList();
    sink.PopMatrix();
    sink.PopMatrix();
    sink.PushMatrix();
    sink.Translate(0.1f, -14.7f, -1.8f);
    t.Stem(0.07853981f, 0.1f, 0, 50, 30, 30, 20);
    sink.PopMatrix();
    sink.PopMatrix();

    // The seed head ringed by its stamens.
    sink.PushMatrix();
    sink.Translate(3.79f, 1.5f, 6.5f);
    sink.Rotate(-26, 0, 0, 1);
    t.Stem(0.07853981f, 0.1f, 0, 50, 30, 30, 20);
    sink.PushMatrix();
    sink.PushMatrix();
    sink.Translate(0.1f, 14.7f, 3.4f);
    sink.Rotate(-162, 1, 0, 0);
    // Stem has left the scale at 30, 30, 20; a seed head sent directly would be squashed along z
    // without this line.
    SetScale(30, 30, 30);
    sink.Translate(0.04999f, 4.049999f, 1.05f);
    sink.Rotate(-90, 1, 0, 0);
    sink.Rotate(180, 0, 1, 0);
    sink.Scale(0.7f, 0.7f, 0.7f);
    CallList();
    sink.PopMatrix();
    sink.PushMatrix();
    SetScale(30, 30, 30);
    sink.Translate(-0.2f, 9.15f, 0.0999f);
    sink.Rotate(-162, 1, 0, 0);
    sink.Scale(0.5f, 0.25f, 0.5f);
    // One factor serves all three axes of the translation below, which holds as long as the
    // SetScale above is the same in x, y and z.
    const float px = static_cast<float>(m_partScale[0]);
    // 36 stamens, one every 10 degrees.
    for (int a = 0; a < 360; a += 10) {
        sink.PushMatrix();
        sink.Rotate(static_cast<float>(a), 0, 1, 0);
        sink.Rotate(90, 1, 0, 0);
        // Minus the base vertex that BuildStamen fixes, times the scale, so each stamen turns
        // about its own foot.
        sink.Translate(px * 0.0484923f, px * 0.0177504f, px * -0.352539f);
        DrawTablePart(t.sway, t.sway);
        sink.PopMatrix();
    }
    sink.PopMatrix();
    sink.PopMatrix();
    sink.PopMatrix();

    // A stem with a floating leaf.
    sink.PushMatrix();
    sink.Translate(10, -1.4f, 0);
    sink.PushMatrix();
    // Written out instead of calling t.Stem because this stem is stood upright without the 45
    // degree turn, and so bends in another plane.
    FillSine(t.bend, 51, 0.15707962f, 0.01f);
    sink.Rotate(-90, 1, 0, 0);
    SetScale(30, 30, 20);
    DrawStem(nullptr, nullptr, t.zeros, t.bend, 0, 50);
    sink.PopMatrix();
    sink.PushMatrix();
    sink.Translate(-0.5f, 0, 0);
    sink.Translate(0, 10.4f, 0);
    sink.Rotate(-81, 1, 0, 0);
    SetScale(10, 15, 1);
    DrawLeafStrip(t.leaf, t.leaf);
    sink.PopMatrix();
    sink.PopMatrix();
}

// Draws two flowers, two leaf groups and a seed head. The flowers here do not use the petal rings:
// they follow m_petalAngle, which is stepped once per call.
void CPlant07::DrawPlantB() {
    DrawSink& sink = CurrentDrawSink();
    LayoutTables t(*this);

    sink.PushMatrix();
    sink.Translate(1.3f, 0, 0);
    sink.Rotate(1, 0, 0, 1);
    t.Stem(0.06283185f, 0.005f, 0, 50, 30, 30, 20);
    sink.PopMatrix();

    // Flower 1.
    sink.PushMatrix();
    sink.Translate(1, 9.9f, 0.5f);
    sink.Rotate(20, 0, 0, 1);
    SetScale(30, 30, 30);
    DrawPlantBRings(t.sway, 1);
    sink.PopMatrix();

    // Flower 2 on a short stem; both flowers take the angle from before this call's step.
    sink.PushMatrix();
    sink.Translate(-1.8f, 0.3f, -4.4f);
    sink.Rotate(12, 0, 0, 1);
    sink.Translate(-0.2f, -4.4f, 4.4f);
    // Nearly a full turn, the same as 4.5 degrees.
    sink.Rotate(-355.5f, 0, 1, 0);
    // Rings 15 to 40 only, so the stem is cut at both ends but keeps the curve those rings have in
    // the full one.
    t.Stem(0.1256637f, 0.05f, 15, 40, 30, 30, 20);
    sink.PushMatrix();
    sink.Translate(-4.2f, -4.0999f, -5.8999f);
    sink.Rotate(33.5f, 1, 0, 0);
    sink.Rotate(-19.5f, 0, 0, 1);
    SetScale(30, 30, 20);
    sink.Translate(-0.3f, 10.1f, 0);
    sink.Rotate(28.5f, 0, 0, 1);
    DrawPlantBRings(t.sway, 2);
    m_petalAngle = s_petalFalling ? m_petalAngle - m_petalSpeed * 0.05f : m_petalAngle + m_petalSpeed * 0.05f;
    // Tested after the step, so the angle passes a bound by less than one step and turns back on
    // the next call.
    if (m_petalAngle < -80) s_petalFalling = false;
    if (m_petalAngle > 0) s_petalFalling = true;
    sink.PopMatrix();
    sink.PopMatrix();

    // Two floating leaves on long stems.
    const auto leafBlocks = [&] {
        // One stem with its leaf, drawn twice under different outer matrices. The stem refills
        // t.bend on each run, and the leaf sets its own scale after it.
        sink.PushMatrix();
        sink.Translate(-2.9f, -7.1f, 0.3f);
        sink.Rotate(22.5f, 0, 0, 1);
        t.Stem(0.08975979f, 0.1f, 10, 50, 20, 20, 10);
        sink.PopMatrix();
        sink.PushMatrix();
        sink.Translate(-5.3f, -4.3f, -0.7f);
        sink.Rotate(250, 1, 0, 0);
        sink.Rotate(5, 0, 1, 0);
        SetScale(10, 10, 20);
        DrawLeafStrip(t.leaf, t.leaf);
        sink.PopMatrix();
    };
    sink.PushMatrix();
    // Stands before the translation, so it doubles the heights inside as well: the lift of 5.8
    // becomes 11.6.
    sink.Scale(1, 2, 1);
    sink.Translate(-4.4f, 5.8f, 0);
    sink.Rotate(1, 0, 0, 1);
    leafBlocks();
    sink.PopMatrix();
    sink.PushMatrix();
    sink.Scale(1, 2, 1);
    sink.Translate(7.8999f, 5.1f, -3.3f);
    sink.Rotate(-181, 0, 1, 0);
    sink.Rotate(11, 0, 0, 1);
    leafBlocks();
    sink.PopMatrix();

    // A last stem beside a seed head.
    sink.PushMatrix();
    sink.Translate(-1, 0, 6);
    sink.PushMatrix();
    // Filled by hand because this stem leans by its own three turns instead of the usual two.
    FillSine(t.bend, 51, 0.08975979f, 0.1f);
    sink.Translate(2.2f, -4.8f, -9.9f);
    sink.Rotate(-69, 1, 0, 0);
    sink.Rotate(19, 0, 1, 0);
    sink.Rotate(34, 0, 0, 1);
    SetScale(30, 30, 25);
    DrawStem(nullptr, nullptr, t.zeros, t.bend, 0, 40);
    sink.PopMatrix();
    sink.PushMatrix();
    sink.Translate(6.6f, 8.5f, -4.7f);
    sink.Rotate(-62, 1, 0, 0);
    sink.Rotate(25, 0, 1, 0);
    CallList();
    sink.PopMatrix();
    sink.PopMatrix();
}

// A flower of four petal rings, a seed head and two floating leaves. The rings use the whole step
// here, k being 1, so ring 0 needs 1400 draws from bound to bound.
void CPlant07::DrawPlantC() {
    DrawSink& sink = CurrentDrawSink();
    LayoutTables t(*this);

    // The flower of 3, 4, 5 and 6 petals.
    sink.PushMatrix();
    sink.Rotate(1, 0, 0, 1);
    t.Stem(0.1256637f, 0.005f, 0, 50, 30, 30, 20);
    sink.PushMatrix();
    SetScale(20, 20, 20);
    sink.Translate(-0.2f, 9.9f, 0.8f);
    sink.Rotate(-55, 0, 1, 0);
    for (int ring = 0; ring <= 3; ++ring) DrawPetalRing(ring, 1.0f, t.sway);
    sink.PopMatrix();
    sink.PopMatrix();

    // A short stem ending in a seed head.
    sink.PushMatrix();
    // Applied outside the translation, so the offsets of the stem and its seed head shrink to 0.8
    // along with their size.
    sink.Scale(0.8f, 0.8f, 0.8f);
    sink.Translate(0.15f, 2.9f, 0.9f);
    sink.Rotate(-190, 0, 1, 0);
    sink.Rotate(-2, 0, 0, 1);
    // Begins at ring 20, where 20 x 0.15707962 is about pi and the sine passes through zero, so
    // the cut end of the stem has no offset.
    t.Stem(0.15707962f, 0.1f, 20, 50, 30, 30, 30);
    sink.PushMatrix();
    sink.Translate(-1.2f, 4.7f, -0.3f);
    sink.Rotate(-99, 1, 0, 0);
    sink.Rotate(-25, 0, 1, 0);
    CallList();
    sink.PopMatrix();
    sink.PopMatrix();

    // Two floating leaves.
    sink.PushMatrix();
    sink.Translate(-6.3f, -0.8f, 0);
    sink.Rotate(22.5f, 0, 0, 1);
    t.Stem(0.07853981f, 0.1f, 0, 50, 20, 20, 20);
    sink.PushMatrix();
    sink.Translate(0, 10.1f, 1);
    sink.Rotate(-64.5f, 1, 0, 0);
    sink.Rotate(-22, 0, 1, 0);
    sink.Rotate(180, 0, 0, 1);
    SetScale(10, 10, 10);
    DrawLeafStrip(t.leaf, t.leaf);
    sink.PopMatrix();
    sink.PopMatrix();

    sink.PushMatrix();
    sink.Translate(6.4f, -1.4f, 0);
    sink.Rotate(-30.5f, 0, 0, 1);
    sink.PushMatrix();
    // This stem too is stood up without the 45 degree turn. Amplitude 0.01 at a scale of 20 bends
    // it by at most 0.2.
    FillSine(t.bend, 51, 0.15707962f, 0.01f);
    sink.Rotate(-90, 1, 0, 0);
    SetScale(20, 20, 20);
    DrawStem(nullptr, nullptr, t.zeros, t.bend, 0, 50);
    sink.PopMatrix();
    sink.PushMatrix();
    sink.Translate(-0.5f, 10.4f, 0);
    sink.Rotate(-81, 1, 0, 0);
    SetScale(10, 10, 10);
    DrawLeafStrip(t.leaf, t.leaf);
    sink.PopMatrix();
    sink.PopMatrix();
}
