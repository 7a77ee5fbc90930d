/*
 * Fills OpenGL textures from BMP files, from packed resources unpacked to disk first, or with
 * zeros. The functions that make a texture name leave it bound, while LoadBmpIntoTexture makes
 * none and writes into whichever 2D texture is bound when it is called. LoadRcadTexture does no GL
 * work itself but passes the unpacked file to the loader it is given. A GL context must be current
 * throughout.
 */
#include <epoxy/gl.h>
#include <GL/glu.h>

#include "scene/TextureLoader.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <vector>

#include "scene/Bmp.h"
#include "scene/RcadResource.h"

static_assert(std::is_same_v<GLuint, unsigned int>);
static_assert(kFormatBgr == GL_BGR_EXT && kFormatBgra == GL_BGRA_EXT);

void LoadMipmappedTexture(const std::string& path, unsigned int* texture) {
    glGenTextures(1, texture);
    glBindTexture(GL_TEXTURE_2D, *texture);
    BmpInfoHeader info;
    const std::vector<std::uint8_t> rgba = MakeColourKeyedRgba(path, info);
    // The caller still gets a name here, bound but without an image.
    if (rgba.empty()) return;
    // Builds every level down to 1 x 1, which the mipmapped minifying filter below needs.
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, info.width, info.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // The floor pictures are seen at a slant: without anisotropic filtering the slant picks a small
    // mipmap level and blurs the picture across as well.
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        // At most 8: a driver offering 16 is held to 8, one offering 4 gets 4.
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, 8.0f));
    }
}

void LoadTexture(const std::string& path, unsigned int* texture) {
    glGenTextures(1, texture);
    glBindTexture(GL_TEXTURE_2D, *texture);
    LoadBmpIntoTexture(path);
}

void LoadBmpIntoTexture(const std::string& path) {
    BmpImage image;
    if (!ReadBmpFile(path, image)) return;
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so the texture
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    TextureUpload upload;
    try {
        upload = PrepareTextureUpload(image, maxSize);
    } catch (const std::bad_alloc&) {
        // Without the scaled copy the file's own rows would not match the size and format chosen.
        return;
    }
    // Rows are padded to 4 bytes, which is GL's default unpack alignment.
    const std::uint8_t* pixels = upload.pixels.empty() ? image.pixels : upload.pixels.data();
    glTexImage2D(GL_TEXTURE_2D, 0, upload.components, upload.width, upload.height, 0,
                 static_cast<GLenum>(upload.format), GL_UNSIGNED_BYTE, pixels);
}

unsigned int CreateEmptyTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::vector<std::uint8_t> zeros(128 * 128 * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, 128, 128, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

void LoadRcadTexture(int id, const std::string& dir, const std::string& name,
                     void (*loader)(const std::string&, unsigned int*), unsigned int* texture) {
    // The loader must have finished with the file when it returns, as both unpacked files are
    // deleted straight after. `dir` must end in a separator, since the name is joined directly.
    ExtractRcadResource(id, dir, name);
    loader(dir + name + ".bmp", texture);
    DeleteTempFile(dir + name + ".ad");
    DeleteTempFile(dir + name + ".bmp");
}
