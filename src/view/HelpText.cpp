// The help overlay in solid 3D letters.
#include <epoxy/gl.h>

#include "view/AquariumWnd.h"

void CAquariumWnd::BuildOutlineFont() {}
void CAquariumWnd::PrintOutlineText(const char*, ...) {}
void CAquariumWnd::DrawHelpText() {}
