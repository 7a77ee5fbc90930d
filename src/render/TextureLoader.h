#pragma once
// Loading bitmap files into OpenGL textures. Every function needs the view's GL context current.
// Texture names are plain unsigned ints here so that this header pulls in no GL header.
#include <string>

#include "formats/PicturePreload.h"

// Generates a texture name into *texture, binds it, and fills it with mipmaps of the 24-bit image
// at `path`, pure black made transparent. A file that cannot be read leaves the name without an
// image.
void LoadMipmappedTexture(const std::string& path, unsigned int* texture);

// The same, from a picture read ahead by ReadMipmappedPicture.
void UploadMipmappedPicture(const PreparedPicture& picture, unsigned int* texture);
// The same into `texture`, a name without an image yet, which is left bound.
void UploadMipmappedIntoTexture(const PreparedPicture& picture, unsigned int texture);

// Generates a texture name into *texture, binds it and loads the image at `path` into it with
// LoadBmpIntoTexture.
void LoadTexture(const std::string& path, unsigned int* texture);

// Loads an 8-, 24- or 32-bit image as a single level into the texture bound to GL_TEXTURE_2D,
// scaled up to powers of two (at most 512) where needed, with linear filters. A file that cannot be
// read leaves the texture without an image and without filters.
void LoadBmpIntoTexture(const std::string& path);

// LoadTexture and LoadBmpIntoTexture for a picture read ahead by ReadSinglePicture.
void UploadSinglePicture(PreparedPicture picture, unsigned int* texture);
void UploadIntoBoundTexture(PreparedPicture picture);

// A new texture name holding a zeroed 128 x 128 RGBA image with linear filters.
unsigned int CreateEmptyTexture();

// The road every built-in texture takes: unpack RCAD resource `id` into dir + name + ".bmp", load
// it with `loader` into *texture, then delete dir + name + ".ad" and dir + name + ".bmp".
void LoadRcadTexture(int id, const std::string& dir, const std::string& name,
                     void (*loader)(const std::string&, unsigned int*), unsigned int* texture);
// LoadRcadTexture with LoadTexture: how the floor's and the bubbles' pictures are loaded.
void LoadRcadBmpTexture(int id, const std::string& dir, const std::string& name, unsigned int* texture);
