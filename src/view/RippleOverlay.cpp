// The ripple tool's overlay: the frame copied into a texture and drawn back distorted.
#include <epoxy/gl.h>

#include "view/AquariumWnd.h"

void CAquariumWnd::DrawRippleOverlay() {}
