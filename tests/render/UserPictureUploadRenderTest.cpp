// A user's picture becomes a texture of the current context and leaves the texture the caller had
// bound as it was: a picture that arrives between two draws must not change what the next samples.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <vector>

#include "OffscreenGl.h"
#include "ui/UserPicture.h"

TEST(UserPictureUpload, TheCallersTextureStaysBound) {
    rendertest::OffscreenGl gl;
    ASSERT_TRUE(gl.Create());
    UserPicturePixels picture;
    picture.width = 4;
    picture.height = 2;
    picture.channels = 3;
    picture.pixels.assign(4 * 2 * 3, 200);
    GLuint callers = 0;
    glGenTextures(1, &callers);
    for (const bool dxt : {false, true}) {
        if (dxt && !epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc")) continue;
        glBindTexture(GL_TEXTURE_2D, callers);
        const unsigned texture = UploadUserPicture(PrepareUserPictureUpload(picture, {2048, dxt}));
        EXPECT_NE(texture, 0u) << dxt;
        EXPECT_NE(texture, callers);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), callers) << dxt;
        // The picture's texture holds the picture all the same.
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 4);
        glDeleteTextures(1, &texture);
    }
    glDeleteTextures(1, &callers);
    gl.Destroy();
}
