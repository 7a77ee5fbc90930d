// The user's pictures' loader is the renderer's, so that their textures are among its GL objects.
#include "render/SceneRenderer.h"

#include "render/UserPictureTextures.h"

std::unique_ptr<ITextureLoader> CSceneRenderer::NewPictureLoader() {
    // Pictures are reduced to the screen they are shown on, and become textures of this renderer's
    // context whichever context is current when the user adds one.
    return std::make_unique<CGlPictureLoader>(m_gl.userPictureTex, [this] { return MakeCurrent(); },
                                              m_screenWidth, m_screenHeight);
}
