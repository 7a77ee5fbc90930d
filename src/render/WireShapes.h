#pragma once
// The two cached wire shapes (the trapped predator's sphere and the net's cone), each parameter set
// compiled once into a display list of the current context.

// Shape kinds of the display-list cache.
inline constexpr int kShapeSphere = 0;
inline constexpr int kShapeCone = 9;

// Draw at the origin of the current modelview matrix; the first call per parameter set compiles
// and draws a display list, later calls replay it. Need a current GL context.
void DrawWireSphere(double radius);
void DrawWireCone(double base, double height);

// The list name for a parameter set of a kind, or 0.
unsigned FindShapeList(int kind, const double* params, int count);
// Adds a cache entry with a new display-list name and returns the name.
unsigned NewShapeList(int kind, const double* params, int count);
// Forgets every cached list: the lists end with the GL context that made them.
void ClearShapeLists();
// Number of cached entries of a kind (tests).
int ShapeListCount(int kind);
