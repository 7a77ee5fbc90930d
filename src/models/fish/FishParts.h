#pragma once
// A fish class's body as data: the bend tables a pass fills (FishFill) and the parts it draws from its
// mesh tables (FishPart). CFishClass (FishClass.h) runs both; the model sheet and the tests read the
// same lists, so a class is described once.
//
// A part sends strips of one mesh table through the fish's vertex routine, ring by ring: before a
// ring (or a vertex) it may set the part matrix to a bend read from the tables, and each vertex is the
// table's vertex at the size level moved by the part's offset terms. Everything a part reads is a
// FishPick: a table entry chosen by ring, by vertex, by a fixed index, by the mean of two, or by a
// list of stations (one per ring), or the sway.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "models/mesh/MeshBuilder.h"
#include "sim/FishBase.h"

// ---------------------------------------------------------------------------------------------------
// The tables of one pass
// ---------------------------------------------------------------------------------------------------

inline constexpr int kMaxFishTables = 16;
inline constexpr int kMaxFishRows = 64;

// Every table a pass fills, zeroed at the start of the pass. A class names its tables by an enum.
struct FishTables {
    std::array<std::array<float, kMaxFishRows>, kMaxFishTables> rows{};
    float* operator[](int k) { return rows[static_cast<std::size_t>(k)].data(); }
    const float* operator[](int k) const { return rows[static_cast<std::size_t>(k)].data(); }
};

// ---------------------------------------------------------------------------------------------------
// Fills
// ---------------------------------------------------------------------------------------------------

// One fill of a pass, in the pass's order. `wave` is the number of the class's WaveN operation the
// fill is (0 for the turn of the segments).
struct FishFill {
    enum Kind : std::uint8_t {
        kSine,  // FillSine on the block with the form
        kRamp,  // FillRamp with the block's amplitude as the slope
        kTurn,  // the class's TurnSegments toward the heading
        kOwn,   // the class's own FillOwn(wave, table, rows)
    };
    Kind kind = kSine;
    std::int8_t wave = 0;
    std::int8_t table = 0;
    std::int8_t rows = 0;
    std::int8_t block = 0;
    SineForm sine{};
    RampForm ramp{};
    // A counter stepped after the fill: the calls of counterBlock, by the rule.
    bool counts = false;
    std::int8_t counterBlock = 0;
    FlipRule counter{};
    FishSharedCounter* shared = nullptr;  // counts this counter of the whole kind instead of a block's
    // The pass leaves this fill out (its table stays 0, its counter still) in this variant; -1 never.
    std::int8_t skipVariant = -1;

    constexpr FishFill ThenCount(int counterOf, FlipRule rule) const {
        FishFill f = *this;
        f.counts = true;
        f.counterBlock = static_cast<std::int8_t>(counterOf);
        f.counter = rule;
        return f;
    }
    // A counter the whole kind shares, stepped after the fill, flipping the toggle of the fish drawn.
    constexpr FishFill ThenCountShared(FishSharedCounter& counter, FlipRule rule) const {
        FishFill f = *this;
        f.counts = true;
        f.shared = &counter;
        f.counter = rule;
        return f;
    }
    constexpr FishFill ExceptInVariant(int variant) const {
        FishFill f = *this;
        f.skipVariant = static_cast<std::int8_t>(variant);
        return f;
    }
};

constexpr FishFill SineFill(int wave, int table, int rows, int block, SineForm form) {
    return {.kind = FishFill::kSine,
            .wave = static_cast<std::int8_t>(wave),
            .table = static_cast<std::int8_t>(table),
            .rows = static_cast<std::int8_t>(rows),
            .block = static_cast<std::int8_t>(block),
            .sine = form};
}
constexpr FishFill RampFill(int wave, int table, int rows, int block, RampForm form) {
    return {.kind = FishFill::kRamp,
            .wave = static_cast<std::int8_t>(wave),
            .table = static_cast<std::int8_t>(table),
            .rows = static_cast<std::int8_t>(rows),
            .block = static_cast<std::int8_t>(block),
            .ramp = form};
}
constexpr FishFill TurnFill(int table, int rows) {
    return {.kind = FishFill::kTurn,
            .table = static_cast<std::int8_t>(table),
            .rows = static_cast<std::int8_t>(rows)};
}
constexpr FishFill OwnFill(int wave, int table, int rows) {
    return {.kind = FishFill::kOwn,
            .wave = static_cast<std::int8_t>(wave),
            .table = static_cast<std::int8_t>(table),
            .rows = static_cast<std::int8_t>(rows)};
}

