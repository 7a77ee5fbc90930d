#pragma once
// The fixed list of built-in art: every "RCAD" resource (name and number), every cursor and the
// icon's sizes. The build lists the same files (assets/CMakeLists.txt); the asset test checks the
// resources agree; the install test and the windows' icon test check the icons.
#include <string>
#include <vector>

#include "models/scenery/PlantPictures.h"
#include "settings/FishKindCount.h"

namespace assetgen {

enum class Kind { Floor, Fish, Plant, Bubble, Sound };

struct RcadItem {
    std::string name;  // the name the program asks for, e.g. "fish7"
    int id;            // the resource number
    Kind kind;
    int index;  // theme, creature kind, plant index, bubble variant
};

inline std::vector<RcadItem> RcadCatalog() {
    std::vector<RcadItem> items;
    const int floorIds[4] = {154, 155, 261, 263};
    for (int i = 0; i < 4; ++i)
        items.push_back({"BackGround" + std::to_string(i), floorIds[i], Kind::Floor, i});
    for (int k = 0; k < kCreatureKindCount; ++k)
        items.push_back({"fish" + std::to_string(k), 10000 + k, Kind::Fish, k});
    for (int i = 0; i < static_cast<int>(kPlantPictureCount); ++i)
        if (kPlantPictureMade[i])
            items.push_back({"cao" + std::to_string(i), kPlantPictureResource + i, Kind::Plant, i});
    items.push_back({"Particle1", 166, Kind::Bubble, 1});
    items.push_back({"Particle2", 308, Kind::Bubble, 2});
    items.push_back({"Music", 227, Kind::Sound, 0});
    return items;
}

// Cursor numbers per tool: touch 158/159, feed 163/164, grow 167/177, shrink 169/178, ripple 234,
// net 379/380, zoom in 252/249, zoom out 250/251 (up/down).
inline std::vector<int> CursorCatalog() {
    return {158, 159, 163, 164, 167, 177, 169, 178, 234, 379, 380, 252, 249, 250, 251};
}

inline const char* kLeafRingFile = "KikuM0.mp_0.bmp";

// The program's icon for its windows and the desktop's menus, at the sizes icon themes look for first.
inline std::vector<int> AppIconSizes() {
    return {16, 22, 24, 32, 48, 64, 128, 256};
}

}  // namespace assetgen
