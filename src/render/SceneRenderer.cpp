#include <epoxy/gl.h>
#include <GL/glu.h>

#include "render/SceneRenderer.h"
#include "render/FrameState.h"
#include "render/GlDrawSink.h"
#include "render/GlState.h"
#include "platform/StartupTrace.h"
#include "scene/SceneState.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <thread>
#include <utility>

#include "platform/MessageBox.h"
#include "platform/TempDir.h"
#include "geometry/MatrixUtils.h"
#include "formats/PicturePreload.h"
#include "models/scenery/LeafRingPlant.h"
#include "scene/Ripple.h"
#include "settings/Settings.h"
#include "render/TextureLoader.h"
#include "geometry/ViewGeometry.h"

namespace {

const GLfloat kGlobalAmbient[] = {0.2f, 0.2f, 0.2f, 1.0f};  // GL's own default
const GLfloat kNoAmbient[] = {0.0f, 0.0f, 0.0f, 1.0f};

// The one colour pass lights the scenery at a quarter of the lit shade, so the lit shade is four
// times it (clamped as the lit lighting clamps). The dim light keeps the lit one's specular, so the
// dim shade is a share of the lit shade without it, plus it. That share changes a little with the
// angle to the light; these fit the floors of the four themes best, and blue's is smaller since the
// lit light's ambient is bluer.
constexpr float kLitScale = 4.0f;
const GLfloat kDimShare[] = {0.38f, 0.38f, 0.31f, 1.0f};

void ApplyFrustum(int width, int height) {
    const Frustum f = ViewFrustum(width, height);
    glFrustum(f.left, f.right, f.bottom, f.top, f.zNear, f.zFar);
}

void ApplyLookAt(const LookAt& l) {
    gluLookAt(l.eyeX, l.eyeY, l.eyeZ, l.targetX, l.targetY, l.targetZ, l.upX, l.upY, l.upZ);
}

// A missing GL feature ends the program 2 s after its message has gone.
void PauseAfterFatalMessage() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
}

}  // namespace

CSceneRenderer::CSceneRenderer(CSceneState& state) : m_state(state) {}

CSceneRenderer::~CSceneRenderer() {
    StopStartupWork();
}

void CSceneRenderer::StopStartupWork() {
    m_picturePreload.reset();
    FinishBuildingAhead();
}

