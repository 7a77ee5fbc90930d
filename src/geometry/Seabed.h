#pragma once
// The seabed grid: the points of the sea floor from which the scenery and the creatures take their
// positions on the bottom. Plain arithmetic with no GL, so the tank can place its creatures on it.

struct SeabedPoint {
    float x = 0, y = 0, z = 0;
};

inline constexpr int kSeabedGridSize = 1000;

// Indexed [i][j], i along x and j along z; all zero until the floor is built.
extern SeabedPoint g_seabedGrid[kSeabedGridSize][kSeabedGridSize];

// The relief laid down by Init, before any theme has been chosen.
inline constexpr int kSeabedStartShape = -1;

// Height of point [i][j] in a shape (kSeabedStartShape or theme 0..3) of a floor `depth` deep; 0 for
// any other shape and for a depth below 1.
float SeabedHeight(int shape, int i, int j, int depth, int amplitude);

// How many rows (along x) and points per row (along z) of a floor lie inside the grid.
int SeabedRows(int width);
int SeabedPointsPerRow(int depth);

// Writes every point of a width x depth floor in a shape into g_seabedGrid, clipped to the grid.
// Returns false, writing nothing, for a shape that is neither the start shape nor a theme 0..3.
bool FillSeabedGrid(int width, int depth, int amplitude, int shape);

// The floor colour of a theme; false for a theme that sets none.
bool SeaFloorColour(int theme, float rgb[3]);
