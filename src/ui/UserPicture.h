#pragma once
// The user's own pictures (JPEG, BMP, PNG) as textures of the view's GL context. Every file is read
// once, checked whole with Qt's image reader (format, dimensions, size), and only then decoded into
// a texture from the same bytes, so a file swapped after the check is never what gets decoded.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/Slideshow.h"

inline constexpr std::size_t kMaxUserPictureBytes = 64u << 20;
inline constexpr int kMaxUserPictureSide = 8192;

// Whether the file at `path` is a regular file of at most kMaxUserPictureBytes; its bytes in `out`.
bool ReadUserPictureFile(const std::string& path, std::vector<std::uint8_t>& out);

// Whether the bytes are a whole JPEG, BMP or PNG picture that Qt decodes, with sides of 1 to
// kMaxUserPictureSide pixels. `why` says what is wrong otherwise.
bool CheckUserPicture(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);

// A new texture of the current GL context made from the picture at `path` (mipmapped, flipped,
// compressed where the driver can, colours limited to the video-safe range), or 0.
unsigned LoadUserPictureTexture(const std::string& path);

// The texture loader of the background dialog: textures of the view's GL context, made current
// first. Once that context is gone its textures went with it, and nothing is loaded or freed.
class CGlPictureLoader : public ITextureLoader {
public:
    // Without a function the context current at the call is used, if there is one.
    explicit CGlPictureLoader(std::function<bool()> makeCurrent = {})
        : m_makeCurrent(std::move(makeCurrent)) {}
    unsigned Load(const std::string& path) override;
    void Free(unsigned texture) override;

private:
    bool MakeCurrent() const;
    std::function<bool()> m_makeCurrent;
};
