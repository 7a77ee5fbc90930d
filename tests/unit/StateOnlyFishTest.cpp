// The fish classes of kinds 0, 1, 2, 4, 7, 8, 9 and 22, which draw, and those of the kinds above 24,
// which draw nothing: the random numbers their constructors take and in which order, their start
// values, hull sets and pace sets, and their entries in the per-kind table.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "models/fish/Fish00.h"
#include "models/fish/Fish01.h"
#include "models/fish/Fish02.h"
#include "models/fish/Fish04.h"
#include "models/fish/Fish07.h"
#include "models/fish/Fish08.h"
#include "models/fish/Fish09.h"
#include "models/fish/Fish22.h"
#include "models/fish/FishKinds.h"
#include "models/fish/UnfilledKindFish.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

// One wave block's place in the fish's m_waves and the values it should start with. The lists are
// sparse: StartValues... walks every block and expects a zero FishWave where no entry names the
// index. It keeps the last entry that matches, so a second entry with the same index replaces the
// first without any message.
struct Block {
    int index;
    // The last three numbers are waveNumber, amplitude and phaseStep. The first two, phase and
    // calls, are zero in all the tables here.
    FishWave wave;  // calls is left out of the comparison for the blocks with a random counter
};

// One field a pace set is expected to write. The pace test copies the fish's blocks, writes these
// values over the copy and compares the whole copy, so a field missing from the list is a claim
// that SetPace leaves it alone.
struct PaceField {
    int block;
    // A pointer to member, so one table can name any float of a block and the test needs no branch
    // per field. The integer calls cannot be named this way and is expected to stay unchanged.
    float FishWave::*field;
    // Where the factor applies, the product is written out: a phaseStep of kPi6 gives 0.5235987 *
    // 1.5 = 0.7853981, and one of kPi8 gives 0.5890486. The waveNumber values are entered
    // unscaled. The numbers hold only for a call such as the test's SetPace(0.1f, false).
    float value;  // with the pace factor 1.5 (a target of 0.07 or more)
};

// Everything expected of one class; the tests below all loop over a list of these. Designated
// initialisers must follow the order of the members here, so moving a member means reordering
// every entry. A member with a default may be left out of an entry.
struct ClassCase {
    const char* name;
    int kind;
    // Makes a new fish on each call, so no test sees state left by another. The constructor draws
    // from the shared random generator, so the moment of the call matters to the tests that count
    // or predict draws.
    std::function<std::unique_ptr<CFishBase>()> create;
    int segments;
    // The blocks whose counters take the second and third draw (rand() % 15).
    int firstCounter, secondCounter;
    // Every block the constructor sets; all others start at zero.
    std::vector<Block> blocks;
    // Entries name only the parts that matter to the class. The parts left out keep FishHullSet's
    // defaults and are still compared, so CFish00, which gives just the extent, also claims
    // default boxes, head, tail and side points.
    FishHullSet hull;
    // When false the pace test skips the class altogether, so paceDraws and pace are then not
    // looked at.
    bool paces;  // it has a pace set
    // How many numbers one SetPace call takes from the shared generator. It matters because an
    // extra draw would shift every later random choice in the program.
    int paceDraws;
    std::vector<PaceField> pace;
    bool draws = false;  // its Draw is built: its fish are in the tank
    // The usual sway, used when an entry does not mention it. Writing ".sway = {}" is not the same
    // as leaving it out: it replaces these numbers with FishSway's own defaults, which is what the
    // kind 7, 8, 9, 34 and 37 entries do.
    FishSway sway{0.008f, 0, 0.002f};
};

// Fractions of pi, the number in the name being the divisor: kPi16 is pi / 16. The start values
// are compared with EXPECT_EQ, exactly and not within a tolerance, so a changed digit here that
// rounds to another float makes that test fail.
constexpr float kPi16 = 0.19634953f, kPi6 = 0.52359873f, kPi4 = 0.7853981f, kPi24 = 0.13089968f,
                kPi8 = 0.39269906f, kPi20 = 0.15707962f, kPi2 = 1.5707963f, kPi12 = 0.26179937f;

