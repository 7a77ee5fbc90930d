/*
 * Turns a decoded picture into a mipmapped OpenGL texture in two stages. The first works on plain
 * memory: it flips, limits, resizes and halves the pixels, and compresses the levels when the
 * context's caps allow it. The second hands those levels to GL and records the new name in a list
 * that belongs to the loader's owner. The loader reads the caps once when built, so preparation
 * needs no context and can be called off through an atomic flag. An empty level list signals
 * failure between the stages, texture name 0 after them.
 */
#include <epoxy/gl.h>

#include "render/UserPictureTextures.h"

#include <QOpenGLContext>
#include <SOIL/image_helper.h>
extern "C" {
#include <SOIL/image_DXT.h>
}
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

PictureTextureCaps QueryPictureTextureCaps() {
    PictureTextureCaps caps;
    if (!QOpenGLContext::currentContext()) return caps;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // A failed query leaves 0 here, so sizes under 64 are disregarded and the default of 2048
    // stands.
    if (size >= 64) caps.maxTextureSize = size;
    caps.dxt = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    return caps;
}

UserPictureUpload PrepareUserPictureUpload(const UserPicturePixels& picture, const PictureTextureCaps& caps,
                                           const std::atomic<bool>* cancel) {
    UserPictureUpload out;
    // The exact byte count matters because the row copies below compute their offsets from width,
    // height and channels.
    if (!picture.Ok() || (picture.channels != 3 && picture.channels != 4) ||
        picture.pixels.size() !=
            static_cast<std::size_t>(picture.width) * picture.height * picture.channels) {
        out.error = picture.error.empty() ? "no picture" : picture.error;
        return out;
    }
    const int c = picture.channels;
    int w = picture.width, h = picture.height;
    const std::size_t row = static_cast<std::size_t>(w) * c;
    // Rows bottom first, so the picture stands upright on the quad.
    std::vector<std::uint8_t> img(picture.pixels.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(img.data() + row * (h - 1 - y), picture.pixels.data() + row * y, row);
    scale_image_RGB_to_NTSC_safe(img.data(), w, h, c);

    // Powers of two for the mipmaps, then halved down to what the context takes.
    int potW = 1, potH = 1;
    while (potW < w) potW *= 2;
    while (potH < h) potH *= 2;
    // Each side rounds up on its own, so 1000 x 600 becomes 1024 x 1024.
    if (potW != w || potH != h) {
        std::vector<std::uint8_t> resampled(static_cast<std::size_t>(potW) * potH * c);
        up_scale_image(img.data(), w, h, c, resampled.data(), potW, potH);
        img.swap(resampled);
        w = potW;
        h = potH;
    }
    // At least 1, since it is a divisor below.
    const int limit = std::max(caps.maxTextureSize, 1);
    if (w > limit || h > limit) {
        // Each side has its own whole-number factor: with a limit of 2048, 4096 x 1024 gets bx = 2
        // and by = 1 (1024 / 2048 is 0, raised to 1) and ends as 2048 x 1024.
        const int bx = std::max(w / limit, 1), by = std::max(h / limit, 1);
        std::vector<std::uint8_t> reduced(static_cast<std::size_t>(w / bx) * (h / by) * c);
        mipmap_image(img.data(), w, h, c, reduced.data(), bx, by);
        img.swap(reduced);
        w /= bx;
        h /= by;
    }

    out.path.clear();
    out.channels = c;
    out.compressed = caps.dxt;
    // Appends one level, so the order of calls is the mipmap order. DXT works in 4 x 4 blocks, so
    // even a 1 x 1 level takes a whole one: 8 bytes as DXT1, or 16 as DXT5, which four-channel
    // pictures need for their alpha. A failed compression leaves the bytes empty for the check at
    // the end.
    auto add = [&](const std::uint8_t* pixels, int lw, int lh) {
        UserPictureUpload::Level level;
        level.width = lw;
        level.height = lh;
        if (caps.dxt) {
            int size = 0;
            unsigned char* dxt = c == 3 ? convert_image_to_DXT1(pixels, lw, lh, c, &size)
                                        : convert_image_to_DXT5(pixels, lw, lh, c, &size);
            if (dxt && size > 0) level.bytes.assign(dxt, dxt + size);
            // The library allocates this buffer with malloc; free also accepts the null of a
            // failed conversion.
            std::free(dxt);
        } else {
            level.bytes.assign(pixels, pixels + static_cast<std::size_t>(lw) * lh * c);
        }
        out.levels.push_back(std::move(level));
    };
    add(img.data(), w, h);
    // Each level the one before it halved (2 x 2 averages), down to 1 x 1.
    std::vector<std::uint8_t> level(static_cast<std::size_t>((w + 1) / 2) * ((h + 1) / 2) * c);
    // 8 x 2 yields 4 x 1, 2 x 1 and 1 x 1: a side already at 1 stays there. The swap makes the
    // level just built the source of the next one, and the larger old source becomes the next
    // target.
    for (int lw = w, lh = h; (lw > 1 || lh > 1) && !(cancel && cancel->load());) {
        mipmap_image(img.data(), lw, lh, c, level.data(), 2, 2);
        lw = std::max(lw / 2, 1);
        lh = std::max(lh / 2, 1);
        img.swap(level);
        add(img.data(), lw, lh);
    }
    // Tested again after the loop, which may have stopped with only part of the chain built.
    if (cancel && cancel->load()) {
        out.levels.clear();
        out.error = "called off";
        return out;
    }
    // One missing level would leave the texture incomplete for its mipmap filter, so the whole
    // picture is given up.
    for (const UserPictureUpload::Level& l : out.levels)
        if (l.bytes.empty()) {
            out.levels.clear();
            out.error = "cannot be compressed";
            break;
        }
    return out;
}

unsigned UploadUserPicture(const UserPictureUpload& picture) {
    if (picture.levels.empty() || (picture.channels != 3 && picture.channels != 4)) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (texture == 0) return 0;
    // The caller's texture stays bound: a picture arriving between two draws must not change what
    // the next one samples.
    GLint found = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &found);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows are packed without padding: a 2 x 2 RGB level has 6-byte rows, which GL would step
    // through as 8 at its default alignment of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgb = picture.channels == 3;
    for (std::size_t i = 0; i < picture.levels.size(); ++i) {
        const UserPictureUpload::Level& l = picture.levels[i];
        const GLint level = static_cast<GLint>(i);
        // The format must match the encoding the preparation picked from the same channel count.
        if (picture.compressed)
            glCompressedTexImage2D(GL_TEXTURE_2D, level,
                                   rgb ? GL_COMPRESSED_RGB_S3TC_DXT1_EXT : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT,
                                   l.width, l.height, 0, static_cast<GLsizei>(l.bytes.size()),
                                   l.bytes.data());
        else
            glTexImage2D(GL_TEXTURE_2D, level, rgb ? GL_RGB : GL_RGBA, l.width, l.height, 0,
                         rgb ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, l.bytes.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    GLint stored = 0;
    // A refused upload leaves level 0 with width 0, which reading the width back reveals. The
    // query looks at the bound texture, so it has to come before the caller's is bound again.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &stored);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(found));
    if (stored != picture.levels[0].width) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

// `owned` is held by reference and must outlive the loader. If no context can be made current, the
// default caps stay in force: 2048 and no compression.
CGlPictureLoader::CGlPictureLoader(std::vector<unsigned>& owned, std::function<bool()> makeCurrent,
                                   int screenWidth, int screenHeight)
    : m_owned(owned),
      m_makeCurrent(std::move(makeCurrent)),
      m_screenWidth(screenWidth),
      m_screenHeight(screenHeight) {
    if (MakeCurrent()) m_caps = QueryPictureTextureCaps();
}

// Without a function this only reports whether a context is current; it does not switch to one.
bool CGlPictureLoader::MakeCurrent() const {
    if (m_makeCurrent) return m_makeCurrent();
    return QOpenGLContext::currentContext() != nullptr;
}

UserPictureUpload CGlPictureLoader::Prepare(const std::string& path, const std::atomic<bool>& cancel) const {
    UserPictureUpload prepared = PrepareUserPictureUpload(
        DecodeUserPictureFile(path, m_screenWidth, m_screenHeight, &cancel), m_caps, &cancel);
    // Set last because the preparation clears it; a failed picture carries its path too.
    prepared.path = path;
    return prepared;
}

unsigned CGlPictureLoader::Upload(UserPictureUpload& picture) {
    // A picture that does not become a texture is said once, by the dialog's loading message.
    if (picture.levels.empty() || !MakeCurrent()) return 0;
    const unsigned texture = UploadUserPicture(picture);
    // Dropped whether or not the upload worked, which releases the pixels and makes a second call
    // return 0.
    picture.levels.clear();
    if (texture != 0) m_owned.push_back(texture);
    return texture;
}

// Decodes, compresses and uploads on the calling thread, with a flag that stays false so nothing
// is called off.
unsigned CGlPictureLoader::Load(const std::string& path) {
    const std::atomic<bool> never{false};
    UserPictureUpload prepared = Prepare(path, never);
    return Upload(prepared);
}

void CGlPictureLoader::Free(unsigned texture) {
    const auto owned = std::find(m_owned.begin(), m_owned.end(), texture);
    // Not one of the owner's (any more): it went with the rest when the context went.
    if (texture == 0 || owned == m_owned.end()) return;
    // A context that cannot be made current keeps it for the owner's release.
    if (!MakeCurrent()) return;
    // Taken off the list so that the owner does not delete the name again, when GL may have given
    // it to another texture.
    m_owned.erase(owned);
    glDeleteTextures(1, &texture);
}
