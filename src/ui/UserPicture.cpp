#include <epoxy/gl.h>

#include "ui/UserPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QOpenGLContext>
#include <SOIL/image_helper.h>
extern "C" {
#include <SOIL/image_DXT.h>
}
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The picture's bytes as the reader sees them: they end at once when the decoding is called off, so
// a reader in the middle of a big photo gives up within a few rows.
class CCancellableBuffer : public QBuffer {
public:
    CCancellableBuffer(QByteArray* data, const std::atomic<bool>* cancel) : QBuffer(data), m_cancel(cancel) {}

protected:
    qint64 readData(char* data, qint64 size) override {
        if (m_cancel && m_cancel->load(std::memory_order_relaxed)) return -1;
        return QBuffer::readData(data, size);
    }

private:
    const std::atomic<bool>* m_cancel;
};

UserPicturePixels Refused(const char* why) {
    UserPicturePixels p;
    p.error = why;
    return p;
}

std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The JPEG reader fills whatever is missing with grey and calls that a picture. A whole JPEG runs
// from its start marker through its segments and scans to the end marker, every segment inside the
// file; a file that ends on the way (truncated, or a segment running past the end) is damaged.
bool JpegIsWhole(std::span<const std::uint8_t> b) {
    const std::size_t n = b.size();
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    std::size_t at = 2;
    bool scanned = false;
    for (;;) {
        // The next marker; stray bytes between segments are skipped, as the reader does.
        while (at < n && b[at] != 0xFF) ++at;
        while (at < n && b[at] == 0xFF) ++at;
        if (at >= n) return false;
        const std::uint8_t marker = b[at++];
        if (marker == 0xD9) return scanned;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (at + 2 > n) return false;
        const std::size_t length = (b[at] << 8) | b[at + 1];
        if (length < 2 || at + length > n) return false;
        at += length;
        if (marker != 0xDA) continue;
        // Scan data up to the next marker that is not a stuffed byte or a restart.
        scanned = true;
        for (;; ++at) {
            if (at + 1 >= n) return false;
            if (b[at] != 0xFF) continue;
            const std::uint8_t next = b[at + 1];
            if (next == 0x00 || next == 0xFF || (next >= 0xD0 && next <= 0xD7)) continue;
            break;
        }
    }
}

// Run-length encoded pixels, walked to their end-of-picture code; false when the codes run past
// the file.
bool BmpRleIsWhole(std::span<const std::uint8_t> b, std::size_t at, bool fourBit) {
    const std::size_t n = b.size();
    while (at + 2 <= n) {
        const std::uint8_t count = b[at], code = b[at + 1];
        at += 2;
        if (count != 0) continue;  // a run of one colour
        if (code == 1) return true;
        if (code == 0) continue;  // end of line
        if (code == 2) {          // move by two bytes' worth
            at += 2;
            continue;
        }
        // `code` literal pixels, padded to a whole 16-bit word.
        const std::size_t bytes = fourBit ? (code + 1u) / 2u : code;
        at += (bytes + 1u) & ~std::size_t{1};
    }
    return false;
}

// The BMP reader reads what it finds after a pixel-data offset it does not check and keeps a short
// picture. A whole BMP has its pixels inside the file: all rows of an uncompressed one, all codes
// of a run-length encoded one.
bool BmpIsWhole(std::span<const std::uint8_t> b) {
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return false;
    const std::uint32_t offset = Le32(b, 10), header = Le32(b, 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    if (header == 12) {
        width = Le16(b, 18);
        height = Le16(b, 20);
        bits = Le16(b, 24);
    } else {
        if (header < 40 || b.size() < 34) return false;
        width = static_cast<std::int32_t>(Le32(b, 18));
        height = static_cast<std::int32_t>(Le32(b, 22));
        bits = Le16(b, 28);
        compression = Le32(b, 30);
    }
    if (offset < 14ull + header || offset >= b.size() || width <= 0 || height == 0) return false;
    if (compression == 1 || compression == 2) return BmpRleIsWhole(b, offset, compression == 2);
    // In 64 bits: 16-bit depths times 31-bit widths fit; the rows are counted by division.
    const std::int64_t rowBytes = (static_cast<std::int64_t>(bits) * width + 31) / 32 * 4;
    const std::int64_t room = static_cast<std::int64_t>(b.size()) - offset;
    return rowBytes > 0 && std::abs(height) <= room / rowBytes;
}

}  // namespace

