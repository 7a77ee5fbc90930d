#pragma once
// The mesh builder: makes a model's constant vertex tables from a few lines of shape data per part.
//
// A model mesh is sent as GL_QUAD_STRIPs of two vertices per ring. A part's table holds its strips
// one after another, ring by ring, each vertex a position, a unit normal and a texture coordinate.
// Paired parts are authored on the -y side only; their Draw repeats the strips with y negated.
//
// A part is made of pieces:
//   - Loft: a shell of rings along x, each ring a superellipse section around the body axis, shaped by
//     smooth profiles of the outline (top, bottom, half width) along x. Bodies, jaws, snouts.
//   - Sheet: a flat membrane between two curves, with rings running from the first curve to the second.
//     Fins: the first curve is the root, and it can be laid on a loft's surface.
//   - Dome: a small cap over an ellipse, apex to rim; eyes.
//   - RingCap: concentric rings around a centre, each strip joining two neighbouring rings point by
//     point, ending in a point or a small ring; eyes, free or seated on a loft's surface.
// The builder lofts the pieces, fits the part into its extents (each axis mapped so the part's bounding
// box is exactly the extents given), takes unit normals from the fitted surface, lays texture
// coordinates into each piece's rectangle of the skin atlas, and last puts the given rows in verbatim
// (they take no part in the fit, so the built vertices alone fill the extents). Vertices welded to
// another part's vertices take those positions bit for bit after the fit, and likewise take no part
// in it.
//
// Build checks what it made and throws MeshBuildError when a part is not what it declares: counts
// other than the Expect()ed ones, a value that is not finite, a built normal that is not a unit
// vector, a quad that has collapsed to nothing without one of its vertices marked as an intended
// degenerate, or a given row, weld or mark that names no vertex.
//
// Pure arithmetic: no GL, no Qt, no random numbers. Tables are built once and read in place.
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

namespace mesh {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(double k, Vec3 a) {
    return {k * a.x, k * a.y, k * a.z};
}
double Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
double Length(Vec3 a);
Vec3 Lerp(Vec3 a, Vec3 b, double f);

// A smooth function through control points (u, value) that never overshoots between them (monotone
// cubic); constant before the first point and after the last.
class Profile {
public:
    Profile() = default;
    Profile(std::initializer_list<std::array<double, 2>> points);
    double operator()(double u) const;
    bool Empty() const { return m_u.empty(); }

private:
    std::vector<double> m_u, m_v, m_slope;
};

// A smooth curve through control points (centripetal Catmull-Rom), read by arc length.
class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<Vec3> points);
    explicit Curve(const std::vector<Vec3>& points);
    // f = 0 at the first point, 1 at the last, evenly by arc length.
    Vec3 At(double f) const;
    bool Empty() const { return m_samples.empty(); }

private:
    std::vector<Vec3> m_samples;
    std::vector<double> m_length;  // arc length up to each sample
};

// ---------------------------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------------------------

struct MeshVertex {
    std::array<float, 3> pos{};
    std::array<float, 3> normal{};
    std::array<float, 2> tex{};
};

// One quad strip: ring r is vertices first + 2r and first + 2r + 1. A strip with an odd vertex count
// sends only the first-row vertex of its last ring (the table still holds the pair, unsent).
struct MeshStrip {
    int first = 0;
    int rings = 0;
    bool halfLastRing = false;

    // Whether the strip sends vertex `side` of ring `ring`.
    bool Sends(int ring, int side) const { return !(halfLastRing && side == 1 && ring == rings - 1); }
    // Vertices the strip sends.
    int SentVertices() const { return 2 * rings - (halfLastRing && rings > 0 ? 1 : 0); }
};

struct MeshTable {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<MeshStrip> strips;
    bool mirrored = false;  // Draw repeats the strips with y negated
    // How far the vertices that should touch a body (fin roots, eye rims) lie outside it, at most.
    double attachGap = 0;
    // How far welding moved a vertex from where the part's own shape put it, at most.
    double weldShift = 0;
    // Per vertex: meant to coincide with another or to close a quad to nothing. Empty when none is.
    std::vector<bool> degenerate;

