#include "PlantSheet.h"

#include <algorithm>

#include "models/scenery/Scenery.h"

namespace {

constexpr SheetPlantKind kKinds[] = {
    {0, 0, "CPlant00", "Draw(0), object 0"},
    {1, 4, "CPlant01", "Draw()"},
    {2, 5, "CPlant02", "Draw(), turned over about x"},
    {3, 16, "CPlant03", "Draw(1)"},
    {5, 8, "CPlant05", "Draw(1)"},
    {6, 16, "CPlant03", "Draw(0)"},
    {7, 15, "CPlant07", "Draw(0): plant A, petals half open"},
    {8, 17, "CPlant07", "Draw(1): plant B, petals half open"},
    {9, 9, "CPlant09", "Draw(): its mesh list of four rock copies"},
    {10, 12, "CPlant07", "Draw(2): plant C, petals half open"},
    {11, 0, "CPlant11", "Draw(1)"},
    {12, 9, "CPlant12", "CPlant09::Draw(): its mesh list of five coral copies", "fish"},
    {13, 13, "CPlant13", "Draw()"},
    {14, 0, "CPlant00", "DrawStatic() of object 1, in the kind-14 list"},
    {15, 3, "CPlant15", "DrawStatic() of object 2, in the kind-15 list"},
    {16, 0, "CPlant16", "Draw(3) in the scene pass: the theme-3 list", nullptr},
};

// One object per kind, sized and set up as the scene set-up does it.
struct Plants {
    Plants() {
        plant00.m_size = {1.1f, 1.3f, 0.05f};
        plant00List.m_size = {0.45f, 0.29f, 0.05f};
        plant15.m_size = {0.52f, 0.66f, 0.025f};
        plant01.m_size = {1.6f, 1.6f, 0.04f};
        plant02.m_size = {1.2f, 1.8f, 0.03f};
        plant03.m_size = {4, 4, 4};
        plant05.m_size = {4, 4, 4};
        // Create compiles colour ramps: record them, no GL needed.
        DrawRecorder rec;
        ScopedDrawSink scope(rec);
        plant13.Create(55.5f, 52.4f, 55.05f, 0, 0, 0);
        plant11.Create(20.5f, 20.4f, 20.05f, 0, 0, 0);
        plant09.Create(12.5f, 12.4f, 12.05f, 0, 0, 0);
        plant12.Create(17.5f, 17.4f, 17.05f, -4, 5, -2);
        plant07.BuildLists();
        plant07.SendCentreAtOnce(true);
    }
    CPlant00 plant00, plant00List;
    CPlant15 plant15;
    CPlant01 plant01;
    CPlant02 plant02;
    CPlant03 plant03;
    CPlant05 plant05;
    CPlant13 plant13;
    CPlant11 plant11;
    CPlant09 plant09;
    CPlant12 plant12;
    CPlant16 plant16;
    CPlant07 plant07;
};

Plants& Objects() {
    static Plants plants;
    return plants;
}

// The kinds the tank draws with y up, as the sheet's frame wants them: z up, facing -y.
template <class Draw>
void Upright(Draw&& draw) {
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Rotate(90, 1, 0, 0);
    draw();
    sink.PopMatrix();
}

// Kind 16 as the scene pass turns it, its theme-3 list drawn at once.
void DrawPlant16() {
    DrawSink& sink = CurrentDrawSink();
    sink.Rotate(-97, 0, 1, 0);
    sink.Rotate(-165, 0, 0, 1);
    Objects().plant16.DrawImmediate(3);
}

// The four-leaf plant places each leaf by the part scale the previous one left: start every drawing
// from the constructor's, as the tank's one compile does.
void DrawPlant15() {
    CPlant15& p = Objects().plant15;
    p.m_transform.m_partScale = {5, 5, 5};
    p.DrawStatic();
}

}  // namespace

std::span<const SheetPlantKind> SheetPlantKinds() {
    return kKinds;
}

void DrawPlantKindForSheet(int plantKind) {
    Plants& o = Objects();
    switch (plantKind) {
        case 0:
            Upright([&] { o.plant00.DrawRestPose(); });
            break;
        case 1:
            Upright([&] { o.plant01.DrawRestPose(); });
            break;
        case 2:
            Upright([&] {
                CurrentDrawSink().Rotate(180, 1, 0, 0);
                o.plant02.DrawRestPose();
            });
            break;
        case 3:
            o.plant03.DrawRestPose(1);
            break;
        case 6:
            o.plant03.DrawRestPose(0);
            break;
        case 5:
            o.plant05.DrawRestPose();
            break;
        case 11:
            Upright([&] { o.plant11.Draw(1); });
            break;
        case 7:
            Upright([&] { o.plant07.DrawRestPose(0); });
            break;
        case 8:
            Upright([&] { o.plant07.DrawRestPose(1); });
            break;
        case 10:
            Upright([&] { o.plant07.DrawRestPose(2); });
            break;
        case 9:
            Upright([&] { o.plant09.DrawCopies(); });
            break;
        case 12:
            Upright([&] { o.plant12.DrawCopies(); });
            break;
        case 13:
            Upright([&] { o.plant13.DrawRestPose(); });
            break;
        case 14:
            Upright([&] { o.plant00List.DrawStatic(); });
            break;
        case 15:
            Upright(DrawPlant15);
            break;
        case 16:
            Upright(DrawPlant16);
            break;
        default:
            break;
    }
}

void DrawPlantKindInTank(int plantKind) {
    Plants& o = Objects();
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    switch (plantKind) {
        case 0:
            o.plant00.Draw(0);
            break;
        case 1:
            o.plant01.Draw();
            break;
        case 2:
            sink.Rotate(180, 1, 0, 0);
            o.plant02.Draw();
            break;
        case 3:
            o.plant03.Draw(1);
            break;
        case 6:
            o.plant03.Draw(0);
            break;
        case 5:
            o.plant05.Draw(1);
            break;
        case 11:
            o.plant11.Draw(1);
            break;
        case 7:
        case 8:
        case 10:
            // Draw binds its own texture and places each plant beside the others: the sheet shows the
            // layout alone, with the texture the sheet has bound.
            o.plant07.DrawRestPose(plantKind == 7 ? 0 : plantKind == 8 ? 1 : 2);
            break;
        case 9:
            o.plant09.DrawCopies();
            break;
        case 12:
            o.plant12.DrawCopies();
            break;
        case 13:
            o.plant13.Draw();
            break;
        case 14:
            o.plant00List.DrawStatic();
            break;
        case 15:
            DrawPlant15();
            break;
        case 16:
            DrawPlant16();
            break;
        default:
            break;
    }
    sink.PopMatrix();
}

namespace {

bool Built(int plantKind) {
    return std::any_of(std::begin(kKinds), std::end(kKinds),
                       [&](const SheetPlantKind& k) { return k.kind == plantKind; });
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
