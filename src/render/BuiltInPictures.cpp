// The built-in pictures' textures: made at start-up for all of them, given their images for what the
// tank draws. Four floor themes (2.8 MB each with their levels) and 43 skins and plant pictures
// (256 KB each) would otherwise all stay in the driver, though the start shows one theme, six kinds
// and two plants.
#include <epoxy/gl.h>

#include "render/SceneRenderer.h"

#include <algorithm>

#include "platform/TempDir.h"
#include "formats/PicturePreload.h"
#include "formats/RcadResource.h"
#include "settings/Settings.h"
#include "render/TextureLoader.h"
#include "scene/SceneState.h"

namespace {

// Each built-in picture's resource, in the order of its texture name.
CPicturePreload::Request BuiltInPictureRequest(std::size_t picture) {
    static constexpr int kFloorIds[4] = {154, 155, 261, 263};
    if (picture < CSceneRenderer::kSkinPictures)
        return {kFloorIds[picture], "BackGround" + std::to_string(picture), true};
    if (picture < CSceneRenderer::kPlantPictures) {
        const int kind = static_cast<int>(picture - CSceneRenderer::kSkinPictures);
        return {10000 + kind, "fish" + std::to_string(kind), false};
    }
    const int plant = static_cast<int>(picture - CSceneRenderer::kPlantPictures);
    return {kPlantPictureResource + plant, "cao" + std::to_string(plant), false};
}

// The pictures a tank with these settings draws in its first frame, by the choices the floor, the
// creature pass and the plant layer make (a picture missed here is still uploaded when first drawn,
// only later).
std::vector<std::size_t> PicturesDrawnWith(const AquariumSettings& s) {
    std::array<bool, CSceneRenderer::kBuiltInPictures> drawn = {};
    if (s.showTerra && s.background >= 0 && s.background <= 3)
        drawn[CSceneRenderer::kFloorPictures + s.background] = true;
    // Kind 0's skin also dresses the stand-in drawn while kind 0 has no fish.
    drawn[CSceneRenderer::kSkinPictures] = true;
    for (int k = 0; k < kCreatureKindCount; ++k)
        if (s.fishCount[k] > 0) drawn[CSceneRenderer::kSkinPictures + k] = true;
    // The pictures each plant kind binds; the kinds drawn with the floor only while it is shown.
    for (int kind = 0; kind < kPlantKindCount; ++kind) {
        const PlantKindOps* row = PlantKindTable(kind);
        if (!row || row->pass == PlantPass::kNone || s.plantCount[kind] <= 0) continue;
        if (row->pass == PlantPass::kFloor && !s.showTerra) continue;
        for (int i = 0; i < row->pictureCount; ++i)
            drawn[CSceneRenderer::BuiltInPictureOf(row->pictures[static_cast<std::size_t>(i)])] = true;
    }
    std::vector<std::size_t> pictures;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i]) pictures.push_back(i);
    return pictures;
}

}  // namespace

bool PictureOpaque(const PreparedPicture& picture) {
    if (!picture.read || picture.levels.empty()) return false;
    const std::vector<std::uint8_t>& pixels = picture.levels[0].pixels;
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != 255) return false;
    return !pixels.empty();
}

unsigned& CSceneRenderer::BuiltInTexture(std::size_t picture) {
    if (picture < kSkinPictures) return m_gl.backgroundTex[picture - kFloorPictures];
    if (picture < kPlantPictures) return m_gl.fishTex[picture - kSkinPictures];
    return m_gl.plantTex[picture - kPlantPictures];
}

void CSceneRenderer::StartPicturePreload() {
    m_picturePreload.reset();
    // Without the private directory InitGL says so and loads nothing.
    const std::string dir = platform::PrivateTempDir();
    if (dir.empty()) return;
    // Every start begins with the same tank, whatever the settings file held.
    AquariumSettings start = m_state.Settings();
    ApplyStartValues(start);
    m_preloadedPictures = PicturesDrawnWith(start);
    std::vector<CPicturePreload::Request> requests;
    for (std::size_t picture : m_preloadedPictures) requests.push_back(BuiltInPictureRequest(picture));
    m_picturePreload = std::make_unique<CPicturePreload>(dir, std::move(requests));
}

void CSceneRenderer::UploadStartPictures() {
    if (!m_picturePreload) StartPicturePreload();
    if (!m_picturePreload) return;
    for (std::size_t picture = 0; picture < kBuiltInPictures; ++picture)
        glGenTextures(1, &BuiltInTexture(picture));
    m_pictureUploaded.fill(false);
    for (std::size_t i = 0; i < m_preloadedPictures.size(); ++i) {
        const std::size_t picture = m_preloadedPictures[i];
        UploadBuiltInPicture(picture, m_picturePreload->Take(i));
        m_pictureUploaded[picture] = true;
    }
    m_picturePreload.reset();
}

void CSceneRenderer::EnsurePicture(std::size_t picture) {
    if (picture >= kBuiltInPictures || m_pictureUploaded[picture]) return;
    const unsigned texture = BuiltInTexture(picture);
    const std::string dir = platform::PrivateTempDir();
    // No name: start-up found no private directory and loaded nothing.
    if (texture == 0 || dir.empty()) return;
    m_pictureUploaded[picture] = true;
    const CPicturePreload::Request request = BuiltInPictureRequest(picture);
    RcadBuffers buffers;
    PreparedPicture prepared = ReadBuiltInPicture(dir, request.id, request.name, request.mipmapped, buffers);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    UploadBuiltInPicture(picture, std::move(prepared));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void CSceneRenderer::UploadBuiltInPicture(std::size_t picture, PreparedPicture prepared) {
    // The floor pictures carry their mipmap levels; skins and plant pictures are single images.
    if (picture < kSkinPictures) {
        m_gl.backgroundOpaque[picture - kFloorPictures] = PictureOpaque(prepared);
        UploadMipmappedIntoTexture(prepared, BuiltInTexture(picture));
    } else {
        glBindTexture(GL_TEXTURE_2D, BuiltInTexture(picture));
        UploadIntoBoundTexture(std::move(prepared));
        if (picture < kPlantPictures) {
            GLint alphaBits = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
            m_gl.skinHasAlpha[picture - kSkinPictures] = alphaBits > 0;
        }
    }
}

unsigned CSceneRenderer::FloorTexture(int theme) {
    if (theme < 0 || theme > 3) return 0;
    EnsurePicture(kFloorPictures + theme);
    return m_gl.backgroundTex[theme];
}

unsigned CSceneRenderer::SkinTexture(int kind, int count) {
    if (count > 0) EnsurePicture(kSkinPictures + kind);
    return m_gl.fishTex[kind];
}

unsigned CSceneRenderer::PlantTexture(int picture, int count) {
    if (count > 0) EnsurePicture(kPlantPictures + picture);
    return m_gl.plantTex[picture];
}