    int Index(int strip, int ring, int side) const { return strips[strip].first + 2 * ring + side; }
    const MeshVertex& At(int strip, int ring, int side) const {
        return vertices[static_cast<std::size_t>(Index(strip, ring, side))];
    }
    bool IsIntendedDegenerate(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < degenerate.size() &&
               degenerate[static_cast<std::size_t>(index)];
    }
    // Whether the quad between ring and ring + 1 of the strip may collapse: one of its four vertices
    // is marked.
    bool DeadQuadAllowed(int strip, int ring) const {
        for (int r : {ring, ring + 1})
            for (int side : {0, 1})
                if (IsIntendedDegenerate(Index(strip, r, side))) return true;
        return false;
    }
    // Vertices one Draw sends of this table (mirror included).
    int DrawnVertices() const {
        int unsent = 0;
        for (const MeshStrip& s : strips) unsent += 2 * s.rings - s.SentVertices();
        return (static_cast<int>(vertices.size()) - unsent) * (mirrored ? 2 : 1);
    }
};

// A quad whose two triangles' doubled areas add up to no more than this has collapsed.
inline constexpr double kDeadQuadArea = 1e-7;
// The doubled areas of the quad's two triangles (ring, ring + 1 of the strip), summed.
double QuadArea(const MeshTable& table, int strip, int ring);

// A part that is not what it declares.
class MeshBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------------------------------
// Shape data
// ---------------------------------------------------------------------------------------------------

// A rectangle of the skin atlas in the texture's own coordinates (0..1); the tables hold t + 1, as
// the meshes have always read their skins through repeat wrapping.
struct TexRect {
    double s0 = 0, s1 = 1, t0 = 0, t1 = 1;
};

// A named rectangle of a skin atlas: what a model expects to find painted there.
struct SkinRegion {
    const char* role;  // "body", "dorsal", "pectoral", "pelvic", "anal", "tail", "fin", "eye"
    TexRect rect;
};

struct Box {
    Vec3 min, max;
};

// A loft. Around a ring, 0 is the belly midline, 0.5 the widest point of the -y flank and 1 the back
// midline. Texture: u runs along x from x0 (s0) to x1 (s1), v around by arc length from `from` (t0) to
// `to` (t1), so a full body maps belly to back across the rectangle.
struct LoftData {
    int rings = 2;
    int strips = 1;
    double from = 0, to = 1;
    bool fromBack = false;  // each ring starts at `to` and runs down to `from`
    double x0 = 0, x1 = 1;  // stations of the first and the last ring
    // A slanted first or last ring (a sloping face, an oblique tail root): its x by `around`; each ring
    // between lies that share of the way from the first to the last. Empty: x0, x1 all round.
    Profile firstX{}, lastX{};
    Profile spacing{};        // ring fraction -> fraction of the way from x0 to x1 (even when empty)
    Profile top{}, bottom{};  // z of the back and the belly line, by x
    Profile halfWidth{};      // by x
    Profile widest{};         // level of the widest point, 0 at the belly .. 1 at the back (0.5 if empty)
    double roundness = 2;     // section exponent: 2 an ellipse, more is boxier
    TexRect tex{};
    // A side view in place of the wrap: v from each vertex's z, sideZ[0] at t0 to sideZ[1] at t1 (the
    // part's final coordinates), so both flanks read one picture of the fish seen from the side.
    // Equal values keep the wrap.
    std::array<double, 2> sideZ{};
};

// A loft's surface, for fins and eyes to sit on. Coordinates are the part's final ones once the part
// that holds the loft is built.
class LoftShape {
public:
    explicit LoftShape(const LoftData& data);
    const LoftData& Data() const { return m_data; }

    Vec3 At(double x, double around) const;
    // How far p lies outside the shell (either side of the midline), 0 inside; beyond the first or
    // last ring it is the distance along x.
    double OutsideBy(Vec3 p) const;

    // Design-space evaluation, used while the part is built.
    Vec3 DesignAt(double x, double around) const;
    double DesignX(double ringFraction) const;
    // The x of a ring's vertex at `around`, with the slanted ends.
    double DesignX(double ringFraction, double around) const;
    double ArcFraction(double x, double around) const;

    // The part's fit, set when the part is built: final = offset + scale * design, per axis.
    void SetFit(Vec3 scale, Vec3 offset);
    Vec3 ToFinal(Vec3 p) const;
    Vec3 ToDesign(Vec3 p) const;

private:
    void Section(double x, double& zc, double& up, double& down, double& w) const;

    LoftData m_data;
    Vec3 m_scale{1, 1, 1}, m_offset{};
};

// Which vertices of a sheet must lie on the body it is attached to.
enum class Attach { kNone, kRoot, kFirstRing };

