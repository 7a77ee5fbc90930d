#pragma once
// The water ripple drawn over the whole picture with the ripple tool.

class CRippleEffect {
public:
    CRippleEffect() = default;
    void Resize(int width, int height);
    void AddDrop(int x, int y);
    void Update(int mouseX, int mouseY);
    void Draw();
};
