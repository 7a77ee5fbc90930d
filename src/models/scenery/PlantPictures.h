#pragma once
// The plant pictures of the built-in art, by index: picture i is resource "cao<i>" (number
// kPlantPictureResource + i). The plant kinds' rows name them with Cao(i); the asset generator
// paints every picture marked made, and the view makes one texture name per index. A kind that
// brings a picture of its own adds one entry at the end (and its painter in assets/gen/Plants.cpp):
// every count follows from this table. The build reads the initializer too (assets/CMakeLists.txt):
// keep it a plain list of true and false.
#include <cstddef>
#include <iterator>

inline constexpr bool kPlantPictureMade[] = {true, false, true, true, true, true, true, false, true,
                                             true, true, true, true, true, true, true, true, true};
inline constexpr std::size_t kPlantPictureCount = std::size(kPlantPictureMade);
inline constexpr int kPlantPictureResource = 2000;