void CSceneRenderer::Resize(int cx, int cy) {
    if (cy == 0) cy = 1;
    CViewSizes& sizes = m_state.Sizes();
    if (!m_glReady || !MakeCurrent()) {
        sizes.SetWindowSize(cx, cy);
        return;
    }
    glViewport(0, 0, cx, cy);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const Perspective p = ResizePerspective(cx, cy);
    gluPerspective(p.fovY, p.aspect, p.zNear, p.zFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The presses made before the window changed were made in the window as it was.
    TakeRippleDrops();
    if (m_ripple) m_ripple->Resize(cx, cy);

    sizes.SetWindowSize(cx, cy);
    const bool storageAhead = std::exchange(m_shadowStorageAhead, false);
    // A zero width (minimised) keeps the previous map: there is no power of two at or below it.
    if (cx < 1) return;
    const bool mapResized = sizes.FitShadowMap(m_state.Road());
    // Shown at the start-up map's size, the map is still drawn again if its storage was made for
    // another size.
    if (mapResized || (storageAhead && ShadowStorageMisfits())) {
        m_state.ApplySettings();
        RenderShadowMap();
    }
}

bool CSceneRenderer::ShadowStorageMisfits() const {
    const CViewSizes& sizes = m_state.Sizes();
    return m_shadowTargetWidth != sizes.ShadowMapWidth() || m_shadowTargetHeight != sizes.ShadowMapHeight();
}

void CSceneRenderer::InitGL() {
    // The lists the scenery and the pellets make through the drawing sink are kept with the rest.
    GlSinkObjects sinkObjects(m_gl);
    BuildOutlineFont();
    startup_trace::Mark("help font built");

    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse.data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, kLightSpecular.data());
    glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition.data());
    glMaterialfv(GL_FRONT, GL_AMBIENT, kLightAmbient.data());
    glMaterialfv(GL_FRONT, GL_DIFFUSE, kLightDiffuse.data());
    glMaterialfv(GL_FRONT, GL_SPECULAR, kLightSpecular.data());
    glMaterialf(GL_FRONT, GL_SHININESS, 0.0f);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_SMOOTH);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);

    GetTempDir();
    if (platform::PrivateTempDir().empty()) {
        m_picturePreload.reset();
        platform::ShowMessage("Error Find TempPath.", "ERROR");
        return;
    }

    if (!m_picturePreload) StartPicturePreload();
    if (m_picturePreload) {
        UploadStartPictures();
        // The reading thread's heap would keep the decoded pictures' pages for the program's
        // life; the driver holds the pictures now.
        malloc_trim(0);
    }
    startup_trace::Mark("pictures uploaded");

    ::WriteDefaultSettings(m_state.Settings());
    const TankBounds& bounds = m_state.Bounds();
    m_floorDrawing.Init(m_state.SeaFloor(), static_cast<int>(bounds.xMax - bounds.xMin),
                        -static_cast<int>(bounds.zMin), 1);
    m_state.Populate({[this](const PlantKindOps& row) { return PlantSiteOf(row); },
                      [this] { LoadBubblePictures(); }, [this] { CompileSetUpLists(); }});
    // The leaf-ring plant's picture, a file of its own.
    LoadTexture(CLeafRingPlant::kTextureFile, &m_gl.leafRingTex);
    startup_trace::Mark("scene placed");

    // The screen-sized storage is given at the ripple tool's first frame, which copies the frame
    // over all of it anyway: until then its 4 MB are not held.
    m_gl.rippleTex = CreateEmptyTexture();
    m_rippleTexSized = false;
    glBindTexture(GL_TEXTURE_2D, m_gl.rippleTex);
    // Presses of the ripple tool before there was a ripple start nothing.
    m_state.Input().TakeRippleDrops();
    m_ripple = std::make_unique<CRippleEffect>();
    m_ripple->Resize(m_state.Sizes().ScreenWidth(), m_state.Sizes().ScreenHeight());
    InitFoodDrops();
    startup_trace::Mark("ripple, food");

    glFogi(GL_FOG_MODE, GL_EXP);
    const GLfloat fogColour[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glFogfv(GL_FOG_COLOR, fogColour);
    glFogf(GL_FOG_DENSITY, 0.5f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, -10.0f);
    glFogf(GL_FOG_END, 100.0f);

    // The window builds the music and background windows here, before the first pass, unless their
    // saved lists are empty.
    if (m_beforeFirstPass) m_beforeFirstPass();

    m_glReady = true;
    FinishBuildingAhead();
    InitShadowMapping();
    startup_trace::Mark("shadow mapping set up");
    if (m_fatalError) return;
    InitBackdropNet();
    m_backdropPatch.list = BuildBackdropList(m_backdropPatch, m_backdropDivisions);
    startup_trace::Mark("backdrop built");
}

DriverRoad CSceneRenderer::ReadDriverRoad(int version) const {
    DriverRoad road;
    road.shadowAmbient = epoxy_has_gl_extension("GL_ARB_shadow_ambient");
    road.npotTextures = epoxy_has_gl_extension("GL_ARB_texture_non_power_of_two");
    GLint maxTexture = 0, maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &maxRenderbuffer);
    road.maxShadowMapSize = std::min({maxTexture, maxRenderbuffer, 2048});
    GLint textureUnits = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &textureUnits);
    road.shadeInOnePass = !road.shadowAmbient && textureUnits >= 3 &&
                          (version >= 14 || epoxy_has_gl_extension("GL_ARB_texture_env_crossbar"));
    return road;
}

