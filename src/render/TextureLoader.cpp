#include <epoxy/gl.h>
#include <GL/glu.h>

#include "render/TextureLoader.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "formats/Bmp.h"
#include "formats/PicturePreload.h"
#include "formats/RcadResource.h"

static_assert(std::is_same_v<GLuint, unsigned int>);
static_assert(kFormatBgr == GL_BGR_EXT && kFormatBgra == GL_BGRA_EXT);

namespace {

// Builds the mipmap levels of `texture` (bound) from an RGBA picture. A texture given its levels one
// by one keeps half as much again beside them in the software driver (5.4 MB where a 1024 x 512
// picture's levels take 2.8 MB), so where the context allows, the levels are built in a scratch
// texture and copied into storage made at once for all of them.
bool CompactStorage() {
    return epoxy_gl_version() >= 43 ||
           (epoxy_has_gl_extension("GL_ARB_texture_storage") && epoxy_has_gl_extension("GL_ARB_copy_image"));
}

void BuildMipmaps(GLuint texture, int width, int height, const std::uint8_t* rgba) {
    if (!CompactStorage()) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return;
    }
    GLuint scratch = 0;
    glGenTextures(1, &scratch);
    glBindTexture(GL_TEXTURE_2D, scratch);
    // Four components are stored as RGBA8 either way; the sized name lets the levels be copied.
    const GLint built =
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The levels may have been scaled to a size the driver takes.
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (built != 0 || w < 1 || h < 1) {
        glDeleteTextures(1, &scratch);
        return;
    }
    int levels = 1;
    while ((std::max(w, h) >> levels) > 0) ++levels;
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h);
    for (int level = 0; level < levels; ++level)
        glCopyImageSubData(scratch, GL_TEXTURE_2D, level, 0, 0, 0, texture, GL_TEXTURE_2D, level, 0, 0, 0,
                           std::max(w >> level, 1), std::max(h >> level, 1), 1);
    glDeleteTextures(1, &scratch);
}

}  // namespace

void LoadMipmappedTexture(const std::string& path, unsigned int* texture) {
    UploadMipmappedPicture(ReadMipmappedPicture(path), texture);
}

void UploadMipmappedPicture(const PreparedPicture& picture, unsigned int* texture) {
    glGenTextures(1, texture);
    UploadMipmappedIntoTexture(picture, *texture);
}

void UploadMipmappedIntoTexture(const PreparedPicture& picture, unsigned int texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    if (!picture.read || picture.levels.empty()) return;
    const RgbaLevel& image = picture.levels[0];
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const bool whole = IsPowerOfTwo(image.width) && IsPowerOfTwo(image.height) && picture.levels.size() > 1 &&
                       std::max(image.width, image.height) <= maxSize;
    if (!whole) {
        BuildMipmaps(texture, image.width, image.height, image.pixels.data());
    } else if (CompactStorage()) {
        // The levels were halved ahead, byte for byte as the utility library halves them, and go
        // into storage made at once for all of them.
        glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(picture.levels.size()), GL_RGBA8, image.width,
                       image.height);
        for (std::size_t i = 0; i < picture.levels.size(); ++i) {
            const RgbaLevel& level = picture.levels[i];
            glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), 0, 0, level.width, level.height, GL_RGBA,
                            GL_UNSIGNED_BYTE, level.pixels.data());
        }
    } else {
        for (std::size_t i = 0; i < picture.levels.size(); ++i) {
            const RgbaLevel& level = picture.levels[i];
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), 4, level.width, level.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.pixels.data());
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // The floor pictures are seen at a slant: without anisotropic filtering the slant picks a small
    // mipmap level and blurs the picture across as well.
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, 8.0f));
    }
}

void LoadTexture(const std::string& path, unsigned int* texture) {
    glGenTextures(1, texture);
    glBindTexture(GL_TEXTURE_2D, *texture);
    LoadBmpIntoTexture(path);
}

void UploadSinglePicture(PreparedPicture picture, unsigned int* texture) {
    glGenTextures(1, texture);
    glBindTexture(GL_TEXTURE_2D, *texture);
    UploadIntoBoundTexture(std::move(picture));
}

void LoadBmpIntoTexture(const std::string& path) {
    UploadIntoBoundTexture(ReadSinglePicture(path));
}

void UploadIntoBoundTexture(PreparedPicture picture) {
    if (!picture.read) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // The upload is capped at 512 texels a side, so it holds for any driver that takes that much.
    if (!picture.uploadReady || maxSize < kPreparedTextureLimit) {
        try {
            picture.upload = PrepareTextureUpload(picture.image, maxSize);
        } catch (const std::bad_alloc&) {
            // Without the scaled copy the file's own rows would not match the size and format chosen.
            return;
        }
    }
    const TextureUpload& upload = picture.upload;
    // Rows are padded to 4 bytes, which is GL's default unpack alignment.
    const std::uint8_t* pixels = upload.pixels.empty() ? picture.image.pixels : upload.pixels.data();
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
    RcadBuffers buffers;
    CMemoryFile memory;
    // A picture that cannot be unpacked onto the disk is read from memory; a damaged one leaves
    // the texture without an image, as a missing file does.
    const std::string from = UnpackRcadForReading(id, dir, name, buffers, memory);
    loader(from.empty() ? dir + name + ".bmp" : from, texture);
    DeleteTempFile(dir + name + ".ad");
    DeleteTempFile(dir + name + ".bmp");
}

void LoadRcadBmpTexture(int id, const std::string& dir, const std::string& name, unsigned int* texture) {
    LoadRcadTexture(id, dir, name, LoadTexture, texture);
}
