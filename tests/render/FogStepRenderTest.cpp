// The fog's density for each step of the aquarium dialog's fog slider, as a frame leaves it: the
// pixels of the slider's two ends cannot tell the steps between them apart.
#include <epoxy/gl.h>
#include <QOpenGLContext>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// Every pass, the lit one among them, begins in exponential fog as thick as the setting times
// 0.0005: the frame sets it before its first pass, and the passes that set the fog again leave it
// so.
TEST_F(FogStep, EveryPassBeginsInExponentialFogOfTheSettingTimesFiveTenThousandths) {
    for (const int setting : {37, 100}) {
        g_settings.fogSetting = setting;
        struct Begun {
            FramePass pass;
            GLfloat density;
            GLint mode;
        };
        std::vector<Begun> begun;
        view().Renderer().WatchPasses([&](FramePass pass, bool drawn) {
            if (drawn) return;
            Begun b{pass, -1, 0};
            glGetFloatv(GL_FOG_DENSITY, &b.density);
            glGetIntegerv(GL_FOG_MODE, &b.mode);
            begun.push_back(b);
        });
        Render();
        view().Renderer().WatchPasses(nullptr);
        ASSERT_TRUE(std::any_of(begun.begin(), begun.end(),
                                [](const Begun& b) { return b.pass == FramePass::kLitScene; }));
        for (const Begun& b : begun) {
            EXPECT_FLOAT_EQ(b.density, setting * 0.0005f)
                << rendertest::PassName(b.pass) << ", setting " << setting;
            EXPECT_EQ(b.mode, GL_EXP) << rendertest::PassName(b.pass) << ", setting " << setting;
        }
    }
}
