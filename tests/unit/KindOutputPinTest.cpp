// What every fish kind (each of its Draw variants, the ones the game never passes too) and every plant
// or decoration the scene draws sends to the draw sink, from a fixed start, compared with a stored
// fixture per kind and variant in data/kind_output/: each primitive's mode and vertex count, every
// vertex's position to 1e-4, the vertices of each Draw and their extents. A change to any model's
// output names the kind, variant, Draw, primitive and vertex that moved.
//
// QUELVANE_WRITE_FIXTURES=1 rewrites the fixtures from the models as they are; check what changed
// against the models' descriptions before keeping it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "models/fish/Fish00.h"
#include "models/fish/Fish01.h"
#include "models/fish/Fish02.h"
#include "models/fish/Fish03.h"
#include "models/fish/Fish04.h"
#include "models/fish/Fish05.h"
#include "models/fish/Fish06.h"
#include "models/fish/Fish07.h"
#include "models/fish/Fish08.h"
#include "models/fish/Fish09.h"
#include "models/fish/Fish10.h"
#include "models/fish/Fish11.h"
#include "models/fish/Fish12.h"
#include "models/fish/Fish13.h"
#include "models/fish/Fish14.h"
#include "models/fish/Fish15.h"
#include "models/fish/Fish16.h"
#include "models/fish/Fish17.h"
#include "models/fish/Fish18.h"
#include "models/fish/Fish19.h"
#include "models/fish/Fish20.h"
#include "models/fish/Fish21.h"
#include "models/fish/Fish22.h"
#include "models/fish/Fish23.h"
#include "models/fish/Fish24.h"
#include "models/fish/FishKinds.h"
#include "models/scenery/Scenery.h"
#include "platform/Random.h"
#include "sim/DrawSink.h"

namespace {

// One line of a fixture, with the unrounded values of its numbers (in order), the size of the float
// values each stands for (the value itself, or the sum of the magnitudes a sum adds up) and where it
// stands.
struct Line {
    std::string text;
    std::vector<double> raw, scale;
    std::string where;
};

// A value to 1e-4, as an integer count of 1e-4 (no negative zero).
long Units(double v) {
    return std::lround(v * 1e4);
}
std::string Fixed(double v) {
    const long u = Units(v);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%ld.%04ld", u < 0 ? "-" : "", std::labs(u) / 10000,
                  std::labs(u) % 10000);
    return buf;
}

// The output of one kind or variant: a block per recorded stretch (set-up, each Draw).
class Output {
public:
    // The counts and extents, then each primitive: with `full` its vertices, otherwise the sums of its
    // vertices' x, y and z, which move with any of them. A full block of more than kListed vertices
    // lists every k-th (k to keep it within kListed) and each primitive's sums too.
    static constexpr std::size_t kListed = 2000;
    void Block(const std::string& label, const DrawRecorder& rec, bool full) {
        double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
        for (std::size_t i = 0; i < rec.vertices.size(); ++i)
            for (int a = 0; a < 3; ++a) {
                const double v = rec.vertices[i].pos[static_cast<std::size_t>(a)];
                lo[a] = i == 0 ? v : std::min(lo[a], v);
                hi[a] = i == 0 ? v : std::max(hi[a], v);
            }
        std::vector<double> ext = {lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]};
        std::string head = label + " vertices " + std::to_string(rec.vertices.size()) + " primitives " +
                           std::to_string(rec.primitives.size()) + " extents";
        for (double e : ext) head += " " + Fixed(e);
        Add(head, ext, label);
        std::string calls;
        for (unsigned id : rec.ListCalls()) calls += " " + std::to_string(id);
        if (!calls.empty()) Add("calls" + calls, {}, label);
        std::size_t loose = 0;
        for (const auto& v : rec.vertices) loose += v.primitive < 0;
        if (loose) Add("loose " + std::to_string(loose), {}, label);
        const std::size_t every = full ? (rec.vertices.size() + kListed - 1) / kListed : 0;
        if (every > 1) Add("every " + std::to_string(every) + "th vertex", {}, label);
        for (std::size_t p = 0; p < rec.primitives.size(); ++p) {
            const DrawRecorder::Primitive& prim = rec.primitives[p];
            const std::string where = label + ", primitive " + std::to_string(p);
            std::string text = "p " + std::to_string(p) + " mode " + std::to_string(prim.mode) + " count " +
                               std::to_string(prim.vertexCount) +
                               (prim.list ? " list " + std::to_string(prim.list) : "");
            std::vector<double> sums, magnitudes;
            if (every != 1) {
                sums = {0, 0, 0};
                magnitudes = {0, 0, 0};
                for (int k = 0; k < prim.vertexCount; ++k)
                    for (std::size_t a = 0; a < 3; ++a) {
                        const double v = rec.vertices[static_cast<std::size_t>(prim.firstVertex + k)].pos[a];
                        sums[a] += v;
                        magnitudes[a] += std::fabs(v);
                    }
                text += " sums " + Fixed(sums[0]) + " " + Fixed(sums[1]) + " " + Fixed(sums[2]);
            }
            Add(text, sums, full ? where : where + " (the sums of its vertices)", magnitudes);
            if (!full) continue;
            for (int k = 0; k < prim.vertexCount; ++k) {
                const std::size_t index = static_cast<std::size_t>(prim.firstVertex + k);
                if (index % every != 0) continue;
                const auto& pos = rec.vertices[index].pos;
                Add("v " + Fixed(pos[0]) + " " + Fixed(pos[1]) + " " + Fixed(pos[2]),
                    {pos[0], pos[1], pos[2]}, where + ", vertex " + std::to_string(k));
            }
        }
    }
    const std::vector<Line>& Lines() const { return m_lines; }

