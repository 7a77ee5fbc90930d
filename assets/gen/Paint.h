#pragma once
// The painters: each returns a finished picture of the program's built-in art.
#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace assetgen {

// Skin atlas of creature kind k ("fish<k>", k below kCreatureKindCount), laid out as
// models/fish/SkinLayouts.h says.
Canvas PaintFishSkin(int kind);

// Sea-floor themes 0..3 ("BackGround0".."BackGround3").
Canvas PaintFloor(int theme);

// Plant material i ("cao<i>"), for each i that models/scenery/PlantPictures.h marks made.
Canvas PaintPlant(int index);

// The leaf-ring plant's own bitmap, read from the working directory.
Canvas PaintLeafRing();

// The program's icon for the desktop's menus, size x size with alpha.
Canvas PaintAppIcon(int size);

// Bubble sprites on black ("Particle1", "Particle2"), variant 1 or 2.
Canvas PaintBubble(int variant);

// A tool cursor: 32 x 32 with alpha, and its hot spot.
struct Cursor {
    Canvas picture;
    int hotX;
    int hotY;
};
Cursor PaintCursor(int id);

// The looping waves sound, interleaved stereo 16-bit.
struct Sound {
    std::vector<std::int16_t> samples;
    int channels;
    int sampleRate;
};
Sound SynthesizeWaves();

}  // namespace assetgen
