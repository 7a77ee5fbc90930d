// The fog's density for each step of the aquarium dialog's fog slider, as a frame leaves it: the
// pixels of the slider's two ends cannot tell the steps between them apart.
#include <epoxy/gl.h>
#include <QOpenGLContext>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "settings/Settings.h"

namespace {

using FogStep = rendertest::SettingsRestoringAquarium;

}  // namespace

TEST_F(FogStep, DensityIsTheSettingTimesFiveTenThousandths) {
    for (const int setting : {1, 2, 37, 99, 100, 0}) {
        g_settings.fogSetting = setting;
        Render();
        ASSERT_NE(QOpenGLContext::currentContext(), nullptr);
        GLfloat density = -1;
        glGetFloatv(GL_FOG_DENSITY, &density);
        EXPECT_FLOAT_EQ(density, static_cast<float>(setting) * 0.0005f) << "setting " << setting;
    }
}
