#pragma once
// The sea floor's GL half: its pictures, the display list its strips are compiled into (and the
// list of those in view), and the caustic quad. The floor's rules are scene/SeaFloor.h's; the names
// are the renderer's GL objects' (SceneGlObjects::floor).
#include <vector>

#include "render/SceneGlObjects.h"
#include "scene/SeaFloor.h"

class CSeaFloorDrawing {
public:
    explicit CSeaFloorDrawing(SeaFloorGlObjects& names) : m_names(names) {}
    CSeaFloorDrawing(const CSeaFloorDrawing&) = delete;
    CSeaFloorDrawing& operator=(const CSeaFloorDrawing&) = delete;

    // Loads the pictures, lays down the floor's start shape and compiles the list. GL context current.
    void Init(CSeaFloor& floor, int width, int depth, int amplitude);
    // Refills the floor's heights for a theme and recompiles the list; nothing when the theme is
    // unchanged.
    void SetTheme(CSeaFloor& floor, int theme);
    // Gives the floor the side rows a width x height window needs (CSeaFloor::FitWindow) and
    // recompiles the list when they change.
    void FitWindow(CSeaFloor& floor, int width, int height);
    // Calls the list, which stretches x by kSeaFloorScaleX: bracket it with glPushMatrix / glPopMatrix.
    void Draw() const;
    // A second list with only the strips that can show through `clip` (CSeaFloor::Strips). GL context
    // current.
    void BuildClippedList(const CSeaFloor& floor, const float clip[16]);
    void DrawClipped() const;
    // Draws the caustic quad when the floor's rule shows it (CSeaFloor::StepCaustics).
    void ShowCaustics(CSeaFloor& floor, int showA, int showB, int theme) const;

    unsigned List() const { return m_names.list; }
    // How many times the list has been compiled: what was drawn from an earlier one is out of date.
    int ListBuilds() const { return m_listBuilds; }

private:
    void BuildList(const CSeaFloor& floor);
    void DrawStrips(const CSeaFloor& floor, const std::vector<SeabedStrip>& strips) const;

    SeaFloorGlObjects& m_names;
    int m_listBuilds = 0;
};