bool ReadUserPictureFile(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    // Non-blocking: a FIFO or device named as a picture must not hang the program.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
              static_cast<std::uint64_t>(st.st_size) <= kMaxUserPictureBytes;
    if (ok) out.resize(static_cast<std::size_t>(st.st_size));
    for (std::size_t got = 0; ok && got < out.size();) {
        const ssize_t n = read(fd, out.data() + got, out.size() - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n == 0) {
            // Shrank while being read: what is there gets checked like any other file.
            out.resize(got);
            ok = got > 0;
        } else {
            ok = errno == EINTR;
        }
    }
    close(fd);
    if (!ok) out.clear();
    return ok;
}

UserPicturePixels DecodeUserPicture(std::span<const std::uint8_t> bytes, int fitWidth, int fitHeight,
                                    const std::atomic<bool>* cancel) {
    if (bytes.empty() || bytes.size() > kMaxUserPictureBytes) return Refused("empty or too large");
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    CCancellableBuffer buffer(&data, cancel);
    buffer.open(QIODevice::ReadOnly);
    // The format from the content, whatever the file is called.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png" && format != "bmp")
        return Refused("not a JPEG, BMP or PNG picture");
    if ((format == "jpeg" && !JpegIsWhole(bytes)) || (format == "bmp" && !BmpIsWhole(bytes)))
        return Refused("damaged or cut short");
    // A top-down BMP tells its height as negative.
    const QSize told = reader.size();
    const QSize stored(std::abs(told.width()), std::abs(told.height()));
    if (told.width() < 1 || stored.width() < 1 || stored.height() < 1 ||
        stored.width() > kMaxUserPictureSide || stored.height() > kMaxUserPictureSide ||
        static_cast<std::int64_t>(stored.width()) * stored.height() > kMaxUserPicturePixels)
        return Refused("dimensions out of range");

    // Turned as a photo's orientation tag says; the reduction is asked of the stored picture.
    reader.setAutoTransform(true);
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize shown = turned ? stored.transposed() : stored;
    QSize fit = shown;
    if (fitWidth > 0) fit.setWidth(std::min(fit.width(), fitWidth));
    if (fitHeight > 0) fit.setHeight(std::min(fit.height(), fitHeight));
    if (fit != shown) reader.setScaledSize(turned ? fit.transposed() : fit);
    reader.setAllocationLimit(kUserPictureAllocationMb);

    QImage image = reader.read();
    if (cancel && cancel->load()) return Refused("called off");
    if (image.isNull()) return Refused("cannot be decoded");
    if (image.size() != fit) image = image.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.size() != fit) return Refused("cannot be decoded");
    const bool alpha = image.hasAlphaChannel();
    image = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull()) return Refused("cannot be decoded");

    UserPicturePixels p;
    p.width = image.width();
    p.height = image.height();
    p.channels = alpha ? 4 : 3;
    const std::size_t row = static_cast<std::size_t>(p.width) * p.channels;
    p.pixels.resize(row * p.height);
    for (int y = 0; y < p.height; ++y) std::memcpy(p.pixels.data() + row * y, image.constScanLine(y), row);
    return p;
}

UserPicturePixels DecodeUserPictureFile(const std::string& path, int fitWidth, int fitHeight,
                                        const std::atomic<bool>* cancel) {
    std::vector<std::uint8_t> bytes;
    if (!ReadUserPictureFile(path, bytes)) return Refused("cannot be read");
    return DecodeUserPicture(bytes, fitWidth, fitHeight, cancel);
}

bool CheckUserPicture(const std::vector<std::uint8_t>& bytes, std::string* why) {
    // A small fit: only whether it decodes is asked.
    const UserPicturePixels p = DecodeUserPicture(bytes, 64, 64);
    if (why) *why = p.error;
    return p.Ok();
}

PictureTextureCaps QueryPictureTextureCaps() {
    PictureTextureCaps caps;
    if (!QOpenGLContext::currentContext()) return caps;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    if (size >= 64) caps.maxTextureSize = size;
    caps.dxt = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    return caps;
}

