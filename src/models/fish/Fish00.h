#pragma once
// CFish00: the fish of creature kind 0, a round-bodied fantail: an egg-shaped body, a tall dorsal fin,
// long pelvic fins, paired anal fins and a twin tail whose halves spread apart. Its lips part and close
// on a rhythm of their own; its eyes tremble with the sway.
//
// It turns its whole body at once, by a step that depends on the heading it turns to, and settles
// straight afterwards; otherwise it swims, wanders and keeps in its box as every fish does.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish00 : public CFishClass<CFish00> {
public:
    static constexpr int kSegments = 17;
    static constexpr int kWaveBlocks = 14;  // blocks 2, 5, 7, 9, 11, 12 and 13 are read by nothing

    // Bend-wave blocks (by number; the others are read by nothing).
    enum Wave : int {
        kBodyWave = 0,
        kLipFlap = 1,  // amplitude and counter of both lips
        kUnreadFlap = 2,
        kDorsalWave = 3,
        kPelvicWave = 4,
        kPectoralWave = 6,
        kAnalWave = 8,
        kTailWave = 10
    };
    // The bend tables of a pass.
    enum Table : int {
        kSegmentsT,
        kBodyT,
        kDorsalT,
        kPelvicT,
        kPectoralT,
        kAnalT,
        kTailT,
        kLowerLipT,
        kUpperLipT
    };
    // Its meshes.
    enum Mesh : int { kBodyM, kLowerLipM, kUpperLipM, kEyeM, kDorsalM, kPelvicM, kPectoralM, kAnalM, kTailM };

    // The sine form of its Wave5 (the phase moving on every seventh call), which kind 11 runs on a
    // block of its own.
    static constexpr SineForm kWave5Sine = SineWave(5);

    CFish00();

    // One pass. The game hands it the cursor, which it does not use; an eaten fish is left alone.
    void Draw(int /*cursorX*/, int /*cursorY*/) {
        if (!m_eaten) CFishClass::Draw(0);
    }
    // Turns the whole body at once by an adaptive step and settles by 2 degrees; draws nothing.
    void TurnSegments(float* table, int n, float heading) { TurnSegmentsAdaptive(table, n, heading); }

    // The class's data: its nine meshes, fills, parts and skin "fish0".
    FISH_CLASS_DATA_ACCESSORS();
};
