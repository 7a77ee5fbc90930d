#pragma once
// The ripple's GL half: its grid drawn with the texture coordinates its waves pushed
// (scene/Ripple.h holds the grid, the drops and their aging).
#include "scene/Ripple.h"

// One polygon per grid cell in the current modelview space, z = 0 (GL context current).
void DrawRippleGrid(const CRippleEffect& ripple);
