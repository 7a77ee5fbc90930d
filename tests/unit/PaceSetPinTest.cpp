// What a fish's pace set writes, kind by kind: the flap toggle, whether one number is drawn and thrown
// away, and for every wave block its wave number, amplitude and phase step, each a constant or the
// pace factor (1.5 from a target of 0.07 up, else 1) times one. The set is written at the first wander
// decision, long after the windows the pass tests look at, so it is pinned here on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "models/fish/Fish02.h"
#include "models/fish/Fish03.h"
#include "models/fish/Fish05.h"
#include "models/fish/Fish10.h"
#include "models/fish/Fish20.h"
#include "models/fish/Fish23.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"

namespace {

// One field of a block after the pace set: left as it was, a constant, or the factor times a constant.
struct Field {
    enum { kLeft, kFixed, kPaced } how = kLeft;
    double value = 0;
};
constexpr Field Left() {
    return {};
}
constexpr Field Fixed(double v) {
    return {Field::kFixed, v};
}
constexpr Field Paced(double v) {
    return {Field::kPaced, v};
}

struct BlockPace {
    int block;
    Field waveNumber, amplitude, phaseStep;
};

struct KindPace {
    int kind;
    bool drawsOne;  // draws one number and discards it
    std::vector<BlockPace> blocks;
};

// The body wave, upper fin and side fins that several kinds share.
std::vector<BlockPace> BodyFinAndSides(int body, int fin, int sides, double sidesWaveNumber,
                                       double sidesAmplitude, double sidesStep) {
    return {{body, Fixed(0.26179937), Paced(0.1), Paced(0.7853981)},
            {fin, Fixed(0.6283185), Paced(0.015), Paced(0.39269906)},
            {sides, Fixed(sidesWaveNumber), Paced(sidesAmplitude), Paced(sidesStep)}};
}

const std::vector<KindPace>& KindPaces() {
    static const std::vector<KindPace> paces = {
        {0,
         true,
         {{0, Fixed(0.19634953), Left(), Paced(0.52359873)},
          {3, Fixed(0.7853981), Left(), Paced(0.7853981)},
          {4, Fixed(0.19634953), Paced(0.01), Paced(0.52359873)},
          {6, Fixed(0.19634953), Left(), Paced(0.52359873)},
          {8, Fixed(1.5707963), Paced(0.01), Paced(0.52359873)}}},
        {2,
         false,
         {{CFish02::kPart2Wave, Fixed(0.7853981), Paced(0.02), Paced(0.52359873)},
          {CFish02::kPart6Wave, Fixed(0.13089968), Paced(0.02), Paced(0.39269906)},
          {CFish02::kPart8Wave, Fixed(0.15707962), Paced(0.01), Paced(0.39269906)},
          {CFish02::kPart10Wave, Fixed(0.31415924), Paced(0.03), Paced(0.52359873)}}},
        {3,
         true,
         {{CFish03::kBodyWave, Fixed(0.19635), Fixed(0.01), Paced(0.523599)},
          {CFish03::kDorsal, Fixed(0.628318), Paced(0.5), Paced(0.392699)},
          {CFish03::kPectoral, Fixed(0.1309), Fixed(0.05), Paced(0.19635)},
          {CFish03::kPelvic, Fixed(0.15708), Paced(0.01), Paced(0.392699)},
          {CFish03::kTailFin, Fixed(0.785398), Fixed(0.05), Paced(0.523599)}}},
        {4,
         false,
         {{0, Fixed(0.19634953), Left(), Fixed(0.52359873)},
          {3, Fixed(0.19634953), Paced(0.03), Paced(0.52359873)},
          {4, Fixed(0.13089968), Paced(0.05), Paced(0.39269906)},
          {6, Fixed(0.15707962), Left(), Paced(0.39269906)},
          {8, Fixed(0.19634953), Paced(0.03), Paced(0.52359873)},
          {9, Fixed(0.39269906), Paced(0.03), Paced(0.52359873)}}},
        {5,
         false,
         {{CFish05::kBodyWave, Fixed(0.19634953), Paced(0.05), Paced(0.52359873)},
          {CFish05::kDorsal, Fixed(0.7853981), Paced(0.02), Paced(0.7853981)},
          {CFish05::kPectoral, Fixed(0.19634953), Paced(0.01), Paced(0.52359873)},
          {CFish05::kPelvic, Fixed(0.19634953), Paced(0.01), Paced(0.52359873)}}},
        {6, true, BodyFinAndSides(0, 3, 4, M_PI / 32, 0.02, M_PI / 8)},
        {7, true, BodyFinAndSides(0, 3, 5, 0.13089968, 0.02, 0.39269906)},
        {8, true, BodyFinAndSides(0, 3, 5, 0.13089968, 0.01, 0.39269906)},
        {9, true, BodyFinAndSides(0, 3, 5, 0.13089968, 0.02, 0.39269906)},
        {10,
         true,
         {{CFish10::kBodyWave, Fixed(0.26179937), Paced(0.1), Paced(0.7853981)},
          {CFish10::kPart4Wave, Fixed(0.6283185), Paced(0.015), Paced(0.39269906)},
          {CFish10::kPart6Wave, Fixed(0.19634953), Paced(0.01), Paced(0.52359873)}}},
        {12, true, BodyFinAndSides(0, 3, 5, 0.1963495, 0.01, 0.5235987)},
        {13, true, BodyFinAndSides(0, 3, 5, 0.19634953, 0.01, 0.52359873)},
        {14, true, BodyFinAndSides(0, 3, 5, 0.19634953, 0.01, 0.52359873)},
        {15, true, BodyFinAndSides(0, 3, 5, 0.19634953, 0.01, 0.52359873)},
        {16,
         true,
         {{0, Fixed(0.26179937), Left(), Paced(0.7853981)},
          {3, Fixed(0.6283185), Paced(0.015), Paced(0.39269906)}}},
        {17, true, BodyFinAndSides(0, 3, 5, M_PI / 16, 0.01, M_PI / 6)},
        {18, true, BodyFinAndSides(0, 3, 5, 0.19634953, 0.01, 0.52359873)},
        // Stores the toggle and draws its number; no wave changes with the pace.
        {19, true, {}},
        {20,
         false,
         {{CFish20::kPart1Wave, Fixed(0.7853981), Paced(0.01), Paced(0.52359873)},
          {CFish20::kPart2Wave, Fixed(0.31415924), Paced(0.01), Paced(0.52359873)}}},
        // Blocks in field order: body, mouth flap, then the part-4, part-7, part-9 and part-13 waves.
        {21,
         false,
         {{2, Fixed(0.7853981), Paced(0.02), Paced(0.52359873)},
          {3, Fixed(0.15707962), Paced(0.01), Paced(0.39269906)},
          {4, Fixed(0.31415924), Paced(0.05), Paced(0.52359873)}}},
        // Blocks in field order: body, the two ramps, then the part-4, -5, -6, -8, -10 and -11 waves.
        {22,
         false,
         {{0, Fixed(0.22439946), Left(), Paced(0.52359873)},
          {3, Fixed(1.5707963), Paced(0.01), Paced(0.52359873)},
          {4, Fixed(1.5707963), Paced(0.01), Paced(0.52359873)},
          {5, Fixed(0.13089968), Paced(0.05), Paced(0.39269906)},
          {6, Fixed(0.15707962), Left(), Paced(0.39269906)},
          {7, Fixed(1.5707963), Paced(0.01), Paced(0.52359873)},
          {8, Fixed(0.7853981), Paced(0.03), Paced(0.52359873)}}},
        {23,
         true,
         {{CFish23::kBodyWave, Fixed(0.2617994), Paced(0.1), Paced(0.7853981)},
          {CFish23::kDorsal, Fixed(0.6283185), Paced(0.015), Paced(0.3926991)},
          {CFish23::kPectoral, Fixed(0.1963495), Paced(0.01), Paced(0.5235987)}}},
    };
    return paces;
}

// A value no pace writes, different in every block and field.
FishWave Marked(int block) {
    const float b = static_cast<float>(block);
    return {100 + b, 200 + block, 300 + b, 400 + b, 500 + b};
}

// Some constants are stated to six digits only; a wrong constant is off by far more.
constexpr double kWritten = 1e-6;

void ExpectField(float got, const Field& want, float before, double factor, const char* name) {
    SCOPED_TRACE(name);
    switch (want.how) {
        case Field::kLeft:
            EXPECT_EQ(got, before);
            break;
        case Field::kFixed:
            EXPECT_NEAR(got, want.value, kWritten);
            break;
        case Field::kPaced:
            EXPECT_NEAR(got, factor * want.value, kWritten);
            break;
    }
}

}  // namespace

