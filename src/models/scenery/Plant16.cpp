/*
 * Draws a cluster of flared tubes whose vertices are computed rather than loaded, choosing by
 * theme which tubes appear, how far each is shifted and its colour. Per-tube numbers go through a
 * vertex table, while one normal table, one texture table and one index sequence serve every tube.
 * These tables are built on first use and then shared by all objects. DrawListContents is the
 * common source of geometry: the list builders record it, and DrawImmediate sends it directly.
 * Lists must be built, or named and then compiled, before Draw can show them.
 */
#include "models/scenery/Plant16.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979;

// Where tube i stands and how it is shaped, in table units (the size level and the list scale make a
// table unit a hundred tank units). The tubes spiral out from the middle, taller toward it.
struct Tube {
    float x, y;           // foot across the floor
    float base, top;      // along z; the tank's up is -z
    float radius, flare;  // radius at the foot, and how much wider the rim is
};

// Depends on the index alone, so a given tube has the same shape on every run. For i = 1, d is
// about 0.0147 and h about 0.108, so the tube runs from z 0.02 to about -0.108.
Tube TubeOf(int i) {
    const double a = i * 2.39996;  // the golden angle: an even spread without rows
    // The square root keeps the number of tubes per area even as the spiral widens; the 1.3 and
    // 0.7 below then stretch the round patch into an oval.
    const double d = 0.012 * std::sqrt(static_cast<double>(i) + 0.5);
    Tube t{};
    t.x = static_cast<float>(d * std::cos(a) * 1.3);
    t.y = static_cast<float>(d * std::sin(a) * 0.7);
    const double h = 0.03 + 0.075 * std::exp(-d * 9.0) + 0.012 * std::sin(i * 1.7);
    t.base = 0.02f;
    t.top = static_cast<float>(-h);
    t.radius = static_cast<float>(0.0045 + 0.0025 * std::fabs(std::sin(i * 0.9)));
    t.flare = 1.35f;
    if (i % 3 == 0) {
        // A stub buried 0.06 deep: lifted by the theme-2 list, it shows as a short pipe.
        t.base = 0.08f;
        // The rim lies between z 0.045 and 0.025, still on the positive side. Raising it by 0.06
        // puts it 0.015 to 0.035 above zero.
        t.top = static_cast<float>(0.06 - 0.015 - 0.02 * std::fabs(std::sin(i * 1.3)));
        t.radius *= 1.2f;
    }
    return t;
}

}  // namespace

// Each tube owns a block of kBlock entries. Entry 0 of a block stays zero and ring vertices start
// at entry 1, so readers must add the same 1, as DrawPart does.
const std::vector<std::array<float, 3>>& CPlant16::VertexTable() {
    static const std::vector<std::array<float, 3>> table = [] {
        std::vector<std::array<float, 3>> v(static_cast<std::size_t>(kParts * kBlock), {0, 0, 0});
        for (int i = 0; i < kParts; ++i) {
            const Tube t = TubeOf(i);
            for (int r = 0; r < kRings; ++r) {
                const double u = r / double(kRings - 1);  // 0 at the foot, 1 at the rim
                // Since up is -z, top is less than base and z falls as u grows. The radius factor
                // is 1 at the foot, about 0.89 halfway and 1.35 at the rim.
                const double z = t.base + (t.top - t.base) * u;
                // A slight waist and a flared rim.
                const double rad = t.radius * (1.0 - 0.15 * std::sin(u * kPi) + (t.flare - 1.0) * u * u * u);
                // The tube leans a little away from the middle as it rises.
                const double lean = 0.12 * (t.base - z);
                for (int k = 0; k < kRingVertices; ++k) {
                    const double ang = 2 * kPi * k / kRingVertices;
                    v[static_cast<std::size_t>(i * kBlock + 1 + r * kRingVertices + k)] = {
                        static_cast<float>(t.x * (1 + lean * 8) + rad * std::cos(ang)),
                        static_cast<float>(t.y * (1 + lean * 8) + rad * std::sin(ang)),
                        static_cast<float>(z)};
                }
            }
        }
        return v;
    }();
    return table;
}

const std::vector<std::array<float, 3>>& CPlant16::NormalTable() {
    // Shared by every part: ring slot k faces outward at its angle; the end rings lean along the tube.
    static const std::vector<std::array<float, 3>> table = [] {
        std::vector<std::array<float, 3>> n;
        for (int r = 0; r < kRings; ++r) {
            // Positive z points down, so the foot's normals tip downward and the rim's upward.
            // With 0.6 along the tube the sideways part is 0.8, which keeps the length at 1.
            const double along = r == 0 ? 0.6 : (r == kRings - 1 ? -0.6 : 0.0);
            const double side = std::sqrt(1 - along * along);
            for (int k = 0; k < kRingVertices; ++k) {
                const double ang = 2 * kPi * k / kRingVertices;
                n.push_back({static_cast<float>(side * std::cos(ang)),
                             static_cast<float>(side * std::sin(ang)), static_cast<float>(along)});
            }
        }
        return n;
    }();
    return table;
}

