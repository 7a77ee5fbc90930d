#pragma once
// What the fish and scenery unit tests share: a look ahead in the random generator, a fish swimming in
// open water, the wave and table readers, and the check that every vertex of a fish's parts lies where
// its part's bend and offset rule puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "models/fish/FishClass.h"
#include "models/fish/FishKinds.h"
#include "models/fish/FishParts.h"
#include "models/mesh/MeshBuilder.h"
#include "platform/Random.h"
#include "sim/DrawSink.h"

// The value the shared generator gives `ahead` draws from now; the generator is left where it was.
inline int PeekRand(int ahead = 0) {
    const std::uint64_t done = platform::RandDrawCount();
    platform::RandReset();
    for (std::uint64_t i = 0; i < done + static_cast<std::uint64_t>(ahead); ++i) platform::Rand();
    const int value = platform::Rand();
    platform::RandReset();
    for (std::uint64_t i = 0; i < done; ++i) platform::Rand();
    return value;
}

// The four draws a fish constructor makes, in order: the pitch target (of 45), two flap counters (of
// 15) and the wander counter (of 200), as the generator will give them from where it stands.
struct StartDraws {
    int pitch, firstFlap, secondFlap, wander;
    static StartDraws Peek() {
        return {PeekRand(0) % 45, PeekRand(1) % 15, PeekRand(2) % 15, PeekRand(3) % 200};
    }
};

// `f`, just made from a reset generator, drew those four and nothing more; its flap counters are
// blocks `firstFlap` and `secondFlap`.
inline void ExpectStartDraws(const CFishBase& f, const StartDraws& d, int firstFlap, int secondFlap) {
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(d.pitch));
    EXPECT_EQ(f.m_waves[static_cast<std::size_t>(firstFlap)].calls, d.firstFlap);
    EXPECT_EQ(f.m_waves[static_cast<std::size_t>(secondFlap)].calls, d.secondFlap);
    EXPECT_EQ(f.m_wanderCalls, d.wander);
}

// The swim box as SetSwimBox(-50, 50, 3, -22, -75, -80) leaves it: the top lifted by 10 and the floor
// by 5, the rest as given.
inline void ExpectGameSwimBox(const CFishBase& f) {
    EXPECT_EQ(f.m_swimBox.xMin, -50);
    EXPECT_EQ(f.m_swimBox.xMax, 50);
    EXPECT_EQ(f.m_swimBox.yTop, 13);
    EXPECT_EQ(f.m_swimBox.yBottom, -17);
    EXPECT_EQ(f.m_swimBox.zNear, -75);
    EXPECT_EQ(f.m_swimBox.zFar, -80);
}

// The game's swim box on a fish of the trim hull with its two side points: the top lifted by 10 and
// the floor by 5, and the hull's extent, boxes and points as InitHull leaves them.
inline void ExpectTrimHullWithSidesInGameBox(CFishBase& f) {
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_EQ(f.m_swimBox.yTop, 13);
    EXPECT_EQ(f.m_swimBox.yBottom, -17);
    EXPECT_EQ(f.m_hull, (std::array<float, 3>{1, 0.34605f, 0.2778f}));
    EXPECT_EQ(f.m_box, (std::array<float, 6>{0.5f, -0.5f, 0.1389f, -0.1389f, 0.173025f, -0.173025f}));
    EXPECT_EQ(f.m_outerBox[0], -0.173025f);
    EXPECT_EQ(f.m_head, (std::array<float, 3>{0.5f, -0.00025f, -0.0117898f}));
    EXPECT_EQ(f.m_tail, (std::array<float, 3>{-0.5f, 0, -0.0176491f}));
    EXPECT_EQ(f.m_sidePoints[0], (std::array<float, 3>{-0.0763215f, 0.1389f, -0.0055011f}));
    EXPECT_EQ(f.m_sidePoints[1], (std::array<float, 3>{-0.0763215f, -0.1389f, -0.0055011f}));
}

