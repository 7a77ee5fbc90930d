#include "scene/SceneKeys.h"

namespace {

struct TuneKey {
    char ch;
    TuningStep step;
};

// A tenth of a degree for the angles, a tenth of a scene unit for the offsets.
const TuneKey kTuneKeys[] = {
    {'X', {&PlantTuning::angleX, 0.1f}},  {'x', {&PlantTuning::angleX, -0.1f}},
    {'Y', {&PlantTuning::angleY, 0.1f}},  {'y', {&PlantTuning::angleY, -0.1f}},
    {'Z', {&PlantTuning::angleZ, 0.1f}},  {'z', {&PlantTuning::angleZ, -0.1f}},
    {'r', {&PlantTuning::offsetX, 0.1f}}, {'l', {&PlantTuning::offsetX, -0.1f}},
    {'u', {&PlantTuning::offsetY, 0.1f}}, {'d', {&PlantTuning::offsetY, -0.1f}},
    {'w', {&PlantTuning::offsetZ, 0.1f}}, {'n', {&PlantTuning::offsetZ, -0.1f}},
};

}  // namespace

TuningStep TuningStepOf(char ch) {
    for (const TuneKey& t : kTuneKeys)
        if (t.ch == ch) return t.step;
    return {};
}