// Laid out ring by ring like the normals, so one index fits both tables; the second coordinate
// runs from 0 at the foot to 1 at the rim.
const std::vector<std::array<float, 2>>& CPlant16::TexTable() {
    static const std::vector<std::array<float, 2>> table = [] {
        std::vector<std::array<float, 2>> t;
        for (int r = 0; r < kRings; ++r)
            for (int k = 0; k < kRingVertices; ++k)
                t.push_back({static_cast<float>(k) / kRingVertices, static_cast<float>(r) / (kRings - 1)});
        return t;
    }();
    return table;
}

// The order is a contract with DrawPart, which cuts this flat sequence into strips by count alone:
// the side bands from the foot up, then the foot cap, then the rim cap. Changing one means
// changing the other.
const std::vector<CPlant16::ShapeIndex>& CPlant16::PartShape() {
    static const std::vector<ShapeIndex> shape = [] {
        std::vector<ShapeIndex> s;
        const auto add = [&](int ring, int slot) {
            const int idx = ring * kRingVertices + slot;
            s.push_back({idx, idx, idx});
        };
        for (int r = 0; r + 1 < kRings; ++r)
            for (int j = 0; j <= kRingVertices; ++j) {
                add(r + 1, j % kRingVertices);
                add(r, j % kRingVertices);
            }
        // A cap is a strip zigzagging across its ring. With eight slots it would go 0, 7, 1, 6, 2,
        // 5, 3, 4, filling the ring with three quads; the pairing needs an even slot count.
        for (int ring : {0, kRings - 1})
            for (int j = 0; j < kRingVertices / 2; ++j) {
                add(ring, j);
                add(ring, kRingVertices - 1 - j);
            }
        return s;
    }();
    return shape;
}

// An index outside the table is ignored before anything is sent. The size level is applied to
// positions here, so a recorded list keeps the level it had when it was compiled.
void CPlant16::DrawPart(int index) {
    if (index < 0 || index >= kParts) return;
    DrawSink& sink = CurrentDrawSink();
    EmitEmptyQuads();
    const auto& shape = PartShape();
    const auto& vertices = VertexTable();
    const auto& normals = NormalTable();
    const auto& tex = TexTable();
    const float s = static_cast<float>(m_sizeLevel);
    // Runs on across all the strips and is not reset between them; the strip calls below must
    // therefore keep the order of PartShape.
    std::size_t next = 0;
    const auto strip = [&](int pairs) {
        sink.Begin(kDrawQuadStrip);
        for (int n = 0; n < 2 * pairs; ++n, ++next) {
            const ShapeIndex& e = shape[next];
            const auto& p = vertices[static_cast<std::size_t>(index * kBlock + 1 + e.ringVertex)];
            const float pos[3] = {s * p[0], s * p[1], s * p[2]};
            sink.Vertex(pos, normals[static_cast<std::size_t>(e.normal)].data(),
                        tex[static_cast<std::size_t>(e.tex)].data());
        }
        sink.End();
    };
    for (int r = 0; r + 1 < kRings; ++r) strip(kRingVertices + 1);
    strip(kRingVertices / 2);
    strip(kRingVertices / 2);
}

namespace {

struct ListPart {
    bool drawn;
    float dz;
    std::uint8_t r, g, b;
};

template <class PartOf>
void EmitParts(CPlant16& o, float sx, float sy, float sz, PartOf&& partOf) {
    DrawSink& sink = CurrentDrawSink();
    sink.Scale(sx, sy, sz);
    for (int i = 0; i < CPlant16::kParts; ++i) {
        const ListPart p = partOf(i);
        if (!p.drawn) continue;
        sink.PushMatrix();
        if (p.dz != 0) sink.Translate(0, 0, p.dz);
        sink.ColorBytes(p.r, p.g, p.b);
        o.DrawPart(i);
        sink.PopMatrix();
    }
}

unsigned Compile(CPlant16& o, char which) {
    DrawSink& sink = CurrentDrawSink();
    const unsigned id = sink.GenList();
    sink.NewList(id);
    o.DrawListContents(which);
    sink.EndList();
    return id;
}

// Keeps the low eight bits without clamping: 258 becomes 2 and -4 becomes 252. Check the colour
// formulas against this when the number of tubes changes.
std::uint8_t Byte(int v) {
    return static_cast<std::uint8_t>(v);
}

}  // namespace