// Gives each class the same signature, so that it fits ClassCase::create. T needs a default
// constructor and must derive from CFishBase for the returned pointer to convert.
template <class T>
std::unique_ptr<CFishBase> Make() {
    return std::make_unique<T>();
}

// The hull set of the kind-7, 8 and 9 bodies.
const FishHullSet kJawedHull = {.extent = {1, 0.36675f, 0.331898f},
                                .box = {0.5f, -0.5f, 0.165949f, -0.165949f, 0.183375f, -0.183375f},
                                .head = {0.5f, -0.0002503f, -0.0913785f},
                                .tail = {-0.5f, 0, -0.0032454f}};

// The kind-7, 8 and 9 blocks: the body wave and the two jaw ramps, then the class's own.
std::vector<Block> JawedBlocks(std::initializer_list<Block> own) {
    // Blocks 1 and 2 differ from zero only in their amplitude. Their calls are the two random
    // counters of these classes, so the zero written here for calls is not compared.
    std::vector<Block> blocks = {
        {0, {0, 0, kPi12, 0.1f, kPi4}}, {1, {0, 0, 0, 0.003f, 0}}, {2, {0, 0, 0, 0.003f, 0}}};
    // The class's own blocks go after the shared ones. As the last entry for an index wins, a
    // class could also replace block 0, 1 or 2 by listing it again.
    blocks.insert(blocks.end(), own.begin(), own.end());
    return blocks;
}

// The kind-7, 8 and 9 pace set; only block 5's amplitude differs between them.
std::vector<PaceField> JawedPace(float block5Amplitude) {
    // The values do not all derive from a class's own start values. Block 3 ends at amplitude
    // 0.0225, which is 0.015 * 1.5, although the three classes start it at 0.01. CFish07 lists no
    // start values for block 5, so it begins at zero there, yet its pace set still fills that
    // block.
    return {{0, &FishWave::waveNumber, kPi12},       {0, &FishWave::amplitude, 0.15f},
            {0, &FishWave::phaseStep, 1.1780972f},   {3, &FishWave::waveNumber, 0.6283185f},
            {3, &FishWave::amplitude, 0.022499999f}, {3, &FishWave::phaseStep, 0.5890486f},
            {5, &FishWave::waveNumber, kPi24},       {5, &FishWave::amplitude, block5Amplitude},
            {5, &FishWave::phaseStep, 0.5890486f}};
}

// Shared by the three classes that draw nothing. The literals have six digits and are different
// floats from kPi12 and kPi4; as the start values are compared exactly, swapping in those
// constants would break the match unless the constructors changed too.
const std::vector<Block> kDrawlessBlocks = {
    {0, {0, 0, 0.261799f, 0.1f, 0.785398f}}, {1, {0, 0, 0, 0.003f, 0}}, {2, {0, 0, 0, 0.003f, 0}}};