// Targets either side of the factor's threshold, each with the toggle set and cleared: every field of
// every block is what the kind's pace set writes, the rest (phases and counters included) untouched.
TEST(PaceSet, EveryKindWritesItsOwnSet) {
    struct Call {
        float target;
        bool flap;
        double factor;
    };
    const Call calls[] = {{0.1f, false, 1.5}, {0.07f, true, 1.5}, {0.069f, false, 1.0}, {0.05f, true, 1.0}};
    for (const KindPace& kind : KindPaces()) {
        const FishKindOps* ops = FishKindTable(kind.kind);
        ASSERT_NE(ops, nullptr) << kind.kind;
        for (const Call& call : calls) {
            SCOPED_TRACE(testing::Message() << "kind " << kind.kind << ", target " << call.target);
            platform::RandReset();
            std::unique_ptr<CFishBase> fish = ops->create();
            for (int b = 0; b < kMaxFishWaves; ++b) fish->m_waves[static_cast<std::size_t>(b)] = Marked(b);
            fish->m_flap = !call.flap;
            const std::uint64_t drawn = platform::RandDrawCount();
            fish->SetPace(call.target, call.flap);
            EXPECT_EQ(fish->m_flap, call.flap);
            EXPECT_EQ(platform::RandDrawCount() - drawn, kind.drawsOne ? 1u : 0u);
            for (int b = 0; b < kMaxFishWaves; ++b) {
                SCOPED_TRACE(testing::Message() << "block " << b);
                const FishWave& got = fish->m_waves[static_cast<std::size_t>(b)];
                const FishWave before = Marked(b);
                BlockPace want{b, Left(), Left(), Left()};
                for (const BlockPace& p : kind.blocks)
                    if (p.block == b) want = p;
                EXPECT_EQ(got.phase, before.phase);
                EXPECT_EQ(got.calls, before.calls);
                ExpectField(got.waveNumber, want.waveNumber, before.waveNumber, call.factor, "wave number");
                ExpectField(got.amplitude, want.amplitude, before.amplitude, call.factor, "amplitude");
                ExpectField(got.phaseStep, want.phaseStep, before.phaseStep, call.factor, "phase step");
            }
        }
    }
}