void CPlant16::DrawListContents(char which) {
    switch (which) {
        case 'A':
            EmitParts(*this, 0.5f, 0.5f, 0.5f, [](int i) {
                return ListPart{true, i < 10 ? -5.0f : (i > 30 ? 3.0f : 0.0f), Byte(4 * i + 50),
                                Byte(3 * i + 50), Byte(2 * i + 50)};
            });
            break;
        case 'B':
            EmitParts(*this, 0.5f, 0.5f, 0.5f, [](int i) {
                // Draws tubes 1, 4, 7 and so on, passing over 19; the stubs, at multiples of 3,
                // are left out. Colours brighten outward from the middle, tube 4 getting 12, 16,
                // 12.
                return ListPart{i % 3 == 1 && i != 19, 0.0f, Byte(3 * i), Byte(4 * i), Byte(3 * i)};
            });
            break;
        case 'C':
            EmitParts(*this, 0.5f, 0.5f, 0.5f, [](int i) {
                // The lift is added after the size level has been applied, so the two belong
                // together: at a level of 200, -12 equals the 0.06 table units by which the stubs
                // are buried.
                return ListPart{true, i % 3 == 0 ? -12.0f : 0.0f, Byte(4 * i + 50), Byte(3 * i + 50),
                                Byte(2 * i + 50)};
            });
            break;
        case 'D':
            // The larger y and z scales make the tubes a fifth taller and the patch a fifth deeper
            // than under the 0.5 used by the other lists. Colours darken outward here.
            EmitParts(*this, 0.5f, 0.6f, 0.6f, [](int i) {
                return ListPart{true, 0.0f, Byte(200 - 3 * i), Byte(200 - 4 * i), Byte(180 - 2 * i)};
            });
            break;
        default:
            break;
    }
}

unsigned CPlant16::BuildListA() {
    return Compile(*this, 'A');
}
unsigned CPlant16::BuildListB() {
    return Compile(*this, 'B');
}
unsigned CPlant16::BuildListC() {
    return Compile(*this, 'C');
}
unsigned CPlant16::BuildListD() {
    return Compile(*this, 'D');
}

// Reserves and records in one go, for use when drawing commands can be recorded at once; NameLists
// and CompileLists split the same work in two.
void CPlant16::BuildLists() {
    m_listA = BuildListA();
    m_listB = BuildListB();
    m_listC = BuildListC();
    m_listD = BuildListD();
}

// Takes the names in the same order as BuildLists, A to D, and leaves the recording to
// CompileLists.
void CPlant16::NameLists() {
    DrawSink& sink = CurrentDrawSink();
    for (unsigned* list : {&m_listA, &m_listB, &m_listC, &m_listD}) *list = sink.GenList();
    m_listsPending = true;
}

void CPlant16::CompileLists() {
    if (!m_listsPending) return;
    // Cleared before recording, so further calls return at once until NameLists sets it again.
    m_listsPending = false;
    DrawSink& sink = CurrentDrawSink();
    const std::pair<unsigned, char> lists[] = {
        {m_listA, 'A'}, {m_listB, 'B'}, {m_listC, 'C'}, {m_listD, 'D'}};
    for (const auto& [list, which] : lists) {
        sink.NewList(list);
        DrawListContents(which);
        sink.EndList();
    }
}

// The translation comes before the rotations, so the 0.9 is measured along the caller's y axis and
// not the turned one. The push and pop also contain the scale recorded inside the list.
void CPlant16::Draw(int theme) {
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Translate(0, 0.9f, 0);
    sink.Rotate(-91, 1, 0, 0);
    sink.Rotate(16, 0, 1, 0);
    sink.Rotate(-93, 0, 0, 1);
    const unsigned list = (theme == 0 || theme == 1) ? m_listB
                          : theme == 2               ? m_listC
                          : theme == 3               ? m_listD
                                                     : 0;
    // Zero stands for a theme without a list; nothing is drawn, but the colour is still reset.
    if (list != 0) sink.CallList(list);
    // Popping the matrix does not restore the colour, so the last tube's tint would otherwise
    // carry over to whatever is drawn next.
    sink.ColorBytes(255, 255, 255);
    sink.PopMatrix();
}

// Must agree with the choice of list in Draw. Other themes give 0, for which DrawListContents
// sends nothing.
char CPlant16::ListOfTheme(int theme) {
    return (theme == 0 || theme == 1) ? 'B' : theme == 2 ? 'C' : theme == 3 ? 'D' : 0;
}

// Needs no lists and uses the current size level on each call. Its placement repeats the one in
// Draw, so the two have to be changed together.
void CPlant16::DrawImmediate(int theme) {
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Translate(0, 0.9f, 0);
    sink.Rotate(-91, 1, 0, 0);
    sink.Rotate(16, 0, 1, 0);
    sink.Rotate(-93, 0, 0, 1);
    sink.PushMatrix();
    DrawListContents(ListOfTheme(theme));
    sink.PopMatrix();
    sink.ColorBytes(255, 255, 255);
    sink.PopMatrix();
}
