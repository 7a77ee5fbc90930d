#pragma once
// The water ripple drawn over the whole picture with the ripple tool: a 32 x 32 grid in screen space
// whose texture coordinates are pushed radially by up to seven rings of waves.
//
// The tables, drops and aging need no GL context; render/RippleDrawing.h draws the grid.
#include <array>

// One entry of the direction table: unit direction from a ripple centre toward a vertex (absolute
// column and row differences), and the distance in grid steps scaled so that 31 steps give 800.
struct RippleVector {
    double dx = 0, dy = 0;
    int r = 0;
};

inline constexpr int kRippleGridSize = 32;
inline constexpr int kRippleSlots = 7;
inline constexpr int kRippleAmplitudeSize = 2048;

// Indexed [|column difference|][|row difference|].
extern const std::array<std::array<RippleVector, kRippleGridSize>, kRippleGridSize> g_rippleVectors;
// Indexed by how far the wave front has passed a vertex; 18 crests shrinking toward the end, 0 at
// both ends.
extern const std::array<double, kRippleAmplitudeSize> g_rippleAmplitude;

struct RippleVertex {
    float x = 0, y = 0;    // position, -1..1
    float s = 0, t = 0;    // current texture coordinates
    float s0 = 0, t0 = 0;  // texture coordinates at rest
};

class CRippleEffect {
public:
    CRippleEffect() = default;

    // Stores the window size in pixels, frees every slot and lays the grid out at rest.
    void Resize(int width, int height);
    // Starts a ripple at (x, y) in window pixels, y counted from the bottom; nothing when all seven
    // slots are busy.
    void AddDrop(int x, int y);
    // Ages every slot and recomputes the texture coordinates. The arguments are not used.
    void Update(int mouseX, int mouseY);
    // The age at which a ripple centred at (column, row) frees its slot.
    int ComputeMaxAge(int column, int row) const;
    static float GridDistance(int x1, int y1, int x2, int y2);

    // Vertex (i, j): column i, row j.
    const RippleVertex& Vertex(int i, int j) const { return m_grid[kRippleGridSize * i + j]; }
    bool SlotFree(int k) const { return m_age[k] >= m_lifetime[k]; }

    RippleVertex m_grid[kRippleGridSize * kRippleGridSize];
    int m_centreX[kRippleSlots] = {};
    int m_centreY[kRippleSlots] = {};
    int m_age[kRippleSlots] = {};
    int m_lifetime[kRippleSlots] = {};
    int m_diagonal = 0;
    int m_width = 0, m_height = 0;
};
