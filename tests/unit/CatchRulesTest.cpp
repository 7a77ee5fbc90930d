// The rules that meet a creature with food and predators: eating windows, steering windows and angle
// functions, and the predators' catch windows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/fish/Fish24.h"
#include "sim/CatchRules.h"

namespace {

// An active drop whose pellets a test puts where it wants; it has a list already, so it compiles none.
CFoodDrop ActiveDrop() {
    CFoodDrop drop;
    drop.SetPelletList(1);
    drop.Start(0, 0, 0);
    drop.SetActive(true);
    return drop;
}

// Both the pellet's own coordinates and its recorded world position are written, because a pull
// changes the first while the second stays until the drop's next draw. Setting only one would
// leave the two disagreeing at the start of a test.
void Place(CFoodDrop& drop, int p, float x, float y, float z) {
    drop.Pellet(p).x = x;
    drop.Pellet(p).y = y;
    drop.Pellet(p).z = z;
    drop.SetPelletWorldPos(p, x, y, z);
}

class CPlainFish : public CFishBase {
public:
    // Static, so the data already exists when its address reaches the base constructor. One
    // segment, no pace draws and an empty hull keep the fish down to the common operations.
    static constexpr FishClassData kData{.segments = 1, .pace = {}, .paceDraws = false, .hull = {}};
    CPlainFish() : CFishBase(kData) {}
};

// Records the calls the steering makes and passes them to the fish's common operations.
struct RecordingOps {
    // Not owned: the log must outlive the ops. The callbacks below capture this, so a copied
    // RecordingOps would still write through the original; tests keep each one as a named local
    // for the whole call.
    std::vector<std::string>* log;
    std::function<void(CFishBase&, bool)> setAttracted = [this](CFishBase& f, bool on) {
        log->push_back(on ? "attract" : "release");
        f.SetAttracted(on);
    };
    std::function<void(CFishBase&, float, float)> speedStep = [this](CFishBase& f, float step, float target) {
        // The text is cut to five characters, so a target of 0.15 is logged as "0.150" and 0.07 as
        // "0.070".
        log->push_back("speed " + std::to_string(target).substr(0, 5));
        f.SpeedStep(step, target);
    };
    std::function<void(CFishBase&, float, bool, int)> changePitch = [this](CFishBase& f, float a, bool up,
                                                                           int m) {
        log->push_back("pitch " + std::to_string(static_cast<int>(a)) + (up ? " up" : " down"));
        f.ChangePitch(a, up, m);
    };
    std::function<int(CFishBase&, float, bool, int)> turnHeading = [this](CFishBase& f, float a, bool flag,
                                                                          int m) {
        // Rounded, unlike the pitch above, because the turn angle is computed in floating point
        // and may land just under 45; a plain cast would then log 44.
        log->push_back("turn " + std::to_string(static_cast<int>(std::lround(a))) + (flag ? " t" : " f"));
        return f.TurnHeading(a, flag, m);
    };
};

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Eating
// ---------------------------------------------------------------------------------------------------

TEST(EatFood, PullAndEatWindowsAreStrict) {
    // The pull needs gaps under 3 in x and y and under 10 in z; eating needs under 2 in x and y
    // and under 5 in z. A gap of 2.99, 0.5, 9.99 therefore pulls without eating, while exactly 3
    // in x does nothing.
    struct Case {
        float dx, dy, dz;
        bool pulled, eaten;
    };
    // Gaps from the pellet to the head; each case has an x or y gap so a pull shows.
    const Case cases[] = {
        {0.5f, 0.5f, 0, true, true},       {1.99f, -1.99f, 4.99f, true, true}, {2, 0.5f, 0, true, false},
        {0.5f, -2, 0, true, false},        {0.5f, 0, 5, true, false},          {0.5f, 0, -5, true, false},
        {2.99f, 0.5f, 9.99f, true, false}, {3, 0.5f, 0, false, false},         {0.5f, 3, 0, false, false},
        {0.5f, 0, 10, false, false},       {-3, 0.5f, 0, false, false},        {0.5f, 0, -10, false, false},
    };
    for (const Case& c : cases) {
        CFoodDrop drop = ActiveDrop();
        // Pellets 0 and 2 are parked far from the head, so only pellet 1 can react. Using the
        // middle one also shows that the search does not stop at the first pellet.
        Place(drop, 0, 100, 100, 100);
        Place(drop, 2, 100, 100, 100);
        Place(drop, 1, 5, 5, -80);
        const std::array<float, 3> head{5 + c.dx, 5 + c.dy, -80 + c.dz};
        catchrules::EatFood(head, std::span<CFoodDrop>(&drop, 1));
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.dz);
        const bool moved = drop.Pellet(1).x != 5.0f || drop.Pellet(1).y != 5.0f;
        EXPECT_EQ(moved, c.pulled);
        if (c.pulled) {
            // Floats near 5 lie about 5e-7 apart, so the sum of 5 and a small pull is compared
            // with a tolerance rather than exactly.
            EXPECT_NEAR(drop.Pellet(1).x, 5 + c.dx / 200, 1e-6f);
            EXPECT_NEAR(drop.Pellet(1).y, 5 + c.dy / 200, 1e-6f);
        }
        EXPECT_EQ(drop.IsPelletGone(1), c.eaten);
        EXPECT_EQ(drop.Pellet(1).z, -80.0f);
        EXPECT_FALSE(drop.IsPelletGone(0));
    }
}

