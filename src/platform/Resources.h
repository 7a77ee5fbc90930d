#pragma once
// Resources compiled into the executable, looked up by type and number.
//
// They live in Qt's resource system under ":/quelvane/<TYPE>/<number>", where TYPE is "RCAD"
// (scrambled pictures and sounds), "BITMAP", "ICON" or "CURSOR". A cursor is a PNG picture under
// ":/quelvane/CURSOR/<number>" with its hot spot as text "x y" under ":/quelvane/CURSOR/<number>.hot".
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Full resource path of a numbered resource.
std::string ResourcePath(const char* type, int id);

// True and the bytes in out when the resource exists; false and out empty otherwise.
bool LoadResource(const char* type, int id, std::vector<std::uint8_t>& out);

bool HasResource(const char* type, int id);

}  // namespace platform
