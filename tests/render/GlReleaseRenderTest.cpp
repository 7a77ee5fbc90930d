// Every GL object the renderer makes goes when the window lets its context go: the window has the
// renderer delete them all while the context is still current, so no texture, display list,
// framebuffer or renderbuffer is left in it. A view made again afterwards in the same process
// starts as the first did.
#include <epoxy/gl.h>

#include <QOpenGLContext>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/IniFile.h"
#include "platform/Random.h"
#include "render/GlDrawSink.h"
#include "render/SceneGlObjects.h"
#include "render/WireShapes.h"
#include "shows/PictureShow.h"

using rendertest::SettingsRestoringAquarium;
using rendertest::WaitFor;

namespace {

// The names that are GL objects of each kind in the current context. Names are handed out from 1
// upward, so looking each one up to a limit well past the highest finds them all; a name made but
// never bound holds no object and is not found.
struct LiveNames {
    std::vector<GLuint> textures, lists, framebuffers, renderbuffers;

    bool Empty() const {
        return textures.empty() && lists.empty() && framebuffers.empty() && renderbuffers.empty();
    }
    GLuint Highest() const {
        GLuint highest = 0;
        for (const auto* names : {&textures, &lists, &framebuffers, &renderbuffers})
            if (!names->empty()) highest = std::max(highest, names->back());
        return highest;
    }
    std::string Said() const {
        std::ostringstream out;
        auto say = [&](const char* kind, const std::vector<GLuint>& names) {
            out << names.size() << " " << kind;
            for (std::size_t i = 0; i < std::min<std::size_t>(names.size(), 12); ++i) out << " " << names[i];
            out << (names.size() > 12 ? " ...; " : "; ");
        };
        say("textures", textures);
        say("lists", lists);
        say("framebuffers", framebuffers);
        say("renderbuffers", renderbuffers);
        return out.str();
    }
};

constexpr GLuint kScanLimit = 20000;

LiveNames ScanNames() {
    LiveNames live;
    for (GLuint name = 1; name <= kScanLimit; ++name) {
        if (glIsTexture(name)) live.textures.push_back(name);
        if (glIsList(name)) live.lists.push_back(name);
        if (glIsFramebufferEXT(name)) live.framebuffers.push_back(name);
        if (glIsRenderbufferEXT(name)) live.renderbuffers.push_back(name);
    }
    return live;
}

class GlRelease : public SettingsRestoringAquarium {
protected:
    void SetUp() override {
        platform::IniDeleteSection(kCustomImagesSection, SettingsFilePath());
        std::filesystem::create_directories(dir);
        SettingsRestoringAquarium::SetUp();
    }
    void TearDown() override {
        SettingsRestoringAquarium::TearDown();
        platform::IniDeleteSection(kCustomImagesSection, SettingsFilePath());
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quelvane-gl-release-" + std::to_string(getpid()));
};

}  // namespace

TEST_F(GlRelease, TheWindowLeavesNoGlObjectOfTheRenderersInItsContext) {
    // Everything that makes GL objects as it is first needed: every creature kind's skin, every plant
    // kind's lists and pictures, each floor theme, the help's letters, the ripple tool's copy of the
    // screen, the net's wire cone, a sphere of the wire shapes, and a picture of the user's shown in
    // place of the backdrop.
    for (int& count : g_settings.fishCount) count = std::max(count, 1);
    for (int& count : g_settings.plantCount) count = std::max(count, 1);
    view().Scene().Help().Show(true);
    for (int theme : {1, 2, 3, 0}) {
        g_settings.background = theme;
        Render();
    }
    view().SelectTool(ID_TOOL_RIPPLE);
    Render();
    view().SelectTool(ID_TOOL_NET);
    Render();
    CPictureShow& show = *view().PictureShow();
    show.AddImage(rendertest::SolidPicture(dir, "magenta.png", QColor(255, 0, 255)));
    show.SetOwnImage(true);
    show.Touched();
    ASSERT_TRUE(WaitFor([&] { return show.OwnPictureShown(); }, 5000));
    Render();
    ASSERT_TRUE(view().MakeContextCurrent());
    DrawWireSphere(&view().Renderer().TestGlObjects().wireShapes, 3.5);

    const LiveNames made = ScanNames();
    EXPECT_LT(made.Highest(), kScanLimit / 2) << "the scan reaches past every name";
    // Every kind of object the renderer keeps is among them.
    const SceneGlObjects& gl = view().Renderer().GlObjects();
    auto has = [](const std::vector<GLuint>& names, unsigned name) {
        return name != 0 && std::binary_search(names.begin(), names.end(), name);
    };
    std::vector<unsigned> textures = {
        gl.shadowTexture,  gl.rippleTex,         gl.floorPictureTex,      gl.floor.causticTex,
        gl.floor.waterTex, gl.floor.rayTex,      gl.bubbles.particle1Tex, gl.bubbles.particle2Tex,
        gl.leafRingTex,    show.CurrentTexture()};
    textures.insert(textures.end(), std::begin(gl.backgroundTex), std::end(gl.backgroundTex));
    textures.insert(textures.end(), std::begin(gl.fishTex), std::end(gl.fishTex));
    if (gl.whiteTex != 0) textures.push_back(gl.whiteTex);
    for (unsigned texture : textures) EXPECT_TRUE(has(made.textures, texture)) << texture;
    std::vector<unsigned> lists = {gl.fontListBase,     gl.fontListBase + SceneGlObjects::kFontLists - 1,
                                   gl.verticalBarList,  gl.horizontalBarList,
                                   gl.pelletList,       gl.floor.list,
                                   gl.floor.clippedList};
    lists.insert(lists.end(), gl.sinkLists.begin(), gl.sinkLists.end());
    const std::vector<unsigned> shapes = gl.wireShapes.Lists();
    EXPECT_EQ(shapes.size(), 2u) << "the net's cone and the sphere";
    lists.insert(lists.end(), shapes.begin(), shapes.end());
    EXPECT_GT(gl.sinkLists.size(), 20u) << "the scenery's lists";
    for (unsigned list : lists) EXPECT_TRUE(has(made.lists, list)) << list;
    for (unsigned fbo : {gl.shadowFramebuffer, gl.floorPictureFbo})
        EXPECT_TRUE(has(made.framebuffers, fbo)) << fbo;
    for (unsigned rb : {gl.shadowDepthBuffer, gl.floorPictureDepth})
        EXPECT_TRUE(has(made.renderbuffers, rb)) << rb;

    // What the window leaves as it ends, looked at while its context is still there.
    bool looked = false;
    LiveNames left;
    view().Wiring().glReleased = [&] {
        looked = QOpenGLContext::currentContext() != nullptr;
        if (looked) left = ScanNames();
    };
    view().OnDestroy();
    ASSERT_TRUE(looked) << "the context is current as the objects go";
    EXPECT_TRUE(left.Empty()) << left.Said();
    EXPECT_FALSE(view().Renderer().GlReady()) << "nothing is drawn after that";
}

// The objects go with the context however it is dropped: here Qt drops it to make it again, with no
// word to the window. The window's end afterwards releases nothing twice.
TEST_F(GlRelease, AContextDroppedWithoutTheWindowsEndTakesTheObjectsWithIt) {
    Render();
    ASSERT_TRUE(view().MakeContextCurrent());
    QOpenGLContext* context = QOpenGLContext::currentContext();
    ASSERT_NE(context, nullptr);
    const LiveNames made = ScanNames();
    ASSERT_FALSE(made.Empty());

    int releases = 0;
    bool looked = false;
    LiveNames left;
    view().Wiring().glReleased = [&] {
        ++releases;
        looked = QOpenGLContext::currentContext() == context;
        if (looked) left = ScanNames();
    };
    ASSERT_TRUE(context->create());
    EXPECT_EQ(releases, 1);
    ASSERT_TRUE(looked) << "the context is current as the objects go";
    EXPECT_TRUE(left.Empty()) << left.Said();
    EXPECT_FALSE(view().Renderer().GlReady()) << "nothing is drawn after that";

    view().OnDestroy();
    EXPECT_EQ(releases, 1);
}

// The lists the OpenGL sink makes are kept in the GL objects handed to it last, and in none once
// every hand-over has ended: what two renderers draw one inside the other is each one's own.
TEST_F(GlRelease, TheSinkKeepsItsListsInTheObjectsHandedToIt) {
    ASSERT_TRUE(view().MakeContextCurrent());
    ASSERT_TRUE(DrawingToGl());
    SceneGlObjects outer, inner;
    std::vector<unsigned> made;
    {
        GlSinkObjects handedOuter(outer);
        made.push_back(CurrentDrawSink().GenList());
        {
            GlSinkObjects handedInner(inner);
            made.push_back(CurrentDrawSink().GenList());
        }
        made.push_back(CurrentDrawSink().GenList());
    }
    made.push_back(CurrentDrawSink().GenList());
    EXPECT_EQ(outer.sinkLists, (std::vector<unsigned>{made[0], made[2]}));
    EXPECT_EQ(inner.sinkLists, (std::vector<unsigned>{made[1]}));
    const std::vector<unsigned>& renderers = view().Renderer().GlObjects().sinkLists;
    for (unsigned list : made) EXPECT_EQ(std::count(renderers.begin(), renderers.end(), list), 0) << list;
    for (unsigned list : made) glDeleteLists(list, 1);
}

namespace {

// The first frame a new view draws, read back before it is shown.
std::vector<std::uint8_t> FirstFrameOfANewView(AquariumSettings& settings) {
    platform::RandReset();
    auto frame = std::make_unique<CMainFrame>(settings);
    EXPECT_EQ(frame->OnCreate(), 0);
    // Only the plant kinds whose classes keep no sway in values every view of the process shares
    // (which this is not about); each compiles its lists in the view's own context.
    std::fill(std::begin(settings.plantCount), std::end(settings.plantCount), 0);
    for (int kind : {0, 2, 4, 9, 11, 12, 14, 15, 16}) settings.plantCount[kind] = 1;
    CAquariumWnd& view = frame->m_wndView;
    std::vector<std::uint8_t> first;
    view.Wiring().frameDrawn = [&] {
        int width = 0, height = 0;
        if (view.Scene().Stats().FrameCount() == 1) first = view.Renderer().ReadLastFrame(width, height);
    };
    frame->ShowCoveringScreen();
    EXPECT_TRUE(WaitFor([&] { return !first.empty(); }, 20000));
    return first;
}

}  // namespace

TEST(GlReleaseAgain, AViewMadeAfterAnotherWentDrawsTheSameStartFrame) {
    const AquariumSettings saved = g_settings;
    ApplyStartValues(g_settings);
    const std::vector<std::uint8_t> first = FirstFrameOfANewView(g_settings);
    ApplyStartValues(g_settings);
    const std::vector<std::uint8_t> again = FirstFrameOfANewView(g_settings);
    g_settings = saved;
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), again.size());
    EXPECT_EQ(rendertest::DifferingElements(first, again), 0u);
}