// ---------------------------------------------------------------------------------------------------
// Picks
// ---------------------------------------------------------------------------------------------------

// A place on the body between table entries: one entry, the mean of two, or a to b by w; or a sum
// with weights of its own: w x t[a] + wb x t[b] (kBlend), w x (t[a] + t[b]) + wb x (t[c] + t[d])
// (kPairs, a fin over four segments), w x (t[a] - t[b]) (kDiff, how far one entry leads another).
struct FishStation {
    enum How : std::uint8_t { kOne, kMean, kLerp, kBlend, kPairs, kDiff };
    How how = kOne;
    std::int8_t a = 0, b = 0;
    float w = 0;
    std::int8_t c = 0, d = 0;
    float wb = 0;
};
constexpr FishStation At(int a) {
    return {FishStation::kOne, static_cast<std::int8_t>(a), static_cast<std::int8_t>(a), 0};
}
constexpr FishStation Between(int a, int b) {
    return {FishStation::kMean, static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), 0.5f};
}
constexpr FishStation Toward(int a, int b, float w) {
    return {FishStation::kLerp, static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), w};
}
constexpr FishStation Blend(int a, float wa, int b, float wb) {
    return {FishStation::kBlend, static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), wa, 0, 0, wb};
}
constexpr FishStation BlendPairs(int a, int b, float wab, int c, int d, float wcd) {
    return {FishStation::kPairs,
            static_cast<std::int8_t>(a),
            static_cast<std::int8_t>(b),
            wab,
            static_cast<std::int8_t>(c),
            static_cast<std::int8_t>(d),
            wcd};
}
constexpr FishStation ScaledDifference(int a, int b, float w) {
    return {FishStation::kDiff, static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), w};
}

struct FishPick {
    enum How : std::uint8_t {
        kNone,      // nothing: a bend that keeps the part matrix, an offset of 0
        kRow,       // table[a + ring]
        kVertex,    // table[a + 2 ring + side]: a value per vertex
        kEntry,     // table[a]
        kMean,      // (table[a] + table[b]) x 0.5
        kStations,  // stations[ring] of the table; the last holds for the rings after it
        kSway,      // the sway value
        kConstant,  // value, on every ring
        kValues,    // values[ring], read from the class's constant data; the last holds after it
        kSides,     // table[a] for a ring's first-row vertex, table[b] for its second-row one
        kSteps,     // from + m x (value x (to - from)), m = ring / per: `from` toward `to` in steps
    };
    How how = kNone;
    std::int8_t table = 0;
    std::int8_t a = 0, b = 0;
    const FishStation* stations = nullptr;
    int stationCount = 0;
    std::int8_t until = 0;  // kRow: rings from this one on read 0 (0: every ring reads its row)
    float value = 0;
    const float* values = nullptr;
    int valueCount = 0;
    const FishPick* plus = nullptr;  // a further pick added to this one's value (another table's)
    FishStation from{}, to{};        // kSteps
    std::int8_t per = 1;             // kSteps: rings per step
};

constexpr FishPick Row(int table, int first = 0) {
    return {FishPick::kRow, static_cast<std::int8_t>(table), static_cast<std::int8_t>(first)};
}
constexpr FishPick PerVertex(int table, int first = 0) {
    return {FishPick::kVertex, static_cast<std::int8_t>(table), static_cast<std::int8_t>(first)};
}
constexpr FishPick Entry(int table, int index) {
    return {FishPick::kEntry, static_cast<std::int8_t>(table), static_cast<std::int8_t>(index)};
}
constexpr FishPick Mean(int table, int a, int b) {
    return {FishPick::kMean, static_cast<std::int8_t>(table), static_cast<std::int8_t>(a),
            static_cast<std::int8_t>(b)};
}
// table[first + ring] for the first `count` rings, 0 for the rings after them.
constexpr FishPick RowUntil(int table, int first, int count) {
    FishPick p = Row(table, first);
    p.until = static_cast<std::int8_t>(count);
    return p;
}
template <std::size_t N>
constexpr FishPick Stations(int table, const FishStation (&stations)[N]) {
    return {FishPick::kStations, static_cast<std::int8_t>(table), 0, 0, stations, static_cast<int>(N)};
}
template <std::size_t N>
constexpr FishPick Stations(int table, const std::array<FishStation, N>& stations) {
    return {FishPick::kStations, static_cast<std::int8_t>(table), 0, 0, stations.data(), static_cast<int>(N)};
}
// base + more, each read from its own table (a bend of a segment plus a share of a wave difference).
constexpr FishPick Plus(FishPick base, const FishPick& more) {
    base.plus = &more;
    return base;
}
// Stations for the rings of a fin that runs from one place to another: station(k, rings) for ring k.
template <std::size_t N, class Make>
constexpr std::array<FishStation, N> StationsAlong(Make make) {
    std::array<FishStation, N> out{};
    for (std::size_t k = 0; k < N; ++k) out[k] = make(static_cast<int>(k));
    return out;
}
constexpr FishPick SwayValue() {
    return {FishPick::kSway};
}
// A fixed shift (a variant's reshaped fin or mouth).
constexpr FishPick Constant(float v) {
    FishPick p{FishPick::kConstant};
    p.value = v;
    return p;
}
// A fixed shift per ring from the class's data (a variant's reshaped body column by column).
template <std::size_t N>
constexpr FishPick Values(const float (&v)[N]) {
    FishPick p{FishPick::kValues};
    p.values = v;
    p.valueCount = static_cast<int>(N);
    return p;
}