// A fish in open water with the game's swim box; unless told otherwise, no Wander decision for a long
// while. Each class's test says how one Draw is called (PassesOf).
template <class Fish>
struct SwimmingFish {
    Fish fish;
    DrawRecorder rec;
    explicit SwimmingFish(bool holdWander = true) {
        fish.SetSwimBox(-50, 50, 3, -22, -75, -80);
        fish.m_pos = {0, 0, -75};
        if (holdWander) fish.m_wanderCalls = 0;
    }
    // Records `n` Draw calls with `args`, the recorder cleared first.
    template <class... Args>
    void PassesOf(int n, Args... args) {
        rec.Clear();
        ScopedDrawSink scope(rec);
        for (int i = 0; i < n; ++i) fish.Draw(args...);
    }
    FishTables Tables() {
        FishTables t;
        fish.FillTables(t);
        return t;
    }
};

// The passes, counted from 1, in which the flap toggle of `s`'s fish flips over `passes` passes.
template <class Swimming>
std::vector<int> FlapFlips(Swimming& s, int passes) {
    std::vector<int> flips;
    bool flap = s.fish.m_flap;
    for (int pass = 1; pass <= passes; ++pass) {
        s.Pass();
        if (s.fish.m_flap != flap) flips.push_back(pass);
        flap = s.fish.m_flap;
    }
    return flips;
}

// For each counter start c of flap block `block`, a fresh fish's toggle flips in pass `period` - c
// (in the first pass when c is already past `period` - 2) and then on every `period`th pass.
template <class Swimming>
void ExpectFlapRhythm(int block, std::initializer_list<int> starts, int period, int passes) {
    for (int start : starts) {
        platform::RandReset();
        Swimming s;
        s.fish.m_waves[static_cast<std::size_t>(block)].calls = start;
        const std::vector<int> flips = FlapFlips(s, passes);
        SCOPED_TRACE(testing::Message() << "counter starts at " << start);
        const int first = start > period - 2 ? 1 : period - start;
        ASSERT_GE(flips.size(), 3u);
        EXPECT_EQ(flips[0], first);
        EXPECT_EQ(flips[1], first + period);
        EXPECT_EQ(flips[2], first + 2 * period);
    }
}

// Swims `shown` and `hidden` (made from the same draws) `passes` passes side by side, `hidden` not
// visible: in every pass it opens and closes the same primitives as `shown`, with nothing in them.
template <class Swimming>
void PassShownAndHidden(Swimming& shown, Swimming& hidden, int passes) {
    hidden.fish.m_visible = false;
    for (int pass = 0; pass < passes; ++pass) {
        shown.Pass();
        hidden.Pass();
        ASSERT_EQ(hidden.rec.primitives.size(), shown.rec.primitives.size());
        EXPECT_TRUE(hidden.rec.vertices.empty());
        EXPECT_EQ(hidden.rec.IncompletePrimitives(), 0);
    }
}

// The sine of a wave at column i, its argument formed in float as the fills form it.
inline double Sin(const FishWave& w, int i) {
    return std::sin(static_cast<double>(static_cast<float>(i) * w.waveNumber + w.phase));
}

// A wave block as a constructor leaves it.
struct WaveStart {
    int block;
    FishWave wave;  // phase, calls, wave number, amplitude, phase step
};
// How closely a start's wave number, amplitude and phase step must match: to the bit, or within float
// rounding where the test writes a value to fewer digits than the class does.
enum class WaveMatch { kExact, kRounded };

// Each listed block of `waves` starts as given: its phase and counter exactly, the rest as `match` says.
inline void ExpectWaveStarts(const std::array<FishWave, kMaxFishWaves>& waves,
                             std::initializer_list<WaveStart> starts, WaveMatch match) {
    for (const WaveStart& b : starts) {
        SCOPED_TRACE(testing::Message() << "block " << b.block);
        const FishWave& w = waves[static_cast<std::size_t>(b.block)];
        EXPECT_EQ(w.phase, b.wave.phase);
        EXPECT_EQ(w.calls, b.wave.calls);
        if (match == WaveMatch::kExact) {
            EXPECT_EQ(w.waveNumber, b.wave.waveNumber);
            EXPECT_EQ(w.amplitude, b.wave.amplitude);
            EXPECT_EQ(w.phaseStep, b.wave.phaseStep);
        } else {
            EXPECT_FLOAT_EQ(w.waveNumber, b.wave.waveNumber);
            EXPECT_FLOAT_EQ(w.amplitude, b.wave.amplitude);
            EXPECT_FLOAT_EQ(w.phaseStep, b.wave.phaseStep);
        }
    }
}

// A wave block's wave number, amplitude and phase step once a pace is set.
struct PacedWave {
    int block;
    float waveNumber, amplitude, phaseStep;
};