// The table is built at the first call, from inside a test, when the namespace constants it copies
// (kJawedHull, kDrawlessBlocks) are already set. It then lives until the program ends, so the
// returned reference stays valid. A class added here is picked up by every test that loops over
// the list.
const std::vector<ClassCase>& Cases() {
    static const std::vector<ClassCase> cases = {
        {
            .name = "CFish00",
            .kind = 0,
            .create = Make<CFish00>,
            .segments = 17,
            .firstCounter = 1,
            .secondCounter = 2,
            .blocks = {{0, {0, 0, kPi16, 0, kPi6}},
                       {1, {0, 0, 0, 0.01f, 0}},
                       {2, {0, 0, 0, 0, 0}},
                       {3, {0, 0, kPi4, 0, kPi6}},
                       {4, {0, 0, kPi24, 0.05f, kPi8}},
                       {6, {0, 0, kPi20, 0, kPi8}},
                       {8, {0, 0, kPi20, 0.001f, kPi8}},
                       {10, {0, 0, kPi4, 0.05f, kPi6}}},
            .hull = {.extent = {1, 0.728646f, 0.695804f}},
            .paces = true,
            .paceDraws = 1,
            .pace = {{0, &FishWave::waveNumber, kPi16},
                     {0, &FishWave::phaseStep, 0.7853981f},
                     {3, &FishWave::waveNumber, kPi4},
                     {3, &FishWave::phaseStep, 1.1780972f},
                     {4, &FishWave::waveNumber, kPi16},
                     {4, &FishWave::amplitude, 0.015f},
                     {4, &FishWave::phaseStep, 0.7853981f},
                     {6, &FishWave::waveNumber, kPi16},
                     {6, &FishWave::phaseStep, 0.7853981f},
                     {8, &FishWave::waveNumber, kPi2},
                     {8, &FishWave::amplitude, 0.015f},
                     {8, &FishWave::phaseStep, 0.7853981f}},
            .draws = true,
        },
        {
            .name = "CFish01",
            .kind = 1,
            .create = Make<CFish01>,
            .segments = 14,
            .firstCounter = 1,
            .secondCounter = 2,
            .blocks = {{0, {0, 0, kPi16, 0.01f, kPi6}},
                       {1, {0, 0, 0, 0.005f, 0}},
                       {2, {0, 0, 0, 0.005f, 0}},
                       {3, {0, 0, kPi2, 0.01f, kPi6}},
                       {4, {0, 0, kPi2, 0.01f, kPi6}},
                       {5, {0, 0, kPi24, 0.05f, kPi8}},
                       {6, {0, 0, kPi24, 0.05f, kPi8}},
                       {7, {0, 0, kPi20, 0.01f, kPi8}},
                       {8, {0, 0, kPi2, 0.01f, kPi6}},
                       {9, {0, 0, kPi2, 0.01f, kPi6}},
                       {10, {0, 0, kPi8, 0.03f, kPi6}}},
            .hull = {.extent = {0.843674f, 1.0f, 0.453688f},
                     .box = {0.421837f, -0.421837f, 0.226844f, -0.226844f, 0.5f, -0.5f},
                     .outerBox = {0.421837f, -0.421837f, 0.226844f, -0.226844f, 0.5f, -0.5f},
                     .head = {0.421837f, -0.000210825f, 0.0032344f},
                     .tail = {-0.421837f, 0, -0.0483993f},
                     .sidePoints = {{{-0.0547885f, 0.226844f, 0.0125299f},
                                     {-0.0547885f, -0.226844f, 0.0125299f}}}},
            .paces = false,
            .paceDraws = 0,
            .pace = {},
            .draws = true,
        },
        {
            .name = "CFish02",
            .kind = 2,
            .create = Make<CFish02>,
            .segments = 26,
            .firstCounter = CFish02::kPart5Flap,
            .secondCounter = CFish02::kPart4Flap,
            .blocks = {{CFish02::kBodyWave, {0, 0, kPi16, 0.01f, kPi6}},
                       {CFish02::kPart5Flap, {0, 0, 0, 0, 0}},
                       {CFish02::kPart4Flap, {0, 0, 0, 0.005f, 0}},
                       {CFish02::kPart2Wave, {0, 0, kPi4, 0.02f, kPi6}},
                       {CFish02::kPart6Wave, {0, 0, kPi24, 0.02f, kPi8}},
                       {CFish02::kPart8Wave, {0, 0, kPi20, 0.005f, kPi8}},
                       {CFish02::kPart10Wave, {0, 0, kPi20, 0.03f, kPi12}}},
            .hull = {.extent = {1, 0.610842f, 0.23883f},
                     .box = {0.5f, -0.5f, 0.119415f, -0.119415f, 0.305421f, -0.305421f},
                     .head = {0.5f, -0.0002507f, 0.0411381f},
                     .tail = {-0.5f, 0, 0.049936f}},
            .paces = true,
            .paceDraws = 0,
            .pace = {{CFish02::kPart2Wave, &FishWave::waveNumber, kPi4},
                     {CFish02::kPart2Wave, &FishWave::amplitude, 0.03f},
                     {CFish02::kPart2Wave, &FishWave::phaseStep, 0.7853981f},
                     {CFish02::kPart6Wave, &FishWave::waveNumber, kPi24},
                     {CFish02::kPart6Wave, &FishWave::amplitude, 0.03f},
                     {CFish02::kPart6Wave, &FishWave::phaseStep, 0.5890486f},
                     {CFish02::kPart8Wave, &FishWave::waveNumber, kPi20},
                     {CFish02::kPart8Wave, &FishWave::amplitude, 0.015f},
                     {CFish02::kPart8Wave, &FishWave::phaseStep, 0.5890486f},
                     {CFish02::kPart10Wave, &FishWave::waveNumber, 0.31415924f},
                     {CFish02::kPart10Wave, &FishWave::amplitude, 0.044999998f},
                     {CFish02::kPart10Wave, &FishWave::phaseStep, 0.7853981f}},
            .draws = true,
        },
        {
            .name = "CFish04",
            .kind = 4,
            .create = Make<CFish04>,
            .segments = 18,
            .firstCounter = 1,
            .secondCounter = 2,
            .blocks = {{0, {0, 0, kPi16, 0.01f, kPi6}},
                       {1, {0, 0, 0, 0.01f, 0}},
                       {2, {0, 0, 0, 0.005f, 0}},
                       {3, {0, 0, kPi16, 0.03f, kPi6}},
                       {4, {0, 0, kPi24, 0.05f, kPi8}},
                       {6, {0, 0, kPi20, 0.01f, kPi8}},
                       {7, {0, 0, 0, 0, kPi6}},
                       {8, {0, 0, kPi16, 0.03f, kPi6}},
                       {9, {0, 0, kPi8, 0.03f, kPi6}}},
            .hull = {.extent = {1.0f, 0.59327f, 0.441172f},
                     .box = {0.5f, -0.5f, 0.220586f, -0.220586f, 0.296635f, -0.296635f},
                     .outerBox = {-0.296635f, 0, 0, 0, 0, 0},
                     .head = {0.5f, -0.0002507f, 0.0262413f},
                     .tail = {-0.5f, 0, -0.0152966f},
                     .sidePoints = {{{-0.0856485f, 0.220586f, 0.0774834f},
                                     {-0.0856485f, -0.220586f, 0.0774834f}}}},
            .paces = true,
            .paceDraws = 0,
            .pace = {{0, &FishWave::waveNumber, kPi16},
                     {0, &FishWave::phaseStep, kPi6},  // not scaled
                     {3, &FishWave::waveNumber, kPi16},
                     {3, &FishWave::amplitude, 0.045f},
                     {3, &FishWave::phaseStep, 0.7853981f},
                     {4, &FishWave::waveNumber, kPi24},
                     {4, &FishWave::amplitude, 0.075f},
                     {4, &FishWave::phaseStep, 0.5890486f},
                     {6, &FishWave::waveNumber, kPi20},
                     {6, &FishWave::phaseStep, 0.5890486f},
                     {8, &FishWave::waveNumber, kPi16},
                     {8, &FishWave::amplitude, 0.045f},
                     {8, &FishWave::phaseStep, 0.7853981f},
                     {9, &FishWave::waveNumber, kPi8},
                     {9, &FishWave::amplitude, 0.045f},
                     {9, &FishWave::phaseStep, 0.7853981f}},
            .draws = true,
        },
        {
            .name = "CFish07",
            .kind = 7,
            .create = Make<CFish07>,
            .segments = 15,
            .firstCounter = 1,
            .secondCounter = 2,
            .blocks = JawedBlocks({{3, {0, 0, kPi20, 0.01f, kPi8}},
                                   {4, {0, 0, 0.6283185f, 0.01f, kPi8}},
                                   {6, {0, 0, kPi20, 0.01f, kPi8}},
                                   {8, {0, 0, kPi2, 0.01f, kPi6}},
                                   {9, {0, 0, kPi6, 0.03f, kPi6}}}),
            .hull = kJawedHull,
            .paces = true,
            .paceDraws = 1,
            .pace = JawedPace(0.03f),
            .draws = true,
            .sway = {},
        },
        {
            .name = "CFish08",
            .kind = 8,
            .create = Make<CFish08>,
            .segments = 15,
            .firstCounter = 1,
            .secondCounter = 2,
            .blocks = JawedBlocks({{3, {0, 0, kPi6, 0.01f, kPi8}},
                                   {5, {0, 0, 0.031415924f, 0.05f, kPi8}},
                                   {7, {0, 0, kPi20, 0.0005f, kPi8}},
                                   {9, {0, 0, kPi2, 0.009f, kPi6}},
                                   {10, {0, 0, kPi2, 0.009f, kPi24}}}),
            .hull = kJawedHull,
            .paces = true,
            .paceDraws = 1,
            .pace = JawedPace(0.015f),
            .draws = true,
            .sway = {},
        },
        {
            .name = "CFish09",
            .kind = 9,
            .create = Make<CFish09>,
            .segments = 15,
            .firstCounter = 1,
            .secondCounter = 2,
            .blocks = JawedBlocks({{3, {0, 0, 0.6283185f, 0.01f, kPi8}},
                                   {4, {0, 0, 0.6283185f, 0.01f, kPi8}},
                                   {5, {0, 0, kPi24, 0.05f, kPi8}},
                                   {7, {0, 0, kPi4, 0.01f, kPi8}},
                                   {9, {0, 0, kPi4, 0.05f, kPi6}},
                                   {10, {0, 0, kPi4, 0.03f, kPi24}}}),
            .hull = kJawedHull,
            .paces = true,
            .paceDraws = 1,
            .pace = JawedPace(0.03f),
            .draws = true,
            .sway = {},
        },
        {
            .name = "CFish22",
            .kind = 22,
            .create = Make<CFish22>,
            .segments = 14,
            .firstCounter = CFish22::kFlapRamp,
            .secondCounter = CFish22::kLowerRamp,
            .blocks = {{0, {0, 0, 0.22439946f, 0, kPi6}},
                       {1, {0, 0, 0, 0.003f, 0}},
                       {2, {0, 0, 0, 0.003f, 0}},
                       {3, {0, 0, kPi2, 0.01f, kPi6}},
                       {4, {0, 0, kPi2, 0.01f, kPi6}},
                       {5, {0, 0, kPi24, 0.05f, kPi8}},
                       {6, {0, 0, kPi20, 0, kPi8}},
                       {7, {0, 0, kPi2, 0.01f, kPi6}},
                       {8, {0, 0, kPi4, 0.03f, kPi6}}},
            .hull = {.extent = {1, 0.350388f, 0.380448f},
                     .box = {0.5f, -0.5f, 0.190224f, -0.190224f, 0.175194f, -0.175194f},
                     .head = {0.5f, -0.0002496f, 0.0561098f},
                     .tail = {-0.5f, -0.0213904f, 0.0107398f}},
            .paces = true,
            .paceDraws = 0,
            .pace = {{0, &FishWave::waveNumber, 0.22439946f},
                     {0, &FishWave::phaseStep, 0.7853981f},
                     {3, &FishWave::waveNumber, kPi2},
                     {3, &FishWave::amplitude, 0.015f},
                     {3, &FishWave::phaseStep, 0.7853981f},
                     {4, &FishWave::waveNumber, kPi2},
                     {4, &FishWave::amplitude, 0.015f},
                     {4, &FishWave::phaseStep, 0.7853981f},
                     {5, &FishWave::waveNumber, kPi24},
                     {5, &FishWave::amplitude, 0.075f},
                     {5, &FishWave::phaseStep, 0.5890486f},
                     {6, &FishWave::waveNumber, kPi20},
                     {6, &FishWave::phaseStep, 0.5890486f},
                     {7, &FishWave::waveNumber, kPi2},
                     {7, &FishWave::amplitude, 0.015f},
                     {7, &FishWave::phaseStep, 0.7853981f},
                     {8, &FishWave::waveNumber, kPi4},
                     {8, &FishWave::amplitude, 0.044999998f},
                     {8, &FishWave::phaseStep, 0.7853981f}},
            .draws = true,
        },
        // The classes of the kinds above 24: their wave blocks' start values are free (nothing reads
        // them), the draws and the hull factors are not.
        {
            .name = "CFish30",
            .kind = 30,
            .create = Make<CFish30>,
            .segments = 15,
            .firstCounter = 1,
            .secondCounter = 2,
            .blocks = kDrawlessBlocks,
            .hull = {.extent = {1, 0.34605f, 0.2778f}},
            .paces = false,
            .paceDraws = 0,
            .pace = {},
        },
        {
            .name = "CFish34",
            .kind = 34,
            .create = Make<CFish34>,
            .segments = 15,
            .firstCounter = 1,
            .secondCounter = 2,
            .blocks = kDrawlessBlocks,
            .hull = {.extent = kJawedHull.extent},
            .paces = false,
            .paceDraws = 0,
            .pace = {},
            .sway = {},
        },
        {
            .name = "CFish37",
            .kind = 37,
            .create = Make<CFish37>,
            .segments = 15,
            .firstCounter = 1,
            .secondCounter = 2,
            .blocks = kDrawlessBlocks,
            .hull = {.extent = kJawedHull.extent},
            .paces = false,
            .paceDraws = 0,
            .pace = {},
            .sway = {},
        },
    };
    return cases;
}