// The step is the gap divided by 200: 2.5 / 200 = 0.0125 in x and 1 / 200 = 0.005 in y. The z gap
// of 4 is inside the eating window, but 2.5 in x is outside it, so the pellet moves and stays.
TEST(EatFood, PullsAFiftiethOfTheGapTowardTheHeadInXAndYOnly) {
    CFoodDrop drop = ActiveDrop();
    Place(drop, 0, 0, 0, -80);
    catchrules::EatFood({2.5f, 1.0f, -84.0f}, std::span<CFoodDrop>(&drop, 1));
    EXPECT_FLOAT_EQ(drop.Pellet(0).x, 0.0125f);
    EXPECT_FLOAT_EQ(drop.Pellet(0).y, 0.005f);
    EXPECT_EQ(drop.Pellet(0).z, -80.0f);
    EXPECT_FALSE(drop.IsPelletGone(0));
    // The pull shows in the recorded position only at the drop's next draw.
    EXPECT_EQ(drop.PelletWorldPos(0)[0], 0.0f);
}

TEST(EatFood, TheFirstCreatureEatsAPelletTheSecondOnlyPullsIt) {
    CFoodDrop drop = ActiveDrop();
    Place(drop, 0, 0, 0, -80);
    std::span<CFoodDrop> drops(&drop, 1);
    catchrules::EatFood({1, 0, -80}, drops);
    EXPECT_TRUE(drop.IsPelletGone(0));
    const float x = drop.Pellet(0).x;
    catchrules::EatFood({-1, 0, -80}, drops);
    // The first call moved the pellet to 0.005. The second gap is still measured from the recorded
    // position 0, giving -1 / 200 and bringing the pellet back to 0; measured from 0.005 the step
    // would be slightly larger. A gone pellet is still pulled.
    EXPECT_FLOAT_EQ(drop.Pellet(0).x, x - 1.0f / 200.0f);
    EXPECT_EQ(drop.Pellet(0).active, 0.0f);
}

TEST(EatFood, InactiveDropsAreLeftAlone) {
    CFoodDrop drop = ActiveDrop();
    Place(drop, 0, 0, 0, -80);
    drop.SetActive(false);
    // The head lies exactly on the pellet, well inside the eating window on each axis, so it is
    // the inactive flag that keeps the pellet from being eaten.
    catchrules::EatFood({0, 0, -80}, std::span<CFoodDrop>(&drop, 1));
    EXPECT_FALSE(drop.IsPelletGone(0));
    EXPECT_EQ(drop.Pellet(0).x, 0.0f);
}

// ---------------------------------------------------------------------------------------------------
// Steering
// ---------------------------------------------------------------------------------------------------

