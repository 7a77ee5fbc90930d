#include "scene/Ripple.h"

void CRippleEffect::Resize(int, int) {}
void CRippleEffect::AddDrop(int, int) {}
void CRippleEffect::Update(int, int) {}
void CRippleEffect::Draw() {}