// Predicts the four draws by looking ahead in the generator, then lets the constructor take them.
// Each draw is reduced by its own modulus, so the checks tie every value to its position in the
// sequence and not only to its range.
TEST(StateOnlyFish, ConstructorsDrawPitchTargetTwoCountersAndWanderCounterInThatOrder) {
    for (const ClassCase& c : Cases()) {
        // Started at several places of the sequence, so a swapped pair of draws shows.
        for (int skip = 0; skip < 4; ++skip) {
            SCOPED_TRACE(testing::Message() << c.name << " after " << skip << " draws");
            // Puts the sequence back to its beginning and the draw count to zero. Without it the
            // count below would include the draws of earlier cases.
            platform::RandReset();
            for (int i = 0; i < skip; ++i) platform::Rand();
            // The look-ahead has to come before create(), because the constructor uses these
            // numbers up. PeekRand must not count as a draw itself, or the total of skip + 4 would
            // not come out. The ranges are 0 to 44 for the pitch, 0 to 14 for the counters and 0
            // to 199 for the wander counter.
            const int pitch = PeekRand(0) % 45, first = PeekRand(1) % 15, second = PeekRand(2) % 15,
                      wander = PeekRand(3) % 200;
            const auto fish = c.create();
            // Exactly four: with skip = 3 the count must be 7. One draw more or less would leave
            // this fish's values right but change those of whatever draws next.
            EXPECT_EQ(platform::RandDrawCount(), static_cast<std::uint64_t>(skip) + 4);
            EXPECT_EQ(fish->m_pitchTarget, static_cast<float>(pitch));
            // Which block draws first depends on the class. For CFish02 the second draw goes to
            // kPart5Flap and the third to kPart4Flap, so the order of the names does not give the
            // order of the draws.
            EXPECT_EQ(fish->m_waves[c.firstCounter].calls, first);
            EXPECT_EQ(fish->m_waves[c.secondCounter].calls, second);
            EXPECT_EQ(fish->m_wanderCalls, wander);
        }
    }
}