// A bend or offset that differs between a ring's two rows: table[first] for the first-row vertex,
// table[second] for the second-row one (rows that lie on different segments).
constexpr FishPick Sides(int table, int first, int second) {
    return {FishPick::kSides, static_cast<std::int8_t>(table), static_cast<std::int8_t>(first),
            static_cast<std::int8_t>(second)};
}
// A value carried from one station toward another in equal steps: ring r reads
// from + (r / ringsPerStep) x (step x (to - from)), so a fin spanning several segments bends and moves
// with a share of each.
constexpr FishPick Steps(int table, FishStation from, FishStation to, float step, int ringsPerStep = 1) {
    FishPick p{FishPick::kSteps, static_cast<std::int8_t>(table)};
    p.from = from;
    p.to = to;
    p.value = step;
    p.per = static_cast<std::int8_t>(ringsPerStep);
    return p;
}

// ---------------------------------------------------------------------------------------------------
// Parts
// ---------------------------------------------------------------------------------------------------

// Axes an offset term moves, each with its sign; a term can negate some of them on the mirror image.
struct FishAxes {
    std::array<std::int8_t, 3> sign{};
    std::uint8_t mirrorNegates = 0;  // bit per axis

    constexpr FishAxes operator|(FishAxes o) const {
        FishAxes r = *this;
        for (int i = 0; i < 3; ++i)
            if (o.sign[static_cast<std::size_t>(i)])
                r.sign[static_cast<std::size_t>(i)] = o.sign[static_cast<std::size_t>(i)];
        r.mirrorNegates |= o.mirrorNegates;
        return r;
    }
    constexpr FishAxes operator-() const {
        FishAxes r = *this;
        for (auto& s : r.sign) s = static_cast<std::int8_t>(-s);
        return r;
    }
    // Negated on the mirror image.
    constexpr FishAxes Mirrored() const {
        FishAxes r = *this;
        for (int i = 0; i < 3; ++i)
            if (sign[static_cast<std::size_t>(i)]) r.mirrorNegates |= static_cast<std::uint8_t>(1u << i);
        return r;
    }
};
inline constexpr FishAxes kX{{1, 0, 0}};
inline constexpr FishAxes kY{{0, 1, 0}};
inline constexpr FishAxes kZ{{0, 0, 1}};

// How the offset meets the size level.
enum class FishScaling : std::uint8_t {
    kBefore,  // level x (vertex + offset)
    kAfter,   // level x vertex + offset (the wave tables already hold the level)
    kSplit,   // level x (vertex + scaled terms) + unscaled terms
};

// How a part sends the mirror images of its strips (y negated).
enum class FishMirror : std::uint8_t {
    kNone,       // the strips only
    kOnly,       // only the mirror images
    kEachStrip,  // each strip followed by its mirror
    kAfterAll,   // all the strips, then all their mirrors in the same order
};

struct FishTerm {
    FishPick pick;
    FishAxes axes;
    std::int8_t side = -1;  // -1 both vertices of a ring, else only that one
    bool unscaled = false;  // with FishScaling::kSplit: added after the size level
    // The rings it reaches, ends included.
    std::int8_t fromRing = 0, toRing = 127;
    float factor = 1;  // the pick's value times this (a fin edge that swings further on one axis)
    // The strips it reaches, ends included (a band whose edge holds still).
    std::int8_t fromStrip = 0, toStrip = 127;