void CSceneRenderer::InitShadowMapping() {
    if (m_fatalError) return;
    const int version = epoxy_gl_version();
    if (version < 14 && !epoxy_has_gl_extension("GL_ARB_shadow")) {
        platform::ShowMessage("Neither OpenGL 1.4 nor GL_ARB_shadow extension is available!");
        PauseAfterFatalMessage();
        m_fatalError = true;
        m_glReady = false;
        return;
    }
    if (!epoxy_has_gl_extension("GL_EXT_framebuffer_object")) {
        platform::ShowMessage("GL_EXT_framebuffer_object extension is unavailable!");
        PauseAfterFatalMessage();
        m_fatalError = true;
        m_glReady = false;
        return;
    }
    // The passes follow the road from here on: the driver's, unless the state was given one.
    m_state.TakeDriverRoad(ReadDriverRoad(version));
    const DriverRoad& road = m_state.Road();

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHT0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    glGenTextures(1, &m_gl.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_gl.shadowTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, GL_INTENSITY);
    if (road.shadowAmbient) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FAIL_VALUE_ARB, 0.5f);

    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    glTexGeni(GL_Q, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);

    if (road.shadeInOnePass) {
        // The third unit's stage multiplies in the scenery's picture from the second: its own
        // texture only has to be there.
        glGenTextures(1, &m_gl.whiteTex);
        glBindTexture(GL_TEXTURE_2D, m_gl.whiteTex);
        const GLubyte white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    glGenFramebuffersEXT(1, &m_gl.shadowFramebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_gl.shadowFramebuffer);
    glGenRenderbuffersEXT(1, &m_gl.shadowDepthBuffer);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, m_gl.shadowDepthBuffer);
    // This buffer only answers whether a 24-bit depth attachment makes the framebuffer complete;
    // the depth pass draws into the shadow texture. One pixel answers that as well as the largest
    // map, whose storage the driver would clear (16 MB) only to give it back at the first pass.
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, 1, 1);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 m_gl.shadowDepthBuffer);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT)
        std::fputs("FBO Error!\n", stderr);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);

    // This first map is drawn again at the window's own size when the window is first sized
    // (OnSize), so its storage is made at that size now: the driver zero-fills fresh storage, and
    // the second drawing then reuses it.
    const CViewSizes& sizes = m_state.Sizes();
    if (sizes.StartWindowWidth() > 0 && sizes.StartWindowHeight() > 0) {
        m_shadowStorageWidth = sizes.StartWindowWidth();
        m_shadowStorageHeight = sizes.StartWindowHeight();
        m_state.ShadowMapSizeFor(m_shadowStorageWidth, m_shadowStorageHeight);
        m_shadowStorageAhead = m_shadowStorageWidth > 0 && m_shadowStorageHeight > 0;
    }
    m_state.ApplySettings();
    RenderShadowMap();
}

void CSceneRenderer::BindShadowTarget() {
    // Until the window is first sized the map may be drawn into a corner of larger storage.
    const int w = m_shadowStorageAhead ? m_shadowStorageWidth : m_state.Sizes().ShadowMapWidth();
    const int h = m_shadowStorageAhead ? m_shadowStorageHeight : m_state.Sizes().ShadowMapHeight();
    if (m_shadowTargetWidth != w || m_shadowTargetHeight != h) {
        // The window's depth buffer holds 24 bits, and so does the map drawn in its place.
        glBindTexture(GL_TEXTURE_2D, m_gl.shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_gl.shadowFramebuffer);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D,
                                  m_gl.shadowTexture, 0);
        // The renderbuffer made at start-up to test the framebuffer object is no longer attached:
        // it keeps no storage at all from here on.
        if (m_gl.shadowDepthBuffer != 0) {
            glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, m_gl.shadowDepthBuffer);
            glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, 0, 0);
            glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
        }
        m_shadowTargetWidth = w;
        m_shadowTargetHeight = h;
        return;
    }
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_gl.shadowFramebuffer);
}