// Checks what the constructor sets without chance. The pitch target, the wander counter and the
// two block counters are random and are left to the test above.
TEST(StateOnlyFish, StartValuesAreTheCommonOnesAndTheClassesWaveBlocks) {
    for (const ClassCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The checked values do not depend on the draws; the reset only makes each run build the
        // same fish.
        platform::RandReset();
        const auto fish = c.create();
        const CFishBase& f = *fish;
        EXPECT_TRUE(f.m_visible);
        EXPECT_EQ(f.m_sizeLevel, 4);
        EXPECT_TRUE(f.m_flap);
        EXPECT_EQ(f.m_speed, 0.07f);
        EXPECT_EQ(f.m_heading, 0);
        EXPECT_EQ(f.m_pitch, 0);
        EXPECT_EQ(f.m_yaw, 0);
        EXPECT_FALSE(f.m_attracted);
        EXPECT_FALSE(f.m_eaten);
        EXPECT_EQ(f.m_turnCalls, 0);
        EXPECT_FALSE(f.m_turnDone);
        EXPECT_FALSE(f.m_segmentsDone);
        EXPECT_EQ(f.m_turnTarget, 0);
        for (int s : f.m_segmentYaw) EXPECT_EQ(s, 0);
        EXPECT_EQ(f.m_sway.limit, c.sway.limit);
        EXPECT_EQ(f.m_sway.value, c.sway.value);
        EXPECT_EQ(f.m_sway.step, c.sway.step);
        EXPECT_EQ(f.m_pos, (std::array<float, 3>{0, 0, 0}));
        EXPECT_EQ(f.m_wallCode, kWallNone);
        EXPECT_EQ(f.m_mode, 8);
        EXPECT_FALSE(f.m_held);
        EXPECT_EQ(f.m_variant, 0);
        EXPECT_EQ(f.m_hull, (std::array<float, 3>{0, 0, 0}));  // until the swim box
        EXPECT_EQ(f.ClassData().segments, c.segments);
        // Goes over all blocks, not just the listed ones, so a constructor that fills a block
        // missing from the table is caught as well.
        for (int b = 0; b < kMaxFishWaves; ++b) {
            SCOPED_TRACE(testing::Message() << "block " << b);
            FishWave want{};
            // There is no break, so a later entry for the same block replaces an earlier one.
            for (const Block& e : c.blocks)
                if (e.index == b) want = e.wave;
            const FishWave& got = f.m_waves[b];
            EXPECT_EQ(got.phase, want.phase);
            // These two hold a number from 0 to 14 that depends on the generator, so expecting
            // zero would fail for most draws. All other blocks must start with calls at 0.
            if (b != c.firstCounter && b != c.secondCounter) {
                EXPECT_EQ(got.calls, 0);
            }
            EXPECT_EQ(got.waveNumber, want.waveNumber);
            EXPECT_EQ(got.amplitude, want.amplitude);
            EXPECT_EQ(got.phaseStep, want.phaseStep);
        }
    }
}

