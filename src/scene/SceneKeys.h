#pragma once
// The keys the scene answers itself: F1 shows or hides the help, F2 restarts the game, and the tuning
// letters move the big plant while the program runs. The window names the key and the character it
// typed (CSceneState::OnKeyDown); the keys that open dialogs or choose tools stay the window's.
#include "models/scenery/PlantKinds.h"

// The keys of the scene by what they do, whatever the keyboard calls them.
enum class SceneKey { kOther, kF1, kF2 };

// What a typed character does to the big plant's tuning: the value it moves and the step, or no value.
struct TuningStep {
    float PlantTuning::*value = nullptr;
    float step = 0;
};

// The step of a typed character: the case picks the direction (Shift and Caps Lock applied), so the
// upper-case angle letters turn one way and the lower-case ones the other. Any other character moves
// nothing.
TuningStep TuningStepOf(char ch);