void CSceneRenderer::RenderShadowMap() {
    if (!m_glReady || !MakeCurrent()) return;
    GlSinkObjects sinkObjects(m_gl);
    CompileSceneryListsInUse();  // the depth pass may be the first to draw a kind
    const CViewSizes& sizes = m_state.Sizes();
    const AquariumSettings& settings = m_state.Settings();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyFrustum(sizes.WindowWidth(), sizes.WindowHeight());
    float projection[16], view[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (settings.showShadow) ApplyLookAt(LightLook());
    glGetFloatv(GL_MODELVIEW_MATRIX, view);

    // The depth pass draws straight into the shadow texture through the framebuffer object, at the
    // map's own size, so no depth image is copied out of the window each frame.
    // The colour pass is rasterised before the depth pass is sent: the software renderer holds each
    // pass's binned triangles until it has drawn them, and two passes held at once made the peak
    // about 6 MB higher. Without a colour pass since the last wait (the start-up's maps) the depth
    // pass is sent at once.
    if (std::exchange(m_colourPassSent, false)) glFinish();
    if (settings.showShadow) BindShadowTarget();
    glViewport(0, 0, sizes.ShadowMapWidth(), sizes.ShadowMapHeight());
    glClear(GL_DEPTH_BUFFER_BIT);
    glShadeModel(GL_FLAT);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_NORMALIZE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, 0.0f);

    if (settings.showShadow) {
        m_turnPassShows = TurnPassShows::kDepthOnly;
        DrawScenePass(false);
        m_turnPassShows = TurnPassShows::kEverything;
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }

    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);

    ShadowLookupMatrix(projection, view, m_gl.shadowTextureMatrix);
}

void CSceneRenderer::CompileSceneryListsInUse() {
    // The rock's and the decoration's lists are large and the start tank shows neither: each is
    // compiled before the first pass that draws its kind, and not at all if none does.
    for (int kind = 0; kind < kPlantKindCount; ++kind) {
        const PlantKindOps* row = PlantKindTable(kind);
        if (row && row->prepare && m_state.Settings().plantCount[kind] > 0)
            row->prepare(m_state.Plants().ObjectsOf(*row));
    }
}

void CSceneRenderer::DrawFrame() {
    const auto start = std::chrono::steady_clock::now();
    // The lists and wire shapes the passes make through the drawing sink are kept with the rest.
    GlSinkObjects sinkObjects(m_gl);
    CFrameStats& stats = m_state.Stats();
    const CViewSizes& sizes = m_state.Sizes();
    m_state.ApplySettings();
    // A window exposed without ever being sized keeps the start-up map, which must fill its storage.
    if (std::exchange(m_shadowStorageAhead, false) && ShadowStorageMisfits()) RenderShadowMap();
    CompileSceneryListsInUse();
    if (stats.FrameCount() == 0) startup_trace::Mark("first frame begins");

    UpdateCamera();
    m_frameState = {sizes.WindowWidth(), sizes.WindowHeight(), m_state.Input().Zoom(), m_gl.shadowTexture,
                    m_state.Settings().fogSetting};
    SetFrameState(m_frameState);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    m_lastFramePasses.clear();
    for (const FramePass pass : m_state.FramePasses()) {
        const std::uint64_t fishPasses = stats.TurnCount();
        if (m_passWatch) m_passWatch(pass, false);
        DrawPass(pass);
        if (m_passWatch) m_passWatch(pass, true);
        m_lastFramePasses.push_back({pass, stats.TurnCount() != fishPasses});
    }
    glFinish();
    if (stats.FrameCount() == 0) startup_trace::Mark("first frame finished");

    const auto end = std::chrono::steady_clock::now();
    stats.FrameDrawn(std::chrono::duration<double, std::milli>(end - start).count());
}