// A sheet between two curves. Ring i joins first(f) and second(f), f = i / (rings - 1) by arc length;
// `strips` bands lie between them (boundaries at `bands`, evenly when empty). Texture: u along the
// rings (ring 0 at s0), v from the first curve (t0) to the second (t1), so fin rays run along t.
struct SheetData {
    int rings = 2;
    int strips = 1;
    Curve first{};
    // Or the first curve laid on a loft: control points (x, around) on its -y side.
    std::shared_ptr<const LoftShape> on{};
    std::vector<std::array<double, 2>> firstOnBody{};
    Attach attach = Attach::kNone;
    std::vector<std::shared_ptr<const LoftShape>> alsoOn{};  // further shells the attached vertices may touch
    Curve second{};
    std::vector<double> bands{};
    bool secondFirst = false;  // the second curve's vertex comes first in each ring
    // A ribbon whose rings run along it (a streamer, a thread) takes its rays along the rings instead:
    // s across the ribbon (first curve s0) and t along it (ring 0 at t0).
    bool transposed = false;
    Vec3 facing{0, -1, 0};  // the side the sheet's normals take
    double cup = 0;         // the middle of every ring stands out toward `facing` by this much
    TexRect tex{};
};

// A cap over an ellipse in the plane y = centre.y, standing out toward -y by `bulge`: two strips, the
// upper and the lower half, each `rings` rays from the apex to the rim. Texture: planar, x across the
// rectangle and z up it, the ellipse filling it.
struct DomeData {
    int rings = 5;
    Vec3 centre{};
    double radiusX = 0.01, radiusZ = 0.01;
    double bulge = 0.005;
    std::shared_ptr<const LoftShape> on{};                   // the rim should lie inside this loft
    std::vector<std::shared_ptr<const LoftShape>> alsoOn{};  // or inside one of these
    TexRect tex{};
};

// Concentric rings around a centre: an eye. Row k is a ring of `points` points at radii[k] (a
// fraction of the rim's radius) standing out by heights[k] x bulge; strip k joins row k (the first
// vertex of each ring) and row k + 1 point by point, so the cap is radii.size() - 1 strips of
// `points` rings. Rows run in the order given: rim first ({1, 0.5, 0}) or centre first ({0, 0.5, 1}).
// A row of radius 0 is one point sent `points` times; its vertices are marked intended degenerates and
// take the cap's outward direction as normal. With `closed` the last point repeats the first bit for
// bit. Texture: planar, the rim filling the rectangle, `up` toward t1 and `across` toward s1.
struct RingCapData {
    int points = 9;  // per row, the closing repeat included
    bool closed = true;
    std::vector<double> radii{1, 0.5, 0};
    std::vector<double> heights{};  // per row, fractions of bulge; empty: 1 - radius^2 (a dome)
    double bulge = 0;
    bool laterRowFirst = false;  // the vertex of row k + 1 comes first in each ring
    bool clockwise = false;      // looking at the cap from outside, points run clockwise
    double startDegrees = 0;     // where point 0 lies, from `up` toward `across`
    // Free: a centre, the side it faces and the direction of point 0; radii along `up` and across it.
    Vec3 centre{};
    Vec3 facing{0, -1, 0};
    Vec3 up{0, 0, 1};
    double radiusUp = 0.01, radiusAcross = 0.01;
    // Or seated on a loft: centred at (x, around) of its surface, the rings laid on the surface (up
    // runs around the body toward the back, across along x toward the tail) and the bulge along
    // its normal, so the rim lies on the body.
    bool seated = false;
    std::array<double, 2> seat{};  // x, around
    // The loft it is seated on, or whose surface the rim should touch (checked as attachGap).
    std::shared_ptr<const LoftShape> on{};
    std::vector<std::shared_ptr<const LoftShape>> alsoOn{};
    TexRect tex{};
};

// A vertex given outright, at its index in the part's table; `degenerate` marks it as meant to
// coincide with another (a repeated row, a zero vertex).
struct FixedVertex {
    int index = 0;
    MeshVertex vertex;
    bool degenerate = false;
};

// What the part's Part states it has, checked by Build. -1 and empty leave a count unchecked.
struct MeshCounts {
    int vertices = -1;       // in the table
    int drawnVertices = -1;  // one Draw, mirror included
    int strips = -1;
    int rings = -1;  // of every strip
    std::vector<int> ringsPerStrip{};
};

// What a weld takes from the other part's vertex.
enum class WeldTakes {
    kPosition,           // the position only; normal and texture stay the part's own
    kPositionAndNormal,  // the position and the normal
    kAll,                // the whole vertex
};

// ---------------------------------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------------------------------

class PartBuilder {
public:
    explicit PartBuilder(std::string name);
    ~PartBuilder();
    PartBuilder(const PartBuilder&) = delete;
    PartBuilder& operator=(const PartBuilder&) = delete;