private:
    // `scale` defaults to the values' own magnitudes.
    void Add(std::string text, std::vector<double> raw, std::string where, std::vector<double> scale = {}) {
        if (scale.empty())
            for (double v : raw) scale.push_back(std::fabs(v));
        m_lines.push_back({std::move(text), std::move(raw), std::move(scale), std::move(where)});
    }
    std::vector<Line> m_lines;
};

// Two lines agree when their text does, or when the fixture's value of every number that differs lies
// within half a unit of the last place of the drawn value, widened by a few float roundings of the
// values it stands for: a build that rounds a last bit differently (another optimisation level) then
// still agrees, where a wrong value does not.
bool Agree(const Line& got, const std::string& want) {
    if (got.text == want) return true;
    std::istringstream a(got.text), b(want);
    std::string x, y;
    std::size_t n = 0;
    while (a >> x) {
        if (!(b >> y)) return false;
        if (x == y) {
            if (x.find('.') != std::string::npos) ++n;
            continue;
        }
        if (x.find('.') == std::string::npos || y.find('.') == std::string::npos || n >= got.raw.size())
            return false;
        const double units = got.raw[n] * 1e4;
        const double slack = std::max(0.01, 4 * got.scale[n] * 1.2e-7 * 1e4);
        ++n;
        if (std::fabs(std::stod(y) * 1e4 - units) > 0.5 + slack) return false;
    }
    return !(b >> y);
}

std::filesystem::path FixtureDir() {
    return std::filesystem::path(QUELVANE_TEST_DATA) / "kind_output";
}

bool Writing() {
    const char* w = std::getenv("QUELVANE_WRITE_FIXTURES");
    return w && std::string(w) == "1";
}

// Compares `out` with fixture `name` (or writes it), reporting the first few lines that differ.
void Check(const std::string& name, const std::string& title, const Output& out) {
    const std::filesystem::path path = FixtureDir() / (name + ".txt");
    if (Writing()) {
        std::filesystem::create_directories(FixtureDir());
        std::ofstream f(path);
        f << "# " << title << "\n";
        for (const Line& l : out.Lines()) f << l.text << "\n";
        ASSERT_TRUE(f.good()) << path;
        return;
    }
    std::ifstream f(path);
    ASSERT_TRUE(f.good()) << "no fixture " << path << " (QUELVANE_WRITE_FIXTURES=1 makes it)";
    std::vector<std::string> want;
    for (std::string s; std::getline(f, s);)
        if (s.empty() || s[0] != '#') want.push_back(s);
    const std::vector<Line>& got = out.Lines();
    // The first few differences, those that name a vertex first.
    std::vector<std::size_t> differ;
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
        if (!Agree(got[i], want[i])) differ.push_back(i);
    std::stable_partition(differ.begin(), differ.end(),
                          [&](std::size_t i) { return want[i].rfind("v ", 0) == 0; });
    const int reported = static_cast<int>(std::min<std::size_t>(differ.size(), 5));
    for (int k = 0; k < reported; ++k) {
        const std::size_t i = differ[static_cast<std::size_t>(k)];
        ADD_FAILURE() << title << ": " << got[i].where << " differs (" << differ.size()
                      << " lines differ in all)\n  fixture: " << want[i] << "\n  drawn:   " << got[i].text;
    }
    if (reported == 0) {
        EXPECT_EQ(got.size(), want.size())
            << title << ": " << (got.size() > want.size() ? "more" : "fewer") << " lines than the fixture "
            << (got.size() > want.size()
                    ? got[want.size()].where
                    : "after " + (got.empty() ? std::string("the start") : got.back().where));
    }
}