// Each listed block of `waves` holds its paced wave: the wave number to float rounding, the amplitude
// and phase step to the rounding of the pace's products.
inline void ExpectPacedWaves(const std::array<FishWave, kMaxFishWaves>& waves,
                             std::initializer_list<PacedWave> paced) {
    for (const PacedWave& e : paced) {
        const FishWave& w = waves[static_cast<std::size_t>(e.block)];
        EXPECT_FLOAT_EQ(w.waveNumber, e.waveNumber) << e.block;
        EXPECT_NEAR(w.amplitude, e.amplitude, 1e-7) << e.block;
        EXPECT_NEAR(w.phaseStep, e.phaseStep, 1e-6) << e.block;
    }
}

// The first n entries of table `table`.
inline std::vector<float> Entries(const FishTables& t, int table, int n) {
    return {t[table], t[table] + n};
}

// Every part begins with an empty quads pair, then its quad strips: `strips` holds each part's strip
// count in drawing order, and nothing else was drawn.
inline void ExpectEmptyPairThenStrips(const DrawRecorder& rec, std::span<const int> strips) {
    std::size_t p = 0;
    for (int n : strips) {
        ASSERT_LT(p + static_cast<std::size_t>(n), rec.primitives.size());
        EXPECT_EQ(rec.primitives[p].mode, kFishQuads);
        EXPECT_EQ(rec.primitives[p++].vertexCount, 0);
        for (int k = 0; k < n; ++k) EXPECT_EQ(rec.primitives[p++].mode, kFishQuadStrip);
    }
    EXPECT_EQ(p, rec.primitives.size());
}

// Fills wave `wave` of `f` into `t` (`rows` entries) 2 x (threshold + 2) times: block `b`'s phase moves
// on the last call of each run of threshold + 2, and on no other.
template <class Fish>
void ExpectPhaseMovesAfterThreshold(Fish& f, int wave, const FishWave& b, float* t, int rows, int threshold) {
    std::vector<int> moves;
    for (int call = 1; call <= 2 * (threshold + 2); ++call) {
        const float before = b.phase;
        static_cast<CFishClass<Fish>&>(f).Wave(wave, t, rows);
        if (b.phase != before) moves.push_back(call);
    }
    EXPECT_EQ(moves, (std::vector<int>{threshold + 2, 2 * (threshold + 2)}));
}

// A sine or tail table as the fish's description states it: the fill that makes it, the block that
// keeps its wave, its rows and phase threshold, wave number and step, each entry's factor, and what
// the fill leaves in the block's amplitude (NaN: not stated).
struct StatedWaveTable {
    int wave, block, rows, threshold;
    double waveNumber, step;
    double (*factor)(int i);
    double amplitudeAfter = std::nan("");
};

// From a fresh fish each table's phase moves on the last of every T + 2 fills and stands at two steps
// after 2 (T + 2) of them; the next fill gives entry i = factor(i) x sin(i x wave number + phase) x
// `scale` (the size level, for tables that carry it).
template <class Fish>
void ExpectStatedWaveTables(std::initializer_list<StatedWaveTable> tables, double scale = 1,
                            double tolerance = 1e-6) {
    for (const StatedWaveTable& c : tables) {
        SCOPED_TRACE(testing::Message() << "Wave" << c.wave);
        platform::RandReset();
        Fish f;
        FishWave& w = f.m_waves[static_cast<std::size_t>(c.block)];
        std::vector<float> t(static_cast<std::size_t>(c.rows));
        ExpectPhaseMovesAfterThreshold(f, c.wave, w, t.data(), c.rows, c.threshold);
        EXPECT_NEAR(w.phase, 2 * c.step, 1e-5);
        static_cast<CFishClass<Fish>&>(f).Wave(c.wave, t.data(), c.rows);
        for (int i = 0; i < c.rows; ++i)
            EXPECT_NEAR(t[static_cast<std::size_t>(i)], c.factor(i) * std::sin(i * c.waveNumber + 2 * c.step) * scale,
                        tolerance)
                << i;
        if (!std::isnan(c.amplitudeAfter)) {
            EXPECT_NEAR(w.amplitude, c.amplitudeAfter, 1e-6);
        }
    }
}

