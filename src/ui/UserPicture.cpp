#include <epoxy/gl.h>

#include "ui/UserPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QOpenGLContext>
#include <SOIL/SOIL.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Mipmaps, flipped rows, compressed where the driver can, video-safe colours.
constexpr unsigned kPictureFlags =
    SOIL_FLAG_MIPMAPS | SOIL_FLAG_INVERT_Y | SOIL_FLAG_COMPRESS_TO_DXT | SOIL_FLAG_NTSC_SAFE_RGB;
static_assert(kPictureFlags == 178);

void Say(std::string* why, const char* text) {
    if (why) *why = text;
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

bool CheckUserPicture(const std::vector<std::uint8_t>& bytes, std::string* why) {
    if (bytes.empty() || bytes.size() > kMaxUserPictureBytes) {
        Say(why, "empty or too large");
        return false;
    }
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The format from the content, whatever the file is called.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png" && format != "bmp") {
        Say(why, "not a JPEG, BMP or PNG picture");
        return false;
    }
    const QSize size = reader.size();
    if (!size.isValid() || size.width() < 1 || size.height() < 1 || size.width() > kMaxUserPictureSide ||
        size.height() > kMaxUserPictureSide) {
        Say(why, "dimensions out of range");
        return false;
    }
    reader.setAllocationLimit(
        static_cast<int>((static_cast<qint64>(kMaxUserPictureSide) * kMaxUserPictureSide * 4 >> 20) + 1));
    const QImage image = reader.read();
    if (image.isNull() || image.size() != size) {
        Say(why, "cannot be decoded");
        return false;
    }
    return true;
}

unsigned LoadUserPictureTexture(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!ReadUserPictureFile(path, bytes)) {
        std::fprintf(stderr, "quelvane: picture \"%s\" cannot be read\n", path.c_str());
        return 0;
    }
    if (!CheckUserPicture(bytes, &why)) {
        std::fprintf(stderr, "quelvane: picture \"%s\" refused: %s\n", path.c_str(), why.c_str());
        return 0;
    }
    return SOIL_load_OGL_texture_from_memory(bytes.data(), static_cast<int>(bytes.size()), SOIL_LOAD_AUTO,
                                             SOIL_CREATE_NEW_ID, kPictureFlags);
}

bool CGlPictureLoader::MakeCurrent() const {
    if (m_makeCurrent) return m_makeCurrent();
    return QOpenGLContext::currentContext() != nullptr;
}

unsigned CGlPictureLoader::Load(const std::string& path) {
    if (!MakeCurrent()) {
        std::fprintf(stderr, "quelvane: no GL context for picture \"%s\"\n", path.c_str());
        return 0;
    }
    return LoadUserPictureTexture(path);
}

void CGlPictureLoader::Free(unsigned texture) {
    if (texture != 0 && MakeCurrent()) glDeleteTextures(1, &texture);
}
