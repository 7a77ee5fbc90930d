#pragma once
// The plants on the model sheet: every built plant kind, drawn at the origin as its class draws it.
#include <span>

struct SheetPlantKind {
    int kind;     // the plant kind (its row in the plant kinds' table)
    int texture;  // the picture the model wears: texturePrefix followed by this number
    const char* className;
    const char* caption;  // how the tank draws it
    // The texture's name is this followed by `texture`; nullptr for a kind drawn without a texture.
    const char* texturePrefix = "cao";
};

// The plant kinds whose classes draw, in kind order.
std::span<const SheetPlantKind> SheetPlantKinds();

// The plant of a kind in its resting pose (nothing bent, nothing fluttering, nothing advanced), in the
// model frame the fish are shown in: x to the right, z up, the tank's camera looking along +y. Drawn
// at the origin of the current matrix, which it leaves as it found it, with the texture the caller has
// bound. Sizes are the tank's: one unit is one tank unit. Kinds not built draw nothing.
void DrawPlantKindForSheet(int plantKind);

// One frame of the kind as the plant layer draws it, already turned upright (y up): the animation
// advances by one step on every call.
void DrawPlantKindInTank(int plantKind);

// The box of what DrawPlantKindForSheet draws (recorded, no GL needed); false for a kind not built.
bool PlantSheetBounds(int plantKind, float lo[3], float hi[3]);

// The same for one frame of DrawPlantKindInTank.
bool PlantTankBounds(int plantKind, float lo[3], float hi[3]);

// The vertices one Draw of the kind sends (one object's DrawStatic for the compiled kinds 14 and 15);
// 0 for a kind not built.
int PlantVerticesPerDraw(int plantKind);