void CSceneRenderer::DrawPass(FramePass pass) {
    // Each pass starts from the frame's state (render/FrameState.h) and leaves it so; the turn pass
    // begins and ends there too. The current colour is no part of it, and three passes draw in the
    // colour the pass before them left: the help's letters in the one the last frame ended with, the
    // plant layer's plants, without a front tint, in the lit scene's, and the ripple's grid in the
    // plant layer's (its front tint).
    switch (pass) {
        case FramePass::kHelpText:
            DrawHelpText();
            if (m_state.Stats().FrameCount() == 0) startup_trace::Mark("first frame: help text");
            break;
        case FramePass::kDimStep:
            // The dimmed pass's game step still runs, drawing nothing: the colour pass shades the
            // shadowed parts itself.
            if (!m_state.AllEaten()) {
                DrawBackdropQuad(false);
                m_turnPassShows = TurnPassShows::kNothing;
                RunTurnPass();
                m_turnPassShows = TurnPassShows::kEverything;
            }
            break;
        case FramePass::kDimScene:
            glLightfv(GL_LIGHT0, GL_AMBIENT, kDimAmbient.data());
            glLightfv(GL_LIGHT0, GL_DIFFUSE, kDimDiffuse.data());
            if (!m_state.AllEaten()) {
                m_turnPassShows = TurnPassShows::kNothing;
                DrawScenePass(true);
                m_turnPassShows = TurnPassShows::kEverything;
            }
            glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient.data());
            glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse.data());
            break;
        case FramePass::kLitScene:
            glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient.data());
            glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse.data());

            // The shadow lookup on unit 0, its planes taken under the camera's modelview.
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m_gl.shadowTexture);
            glEnable(GL_TEXTURE_2D);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
            SetShadowTexGen(true);
            glTexGenfv(GL_S, GL_EYE_PLANE, &m_gl.shadowTextureMatrix[0]);
            glTexGenfv(GL_T, GL_EYE_PLANE, &m_gl.shadowTextureMatrix[4]);
            glTexGenfv(GL_R, GL_EYE_PLANE, &m_gl.shadowTextureMatrix[8]);
            glTexGenfv(GL_Q, GL_EYE_PLANE, &m_gl.shadowTextureMatrix[12]);

            if (m_state.Stats().FrameCount() == 0) startup_trace::Mark("first frame: dim pass");
            if (!m_state.AllEaten()) DrawScenePass(true);  // its turn pass ends in the frame's state
            if (m_state.Stats().FrameCount() == 0) startup_trace::Mark("first frame: colour pass");
            glDisable(GL_TEXTURE_2D);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
            break;
        case FramePass::kPlantLayer:
            DrawPlantLayer();
            if (m_state.Stats().FrameCount() == 0) startup_trace::Mark("first frame: plant layer");
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
            break;
        case FramePass::kRippleOverlay:
            // The copied frame on unit 0, modulated by the lit grid, its coordinates the grid's own.
            glEnable(GL_TEXTURE_2D);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            SetShadowTexGen(false);
            DrawRippleOverlay();
            SetShadowTexGen(true);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
            glDisable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, m_gl.shadowTexture);
            break;
        case FramePass::kShadowMap:
            // Drawn from the light: the camera's matrices come back after it.
            m_colourPassSent = true;
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            RenderShadowMap();
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
            glPopMatrix();
            // A map of powers of two is drawn in a viewport of its own size.
            glViewport(0, 0, m_frameState.windowWidth, m_frameState.windowHeight);
            break;
    }
}