UserPictureUpload PrepareUserPictureUpload(const UserPicturePixels& picture, const PictureTextureCaps& caps,
                                           const std::atomic<bool>* cancel) {
    UserPictureUpload out;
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
    if (potW != w || potH != h) {
        std::vector<std::uint8_t> resampled(static_cast<std::size_t>(potW) * potH * c);
        up_scale_image(img.data(), w, h, c, resampled.data(), potW, potH);
        img.swap(resampled);
        w = potW;
        h = potH;
    }
    const int limit = std::max(caps.maxTextureSize, 1);
    if (w > limit || h > limit) {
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
    auto add = [&](const std::uint8_t* pixels, int lw, int lh) {
        UserPictureUpload::Level level;
        level.width = lw;
        level.height = lh;
        if (caps.dxt) {
            int size = 0;
            unsigned char* dxt = c == 3 ? convert_image_to_DXT1(pixels, lw, lh, c, &size)
                                        : convert_image_to_DXT5(pixels, lw, lh, c, &size);
            if (dxt && size > 0) level.bytes.assign(dxt, dxt + size);
            std::free(dxt);
        } else {
            level.bytes.assign(pixels, pixels + static_cast<std::size_t>(lw) * lh * c);
        }
        out.levels.push_back(std::move(level));
    };
    add(img.data(), w, h);
    // Each level the one before it halved (2 x 2 averages), down to 1 x 1.
    std::vector<std::uint8_t> level(static_cast<std::size_t>((w + 1) / 2) * ((h + 1) / 2) * c);
    for (int lw = w, lh = h; (lw > 1 || lh > 1) && !(cancel && cancel->load());) {
        mipmap_image(img.data(), lw, lh, c, level.data(), 2, 2);
        lw = std::max(lw / 2, 1);
        lh = std::max(lh / 2, 1);
        img.swap(level);
        add(img.data(), lw, lh);
    }
    if (cancel && cancel->load()) {
        out.levels.clear();
        out.error = "called off";
        return out;
    }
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
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgb = picture.channels == 3;
    for (std::size_t i = 0; i < picture.levels.size(); ++i) {
        const UserPictureUpload::Level& l = picture.levels[i];
        const GLint level = static_cast<GLint>(i);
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
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &stored);
    if (stored != picture.levels[0].width) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

CGlPictureLoader::CGlPictureLoader(std::function<bool()> makeCurrent, int screenWidth, int screenHeight)
    : m_makeCurrent(std::move(makeCurrent)), m_screenWidth(screenWidth), m_screenHeight(screenHeight) {
    if (MakeCurrent()) m_caps = QueryPictureTextureCaps();
}

bool CGlPictureLoader::MakeCurrent() const {
    if (m_makeCurrent) return m_makeCurrent();
    return QOpenGLContext::currentContext() != nullptr;
}

UserPictureUpload CGlPictureLoader::Prepare(const std::string& path, const std::atomic<bool>& cancel) const {
    UserPictureUpload prepared = PrepareUserPictureUpload(
        DecodeUserPictureFile(path, m_screenWidth, m_screenHeight, &cancel), m_caps, &cancel);
    prepared.path = path;
    return prepared;
}

unsigned CGlPictureLoader::Upload(UserPictureUpload& picture) {
    if (!picture.error.empty())
        std::fprintf(stderr, "quelvane: picture \"%s\" refused: %s\n", picture.path.c_str(),
                     picture.error.c_str());
    if (picture.levels.empty()) return 0;
    if (!MakeCurrent()) {
        std::fprintf(stderr, "quelvane: no GL context for picture \"%s\"\n", picture.path.c_str());
        return 0;
    }
    const unsigned texture = UploadUserPicture(picture);
    picture.levels.clear();
    return texture;
}

unsigned CGlPictureLoader::Load(const std::string& path) {
    const std::atomic<bool> never{false};
    UserPictureUpload prepared = Prepare(path, never);
    return Upload(prepared);
}

void CGlPictureLoader::Free(unsigned texture) {
    if (texture != 0 && MakeCurrent()) glDeleteTextures(1, &texture);
}
