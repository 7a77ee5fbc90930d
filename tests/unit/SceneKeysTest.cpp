// The keys the scene answers itself: the tuning letters, which move the big plant with every press and
// repeat, and F1 and F2, which act once a press.
#include <gtest/gtest.h>

#include "scene/SceneKeys.h"
#include "scene/SceneState.h"
#include "settings/Settings.h"

namespace {

float PlantTuning::*const kAllTuning[] = {&PlantTuning::angleX,  &PlantTuning::angleY,
                                          &PlantTuning::angleZ,  &PlantTuning::offsetX,
                                          &PlantTuning::offsetY, &PlantTuning::offsetZ};

}  // namespace

TEST(SceneKeys, EachTuningLetterMovesItsValueByATenthTheWayItsCaseSays) {
    struct Case {
        char ch;
        float PlantTuning::*value;  // null: nothing moves
        float step;
    };
    const Case cases[] = {
        {'X', &PlantTuning::angleX, 0.1f},
        {'x', &PlantTuning::angleX, -0.1f},
        {'Y', &PlantTuning::angleY, 0.1f},
        {'y', &PlantTuning::angleY, -0.1f},
        {'Z', &PlantTuning::angleZ, 0.1f},
        {'z', &PlantTuning::angleZ, -0.1f},
        {'r', &PlantTuning::offsetX, 0.1f},
        {'l', &PlantTuning::offsetX, -0.1f},
        {'u', &PlantTuning::offsetY, 0.1f},
        {'d', &PlantTuning::offsetY, -0.1f},
        {'w', &PlantTuning::offsetZ, 0.1f},
        {'n', &PlantTuning::offsetZ, -0.1f},
        // Only the lower case moves the offsets; other characters and no character move nothing.
        {'R', nullptr, 0},
        {'L', nullptr, 0},
        {'U', nullptr, 0},
        {'D', nullptr, 0},
        {'W', nullptr, 0},
        {'N', nullptr, 0},
        {'a', nullptr, 0},
        {'1', nullptr, 0},
        {' ', nullptr, 0},
        {'\0', nullptr, 0},
    };
    AquariumSettings settings;
    for (const Case& c : cases) {
        CSceneState state(settings);
        EXPECT_FALSE(state.OnKeyDown(SceneKey::kOther, c.ch, false)) << c.ch;
        for (float PlantTuning::*v : kAllTuning)
            EXPECT_FLOAT_EQ(state.Tuning().*v, v == c.value ? c.step : 0.0f) << "'" << c.ch << "'";
        // A held key repeats its step.
        state.OnKeyDown(SceneKey::kOther, c.ch, true);
        state.OnKeyDown(SceneKey::kOther, c.ch, true);
        for (float PlantTuning::*v : kAllTuning)
            EXPECT_NEAR(state.Tuning().*v, v == c.value ? 3 * c.step : 0.0f, 1e-6f)
                << "'" << c.ch << "' held";
    }
}

TEST(SceneKeys, F1AndF2ActOnceAPressAndLeaveTheTuningAlone) {
    AquariumSettings settings;
    CSceneState state(settings);
    state.OnKeyDown(SceneKey::kOther, 'X', false);

    // F2 restarts the game; a held F2 does not restart it again. The tank holds no fish yet: a pass
    // would find the game over.
    state.Tank().CheckAllEaten(settings.fishCount);
    ASSERT_TRUE(state.AllEaten());
    EXPECT_FALSE(state.OnKeyDown(SceneKey::kF2, '\0', true));
    EXPECT_TRUE(state.AllEaten()) << "an auto-repeat restarted the game";
    EXPECT_FALSE(state.OnKeyDown(SceneKey::kF2, '\0', false));
    EXPECT_FALSE(state.AllEaten());
    // Other keys restart nothing.
    state.Tank().CheckAllEaten(settings.fishCount);
    state.OnKeyDown(SceneKey::kF1, '\0', false);
    state.OnKeyDown(SceneKey::kOther, 'r', false);
    EXPECT_TRUE(state.AllEaten());

    // F1 shows or hides the help and asks for the web page, once a press.
    const bool shown = state.Help().Shown();
    EXPECT_TRUE(state.OnKeyDown(SceneKey::kF1, '\0', false));
    EXPECT_NE(state.Help().Shown(), shown);
    EXPECT_FALSE(state.OnKeyDown(SceneKey::kF1, '\0', true));
    EXPECT_NE(state.Help().Shown(), shown) << "an auto-repeat flipped the help";
    EXPECT_TRUE(state.OnKeyDown(SceneKey::kF1, '\0', false));
    EXPECT_EQ(state.Help().Shown(), shown);

    // The tuning lives for the run: a restart keeps it.
    EXPECT_FLOAT_EQ(state.Tuning().angleX, 0.1f);
    EXPECT_FLOAT_EQ(state.Tuning().offsetX, 0.1f);
}
