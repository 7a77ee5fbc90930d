#include "PlantSheet.h"

#include <algorithm>

#include "models/scenery/Plant03.h"
#include "models/scenery/Plant05.h"

namespace {

constexpr SheetPlantKind kKinds[] = {
    {3, 16, "plant kind 3 (CPlant03, mode 1)"},
    {5, 8, "plant kind 5 (CPlant05)"},
    {6, 16, "plant kind 6 (CPlant03, mode 0)"},
};

// One object per class, sized as the scene set-up sizes them.
struct Plants {
    Plants() {
        plant03.m_size = {4, 4, 4};
        plant05.m_size = {4, 4, 4};
    }
    CPlant03 plant03;
    CPlant05 plant05;
};

Plants& Objects() {
    static Plants plants;
    return plants;
}

CPlant03& Plant03() {
    return Objects().plant03;
}

CPlant05& Plant05() {
    return Objects().plant05;
}

}  // namespace

std::span<const SheetPlantKind> SheetPlantKinds() {
    return kKinds;
}

void DrawPlantKindForSheet(int plantKind) {
    switch (plantKind) {
        case 3:
            Plant03().DrawRestPose(1);
            break;
        case 6:
            Plant03().DrawRestPose(0);
            break;
        case 5:
            Plant05().DrawRestPose();
            break;
        default:
            break;
    }
}

void DrawPlantKindInTank(int plantKind) {
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    switch (plantKind) {
        case 3:
            Plant03().Draw(1);
            break;
        case 6:
            Plant03().Draw(0);
            break;
        case 5:
            Plant05().Draw(1);
            break;
        default:
            break;
    }
    sink.PopMatrix();
}

namespace {

// The box of what one drawing of a built kind places, read through a recorder.
bool RecordedBounds(int plantKind, void (*draw)(int), float lo[3], float hi[3]) {
    if (std::none_of(std::begin(kKinds), std::end(kKinds),
                     [&](const SheetPlantKind& k) { return k.kind == plantKind; }))
        return false;
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        draw(plantKind);
    }
    for (int a = 0; a < 3; ++a) {
        lo[a] = 1e9f;
        hi[a] = -1e9f;
    }
    for (const auto& v : rec.vertices)
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], v.placed[static_cast<std::size_t>(a)]);
            hi[a] = std::max(hi[a], v.placed[static_cast<std::size_t>(a)]);
        }
    return !rec.vertices.empty();
}

}  // namespace

bool PlantSheetBounds(int plantKind, float lo[3], float hi[3]) {
    return RecordedBounds(plantKind, DrawPlantKindForSheet, lo, hi);
}

bool PlantTankBounds(int plantKind, float lo[3], float hi[3]) {
    return RecordedBounds(plantKind, DrawPlantKindInTank, lo, hi);
}