// Goes through the per-kind table's setSwimBox instead of calling the fish directly, so the test
// also covers that the entry's function suits the class made by create().
TEST(StateOnlyFish, SwimBoxStoresTheGameBoxAndTheHullSet) {
    for (const ClassCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto fish = c.create();
        const FishKindOps& ops = *FishKindTable(c.kind);
        // The constructor leaves m_held false, so it is set here first. Otherwise the last check
        // could not tell a setSwimBox that clears the flag from one that never touches it.
        fish->m_held = true;
        ops.setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
        const FishSwimBox& b = fish->m_swimBox;
        EXPECT_EQ(b.xMin, -50);
        EXPECT_EQ(b.xMax, 50);
        // The y limits are not stored as passed: the top is raised by 10 (3 becomes 13) and the
        // bottom by 5 (-22 becomes -17). The x and z limits are stored unchanged.
        EXPECT_EQ(b.yTop, 13);
        EXPECT_EQ(b.yBottom, -17);
        EXPECT_EQ(b.zNear, -75);
        EXPECT_EQ(b.zFar, -80);
        // The constructor leaves m_hull at zero; the class's extent arrives with this call. Code
        // that needs the size of a fish therefore has to run after its swim box has been set.
        EXPECT_EQ(fish->m_hull, c.hull.extent);
        EXPECT_EQ(fish->m_box, c.hull.box);
        EXPECT_EQ(fish->m_outerBox, c.hull.outerBox);
        EXPECT_EQ(fish->m_head, c.hull.head);
        EXPECT_EQ(fish->m_tail, c.hull.tail);
        EXPECT_EQ(fish->m_sidePoints, c.hull.sidePoints);
        EXPECT_FALSE(fish->m_held);
    }
}

