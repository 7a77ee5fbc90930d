#include "PlantSheet.h"

#include <algorithm>
#include <vector>

#include "models/scenery/Scenery.h"
#include "settings/Settings.h"

namespace {

// The kinds the sheet shows: those whose row has a rest pose, in kind order.
const std::vector<SheetPlantKind>& Kinds() {
    static const std::vector<SheetPlantKind> kinds = [] {
        std::vector<SheetPlantKind> list;
        for (int kind = 0; kind < kPlantKindCount; ++kind) {
            const PlantKindOps* row = PlantKindTable(kind);
            if (!row || !row->drawRestPose) continue;
            SheetPlantKind k{kind, 0, row->className, row->caption, nullptr};
            if (row->sheetPicture >= 0) {
                const PlantPicture& p = row->pictures[static_cast<std::size_t>(row->sheetPicture)];
                k.texture = p.index;
                k.texturePrefix = p.source == PlantPicture::kSkin ? "fish" : "cao";
            }
            list.push_back(k);
        }
        return list;
    }();
    return kinds;
}

// Every row's objects, made as the tank makes them and set up as each row sets them up for the sheet.
CTankPlants& Objects() {
    static CTankPlants plants;
    static const bool setUp = [] {
        // Set-up compiles lists and colour ramps: record them, no GL needed.
        DrawRecorder rec;
        ScopedDrawSink scope(rec);
        for (const PlantKindOps& row : PlantRows())
            if (row.sheetSetUp) row.sheetSetUp(plants.ObjectsOf(row));
        return true;
    }();
    (void)setUp;
    return plants;
}

}  // namespace

std::span<const SheetPlantKind> SheetPlantKinds() {
    return Kinds();
}

void DrawPlantKindForSheet(int plantKind) {
    const PlantKindOps* row = PlantKindTable(plantKind);
    if (!row || !row->drawRestPose) return;
    row->drawRestPose(Objects().ObjectsOf(*row));
}

void DrawPlantKindInTank(int plantKind) {
    const PlantKindOps* row = PlantKindTable(plantKind);
    if (!row || !row->drawSheetFrame) return;
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    row->drawSheetFrame(Objects().ObjectsOf(*row));
    sink.PopMatrix();
}

namespace {

bool Built(int plantKind) {
    const PlantKindOps* row = PlantKindTable(plantKind);
    return row && row->drawRestPose;
}

// The box of what one drawing of a built kind places, read through a recorder.
bool RecordedBounds(int plantKind, void (*draw)(int), float lo[3], float hi[3]) {
    if (!Built(plantKind)) return false;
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

int PlantVerticesPerDraw(int plantKind) {
    if (!Built(plantKind)) return 0;
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        DrawPlantKindInTank(plantKind);
    }
    return static_cast<int>(rec.vertices.size());
}