TEST(SteerToFood, AngleToFoodFoldsEachQuadrantAndGivesTheAxesAsTheyAre) {
    struct Case {
        float dx, dy, angle;
    };
    // Angles are cut to whole degrees. With both gaps positive the slope angle is used as it is:
    // 10, 1 gives 5.7, so 5. In the other quadrants it is taken from 90: -10, 1 gives 90 - 5 = 85,
    // and -1, 10 gives 90 - 84 = 6. A gap of 0.00005 counts as zero, so 0.00005, 2 reads as the
    // axis value 90 and not 89.
    const Case cases[] = {
        {10, 1, 5},           {-10, 1, 85}, {-10, -1, 85}, {10, -1, 85}, {3, 3, 45},        {0, 5, 90},
        {0, -5, 270},         {5, 0, 0},    {-5, 0, 180},  {0, 0, 0},    {0.00005f, 2, 90}, {2, 0.00005f, 0},
        {-2, -0.00005f, 180}, {1, 10, 84},  {-1, 10, 6},
    };
    const std::array<float, 3> head{4, -3, -80};
    for (const Case& c : cases) {
        // The pellet is 10 away in z throughout, yet the expected angles come from x and y alone.
        const std::array<float, 3> pellet{head[0] + c.dx, head[1] + c.dy, -70};
        EXPECT_EQ(catchrules::GetAngleToFood(head, pellet), c.angle) << c.dx << ", " << c.dy;
    }
}

