/*
 * Deletes the GL objects a SceneGlObjects names and zeroes the names, so a second call finds
 * nothing left to delete. Single textures and lists go through two helpers that skip 0,
 * framebuffers and renderbuffers are handled in place, and lists that may be named twice are
 * gathered and freed together near the end.
 */
#include <epoxy/gl.h>

#include "render/SceneGlObjects.h"

#include <algorithm>
#include <iterator>

namespace {

// Takes the name by reference, so the caller's own field becomes 0.
void DeleteTexture(unsigned& texture) {
    if (texture != 0) glDeleteTextures(1, &texture);
    texture = 0;
}

void DeleteList(unsigned& list) {
    if (list != 0) glDeleteLists(list, 1);
    list = 0;
}

}  // namespace

void ReleaseGlObjects(SceneGlObjects& gl) {
    DeleteTexture(gl.shadowTexture);
    if (gl.shadowFramebuffer != 0) glDeleteFramebuffersEXT(1, &gl.shadowFramebuffer);
    gl.shadowFramebuffer = 0;
    if (gl.shadowDepthBuffer != 0) glDeleteRenderbuffersEXT(1, &gl.shadowDepthBuffer);
    gl.shadowDepthBuffer = 0;
    // The font's lists are one run of consecutive names: DeleteList would free just the first.
    if (gl.fontListBase != 0) glDeleteLists(gl.fontListBase, SceneGlObjects::kFontLists);
    gl.fontListBase = 0;
    DeleteTexture(gl.whiteTex);
    DeleteTexture(gl.rippleTex);
    DeleteList(gl.verticalBarList);
    DeleteList(gl.horizontalBarList);
    for (unsigned& texture : gl.backgroundTex) DeleteTexture(texture);
    for (unsigned& texture : gl.fishTex) DeleteTexture(texture);
    for (unsigned& texture : gl.plantTex) DeleteTexture(texture);
    DeleteTexture(gl.floorPictureTex);
    if (gl.floorPictureFbo != 0) glDeleteFramebuffersEXT(1, &gl.floorPictureFbo);
    gl.floorPictureFbo = 0;
    if (gl.floorPictureDepth != 0) glDeleteRenderbuffersEXT(1, &gl.floorPictureDepth);
    gl.floorPictureDepth = 0;
    for (unsigned* texture :
         {&gl.floor.causticTex, &gl.floor.waterTex, &gl.floor.rayTex, &gl.bubbles.particle1Tex,
          &gl.bubbles.particle2Tex, &gl.bubbles.raysTex, &gl.leafRingTex})
        DeleteTexture(*texture);
    DeleteList(gl.floor.list);
    DeleteList(gl.floor.clippedList);
    for (unsigned& texture : gl.userPictureTex) DeleteTexture(texture);
    gl.userPictureTex.clear();
    // The pellet list is one of the sink's: each list is deleted once.
    std::vector<unsigned> lists = gl.sinkLists;
    // A pellet list not yet compiled adds a 0 here, which DeleteList skips.
    lists.push_back(gl.pelletList);
    const std::vector<unsigned> shapes = gl.wireShapes.Lists();
    lists.insert(lists.end(), shapes.begin(), shapes.end());
    // std::unique drops equal neighbours only, so the sort comes first: 7, 5, 7 becomes 5, 7, 7
    // and then 5, 7.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    // This zeroes the local copies; the fields they came from are reset below.
    for (unsigned& list : lists) DeleteList(list);
    gl.pelletList = 0;
    gl.sinkLists.clear();
    gl.wireShapes.Clear();
    // These flags describe images that went with their textures, so they return to their initial
    // false.
    std::fill(std::begin(gl.backgroundOpaque), std::end(gl.backgroundOpaque), false);
    std::fill(std::begin(gl.skinHasAlpha), std::end(gl.skinHasAlpha), false);
}