    constexpr bool Reaches(int ring, int vertexSide) const {
        return (side < 0 || side == vertexSide) && ring >= fromRing && ring <= toRing;
    }
    constexpr bool ReachesStrip(int strip) const { return strip >= fromStrip && strip <= toStrip; }
};

inline constexpr int kMaxFishTerms = 6;

// An entry of a part list that changes the matrix between parts instead of drawing (a variant that
// scales a part, or fans copies of it about an axis).
struct FishMatrixStep {
    enum Op : std::uint8_t {
        kNoStep,
        kPush,
        kPop,
        kRotate,
        kScale,
        kClassStep,  // the class's ClassStep(id): a rule of its own between two parts
    };
    Op op = kNoStep;
    float angle = 0;  // kRotate
    float x = 0, y = 0, z = 0;
    int id = 0;  // kClassStep
};

// The stored coordinates of these axes times a factor, or times the size level once more (a row the
// level reaches twice), on both vertices of a ring or on one side's.
struct FishStretch {
    FishAxes axes{};
    float factor = 1;
    std::int8_t side = -1;
    bool byLevel = false;

    constexpr bool Reaches(int s) const { return side < 0 || side == s; }
};

struct FishPart {
    std::int8_t mesh = 0;
    std::int8_t firstStrip = 0;
    std::int8_t strips = 1;
    FishMirror mirror = FishMirror::kNone;
    std::int8_t mirrorMesh = -1;  // the mirror image's normals and texture from this table
    bool emptyQuadsFirst = false;
    FishScaling scaling = FishScaling::kBefore;
    unsigned mode = kFishQuadStrip;
    FishPick bend;  // kNone keeps the part matrix
    // When set, the bend is set before every vertex: the inner vertex of a ring by `bend`, the outer
    // by this (a fin whose edge follows another segment than its root).
    FishPick outerBend;
    std::array<FishTerm, kMaxFishTerms> terms{};
    std::int8_t termCount = 0;
    FishMatrixStep step{};  // an entry with a step draws nothing

    constexpr bool IsStep() const { return step.op != FishMatrixStep::kNoStep; }
    // Only these rings of each strip (ring indices and the picks keep their places); -1: all.
    std::int8_t firstRing = 0, ringCount = -1;
    // The stretches of the stored coordinates before any offset, in this order: Stretch (a flattened
    // fin), ThenStretch (a fin both widened and raised, a blade turned over) and StretchByLevel.
    enum StretchSlot : std::size_t { kFirstStretch, kSecondStretch, kLevelStretch, kStretchSlots };
    std::array<FishStretch, kStretchSlots> stretches{};

    constexpr FishPart Rings(int first, int count) const {
        FishPart p = *this;
        p.firstRing = static_cast<std::int8_t>(first);
        p.ringCount = static_cast<std::int8_t>(count);
        return p;
    }
    constexpr FishPart Stretch(FishAxes axes, float factor, int side = -1) const {
        return WithStretch(kFirstStretch, {axes, factor, static_cast<std::int8_t>(side)});
    }
    constexpr FishPart ThenStretch(FishAxes axes, float factor, int side = -1) const {
        return WithStretch(kSecondStretch, {axes, factor, static_cast<std::int8_t>(side)});
    }
    constexpr FishPart StretchByLevel(FishAxes axes, int side = -1) const {
        return WithStretch(kLevelStretch, {axes, 1, static_cast<std::int8_t>(side), true});
    }
    constexpr FishPart WithStretch(StretchSlot slot, FishStretch stretch) const {
        FishPart p = *this;
        p.stretches[slot] = stretch;
        return p;
    }
    // The last offset term added reaches only rings from..to.
    constexpr FishPart OnRings(int from, int to) const {
        FishPart p = *this;
        if (p.termCount > 0) {
            FishTerm& t = p.terms[static_cast<std::size_t>(p.termCount - 1)];
            t.fromRing = static_cast<std::int8_t>(from);
            t.toRing = static_cast<std::int8_t>(to);
        }
        return p;
    }
    // The last offset term added reaches only strips from..to.
    constexpr FishPart OnStrips(int from, int to) const {
        FishPart p = *this;
        if (p.termCount > 0) {
            FishTerm& t = p.terms[static_cast<std::size_t>(p.termCount - 1)];
            t.fromStrip = static_cast<std::int8_t>(from);
            t.toStrip = static_cast<std::int8_t>(to);
        }
        return p;
    }
    // The last offset term added is its pick times factor.
    constexpr FishPart Times(float factor) const {
        FishPart p = *this;
        if (p.termCount > 0) p.terms[static_cast<std::size_t>(p.termCount - 1)].factor = factor;
        return p;
    }
    constexpr FishPart OuterBend(FishPick pick) const {
        FishPart p = *this;
        p.outerBend = pick;
        return p;
    }
    // The rings a strip of `rings` rings sends: [begin, end).
    constexpr int RingBegin(int rings) const { return firstRing < rings ? firstRing : rings; }
    constexpr int RingEnd(int rings) const {
        const int end = ringCount < 0 ? rings : firstRing + ringCount;
        return end < rings ? end : rings;
    }

