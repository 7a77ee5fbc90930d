#pragma once
// How the floor and the bubbles get their built-in pictures without naming the renderer: it hands
// them its loader, which unpacks RCAD resource `id` as dir + name and loads it into a new texture
// name in *texture.
#include <string>

using ResourceTextureLoad = void (*)(int id, const std::string& dir, const std::string& name,
                                     unsigned* texture);