// A body's tail wave that leaves its block's amplitude alone, filled 12 times by wave `wave` of `f` into
// `rows` entries: the first `still` entries 0, entry i behind them (i - still) x step x the sine of
// block `block` halved, the block's amplitude `amplitude` throughout; then, from a counter of 0, the
// phase moves on every fifth call.
template <class Fish>
void ExpectStillFrontTailWave(Fish& f, int wave, int block, int rows, int still, double step,
                              float amplitude) {
    std::vector<float> t(static_cast<std::size_t>(rows));
    FishWave& w = f.m_waves[static_cast<std::size_t>(block)];
    for (int call = 0; call < 12; ++call) {
        static_cast<CFishClass<Fish>&>(f).Wave(wave, t.data(), rows);
        for (int i = 0; i < still; ++i) ASSERT_EQ(t[i], 0) << "call " << call << " entry " << i;
        for (int i = still; i < rows; ++i) EXPECT_NEAR(t[i], (i - still) * step * Sin(w, i) * 0.5, 1e-7) << i;
        EXPECT_EQ(w.amplitude, amplitude);
    }
    w.calls = 0;
    ExpectPhaseMovesAfterThreshold(f, wave, w, t.data(), rows, 3);
}

// Entries 0 .. n - 1 of table `table` of `t` on a line: base, base + step, base + 2 step ...
template <class Tables>
void FillLine(Tables& t, int table, int n, float base, float step) {
    for (int i = 0; i < n; ++i) t[table][i] = base + step * static_cast<float>(i);
}

// What one DrawParts call of `f` from tables `t` sends.
template <class Fish, class Tables>
DrawRecorder RecordDrawParts(Fish& f, const Tables& t) {
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        f.DrawParts(t);
    }
    return rec;
}

// What one Draw through the per-kind table sends, with the cursor at (cursorX, cursorY).
inline DrawRecorder RecordKindDraw(const FishKindOps& ops, CFishBase& fish, int cursorX, int cursorY) {
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        ops.draw(fish, cursorX, cursorY);
    }
    return rec;
}

// ---------------------------------------------------------------------------------------------------
// Mesh tables
// ---------------------------------------------------------------------------------------------------

// How many strips a table has and how many rings each strip.
struct StripSize {
    int mesh, strips, rings;
};

// Every texture coordinate of `m` within s0..s1 and t0..t1 (t after the tables' + 1), ranges a class
// gives to three decimals.
inline void ExpectTexCoordsWithin(const mesh::MeshTable& m, float s0, float s1, float t0, float t1) {
    for (const mesh::MeshVertex& v : m.vertices) {
        EXPECT_GE(v.tex[0], s0 - 5e-4f) << m.name;
        EXPECT_LE(v.tex[0], s1 + 5e-4f) << m.name;
        EXPECT_GE(v.tex[1], t0 - 5e-4f) << m.name;
        EXPECT_LE(v.tex[1], t1 + 5e-4f) << m.name;
    }
}

// Each listed table has its strips of its rings (a wrong strip count is fatal).
inline void ExpectStripSizes(const std::vector<mesh::MeshTable>& meshes, std::span<const StripSize> sizes) {
    for (const StripSize& s : sizes) {
        const mesh::MeshTable& t = meshes[static_cast<std::size_t>(s.mesh)];
        SCOPED_TRACE(t.name);
        ASSERT_EQ(static_cast<int>(t.strips.size()), s.strips);
        for (const mesh::MeshStrip& strip : t.strips) EXPECT_EQ(strip.rings, s.rings);
    }
}

// A row shared by two strips is one row: the second vertices of strip k are the first of k + 1.
inline void ExpectStripsShareRows(const mesh::MeshTable& t) {
    SCOPED_TRACE(t.name);
    for (std::size_t k = 0; k + 1 < t.strips.size(); ++k)
        for (int j = 0; j < t.strips[k].rings; ++j)
            EXPECT_EQ(t.At(static_cast<int>(k), j, 1).pos, t.At(static_cast<int>(k) + 1, j, 0).pos);
}

// Every texture coordinate of every table lies inside the repeated skin: s in [0, 1], t in [1, 2].
inline void ExpectTexturesInSkin(const std::vector<mesh::MeshTable>& meshes) {
    for (const mesh::MeshTable& t : meshes)
        for (const mesh::MeshVertex& v : t.vertices) {
            EXPECT_GE(v.tex[0], 0.0f) << t.name;
            EXPECT_LE(v.tex[0], 1.0f) << t.name;
            EXPECT_GE(v.tex[1], 1.0f) << t.name;
            EXPECT_LE(v.tex[1], 2.0f) << t.name;
        }
}