    constexpr FishPart Strips(int count, int first = 0) const {
        FishPart p = *this;
        p.strips = static_cast<std::int8_t>(count);
        p.firstStrip = static_cast<std::int8_t>(first);
        return p;
    }
    constexpr FishPart Mirror(FishMirror m, int ownNormalsFrom = -1) const {
        FishPart p = *this;
        p.mirror = m;
        p.mirrorMesh = static_cast<std::int8_t>(ownNormalsFrom);
        return p;
    }
    constexpr FishPart EmptyQuadsFirst() const {
        FishPart p = *this;
        p.emptyQuadsFirst = true;
        return p;
    }
    constexpr FishPart Scaled(FishScaling s) const {
        FishPart p = *this;
        p.scaling = s;
        return p;
    }
    constexpr FishPart Mode(unsigned m) const {
        FishPart p = *this;
        p.mode = m;
        return p;
    }
    constexpr FishPart Bend(FishPick pick) const {
        FishPart p = *this;
        p.bend = pick;
        return p;
    }
    // Adds pick (negated where the axes say) to the offset of every vertex, or of one side's.
    constexpr FishPart Offset(FishAxes axes, FishPick pick, int side = -1, bool unscaled = false) const {
        FishPart p = *this;
        p.terms[static_cast<std::size_t>(p.termCount++)] = {pick, axes, static_cast<std::int8_t>(side),
                                                            unscaled};
        return p;
    }
};

constexpr FishPart Part(int mesh) {
    FishPart p;
    p.mesh = static_cast<std::int8_t>(mesh);
    return p;
}

// Matrix steps in a part list.
constexpr FishPart PushStep() {
    FishPart p;
    p.step = {FishMatrixStep::kPush};
    return p;
}
constexpr FishPart PopStep() {
    FishPart p;
    p.step = {FishMatrixStep::kPop};
    return p;
}
constexpr FishPart RotateStep(float angle, float x, float y, float z) {
    FishPart p;
    p.step = {FishMatrixStep::kRotate, angle, x, y, z};
    return p;
}
constexpr FishPart ScaleStep(float x, float y, float z) {
    FishPart p;
    p.step = {FishMatrixStep::kScale, 0, x, y, z};
    return p;
}

// The class's own step `id` between two parts (an eye's twitch); the rest pose leaves it out.
constexpr FishPart OwnStep(int id) {
    FishPart p;
    p.step = {FishMatrixStep::kClassStep};
    p.step.id = id;
    return p;
}

// The same list with one entry replaced (a variant that swaps one part's mesh).
template <std::size_t N>
constexpr std::array<FishPart, N> WithPartAt(const FishPart (&parts)[N], std::size_t at, FishPart part) {
    std::array<FishPart, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = i == at ? part : parts[i];
    return out;
}

// The same list drawn with another primitive (the line variants).
template <std::size_t N>
constexpr std::array<FishPart, N> WithMode(const FishPart (&parts)[N], unsigned mode) {
    std::array<FishPart, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = parts[i].IsStep() ? parts[i] : parts[i].Mode(mode);
    return out;
}

// The value a pick reads for one vertex (double-free: the arithmetic the pass has always used).
float PickValue(const FishPick& pick, const FishTables& t, int ring, int side, float sway);

// Sends one part through the fish's vertex routine (or makes the entry's matrix step). A fish that is
// not visible sends the part's Begin/End pairs with nothing in them.
void EmitFishPart(CFishBase& fish, const FishPart& part, const FishTables& t,
                  const std::vector<mesh::MeshTable>& meshes);

// How many vertices and Begin/End pairs a list of parts sends (matrix steps send none).
struct FishPartCounts {
    int vertices = 0;
    int primitives = 0;
};
FishPartCounts CountFishParts(std::span<const FishPart> parts, const std::vector<mesh::MeshTable>& meshes);