std::vector<std::uint8_t> CSceneRenderer::ReadLastFrame(int& width, int& height) {
    width = m_state.Sizes().WindowWidth();
    height = m_state.Sizes().WindowHeight();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (!MakeCurrent()) return {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void CSceneRenderer::DrawScenePass(bool colourPass) {
    bool floorKept = false;
    if (colourPass) {
        glPushMatrix();
        glColor3f(1.0f, 1.0f, 1.0f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        glAlphaFunc(GL_GREATER, 0.0f);
        glEnable(GL_ALPHA_TEST);
        glActiveTexture(GL_TEXTURE1);
        glEnable(GL_TEXTURE_2D);
        glPushMatrix();
        const bool onePass = m_state.Road().shadeInOnePass && m_turnPassShows == TurnPassShows::kEverything;
        if (onePass) BeginOnePassShading();
        const AquariumSettings& settings = m_state.Settings();
        const int theme = settings.background;
        if (settings.showTerra && theme >= 0 && theme <= 3) glBindTexture(GL_TEXTURE_2D, FloorTexture(theme));
        if (settings.showTerra && !OwnPictureShown()) {
            glPushMatrix();
            const std::array<float, 3> shift = SeaFloorShift(m_state.Bounds().yMin);
            glTranslatef(shift[0], shift[1], shift[2]);
            m_floorDrawing.SetTheme(m_state.SeaFloor(), theme);
            m_floorDrawing.FitWindow(m_state.SeaFloor(), m_state.Sizes().WindowWidth(),
                                     m_state.Sizes().WindowHeight());
            // Only a theme's own picture is kept as the camera sees it.
            const unsigned picture = theme >= 0 && theme <= 3 ? m_gl.backgroundTex[theme] : 0;
            const bool kept = PrepareFloorPicture(picture);
            floorKept = kept;
            if (kept) {
                BeginFloorPicture();
                // Lit from its opaque colour, an opaque picture gives every fragment of the floor
                // an alpha of one: the alpha test passes it and blending writes it unchanged, yet
                // both cost every fragment (blending reads the frame under it).
                const bool opaque = onePass && picture != 0 && m_gl.backgroundOpaque[theme];
                if (opaque) {
                    glDisable(GL_BLEND);
                    glDisable(GL_ALPHA_TEST);
                }
                m_floorDrawing.DrawClipped();
                if (opaque) {
                    glEnable(GL_BLEND);
                    glEnable(GL_ALPHA_TEST);
                }
                EndFloorPicture(picture);
            } else {
                m_floorDrawing.Draw();
            }
            glPopMatrix();

            // The compiled plants and the decoration go through the drawing sink, as the plant layer.
            // Untextured kinds: in the one pass white stands in, as the picked shade goes through unit 1.
            DrawPlantKinds(PlantPass::kFloor, onePass ? m_gl.whiteTex : 0);
        }
        glPopMatrix();
        if (onePass) EndOnePassShading();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_BLEND);
        glPopMatrix();
    }
    // The backdrop stands behind everything the shadow falls on: it stays out of the depth pass.
    // Where the floor just drawn covers whole rows, every fragment of the backdrop would fail the
    // depth test: those rows are left out.
    const bool scissored = floorKept && m_floorCoveredRows > 0;
    if (scissored) {
        const CViewSizes& sizes = m_state.Sizes();
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, m_floorCoveredRows, sizes.WindowWidth(),
                  std::max(0, sizes.WindowHeight() - m_floorCoveredRows));
    }
    DrawBackdropQuad(colourPass);
    if (scissored) glDisable(GL_SCISSOR_TEST);
    RunTurnPass();
}

// Unit 0 holds the shadow test s (1 lit, 0 shadowed), unit 1 the scenery's picture t, lighting a
// quarter of the lit shade P. Unit 0 makes the dim shade's quarter D = share * P + (1 - share) *
// specular / 4, unit 1 picks between P and D by s and scales by four (clamped, as lighting is),
// unit 2 multiplies in t: lit = min(4P, 1) * t, shadowed = 4D * t, one fill for both.
void CSceneRenderer::BeginOnePassShading() {
    GLfloat ambient[4], diffuse[4], specular[4], share[4];
    for (int c = 0; c < 4; ++c) {
        ambient[c] = (kLightAmbient[c] + kGlobalAmbient[c]) / kLitScale;
        diffuse[c] = kLightDiffuse[c] / kLitScale;
        specular[c] = kLightSpecular[c] / kLitScale;
        share[c] = kDimShare[c];
    }
    // The constant's alpha carries the specular's quarter (light times material, both
    // kLightSpecular), the same in every channel.
    share[3] = kLightSpecular[0] * kLightSpecular[0] / kLitScale;
    // Lighting's alpha is the material's alone; the quartered light leaves it as it was.
    ambient[3] = diffuse[3] = specular[3] = 1.0f;
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kNoAmbient);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);

    glActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_INTERPOLATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_CONSTANT);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, GL_CONSTANT);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_COLOR);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, share);
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 1.0f);
    // Shadowed fragments keep their alpha: they are drawn, dim, not dropped.
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1.0f);

    glActiveTexture(GL_TEXTURE2);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_gl.whiteTex);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_TEXTURE1);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);

    // Last, so the scenery binds its pictures on unit 1 as it always does.
    glActiveTexture(GL_TEXTURE1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_INTERPOLATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, kLitScale);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
}

// Back to the lit lighting and plain texturing for what the pass draws after the scenery; unit 1
// stays active, as the scene pass left it.
void CSceneRenderer::EndOnePassShading() {
    glActiveTexture(GL_TEXTURE2);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glActiveTexture(GL_TEXTURE1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kGlobalAmbient);
    glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse.data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, kLightSpecular.data());
}
