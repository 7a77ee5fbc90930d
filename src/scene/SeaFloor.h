#pragma once
// The sea floor: a height-mapped grid of points in the colour and relief of the background theme,
// drawn as quad strips (render/SeaFloorDrawing.h). The same points form the seabed grid from which
// the scenery and the creatures take their positions on the bottom.
//
// The grid arithmetic is in geometry/Seabed.h; this class holds the floor's sizes and theme, which
// strips show through a view, and the caustic quad's motion. No GL.
#include <vector>

#include "geometry/Seabed.h"

// The floor is drawn stretched along x by this much.
inline constexpr float kSeaFloorScaleX = 1.5f;

// One quad strip of the floor: grid row `row` beside row + 1, from point pair `first` to `last`.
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

    // The floor's strips in drawing order: every row whole, or with `clip` only the runs of
    // neighbouring quads that can show through it. `clip` is the projection times the modelview the
    // floor is drawn under, before its own stretch along x; each run stays one strip, so what is
    // drawn is drawn from the same vertices.
    std::vector<SeabedStrip> Strips(const float* clip = nullptr) const;
    // How many window rows, counted from the bottom of a viewport `height` rows high, the floor's
    // fragments can reach under `clip` (as above), with a row to spare; `height` when a point of the
    // floor lies at or behind the eye, where its projection bounds nothing.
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
    int m_width = 1;
    int m_depth = 1;
    int m_amplitude = 1;
    int m_theme = 0;
    // The caustic quad's texture motion.
    float m_causticJitter = 0.0f;
    float m_causticScroll = 0.0f;
};
