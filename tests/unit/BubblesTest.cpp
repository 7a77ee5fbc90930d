/*
 * Checks how the bubble system seeds, moves, respawns and hides its particles, and how its light
 * rays swing. Everything random comes from one shared generator, so the tests replay its sequence
 * with DrawsAfter and compute from it what each field should be. The number of draws is checked
 * too, because one draw more or less shifts every later value. DrawsAfter rewinds the generator,
 * so a test that calls it after seeding has to seed again before it advances the bubbles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Random.h"
#include "scene/Bubbles.h"

namespace {

// The `n` values the generator gives after `skip` draws from its start; leaves it at its start.
std::vector<int> DrawsAfter(int skip, int n) {
    platform::RandReset();
    for (int i = 0; i < skip; ++i) platform::Rand();
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(platform::Rand());
    platform::RandReset();
    return v;
}

// A bytewise comparison, stricter than comparing fields: it is meant to show that a record was not
// touched at all.
bool SameRecord(const Particle& a, const Particle& b) {
    return std::memcmp(&a, &b, sizeof(Particle)) == 0;
}

// A bubble system freshly seeded from the generator's start, shown.
class Bubbles : public ::testing::Test {
protected:
    // The generator is reset before the records are made, so equal counts give equal bubbles. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void Seed(int count) {
        platform::RandReset();
        ASSERT_TRUE(bubbles.InitRecords(count));
        bubbles.SetHidden(false);
    }
    // Copies up to the capacity and not just m_count, so that records beyond the drawn ones can be
    // compared as well.
    std::vector<Particle> Records() const {
        return {bubbles.m_particles.get(), bubbles.m_particles.get() + bubbles.Capacity()};
    }
    CBubbleParticles bubbles;
};

constexpr int kSeedDraws = 12;
// One fewer than seeding, because a respawning bubble keeps its size.
constexpr int kRespawnDraws = 11;

}  // namespace

TEST_F(Bubbles, SeedingDrawsTwelveNumbersPerRecordInTheirOrder) {
    const std::vector<int> r = DrawsAfter(0, 2 * kSeedDraws);
    Seed(2);
    EXPECT_EQ(platform::RandDrawCount(), 2u * kSeedDraws);
    EXPECT_EQ(bubbles.m_count, 2);
    for (int k = 0; k < 2; ++k) {
        const Particle& p = bubbles.m_particles[k];
        const int* d = &r[k * kSeedDraws];
        EXPECT_FLOAT_EQ(p.x, (d[0] % 9) * 0.005);
        EXPECT_FLOAT_EQ(p.y, (d[1] % 9) * 0.005 - 1);
        EXPECT_FLOAT_EQ(p.z, (d[2] % 6) * 0.005);
        EXPECT_FLOAT_EQ(p.vx, ((d[3] % 9000) - (d[4] % 9000)) * 0.000007);  // first minus second
        EXPECT_FLOAT_EQ(p.vy, (d[5] % 9000) * 0.000042);
        EXPECT_FLOAT_EQ(p.vz, (d[6] % 9000) * 0.000001);
        EXPECT_FLOAT_EQ(p.size, ((d[7] % 10) + 1) * 0.1);
        EXPECT_FLOAT_EQ(p.fade, (d[8] % 50) * 0.05);
        EXPECT_EQ(p.r, d[9] % 255);
        EXPECT_EQ(p.g, d[10] % 255);
        EXPECT_EQ(p.b, d[11] % 255);
        EXPECT_EQ(p.ax, 0.0f);
        EXPECT_FLOAT_EQ(p.ay, 0.005f);
        EXPECT_EQ(p.az, 0.0f);
        EXPECT_EQ(p.life, 200.0f);
    }
}

// The count is held between 0 and the 200 records, so 250 draws 200 and -5 draws none. The speed
// is one over the divisor, 4 giving 0.25, while a divisor of 0 gives 0.01 instead of dividing by
// zero.
TEST_F(Bubbles, ADrawLimitsTheCountAndSetsTheSpeedFactor) {
    struct Case {
        int count, drawn, divisor;
        float speed;
    };
    // The turn pass draws 200 minus the bubble setting: 0 (setting 200), 10 (start value 190), 200 (0).
    const Case cases[] = {{0, 0, 1, 1.0f},        {10, 10, 0, 0.01f}, {200, 200, 4, 0.25f},
                          {250, 200, 100, 0.01f}, {-5, 0, 2, 0.5f},   {1, 1, 1, 1.0f}};
    for (const Case& c : cases) {
        Seed(200);
        const std::vector<Particle> before = Records();
        const auto draws0 = platform::RandDrawCount();
        ASSERT_TRUE(bubbles.Advance(c.count, false, c.divisor));
        EXPECT_EQ(bubbles.m_count, c.drawn) << c.count;
        EXPECT_FLOAT_EQ(bubbles.m_speed, c.speed) << c.divisor;
        // Fresh bubbles neither die nor leave the column in their first step: two jitters each.
        EXPECT_EQ(platform::RandDrawCount() - draws0, 2u * c.drawn) << c.count;
        const std::vector<Particle> after = Records();
        // Checks both directions at once: records below the drawn count must have changed, and
        // those from it onwards must be identical.
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(SameRecord(before[i], after[i]), i >= c.drawn)
                << "count " << c.count << " record " << i;
    }
}

TEST_F(Bubbles, EachDrawnBubbleTakesTwoJittersInOrder) {
    Seed(3);
    const std::vector<Particle> p = Records();
    // Three bubbles use up 36 draws in seeding, so the next six are the jitters, x before z for
    // each bubble.
    const std::vector<int> d = DrawsAfter(3 * kSeedDraws, 6);
    Seed(3);
    ASSERT_TRUE(bubbles.Advance(3, false, 1));
    for (int i = 0; i < 3; ++i) {
        const BubbleQuad& q = bubbles.Quads()[i];
        EXPECT_FLOAT_EQ(q.x, p[i].x + (d[2 * i] % 20) * 0.01);
        EXPECT_EQ(q.y, p[i].y);
        EXPECT_FLOAT_EQ(q.z, p[i].z + (d[2 * i + 1] % 20) * 0.01);
        EXPECT_EQ(q.size, p[i].size);
    }
    // The step comes after the squares are chosen.
    EXPECT_FLOAT_EQ(bubbles.m_particles[0].y, p[0].y + p[0].vy);
    EXPECT_FLOAT_EQ(bubbles.m_particles[0].vy, p[0].vy + p[0].ay);
}

TEST_F(Bubbles, ABubbleRespawnsAtTheTopTheBottomAndTheEndOfItsLife) {
    struct Case {
        const char* what;
        float y, vy, life, fade;
        bool respawns;
    };
    // Both limits count as reached when met exactly: 139.5 + 0.5 is 140 and respawns, 139.5 does
    // not. Life works the same way, 1 - 1 = 0 ending it and 1.5 - 1 = 0.5 not. These values are
    // exact in binary, so rounding cannot blur the limits.
    const Case cases[] = {
        {"reaches 140", 139.5f, 0.5f, 200, 0, true},   {"stays below 140", 139.0f, 0.5f, 200, 0, false},
        {"sinks to -25", -24.5f, -0.5f, 200, 0, true}, {"stays above -25", -24.0f, -0.5f, 200, 0, false},
        {"life runs out", 0, 0, 1, 1, true},           {"life left", 0, 0, 1.5f, 1, false}};
    for (const Case& c : cases) {
        Seed(1);
        Particle& p = bubbles.m_particles[0];
        p.y = c.y;
        p.vy = c.vy;
        p.life = c.life;
        p.fade = c.fade;
        const float size = p.size;
        // Skips the 12 seeding draws and the 2 jitters of the step, which come before the respawn.
        const std::vector<int> d = DrawsAfter(kSeedDraws + 2, kRespawnDraws);
        Seed(1);  // a fresh record array: p no longer refers to it
        Particle& q = bubbles.m_particles[0];
        q.y = c.y;
        q.vy = c.vy;
        q.life = c.life;
        q.fade = c.fade;
        const auto draws0 = platform::RandDrawCount();
        bubbles.Advance(1, false, 4);
        const auto draws = platform::RandDrawCount() - draws0;
        EXPECT_EQ(draws, c.respawns ? 2u + kRespawnDraws : 2u) << c.what;
        if (!c.respawns) continue;
        // Same draws as seeding, less the size, which the bubble keeps; the new speed applies.
        EXPECT_FLOAT_EQ(q.x, (d[0] % 9) * 0.005) << c.what;
        EXPECT_FLOAT_EQ(q.y, (d[1] % 9) * 0.005 - 1);
        EXPECT_FLOAT_EQ(q.z, (d[2] % 6) * 0.005);
        EXPECT_FLOAT_EQ(q.vx, ((d[3] % 9000) - (d[4] % 9000)) * 0.000007);
        EXPECT_FLOAT_EQ(q.vy, (d[5] % 9000) * 0.000042 * 0.25);
        EXPECT_FLOAT_EQ(q.vz, (d[6] % 9000) * 0.000001);
        EXPECT_FLOAT_EQ(q.ay, 0.25f * 0.005f);
        EXPECT_EQ(q.life, 200.0f);
        // With no draw for the size, the fade and the colours sit one place earlier than in
        // seeding.
        EXPECT_FLOAT_EQ(q.fade, (d[7] % 50) * 0.05);
        EXPECT_EQ(q.r, d[8] % 255);
        EXPECT_EQ(q.g, d[9] % 255);
        EXPECT_EQ(q.b, d[10] % 255);
        EXPECT_EQ(q.size, size);
    }
}

TEST_F(Bubbles, ANewSpeedReachesOnlyBubblesThatRespawnAfterwards) {
    Seed(2);
    // Life 0.5 less fade 1 falls below zero, so this bubble respawns in the very next step while
    // bubble 0 lives on.
    bubbles.m_particles[1].life = 0.5f;
    bubbles.m_particles[1].fade = 1.0f;
    const float ay0 = bubbles.m_particles[0].ay;
    bubbles.Advance(2, false, 4);
    EXPECT_EQ(bubbles.m_particles[0].ay, ay0);
    EXPECT_FLOAT_EQ(bubbles.m_particles[1].ay, 0.25f * 0.005f);
}

TEST_F(Bubbles, ABubbleThatNeverFadesLivesUntilItRisesTo140) {
    Seed(1);
    Particle& p = bubbles.m_particles[0];
    p.fade = 0;
    bool respawned = false;
    // The climb is about 141 units. With vy growing by 0.005 a step from a start between 0 and
    // 0.378, it takes roughly 170 to 240 steps, well above the 100 demanded below and far below
    // the 5000 that only guard against an endless loop.
    for (int step = 0; step < 5000 && !respawned; ++step) {
        const Particle before = p;
        const auto draws0 = platform::RandDrawCount();
        bubbles.Advance(1, false, 1);
        respawned = platform::RandDrawCount() - draws0 > 2;
        if (respawned) {
            // The respawn has already overwritten p, so the height that triggered it is worked out
            // from the copy taken before the step.
            EXPECT_GE(before.y + before.vy, 140.0f);
            EXPECT_GT(step, 100);
        } else {
            ASSERT_EQ(p.life, 200.0f);
            ASSERT_LT(p.y, 140.0f);
        }
    }
    EXPECT_TRUE(respawned);
}

TEST_F(Bubbles, PrimingAsTheScenePopulationDoesMovesOnlyTheDrawnBubbles) {
    Seed(200);
    const std::vector<Particle> seeded = Records();
    // The loop runs 200 steps, but only 200 - 190 = 10 bubbles are drawn in each.
    for (int i = 0; i < 200; ++i) bubbles.Advance(200 - 190, false, 1);
    const std::vector<Particle> primed = Records();
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(SameRecord(seeded[i], primed[i])) << i;
    for (int i = 10; i < 200; ++i) ASSERT_TRUE(SameRecord(seeded[i], primed[i])) << i;
    // Every bubble drawn is inside the column.
    for (int i = 0; i < 10; ++i) {
        EXPECT_GT(primed[i].y, -25.0f);
        EXPECT_LT(primed[i].y, 140.0f);
        EXPECT_GT(primed[i].life, 0.0f);
    }
}

TEST_F(Bubbles, WhileHiddenADrawStoresTheCountAndDoesNothingElse) {
    Seed(200);
    bubbles.SetHidden(true);
    const std::vector<Particle> before = Records();
    const auto draws0 = platform::RandDrawCount();
    EXPECT_FALSE(bubbles.Advance(37, true, 4));
    EXPECT_EQ(bubbles.m_count, 37);
    // Still the value from before the call; the divisor of 4 would have made it 0.25.
    EXPECT_EQ(bubbles.m_speed, 1.0f);
    EXPECT_EQ(platform::RandDrawCount(), draws0);
    const std::vector<Particle> after = Records();
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(SameRecord(before[i], after[i])) << i;
    // Constructed hidden.
    CBubbleParticles fresh;
    EXPECT_EQ(fresh.m_hidden, 1);
}

TEST_F(Bubbles, WithoutRecordsADrawTouchesNothing) {
    // An allocation that fails, and a system never initialised.
    for (bool initialise : {true, false}) {
        CBubbleParticles b;
        if (initialise) {
            EXPECT_FALSE(b.InitRecords(-1));
        }
        // Needed because a new system is hidden, and a hidden one would store the 200 as it is
        // instead of limiting it to the capacity of 0.
        b.SetHidden(false);
        EXPECT_TRUE(b.Advance(200, false, 0));
        EXPECT_EQ(b.m_count, 0);
        EXPECT_EQ(b.Capacity(), 0);
        EXPECT_FLOAT_EQ(b.m_speed, 0.01f);
    }
}

TEST_F(Bubbles, TheLightRaysSwingBetweenTwoBoundsOnlyWhenAskedFor) {
    Seed(1);
    // A new system starts at 0, swinging upward.
    EXPECT_EQ(bubbles.RayOffset(), 0.0f);
    EXPECT_EQ(bubbles.RayGrowing(), 1);
    bubbles.Advance(1, false, 1);
    EXPECT_EQ(bubbles.RayOffset(), 0.0f);
    float lo = 0, hi = 0;
    int flips = 0;
    std::uint8_t dir = bubbles.RayGrowing();
    for (int i = 0; i < 1000; ++i) {
        // With a count of 0 the rays still move, so their swing does not depend on bubbles being
        // drawn.
        bubbles.Advance(0, true, 1);
        lo = std::min(lo, bubbles.RayOffset());
        hi = std::max(hi, bubbles.RayOffset());
        if (bubbles.RayGrowing() != dir) ++flips, dir = bubbles.RayGrowing();
    }
    EXPECT_GT(hi, 0.01f);
    // The offset may overshoot 0.01 before it turns, but by less than 0.0002; the lower bound
    // mirrors this.
    EXPECT_LT(hi, 0.0102f);
    EXPECT_LT(lo, -0.01f);
    EXPECT_GT(lo, -0.0102f);
    EXPECT_GE(flips, 4);
}