// ---------------------------------------------------------------------------------------------------
// Fish
// ---------------------------------------------------------------------------------------------------

// Ten Draws: each primitive's sums in every one (so a phase that moves a Draw early or late shows),
// and every vertex of the last.
constexpr int kFishDraws = 10;

void Out(Output& out, int d, const DrawRecorder& rec) {
    out.Block("draw " + std::to_string(d), rec, d == kFishDraws);
}

template <class Fish>
Output SwimFish(int kind, int variant) {
    platform::RandReset();
    Fish fish;
    const bool predator = kind == kPredatorFishKind;
    fish.SetSwimBox(-50, 50, 3, predator ? kPredatorFloor : -22, -75, -80);
    fish.m_pos = {10, predator ? -25.5f : 0, -75};
    Output out;
    for (int d = 1; d <= kFishDraws; ++d) {
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            if constexpr (requires(Fish & f, int a) { f.Draw(a, a); })
                fish.Draw(0, 0);
            else if constexpr (requires(Fish & f, int a) { f.Draw(a); })
                fish.Draw(variant);
            else
                fish.Draw();
        }
        Out(out, d, rec);
    }
    return out;
}

struct FishCase {
    int kind;
    std::initializer_list<int> variants;
    Output (*swim)(int kind, int variant);
};

// Each kind with the variants its class tells apart (kind 3's Draw takes a variant but draws every one
// alike; kind 7's variant 2 draws nothing).
const FishCase kFishCases[] = {
    {0, {0}, SwimFish<CFish00>},
    {1, {0, 4, 5, 6}, SwimFish<CFish01>},
    {2, {0, 3, 4, 5, 7}, SwimFish<CFish02>},
    {3, {0}, SwimFish<CFish03>},
    {4, {0, 3, 4}, SwimFish<CFish04>},
    {5, {0}, SwimFish<CFish05>},
    {6, {0}, SwimFish<CFish06>},
    {7, {0, 2, 3, 4}, SwimFish<CFish07>},
    {8, {0}, SwimFish<CFish08>},
    {9, {0}, SwimFish<CFish09>},
    {10, {0, 2}, SwimFish<CFish10>},
    {11, {0}, SwimFish<CFish11>},
    {12, {0, 1}, SwimFish<CFish12>},
    {13, {0, 2}, SwimFish<CFish13>},
    {14, {0}, SwimFish<CFish14>},
    {15, {0, 1, 2, 3}, SwimFish<CFish15>},
    {16, {0, 1}, SwimFish<CFish16>},
    {17, {0}, SwimFish<CFish17>},
    {18, {0}, SwimFish<CFish18>},
    {19, {0}, SwimFish<CFish19>},
    {20, {0, 3, 4, 5}, SwimFish<CFish20>},
    {21, {0}, SwimFish<CFish21>},
    {22, {0}, SwimFish<CFish22>},
    {23, {0}, SwimFish<CFish23>},
    {24, {0}, SwimFish<CFish24>},
};