    // The part's bounding box after fitting, on its authored (-y) side.
    PartBuilder& Extents(Box box);
    PartBuilder& Mirrored(bool on = true);
    // Pieces, in table order.
    std::shared_ptr<LoftShape> Loft(const LoftData& data);
    PartBuilder& Sheet(const SheetData& data);
    PartBuilder& Dome(const DomeData& data);
    PartBuilder& RingCap(const RingCapData& data);
    PartBuilder& Fix(int index, const MeshVertex& vertex);
    PartBuilder& Fix(std::initializer_list<FixedVertex> vertices);

    // The index vertex (strip, ring, side) will have in the table, counting the strips of the pieces
    // added so far.
    int IndexOf(int strip, int ring, int side) const;
    int StripCount() const;

    // Vertex `index` takes vertex `fromIndex` of another part's table, bit for bit (what of it: `takes`).
    // The vertex is copied now, so `from` may go away or move before Build.
    PartBuilder& Weld(int index, const MeshTable& from, int fromIndex,
                      WeldTakes takes = WeldTakes::kPosition);
    // Both vertices of ring `ring` of strip `strip` take those of ring `fromRing` of strip `fromStrip`
    // of `from` (side 0 from side 0 unless `crossed`).
    PartBuilder& WeldRing(int strip, int ring, const MeshTable& from, int fromStrip, int fromRing,
                          bool crossed = false, WeldTakes takes = WeldTakes::kPosition);

    // Marks vertices meant to coincide with another or to close a quad to nothing; Build's checks and
    // MeshTable::DeadQuadAllowed accept the quads they touch.
    PartBuilder& Degenerate(int index);
    PartBuilder& Degenerate(std::initializer_list<int> indices);
    // Every vertex of a strip.
    PartBuilder& DegenerateStrip(int strip);
    // A strip collapsed to one point: every vertex of it is `vertex`, marked.
    PartBuilder& Collapse(int strip, const MeshVertex& vertex);

    // The counts the part must have; Build throws MeshBuildError when it has others.
    PartBuilder& Expect(const MeshCounts& counts);

    MeshTable Build();

private:
    struct Piece;
    struct Weldment {
        int index;
        MeshVertex vertex;
        WeldTakes takes;
    };
    [[noreturn]] void Fail(const std::string& what) const;
    void Check(const MeshTable& table, const std::vector<bool>& given) const;
    std::string m_name;
    bool m_hasExtents = false;
    Box m_extents;
    bool m_mirrored = false;
    std::vector<std::unique_ptr<Piece>> m_pieces;
    std::vector<std::shared_ptr<LoftShape>> m_lofts;
    std::vector<FixedVertex> m_fixed;
    std::vector<Weldment> m_welds;
    std::vector<int> m_degenerate;
    std::vector<int> m_degenerateStrips;
    std::vector<std::pair<int, MeshVertex>> m_collapsed;
    bool m_hasExpected = false;
    MeshCounts m_expected;
};

// ---------------------------------------------------------------------------------------------------
// Edits of a built table: strip structures a model states that the pieces do not make
// ---------------------------------------------------------------------------------------------------

// Strip `strip` with its ring r sent counts[r] times: columns that share one vertex pair and differ
// only by what the draw adds. The repeats are marked as intended degenerates. Throws MeshBuildError
// unless there is one count (at least 1) per ring.
MeshTable RepeatRings(const MeshTable& table, int strip, const std::vector<int>& counts);
// Side `side` of strip `strip` as a shorter row: each run of `group` rings takes the vertex of the
// run's middle ring, so one vertex serves `group` columns (a fan from few roots to many tips). The
// shared vertices are marked as intended degenerates.
MeshTable ShareSide(const MeshTable& table, int strip, int side, int group);
// Strip `strip` ending on the first-row vertex of its last ring: the strip sends an odd number of
// vertices, the last one completing no quad. Throws MeshBuildError for a strip without rings.
MeshTable HalfLastRing(const MeshTable& table, int strip);
// Every strip's rings in reverse order (a part whose columns run from its back to its front).
MeshTable ReverseRings(const MeshTable& table);
// One more strip of two rings: the vertices at `indices`, in that order, each with the texture
// coordinate `tex` (t as the tables hold it); drawn as one quad, a pupil over a ring's points.
MeshTable AppendQuad(const MeshTable& table, std::array<int, 4> indices, std::array<float, 2> tex);
// Every position replaced by move(position, strip, ring, side); normals and texture coordinates kept.
using MoveVertex =
    std::function<std::array<float, 3>(std::array<float, 3> pos, int strip, int ring, int side)>;
MeshTable Moved(const MeshTable& table, std::string name, const MoveVertex& move);

}  // namespace mesh
