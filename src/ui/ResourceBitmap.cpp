/*
 * Reads the resource's bytes into memory and lets Qt recognise the picture format from their
 * header.
 */
#include "ui/ResourceBitmap.h"

#include <cstdint>
#include <vector>

#include "platform/Resources.h"

QPixmap LoadBitmapResource(int id) {
    std::vector<std::uint8_t> bytes;
    QPixmap picture;
    if (platform::LoadResource("BITMAP", id, bytes) && !bytes.empty())
        picture.loadFromData(bytes.data(), static_cast<uint>(bytes.size()));
    return picture;
}