// Checks both directions at once: the listed fields get their values, and every other field of
// every block keeps the 9 written into it. CFish04's block 0 lists waveNumber and phaseStep only,
// so its amplitude must still be 9 afterwards.
TEST(StateOnlyFish, PaceSetsWriteTheirFieldsAndLeaveTheRestAlone) {
    for (const ClassCase& c : Cases()) {
        if (!c.paces) continue;
        SCOPED_TRACE(c.name);
        const auto fish = c.create();
        // Every field moved off its start value first, so a field the set writes by mistake shows.
        for (FishWave& w : fish->m_waves) w = {9, 9, 9, 9, 9};
        // Copied after the fields were moved to 9, so it holds the state just before SetPace and
        // not the constructor's values.
        const auto before = fish->m_waves;
        // The generator is not reset here, so the test works with the difference in the count. It
        // is read after create(), which keeps the constructor's four draws out of it.
        const std::uint64_t draws = platform::RandDrawCount();
        // 0.1 is above the 0.07 limit, so the factor of 1.5 applies and the table's values hold.
        // The second argument ends up in m_flap, which the constructor had set to true; passing
        // false makes the change visible.
        fish->SetPace(0.1f, false);
        EXPECT_EQ(platform::RandDrawCount() - draws, static_cast<std::uint64_t>(c.paceDraws));
        EXPECT_FALSE(fish->m_flap);
        auto want = before;
        // Applies the expected writes to the copy through the member pointers. If a block and
        // field were listed twice, the later value would count.
        for (const PaceField& p : c.pace) want[p.block].*p.field = p.value;
        for (int b = 0; b < kMaxFishWaves; ++b) {
            SCOPED_TRACE(testing::Message() << "block " << b);
            const FishWave &got = fish->m_waves[b], &w = want[b];
            // Compared within a few units in the last place, unlike the start values, because
            // these numbers are products. The table itself has both 0.045f and 0.044999998f for
            // 0.03 * 1.5. The integer calls is compared exactly.
            EXPECT_FLOAT_EQ(got.phase, w.phase);
            EXPECT_EQ(got.calls, w.calls);
            EXPECT_FLOAT_EQ(got.waveNumber, w.waveNumber);
            EXPECT_FLOAT_EQ(got.amplitude, w.amplitude);
            EXPECT_FLOAT_EQ(got.phaseStep, w.phaseStep);
        }
    }
}

