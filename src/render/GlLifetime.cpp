// The renderer's GL objects at the end of its context: every one deleted while the context is still
// current, as the window lets it go. The user's pictures' loader is the renderer's too, so that
// their textures are among them.
#include <epoxy/gl.h>

#include "render/SceneRenderer.h"

#include "render/UserPictureTextures.h"
#include "scene/SceneState.h"

void CSceneRenderer::ReleaseGL() {
    if (m_backdropPatch.list != 0) glDeleteLists(m_backdropPatch.list, 1);
    m_backdropPatch.list = 0;
    ReleaseGlObjects(m_gl);
    m_glReady = false;
    // Nothing is made in that context again: not a frame, not a picture.
    m_makeCurrent = nullptr;
}

std::unique_ptr<ITextureLoader> CSceneRenderer::NewPictureLoader() {
    // Pictures are reduced to the screen they are shown on, and become textures of this renderer's
    // context whichever context is current when the user adds one.
    return std::make_unique<CGlPictureLoader>(
        m_gl.userPictureTex, [this] { return MakeCurrent(); }, m_state.Sizes().ScreenWidth(),
        m_state.Sizes().ScreenHeight());
}
