#pragma once
// The user's own pictures as textures of the view's GL context. The texture library never sees a
// file's bytes, only the pixels the decoder made; reducing to what the picture's quad can show and
// compressing run without GL, so the slow part can run off the interface thread; only the upload
// needs the GL thread.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "formats/PictureDecoder.h"
#include "formats/Slideshow.h"

// What the GL context can take, read on its thread before pictures are prepared elsewhere.
struct PictureTextureCaps {
    int maxTextureSize = 2048;
    bool dxt = false;  // S3TC compressed textures
};
// The caps of the current GL context.
PictureTextureCaps QueryPictureTextureCaps();

// The texture's levels of a decoded picture, as the texture library's upload makes them with its
// mipmap, flip, compress and video-safe-colour flags: rows flipped, colours limited to 16..235,
// sides made powers of two and at most the largest texture, one level per halving down to 1 x 1,
// each compressed to DXT where the context can take it. No GL.
UserPictureUpload PrepareUserPictureUpload(const UserPicturePixels& picture, const PictureTextureCaps& caps,
                                           const std::atomic<bool>* cancel = nullptr);

// A new texture of the current GL context from prepared levels (mipmapped, linear, clamped), or 0.
unsigned UploadUserPicture(const UserPictureUpload& picture);

// The texture loader of the picture show: textures of the view's GL context, made current first,
// each kept in `owned` (the renderer's GL objects' list, CSceneRenderer::NewPictureLoader) until Free
// deletes it or the owner deletes what is left there when the context goes. Once the context can
// no longer be made current, nothing is loaded or freed.
class CGlPictureLoader : public ITextureLoader {
public:
    // Without a function the context current at the call is used, if there is one. Pictures are
    // reduced to the screen's size in device pixels (0: kept whole).
    explicit CGlPictureLoader(std::vector<unsigned>& owned, std::function<bool()> makeCurrent = {},
                              int screenWidth = 0, int screenHeight = 0);
    UserPictureUpload Prepare(const std::string& path, const std::atomic<bool>& cancel) const override;
    unsigned Upload(UserPictureUpload& picture) override;
    unsigned Load(const std::string& path) override;
    // Deletes a texture this loader's owner holds; any other name is left alone.
    void Free(unsigned texture) override;

private:
    bool MakeCurrent() const;
    std::vector<unsigned>& m_owned;
    std::function<bool()> m_makeCurrent;
    int m_screenWidth, m_screenHeight;
    PictureTextureCaps m_caps;
};