TEST(SteerToFood, TurnAngleIsTheUnsignedAngleBetweenBodyLineAndPelletLine) {
    struct Case {
        std::array<float, 3> head, pos, pellet;
        float angle;
    };
    // Angles lie in the x-z plane and start at the body position, not the head: pellet 5, -75 is 5
    // off in both x and z from the body, hence 45. Ahead and behind give the same result, so the
    // caller has to tell them apart. In the last case the slopes are 1 and -1, and 89.9971 is the
    // arctangent of 2 / 0.0001.
    const Case cases[] = {
        // On the body line, ahead or behind.
        {{1, 0, -80}, {0, 0, -80}, {10, 0, -80}, 0},
        {{1, 0, -80}, {0, 0, -80}, {-10, 0, -80}, 0},
        // Along x, as far off in z as in x.
        {{1, 0, -80}, {0, 0, -80}, {5, 0, -75}, 45},
        {{1, 0, -80}, {0, 0, -80}, {-5, 0, -75}, 45},
        // Perpendicular lines meet the guard: m2 x m1 + 1 is 0, epsilon divides.
        {{1, 0, -80}, {0, 0, -81}, {1, 0, -82}, 89.9971f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(catchrules::GetTurnAngleToFood(c.head, c.pos, c.pellet), c.angle, 0.01f)
            << c.pellet[0] << " " << c.pellet[2];
}

TEST(SteerToFood, ReachAndNearWindowsAreStrictInXAndYAndIgnoreDepth) {
    struct Case {
        float dx, dy, dz;
        bool attracted;
        int speedSteps;
    };
    // Gaps are taken from the head. Under 20 in both x and y attracts the fish and steps its speed
    // once; under 3 in both adds a second step. A depth gap of 500 changes nothing.
    const Case cases[] = {
        {19.99f, 0, 0, true, 1}, {20, 0, 0, false, 0},       {0, 20, 0, false, 0}, {0, -19.99f, 0, true, 1},
        {5, 0, 500, true, 1},    {2.99f, 2.99f, 0, true, 2}, {3, 0, 0, true, 1},   {0, -3, 0, true, 1},
    };
    for (const Case& c : cases) {
        CFoodDrop drop = ActiveDrop();
        // All three pellets share one place, so it does not matter which of them is chosen as
        // target or for steering.
        for (int p = 0; p < 3; ++p) Place(drop, p, 10 + c.dx, 5 + c.dy, -70 + c.dz);
        CPlainFish fish;
        fish.m_head = {10, 5, -80};
        fish.m_pos = {11, 5, -80};
        std::vector<std::string> log;
        RecordingOps ops{&log};
        catchrules::SteerToFood(fish, ops, 0.15f, 0, std::span<const CFoodDrop>(&drop, 1));
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.dz);
        EXPECT_EQ(fish.m_attracted, c.attracted);
        int steps = 0;
        // Searching backwards from position 0 can match only at the start of the text, which makes
        // this a prefix test.
        for (const std::string& s : log) steps += s.rfind("speed", 0) == 0;
        EXPECT_EQ(steps, c.speedSteps);
    }
}

TEST(SteerToFood, AlignedPelletChangesPitchOtherwiseOnlyHeadingRequestsAreMade) {
    struct Case {
        std::array<float, 3> steer;  // where the steering pellet lies
        bool towardPosX;
        // The whole log is compared, so order counts: a call first releases the fish, then
        // attracts it again and sets the speed before asking for a pitch or a turn.
        std::vector<std::string> calls;
    };
    // The fish lies along x, head at (10, 5), swimming toward -x.
    const Case cases[] = {
        {{0, 6, -80}, false, {"release", "attract", "speed 0.150", "pitch 85 up"}},
        {{0, 4, -80}, false, {"release", "attract", "speed 0.150", "pitch 85 down"}},
        {{20, 4, -80}, false, {"release", "attract", "speed 0.150", "pitch 85 down"}},
        // Ahead, off the line in z (measured from the body position at x 11): a heading request
        // with the flag from the depths.
        {{1, 6, -90}, false, {"release", "attract", "speed 0.150", "turn 45 t"}},
        {{1, 6, -70}, false, {"release", "attract", "speed 0.150", "turn 45 f"}},
        // Behind: 180 minus the turn angle.
        {{21, 6, -90}, false, {"release", "attract", "speed 0.150", "turn 135 t"}},
        // The same pellet is ahead of a fish swimming toward +x.
        {{21, 6, -90}, true, {"release", "attract", "speed 0.150", "turn 45 t"}},
    };
    for (const Case& c : cases) {
        CFoodDrop drop = ActiveDrop();
        // Index 3 steers by pellet 0 (3 modulo 3), which is also the target while no pellet is
        // gone. The other two are kept out of reach.
        Place(drop, 0, c.steer[0], c.steer[1], c.steer[2]);
        Place(drop, 1, 100, 100, 100);
        Place(drop, 2, 100, 100, 100);
        CPlainFish fish;
        fish.m_head = {10, 5, -80};
        fish.m_pos = {11, 5, -80};
        // Ahead or behind is decided by these flags, not by where head and body lie: the last two
        // cases differ in nothing else, yet ask for 135 and 45.
        fish.m_dirFlags[kYawNegX] = !c.towardPosX;
        fish.m_dirFlags[kYawPosX] = c.towardPosX;
        const int heading = fish.m_heading;
        std::vector<std::string> log;
        RecordingOps ops{&log};
        catchrules::SteerToFood(fish, ops, 0.15f, 3, std::span<const CFoodDrop>(&drop, 1));
        EXPECT_EQ(log, c.calls) << c.steer[0] << " " << c.steer[1] << " " << c.steer[2];
        EXPECT_EQ(fish.m_heading, heading);
    }
}

TEST(SteerToFood, TargetAndSteeringPelletsFollowGoneFlagsAndTheIndex) {
    CFoodDrop drop = ActiveDrop();
    // The target is the first pellet not yet gone, and stays at pellet 2 once all three are gone.
    // The steering pellet ignores the gone flags and is the index modulo 3.
    EXPECT_EQ(catchrules::TargetPellet(drop), 0);
    drop.RemovePellet(0);
    EXPECT_EQ(catchrules::TargetPellet(drop), 1);
    drop.RemovePellet(1);
    EXPECT_EQ(catchrules::TargetPellet(drop), 2);
    drop.RemovePellet(2);
    EXPECT_EQ(catchrules::TargetPellet(drop), 2);
    EXPECT_EQ(catchrules::SteeringPellet(4), 1);
    EXPECT_EQ(catchrules::SteeringPellet(5), 2);
    EXPECT_EQ(catchrules::SteeringPellet(6), 0);

    // A gone pellet 2 still attracts by its last recorded position.
    Place(drop, 2, 1, 1, -70);
    CPlainFish fish;
    fish.m_head = {0, 0, -80};
    std::vector<std::string> log;
    RecordingOps ops{&log};
    catchrules::SteerToFood(fish, ops, 0.07f, 0, std::span<const CFoodDrop>(&drop, 1));
    EXPECT_TRUE(fish.m_attracted);
}

TEST(SteerToFood, EveryDropInReachStepsTheSpeedAndASlowKindBrakesToAboutAFifth) {
    CFoodDrop drops[2] = {ActiveDrop(), ActiveDrop()};
    for (CFoodDrop& d : drops)
        for (int p = 0; p < 3; ++p) Place(d, p, 15, 0, -70);
    CPlainFish fish;
    fish.m_head = {0, 0, -80};
    fish.m_pos = {1, 0, -80};
    fish.m_speed = 0.15f;
    std::vector<std::string> log;
    RecordingOps ops{&log};
    catchrules::SteerToFood(fish, ops, 0.07f, 0, std::span<const CFoodDrop>(drops, 1));
    // One step takes the speed from 0.15 to 0.05, past the target of 0.07. In the second call
    // another step with the same target leaves it at 0.05, so the number of drops in reach does
    // not slow the fish further.
    EXPECT_NEAR(fish.m_speed, 0.05f, 1e-6f);
    fish.m_speed = 0.15f;
    log.clear();
    catchrules::SteerToFood(fish, ops, 0.07f, 0, std::span<const CFoodDrop>(drops, 2));
    int steps = 0;
    for (const std::string& s : log) steps += s.rfind("speed", 0) == 0;
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(fish.m_speed, 0.05f, 1e-6f);
}

TEST(SteerToFood, SpeedTargetsByKindAndThePredatorDoesNotSteer) {
    for (int k : {0, 1, 2, 4, 5, 20, 21, 22, 23, 25, 27, 28, 29, 30})
        EXPECT_EQ(catchrules::FoodSpeedTarget(k), 0.15f) << k;
    for (int k : {3, 6, 10, 19, 31, 34, 37, 39, 77, 86, 87, 90, 99})
        EXPECT_EQ(catchrules::FoodSpeedTarget(k), 0.07f) << k;
    // A negative target means the kind has no food speed; -1 and 100 get the same answer.
    for (int k : {24, 26, 35, 36, 38, 78, 85, 88, 89, -1, 100})
        EXPECT_LT(catchrules::FoodSpeedTarget(k), 0.0f) << k;
}

// ---------------------------------------------------------------------------------------------------
// Predators catching fish
// ---------------------------------------------------------------------------------------------------

namespace {

struct Meeting {
    // Held by pointer so that the references Add returns stay valid when the vector grows.
    std::vector<std::unique_ptr<CFish24>> predators;
    CPlainFish fish;

    CFish24& Add(std::array<float, 3> pos, std::array<float, 3> head) {
        predators.push_back(std::make_unique<CFish24>());
        CFish24& p = *predators.back();
        p.m_pos = pos;
        p.m_head = head;
        // A rising predator with no sink step and the flap on: each reaction a test looks for
        // changes at least one of these starting values.
        p.m_course = 90;
        p.m_speed = 0.05f;
        p.m_sinkStep = 0;
        p.m_flap = true;
        return p;
    }
    void Check(int kind) {
        catchrules::CheckPredators<CFish24>(fish, kind, static_cast<int>(predators.size()),
                                            [this](int i) { return predators[i].get(); });
    }
};

}  // namespace

TEST(CheckPredators, ContactWindowsAreStrictAtTheHeadAndTheBodyInXAndY) {
    struct Case {
        std::array<float, 2> fish;
        bool eaten;
    };
    // Predator body at (0, 0), head at (0, 4).
    const Case cases[] = {
        {{1.99f, 4.99f}, true}, {{1.99f, 3.01f}, true}, {{-1.99f, 1.99f}, true}, {{0, -1.99f}, true},
        {{2, 4.5f}, false},     {{0, 5}, false},        {{0, 3}, false},         {{0, 2}, false},
        {{0, -2}, false},       {{-2, 0}, false},       {{0, 3.5f}, true},       {{0, 3.01f}, true},
    };
    for (const Case& c : cases) {
        Meeting m;
        m.Add({0, 0, -80}, {0, 4, -80});
        // The fish is 40 away from the predator in z, and contact still counts.
        m.fish.m_pos = {c.fish[0], c.fish[1], -120};
        m.Check(5);
        SCOPED_TRACE(testing::Message() << c.fish[0] << ", " << c.fish[1]);
        EXPECT_EQ(m.fish.m_eaten, c.eaten);
        const CFish24& p = *m.predators[0];
        if (c.eaten) {
            EXPECT_EQ(p.m_course, -90);
            EXPECT_FLOAT_EQ(p.m_speed, 0.2f);
            EXPECT_EQ(p.m_sinkStep, 10);
            EXPECT_TRUE(p.m_flap);
        } else {
            // Course and speed are not checked on a miss, since a fish that passes close by can
            // still make a rising predator speed up.
            EXPECT_EQ(p.m_sinkStep, 0);
        }
    }
}

TEST(CheckPredators, ARisingPredatorSpeedsUpOnlyForAFishSwimmingTowardItsHeadWithinEight) {
    struct Case {
        float fishX;
        bool towardNegX;
        int course;
        bool speedsUp;
    };
    // Head at x 0, the fish far above so it cannot touch.
    const Case cases[] = {
        {7.99f, true, 90, true},   {8, true, 90, false}, {7.99f, false, 90, false}, {-7.99f, false, 90, true},
        {-7.99f, true, 90, false}, {0, true, 90, false}, {5, true, -90, false},
    };
    for (const Case& c : cases) {
        Meeting m;
        CFish24& p = m.Add({0, 0, -80}, {0, 4, -80});
        p.m_course = c.course;
        m.fish.m_pos = {c.fishX, 40, -80};
        m.fish.m_dirFlags[kYawNegX] = c.towardNegX;
        m.fish.m_dirFlags[kYawPosX] = !c.towardNegX;
        m.Check(3);
        SCOPED_TRACE(testing::Message() << c.fishX << (c.towardNegX ? " toward -x" : " toward +x"));
        EXPECT_FLOAT_EQ(p.m_speed, c.speedsUp ? 0.2f : 0.05f);
        EXPECT_EQ(p.m_course, c.course);
        EXPECT_FALSE(m.fish.m_eaten);
    }
}

TEST(CheckPredators, OnlyKindZeroOpensTheJawsWithinItsWindow) {
    struct Case {
        int kind;
        std::array<float, 2> fish;
        bool open;
    };
    // For kind 0 the window closes at y 10, which is 6 above the head, and at x 2. The last two
    // cases lie inside those limits but have other kinds.
    const Case cases[] = {
        {0, {1.99f, 9.99f}, true},  {0, {1.99f, 10}, false},    {0, {2, 5}, false},
        {0, {-1.5f, -5.99f}, true}, {1, {1.99f, 9.99f}, false}, {23, {1.5f, 7}, false},
    };
    for (const Case& c : cases) {
        Meeting m;
        m.Add({0, 0, -80}, {0, 4, -80});
        m.fish.m_pos = {c.fish[0], c.fish[1], -80};
        m.Check(c.kind);
        // A cleared flap flag stands for open jaws; Add sets it, so a change can only come from
        // the check.
        EXPECT_EQ(!m.predators[0]->m_flap, c.open) << c.kind << ": " << c.fish[0] << ", " << c.fish[1];
    }
}

TEST(CheckPredators, EveryPredatorTouchingTheFishDivesAndTheNetShieldsOnlyKind23) {
    {
        Meeting m;
        m.Add({0, 0, -80}, {0, 4, -80});
        m.Add({1, 0.5f, -140}, {1, 4.5f, -140});
        m.Add({30, 0, -80}, {30, 4, -80});
        // Within 2 of the first two bodies in x and y, and far from the third. Both touching
        // predators must dive, so the loop may not stop at the first contact.
        m.fish.m_pos = {0.5f, 0.5f, -100};
        m.Check(7);
        EXPECT_TRUE(m.fish.m_eaten);
        EXPECT_EQ(m.predators[0]->m_course, -90);
        EXPECT_EQ(m.predators[1]->m_course, -90);
        EXPECT_EQ(m.predators[2]->m_course, 90);
    }
    for (int kind : {22, 23}) {
        Meeting m;
        // The same contact with a trapped predator: kind 22 is eaten, kind 23 is not.
        m.Add({0, 0, -80}, {0, 4, -80}).m_trapped = true;
        m.fish.m_pos = {0, 0, -80};
        m.Check(kind);
        EXPECT_EQ(m.fish.m_eaten, kind == 22) << kind;
    }
}

TEST(CheckPredators, AContactDiveOverridesASpeedUpInTheSameCall) {
    Meeting m;
    CFish24& p = m.Add({0, 0, -80}, {0, 4, -80});
    m.fish.m_pos = {1, 0, -80};
    m.fish.m_dirFlags[kYawNegX] = true;
    m.Check(4);
    EXPECT_TRUE(m.fish.m_eaten);
    // The fish at x 1 swimming toward -x also meets the speed-up rule. Both reactions set the
    // speed to 0.2, so it is the course that shows the dive won.
    EXPECT_EQ(p.m_course, -90);
}