// Ties the list above to the per-kind table: name, presence of a draw function, state-only answer
// and number of draws when the fish is made through the table.
TEST(StateOnlyFish, TheirKindsHaveEntriesAndMakeTheirOwnClass) {
    for (const ClassCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(FishKindClassName(c.kind), c.name);
        const FishKindOps* ops = FishKindTable(c.kind);
        // An assertion, not an expectation, because the next lines dereference ops. If it fails
        // the whole test ends and the remaining classes are not checked.
        ASSERT_NE(ops, nullptr);
        // A null draw pointer marks an entry whose fish draws nothing, and FishKindIsStateOnly
        // must give the matching answer. Filling in a class's draw function therefore also means
        // setting .draws in its case.
        EXPECT_EQ(ops->draw != nullptr, c.draws);
        EXPECT_EQ(FishKindIsStateOnly(c.kind), !c.draws);
        platform::RandReset();
        const auto fish = ops->create();
        // The same four draws as when the class is constructed directly, so the table's create()
        // must not take random numbers of its own.
        EXPECT_EQ(platform::RandDrawCount(), 4u);
    }
    // Every kind of a class shares its entry; drawn classes are not state-only.
    EXPECT_EQ(FishKindTable(50), FishKindTable(1));
    // Compares addresses: these kinds must lead to the very same entry, not to an equal copy. A
    // number above 24 does not by itself mean a class without drawing, since 50, 64 and 68 share
    // the entries of the drawn kinds 1, 2 and 4.
    EXPECT_EQ(FishKindTable(64), FishKindTable(2));
    EXPECT_EQ(FishKindTable(68), FishKindTable(4));
    EXPECT_EQ(FishKindTable(49), FishKindTable(34));
    for (int kind : {42, 56, 57}) EXPECT_EQ(FishKindTable(kind), FishKindTable(37)) << kind;
    EXPECT_NE(FishKindTable(34), FishKindTable(37));  // one hull set, two classes
    // Kind 30 has a class that draws nothing. Kind 24 tests the edge, since the classes that draw
    // nothing belong to kinds above it, and 3 and 5 are kinds with no case in the table above.
    EXPECT_TRUE(FishKindIsStateOnly(30));
    EXPECT_FALSE(FishKindIsStateOnly(3));
    EXPECT_FALSE(FishKindIsStateOnly(24));
    EXPECT_FALSE(FishKindIsStateOnly(5));
}

}  // namespace