// Every vertex of a table reads the skin's second copy: t in [1, 2].
inline void ExpectSkinRows(const mesh::MeshTable& m) {
    for (const mesh::MeshVertex& v : m.vertices) {
        EXPECT_GE(v.tex[1], 1.0f) << m.name;
        EXPECT_LE(v.tex[1], 2.0f) << m.name;
    }
}

// Every normal of a table has unit length, within `tolerance`.
inline void ExpectUnitNormals(const mesh::MeshTable& m, double tolerance) {
    for (const mesh::MeshVertex& v : m.vertices)
        EXPECT_NEAR(std::hypot(v.normal[0], v.normal[1], v.normal[2]), 1.0, tolerance) << m.name;
}

// A table's extents, its mirror image included where it is drawn mirrored.
struct MeshExtent {
    int mesh;
    std::array<float, 6> box;  // x min, x max, y min, y max, z min, z max
};

inline std::array<float, 6> MirroredExtents(const mesh::MeshTable& m) {
    std::array<float, 6> box{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
    for (const mesh::MeshVertex& v : m.vertices)
        for (int a = 0; a < 3; ++a)
            for (float sign : {1.0f, m.mirrored ? -1.0f : 1.0f}) {
                const float c = a == 1 ? v.pos[1] * sign : v.pos[static_cast<std::size_t>(a)];
                box[static_cast<std::size_t>(2 * a)] = std::min(box[static_cast<std::size_t>(2 * a)], c);
                box[static_cast<std::size_t>(2 * a + 1)] =
                    std::max(box[static_cast<std::size_t>(2 * a + 1)], c);
            }
    return box;
}

// The table's extents are the stated ones, each to 6e-5.
inline void ExpectExtents(const mesh::MeshTable& m, const std::array<float, 6>& want) {
    const std::array<float, 6> box = MirroredExtents(m);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(box[i], want[i], 6e-5) << m.name << " " << i;
}

// How one mesh table is drawn: its strips in drawing order, the bend angle (degrees) of each ring and
// the offset added to each vertex.
struct PartRule {
    using Off = std::array<float, 3>;
    int table;
    std::vector<std::pair<int, bool>> strips;  // (strip, mirrored) in drawing order
    std::function<float(int strip, int ring)> bend;
    std::function<Off(int strip, int ring, int side, bool mirrored)> offset;
};

// A rule's bend that is one angle for the whole part.
inline std::function<float(int strip, int ring)> OneBend(float angle) {
    return [angle](int, int) { return angle; };
}

// Every recorded vertex, in order, is the table's vertex at the size level with the rule's offset
// (added before the level or after it), rotated about z by the rule's bend; normal and texture
// coordinate as in the table; and nothing else was drawn.
inline void ExpectPartsFollowRules(const std::vector<mesh::MeshTable>& tables,
                                   const std::vector<PartRule>& rules, const DrawRecorder& rec, double level,
                                   bool offsetBeforeLevel) {
    std::size_t next = 0;
    for (const PartRule& rule : rules) {
        const mesh::MeshTable& m = tables[static_cast<std::size_t>(rule.table)];
        for (const auto& [strip, mirrored] : rule.strips) {
            for (int r = 0; r < m.strips[static_cast<std::size_t>(strip)].rings; ++r) {
                const double a = rule.bend(strip, r) * M_PI / 180;
                for (int side = 0; side < 2; ++side) {
                    const mesh::MeshVertex& v = m.At(strip, r, side);
                    const PartRule::Off o = rule.offset(strip, r, side, mirrored);
                    const float vy = mirrored ? -v.pos[1] : v.pos[1];
                    const double x = offsetBeforeLevel ? level * (v.pos[0] + o[0]) : level * v.pos[0] + o[0];
                    const double y = offsetBeforeLevel ? level * (vy + o[1]) : level * vy + o[1];
                    const double z = offsetBeforeLevel ? level * (v.pos[2] + o[2]) : level * v.pos[2] + o[2];
                    ASSERT_LT(next, rec.vertices.size());
                    const auto& got = rec.vertices[next++];
                    SCOPED_TRACE(testing::Message()
                                 << m.name << " strip " << strip << (mirrored ? " mirror" : "") << " ring "
                                 << r << " side " << side);
                    EXPECT_NEAR(got.pos[0], x * std::cos(a) - y * std::sin(a), 1e-5);
                    EXPECT_NEAR(got.pos[1], x * std::sin(a) + y * std::cos(a), 1e-5);
                    EXPECT_NEAR(got.pos[2], z, 1e-5);
                    EXPECT_EQ(got.normal, v.normal);
                    EXPECT_EQ(got.texCoord, v.tex);
                }
            }
        }
    }
    EXPECT_EQ(next, rec.vertices.size());
}

// ---------------------------------------------------------------------------------------------------
// The pass read back from a class's own part list
// ---------------------------------------------------------------------------------------------------

// The recorded primitives and vertices are what the part list says, worked out here independently in
// double precision: each part's strips in its mirror order (with the empty quad pair first where it
// has one), every vertex the table's vertex at the size level moved by the part's terms and bent about
// z by the part's bend (the last bend set where the part keeps it).
inline void ExpectPassFollowsParts(std::span<const FishPart> parts,
                                   const std::vector<mesh::MeshTable>& meshes, const FishTables& t,
                                   const DrawRecorder& rec, double level, double sway) {
    std::size_t nextVertex = 0, nextPrimitive = 0;
    double angle = 0;
    std::function<double(const FishPick&, int, int)> pick = [&](const FishPick& p, int r,
                                                                int side) -> double {
        if (p.plus) {
            FishPick base = p;
            base.plus = nullptr;
            return pick(base, r, side) + pick(*p.plus, r, side);
        }
        const float* row = t[p.table];
        switch (p.how) {
            case FishPick::kNone:
                return 0;
            case FishPick::kRow:
                return (p.until > 0 && r >= p.until) ? 0.0 : row[p.a + r];
            case FishPick::kVertex:
                return row[p.a + 2 * r + side];
            case FishPick::kEntry:
                return row[p.a];
            case FishPick::kMean:
                return (double(row[p.a]) + row[p.b]) / 2;
            case FishPick::kStations: {
                const FishStation& s = p.stations[std::min(r, p.stationCount - 1)];
                switch (s.how) {
                    case FishStation::kOne:
                        return row[s.a];
                    case FishStation::kBlend:
                        return s.w * double(row[s.a]) + s.wb * double(row[s.b]);
                    case FishStation::kPairs:
                        return s.w * (double(row[s.a]) + row[s.b]) + s.wb * (double(row[s.c]) + row[s.d]);
                    case FishStation::kDiff:
                        return s.w * (double(row[s.a]) - row[s.b]);
                    default:
                        return row[s.a] + (double(row[s.b]) - row[s.a]) * s.w;
                }
            }
            case FishPick::kSway:
                return sway;
            case FishPick::kConstant:
                return p.value;
            case FishPick::kValues:
                return p.values[std::min(r, p.valueCount - 1)];
            case FishPick::kSides:
                return row[side == 0 ? p.a : p.b];
            case FishPick::kSteps: {
                const auto at = [&](const FishStation& s) -> double {
                    return s.how == FishStation::kOne ? row[s.a]
                                                      : row[s.a] + (double(row[s.b]) - row[s.a]) * s.w;
                };
                return at(p.from) + (r / p.per) * double(p.value) * (at(p.to) - at(p.from));
            }
        }
        return 0;
    };
    for (std::size_t pi = 0; pi < parts.size(); ++pi) {
        const FishPart& part = parts[pi];
        if (part.IsStep()) continue;  // the vertices are recorded as sent, before the matrix
        SCOPED_TRACE(testing::Message() << "part " << pi + 1);
        if (part.emptyQuadsFirst) {
            ASSERT_LT(nextPrimitive, rec.primitives.size());
            EXPECT_EQ(rec.primitives[nextPrimitive].mode, kFishQuads);
            EXPECT_EQ(rec.primitives[nextPrimitive++].vertexCount, 0);
        }
        std::vector<std::pair<int, bool>> order;
        const int a = part.firstStrip, b = part.firstStrip + part.strips;
        for (int k = a; k < b; ++k) {
            if (part.mirror != FishMirror::kOnly) order.push_back({k, false});
            if (part.mirror == FishMirror::kOnly || part.mirror == FishMirror::kEachStrip)
                order.push_back({k, true});
        }
        if (part.mirror == FishMirror::kAfterAll)
            for (int k = a; k < b; ++k) order.push_back({k, true});
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(part.mesh)];
        for (const auto& [strip, mirrored] : order) {
            ASSERT_LT(nextPrimitive, rec.primitives.size());
            EXPECT_EQ(rec.primitives[nextPrimitive++].mode, part.mode);
            const int rings = m.strips[static_cast<std::size_t>(strip)].rings;
            const int firstRing = std::min<int>(part.firstRing, rings);
            const int endRing = part.ringCount < 0 ? rings : std::min(rings, firstRing + part.ringCount);
            for (int r = firstRing; r < endRing; ++r) {
                for (int side = 0; side < 2; ++side) {
                    if (!m.strips[static_cast<std::size_t>(strip)].Sends(r, side)) continue;
                    const FishPick& bend =
                        (side == 1 && part.outerBend.how != FishPick::kNone) ? part.outerBend : part.bend;
                    if (bend.how != FishPick::kNone) angle = pick(bend, r, side) * M_PI / 180;
                    double scaled[3] = {0, 0, 0}, unscaled[3] = {0, 0, 0};
                    for (int k = 0; k < part.termCount; ++k) {
                        const FishTerm& term = part.terms[static_cast<std::size_t>(k)];
                        if (term.side >= 0 && term.side != side) continue;
                        if (r < term.fromRing || r > term.toRing) continue;
                        if (strip < term.fromStrip || strip > term.toStrip) continue;
                        const double v = pick(term.pick, r, side) * term.factor;
                        const bool after = part.scaling == FishScaling::kAfter ||
                                           (part.scaling == FishScaling::kSplit && term.unscaled);
                        for (int ax = 0; ax < 3; ++ax) {
                            double s = term.axes.sign[static_cast<std::size_t>(ax)];
                            if (mirrored && (term.axes.mirrorNegates >> ax & 1u)) s = -s;
                            (after ? unscaled : scaled)[ax] += s * v;
                        }
                    }
                    const mesh::MeshVertex& v = m.At(strip, r, side);
                    double base[3] = {v.pos[0], mirrored ? -v.pos[1] : v.pos[1], v.pos[2]};
                    for (const FishStretch& st : part.stretches)
                        if (st.Reaches(side))
                            for (int ax = 0; ax < 3; ++ax)
                                if (st.axes.sign[static_cast<std::size_t>(ax)])
                                    base[ax] *= st.byLevel ? level : st.factor;
                    double p[3];
                    for (int ax = 0; ax < 3; ++ax) p[ax] = level * (base[ax] + scaled[ax]) + unscaled[ax];
                    ASSERT_LT(nextVertex, rec.vertices.size());
                    const auto& got = rec.vertices[nextVertex++];
                    SCOPED_TRACE(testing::Message()
                                 << m.name << " strip " << strip << (mirrored ? " mirror" : "") << " ring "
                                 << r << " side " << side);
                    EXPECT_NEAR(got.pos[0], p[0] * std::cos(angle) - p[1] * std::sin(angle), 1e-5);
                    EXPECT_NEAR(got.pos[1], p[0] * std::sin(angle) + p[1] * std::cos(angle), 1e-5);
                    EXPECT_NEAR(got.pos[2], p[2], 1e-5);
                    const mesh::MeshVertex& look =
                        (mirrored && part.mirrorMesh >= 0)
                            ? meshes[static_cast<std::size_t>(part.mirrorMesh)].At(strip, r, side)
                            : v;
                    EXPECT_EQ(got.normal, look.normal);
                    EXPECT_EQ(got.texCoord, look.tex);
                }
            }
        }
    }
    EXPECT_EQ(nextVertex, rec.vertices.size());
    EXPECT_EQ(nextPrimitive, rec.primitives.size());
}

// The engine reads the class's own part list for `variant` back: DrawParts from `t` sends what the
// list says.
template <class Fish>
void ExpectDrawPartsFollowOwnList(Fish& f, const FishTables& t, double level, double sway, int variant = 0) {
    ExpectPassFollowsParts(Fish::Parts(variant), Fish::MeshTables(), t, RecordDrawParts(f, t), level, sway);
}