TEST(KindOutputPin, EveryFishKindAndVariantDrawsItsFixture) {
    for (const FishCase& c : kFishCases) {
        ASSERT_NE(FishKindTable(c.kind), nullptr) << c.kind;
        for (int variant : c.variants) {
            char name[32];
            std::snprintf(name, sizeof name, "fish%02d-variant%d", c.kind, variant);
            const std::string title =
                "fish kind " + std::to_string(c.kind) + " variant " + std::to_string(variant);
            Check(name, title, c.swim(c.kind, variant));
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Plants and decorations
// ---------------------------------------------------------------------------------------------------

// The classes' shared state, as at program start.
void ResetSharedSceneryState() {
    CPlant01::s_bendUp = true;
    CPlant03::s_bendAngle = 0;
    CPlant03::s_bendUp = true;
    CPlant05::s_bendAngle = 0;
    CPlant05::s_bendUp = true;
    CPlant07::s_swayPhase = 0;
    CPlant07::s_swayCount = 0;
    CPlant07::s_leafPhase = 0;
    CPlant07::s_leafCount = 0;
    CPlant07::s_petalFalling = true;
    CPlant13::s_swayPhase = 0;
    CPlant13::s_swayCount = 0;
}

// The set-up (compiled lists included) as one block unless told otherwise, then `draws` Draws, every
// vertex of each.
Output Scenery(const std::function<void()>& setUp, const std::function<void()>& draw, int draws,
               bool showSetUp) {
    Output out;
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        setUp();
    }
    if (showSetUp && (!rec.vertices.empty() || !rec.primitives.empty())) out.Block("set-up", rec, true);
    for (int d = 1; d <= draws; ++d) {
        rec.Clear();
        {
            ScopedDrawSink scope(rec);
            draw();
        }
        out.Block("draw " + std::to_string(d), rec, true);
    }
    return out;
}

// An object of class T made from a reset generator, set up and drawn as the scene does it.
template <class T>
Output Object(const std::function<void(T&)>& setUp, const std::function<void(T&)>& draw, int draws,
              bool showSetUp = true) {
    ResetSharedSceneryState();
    platform::RandReset();
    auto object = std::make_unique<T>();
    return Scenery([&] { setUp(*object); }, [&] { draw(*object); }, draws, showSetUp);
}

struct SceneryCase {
    const char* name;
    const char* title;
    std::function<Output()> run;
};

// The animated plants draw three times; the compiled ones once (the scene compiles them once and
// calls the list). Kinds 7, 8 and 10 share one object's lists, shown with kind 7.
const std::vector<SceneryCase>& SceneryCases() {
    static const std::vector<SceneryCase> cases = {
        {"plant00-draw0", "plant kind 0: CPlant00::Draw(0)",
         [] {
             return Object<CPlant00>(
                 [](CPlant00& p) {
                     p.m_size = {1.1f, 1.3f, 0.05f};
                     p.InitGL();
                 },
                 [](CPlant00& p) { p.Draw(0); }, 3);
         }},
        {"plant01-draw", "plant kind 1: CPlant01::Draw()",
         [] {
             return Object<CPlant01>(
                 [](CPlant01& p) {
                     p.m_size = {1.6f, 1.6f, 0.04f};
                     p.InitGL();
                 },
                 [](CPlant01& p) { p.Draw(); }, 3);
         }},
        {"plant02-draw", "plant kind 2: CPlant02::Draw()",
         [] {
             return Object<CPlant02>(
                 [](CPlant02& p) {
                     p.m_size = {1.2f, 1.8f, 0.03f};
                     p.InitGL();
                 },
                 [](CPlant02& p) { p.Draw(); }, 3);
         }},
        {"plant03-draw1", "plant kind 3: CPlant03::Draw(1)",
         [] {
             return Object<CPlant03>(
                 [](CPlant03& p) {
                     p.m_size = {4, 4, 4};
                     p.InitGL();
                 },
                 [](CPlant03& p) { p.Draw(1); }, 3);
         }},
        {"plant04-draw1", "plant kind 4: CPlant04::Draw(1)",
         [] {
             return Object<CPlant04>(
                 [](CPlant04& p) {
                     p.m_size = {4, 4, 4};
                     p.InitGL();
                 },
                 [](CPlant04& p) { p.Draw(1); }, 1);
         }},
        {"plant05-draw1", "plant kind 5: CPlant05::Draw(1)",
         [] {
             return Object<CPlant05>(
                 [](CPlant05& p) {
                     p.m_size = {4, 4, 4};
                     p.InitGL();
                 },
                 [](CPlant05& p) { p.Draw(1); }, 3);
         }},
        {"plant06-draw0", "plant kind 6: CPlant03::Draw(0)",
         [] {
             return Object<CPlant03>(
                 [](CPlant03& p) {
                     p.m_size = {4, 4, 4};
                     p.InitGL();
                 },
                 [](CPlant03& p) { p.Draw(0); }, 3);
         }},
        {"plant07-draw0", "plant kind 7: CPlant07::Draw(0, 12, 15, 17)",
         [] {
             return Object<CPlant07>([](CPlant07& p) { p.BuildLists(); },
                                     [](CPlant07& p) { p.Draw(0, 12, 15, 17); }, 3);
         }},
        {"plant08-draw1", "plant kind 8: CPlant07::Draw(1, 12, 15, 17)",
         [] {
             return Object<CPlant07>([](CPlant07& p) { p.BuildLists(); },
                                     [](CPlant07& p) { p.Draw(1, 12, 15, 17); }, 3, false);
         }},
        {"plant09-draw", "plant kind 9: CPlant09::Create(12.5, 12.4, 12.05, 0, 0, 0), Draw()",
         [] {
             return Object<CPlant09>([](CPlant09& p) { p.Create(12.5f, 12.4f, 12.05f, 0, 0, 0); },
                                     [](CPlant09& p) { p.Draw(); }, 1);
         }},
        {"plant10-draw2", "plant kind 10: CPlant07::Draw(2, 12, 15, 17)",
         [] {
             return Object<CPlant07>([](CPlant07& p) { p.BuildLists(); },
                                     [](CPlant07& p) { p.Draw(2, 12, 15, 17); }, 3, false);
         }},
        {"plant11-draw1", "plant kind 11: CPlant11::Create(20.5, 20.4, 20.05, 0, 0, 0), Draw(1)",
         [] {
             return Object<CPlant11>(
                 [](CPlant11& p) {
                     p.m_size = {20.5f, 20.4f, 20.05f};
                     p.Create(20.5f, 20.4f, 20.05f, 0, 0, 0);
                 },
                 [](CPlant11& p) { p.Draw(1); }, 3);
         }},
        {"plant12-draw", "plant kind 12: CPlant12::Create(17.5, 17.4, 17.05, -4, 5, -2), Draw()",
         [] {
             return Object<CPlant12>([](CPlant12& p) { p.Create(17.5f, 17.4f, 17.05f, -4, 5, -2); },
                                     [](CPlant12& p) { p.Draw(); }, 1);
         }},
        {"plant13-draw", "plant kind 13: CPlant13::Create(55.5, 52.4, 55.05, 10, 20, 30), Draw()",
         [] {
             return Object<CPlant13>(
                 [](CPlant13& p) {
                     p.m_size = {55.5f, 52.4f, 55.05f};
                     p.m_placeRotation = {10, 20, 30};
                     p.Create(55.5f, 52.4f, 55.05f, 10, 20, 30);
                 },
                 [](CPlant13& p) { p.Draw(); }, 3);
         }},
        {"plant14-static", "plant kind 14 list: CPlant00::DrawStatic() at (0.45, 0.29, 0.05)",
         [] {
             return Object<CPlant00>(
                 [](CPlant00& p) {
                     p.m_size = {0.45f, 0.29f, 0.05f};
                     p.InitGL();
                 },
                 [](CPlant00& p) { p.DrawStatic(); }, 1);
         }},
        {"plant15-static", "plant kind 15 list: CPlant15::DrawStatic() at (0.52, 0.66, 0.025)",
         [] {
             return Object<CPlant15>(
                 [](CPlant15& p) {
                     p.m_size = {0.52f, 0.66f, 0.025f};
                     p.InitGL();
                 },
                 [](CPlant15& p) { p.DrawStatic(); }, 1);
         }},
        {"cross-static", "cross plant list: CCrossPlant::DrawStatic() at (1, 1, 0.05)",
         [] {
             return Object<CCrossPlant>(
                 [](CCrossPlant& p) {
                     p.m_size = {1, 1, 0.05f};
                     p.InitGL();
                 },
                 [](CCrossPlant& p) { p.DrawStatic(); }, 1);
         }},
        {"blade-static", "blade plant list: CBladePlant::DrawStatic() at (4.6, 3, 0.05) / 6",
         [] {
             return Object<CBladePlant>(
                 [](CBladePlant& p) {
                     p.m_size = {4.6f / 6.0f, 3 / 6.0f, 0.05f / 6.0f};
                     p.InitGL();
                 },
                 [](CBladePlant& p) { p.DrawStatic(); }, 1);
         }},
        {"blade-clump", "blade clump list: CBladePlant::DrawClumpPlant()",
         [] {
             return Object<CBladePlant>([](CBladePlant& p) { p.InitGL(); },
                                        [](CBladePlant& p) { p.DrawClumpPlant(); }, 1);
         }},
    };
    return cases;
}

TEST(KindOutputPin, EveryPlantAndDecorationDrawsItsFixture) {
    for (const SceneryCase& c : SceneryCases()) Check(c.name, c.title, c.run());
    for (int theme = 0; theme < 4; ++theme) {
        const std::string title =
            "plant kind 16: CPlant16::BuildLists(), Draw(" + std::to_string(theme) + ")";
        Check("plant16-theme" + std::to_string(theme), title,
              Object<CPlant16>([](CPlant16& p) { p.BuildLists(); }, [&](CPlant16& p) { p.Draw(theme); }, 1,
                               theme == 0));
    }
    ResetSharedSceneryState();
}

}  // namespace
