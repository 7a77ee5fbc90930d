#pragma once
// A PNG read once, by libpng alone, row by row, each row brought down to the size the picture is
// shown at as it arrives: what is held follows the fit, not the size the header claims. An
// interlaced PNG's passes give their pixels at known places, which go straight into the reduced
// picture. libpng is given an error handler of the program's own that says nothing, so a damaged
// file, or one called off half read, is refused in the program's own words alone.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/PictureDecoder.h"

enum class PngRowsRead { kRead, kDamaged, kCalledOff };

// libpng is handed the image data in pieces of this size (its usual one).
inline constexpr std::size_t kPngDataPiece = 8 << 10;

// The most channels the pixels made can have: four when the picture has alpha or a tRNS chunk, else
// three. A tRNS chunk libpng finds invalid is passed over, and the pixels are then three channels.
int PngRowsMostChannels(const PngLayout& layout);

// The most reading such a PNG into the fit holds at once besides its bytes (libpng's rows and
// inflate state, our row, the reducer's sums and the pixels made), in bytes.
std::int64_t PngRowsHolds(const PngLayout& layout, int fitWidth, int fitHeight);

// Reads the PNG whose chunks WalkPngChunks passed as `layout` into `out`, reduced to the fit (at most
// the picture's size on each side): 8 bits a channel, RGBA when the picture has alpha or a transparent
// colour libpng takes, else RGB. The text, the colour profile and the other chunks no pixel needs are
// skipped unread. The reading ends with the picture's last row: what the zlib stream holds after it
// is not inflated and the chunks after it are not read; only the image data chunk the last row ends
// in is checked whole. A set `cancel` makes the reading stop at the next row. `handed`, when given,
// is told how many of the bytes libpng took: at most a kPngDataPiece past the last row's data.
// Throws std::bad_alloc when the fit's memory cannot be had.
PngRowsRead ReadPngRows(std::span<const std::uint8_t> bytes, const PngLayout& layout, int fitWidth,
                        int fitHeight, const std::atomic<bool>* cancel, UserPicturePixels& out,
                        std::size_t* handed = nullptr);
