#pragma once
// The sea floor: a height-mapped grid of points in the colour and relief of the background theme,
// drawn as quad strips (render/SeaFloorDrawing.h). The same points form the seabed grid from which
// the scenery and the creatures take their positions on the bottom.
//
// In front of the grid's last point the drawn floor runs on toward the viewer, flat, as far as the
// camera can see it from any zoom in a window of any shape: the apron. On a window wide enough to
// see past the grid's sides it also runs on to either side, as far as the camera sees from any zoom
// in that window's shape: the side rows. The points of both are the floor's to draw, not the
// seabed's: nothing is placed on them.
//
// The grid arithmetic is in geometry/Seabed.h; this class holds the floor's sizes and theme, which
// strips show through a view, and the caustic quad's motion. No GL.
#include <array>
#include <vector>

#include "geometry/Seabed.h"

// The floor is drawn stretched along x by this much.
inline constexpr float kSeaFloorScaleX = 1.5f;

// Where the grid is drawn: moved down onto the tank's floor (`tankFloorY`) and back along z, the
// offset the floor's drawing moves it by.
std::array<float, 3> SeaFloorShift(float tankFloorY);

// One quad strip of the floor: grid row `row` beside row + 1, from point pair `first` to `last`
// (points past the grid's are the apron's; rows before 0 and past the grid's last are side rows).
struct SeabedStrip {
    int row = 0;
    int first = 0, last = 0;
};

// The caustic-light quad as one draw shows it: its texture's jitter and scroll, and its top edge.
struct CausticQuad {
    float jitter = 0.0f, scroll = 0.0f;
    float top = 0.0f;
};

class CSeaFloor {
public:
    CSeaFloor() = default;
    virtual ~CSeaFloor() = default;
    CSeaFloor(const CSeaFloor&) = delete;
    CSeaFloor& operator=(const CSeaFloor&) = delete;

    // Stores the sizes and lays down the start shape (showing "MAP SIZE ERROR" for a floor too big
    // for the grid).
    void InitGrid(int width, int depth, int amplitude);
    // Stores the theme and refills the heights; returns whether the floor changed (what was drawn
    // from it is out of date).
    bool ChangeTheme(int theme);

    // Sizes the side rows for a window of width x height pixels: as many as the camera needs, from
    // the farthest it zooms out to, to see floor out to the window's side edges along the grid's
    // back line, where it sees widest; none on a window no wider than 16:9. Returns whether the
    // drawn floor changed (what was drawn from it is out of date). The seabed grid is untouched.
    bool FitWindow(int width, int height);
    // How many rows the drawn floor has on each side of the grid's.
    int SideRows() const { return m_sideRows; }

    // How many points a row of the drawn floor has: the grid's and then the apron's.
    int DrawnPoints() const;
    // Point `j` of row `i` as drawn, before the floor's stretch and shift: a grid point, or one of the
    // apron, which keeps the x and height of the row's last grid point and steps one unit nearer per
    // point. A side row (`i` from -SideRows() before the grid's first to SideRows() past its last)
    // keeps the heights and depths of the grid's nearest edge row; the side rows step one unit out a
    // row for as many rows as the grid has, then a whole grid's width a row, each a whole mirror of
    // the grid's picture, so a window of any width takes few of them.
    SeabedPoint Point(int i, int j) const;
    // The grid line whose place in the floor's picture point `j` of a row takes: its own on the grid;
    // the apron mirrors the grid about its front line, so the picture runs on without a break.
    int PictureLine(int j) const;
    // The same across: the grid row whose place in the picture row `i` takes; the side rows mirror
    // the grid about its edge rows.
    int PictureRow(int i) const;

    // The floor's strips in drawing order, row by row from the first side row: every row whole, or
    // with `clip` only the runs of neighbouring quads that can show through it. `clip` is the
    // projection times the modelview the floor is drawn under, before its own stretch along x; each
    // run stays one strip, so what is drawn is drawn from the same vertices.
    std::vector<SeabedStrip> Strips(const float* clip = nullptr) const;
    // How many window rows, counted from the bottom of a viewport `height` rows high, the floor's
    // fragments can reach under `clip` (as above), with a row to spare. What lies nearer than the
    // near plane is cut away, as GL cuts it; `height` when nothing of the floor is kept or what is
    // kept reaches the eye, where the projection bounds nothing.
    int RowsReached(const float clip[16], int height) const;

    // The caustic quad shows only when both flags are set and the theme is 0..3: then its motion
    // steps on (one draw from the shared generator) and `quad` says how it is drawn this time.
    bool StepCaustics(int showA, int showB, int theme, CausticQuad& quad);
    float CausticJitter() const { return m_causticJitter; }
    float CausticScroll() const { return m_causticScroll; }

    int Width() const { return m_width; }
    int Depth() const { return m_depth; }
    int Amplitude() const { return m_amplitude; }
    int Theme() const { return m_theme; }

private:
    // The apron's points in front of the grid's last of each row.
    int ApronPoints() const;
    // Drawn row `i` as a row number along the grid's: its own on the grid, -1, -2, ... before it and
    // last + 1, ... past it, in the side rows' steps.
    int RowNumber(int i) const;

    int m_width = 1;
    int m_depth = 1;
    int m_amplitude = 1;
    int m_theme = 0;
    int m_sideRows = 0;
    // The caustic quad's texture motion.
    float m_causticJitter = 0.0f;
    float m_causticScroll = 0.0f;
};
