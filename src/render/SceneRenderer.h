#pragma once
// The renderer: every scene object, the GL objects the passes share (SceneGlObjects) and the passes
// of a frame, in the order the frame draws them. It owns no window: the window hands it a way to
// make its context current, its sizes, and the input as commands.
#include <QString>

#include <array>
#include <bitset>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "models/fish/FishKinds.h"
#include "platform/FrameFigures.h"
#include "models/scenery/Scenery.h"
#include "scene/Bubbles.h"
#include "scene/Commands.h"
#include "scene/SeaFloor.h"
#include "geometry/ViewGeometry.h"
#include "settings/Settings.h"
#include "sim/FishNet.h"
#include "sim/FoodDrop.h"
#include "render/SceneGlObjects.h"
#include "render/BubblesDrawing.h"
#include "render/SeaFloorDrawing.h"
#include "tank/Tank.h"

class QOpenGLContext;
class CFish24;
class CPictureShow;
class CRippleEffect;
class CPicturePreload;
class ITextureLoader;
struct PreparedPicture;

// Whether every texel of a picture's first level has full alpha; then so has every smaller level
// and every texel filtered from them. A picture not read counts as not opaque.
bool PictureOpaque(const PreparedPicture& picture);

struct Point3d {
    double x = 0, y = 0, z = 0;
};

// The curved backdrop: a 6 x 6 Bezier net and the list it is tessellated into.
struct BackdropPatch {
    Point3d points[6][6];
    unsigned list = 0;
};

inline Point3d AddPoints(Point3d a, Point3d b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Point3d ScalePoint(double k, Point3d p) {
    return {k * p.x, k * p.y, k * p.z};
}

// Point of the degree-5 Bezier curve through six points at t (P5 at t = 0, P0 at t = 1).
Point3d EvalBezier5(float t, const Point3d* points);

// The metrics in ems of one of the 3D help text's characters. The font's 256 display lists are the
// view's (SceneGlObjects::fontListBase): list c draws character c once a text has written c; until
// then it is empty.
struct GlyphMetricsFloat {
    float blackBoxX = 0, blackBoxY = 0;  // size of the glyph's bounding box
    float originX = 0, originY = 0;      // upper-left corner of the bounding box
    float cellIncX = 0, cellIncY = 0;    // how far the list moves the origin
};

// The point picked under the pointer in the net's plane: each axis is latched until a consumer (a
// food drop, the net) takes the pair.
extern float g_pickX, g_pickY;
extern std::uint8_t g_pickXFound, g_pickYFound;

// How picking finds what lies under the pointer: by clipping the proxies against the pick window
// (the default), or with OpenGL selection renders, the reference it is checked against.
enum class PickMethod { kClipping, kSelection };

// Where the frame's passes draw, in the order the frame draws them (FramePasses). A scene pass ends
// with the game's step: the tank moves once per scene pass, shown or not.
enum class FramePass {
    kHelpText,      // the 3D help, when shown
    kDimStep,       // one-pass shading: the backdrop's colours step on and the tank steps, unseen
    kDimScene,      // two-pass shading: the shadowed scene, dim, then the tank steps, unseen
    kLitScene,      // the lit scene (floor, floor plants, backdrop), then the tank steps, shown
    kPlantLayer,    // the plants in front of the creatures
    kRippleOverlay, // the ripple tool's copy of the frame
    kShadowMap,     // the depth pass from the light for the next frame, then the tank steps
};

// One pass of a drawn frame, and whether the tank stepped in it.
struct FramePassRecord {
    FramePass pass;
    bool tankStepped;
};

class CSceneRenderer {
public:
    // The renderer reads `settings` (the application's) every frame and tells the tank its counts.
    explicit CSceneRenderer(AquariumSettings& settings);
    ~CSceneRenderer();
    CSceneRenderer(const CSceneRenderer&) = delete;
    CSceneRenderer& operator=(const CSceneRenderer&) = delete;

    // What the window gives: a way to make its GL context current, and the screen's size in device
    // pixels with the window's own, before InitGL.
    void SetContextHook(std::function<bool()> makeCurrent) { m_makeCurrent = std::move(makeCurrent); }
    void SetScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight);
    // Run by InitGL once the scene is set up, before the first pass draws (the window builds the
    // windows whose loading draws random numbers there).
    void SetBeforeFirstPassHook(std::function<void()> hook) { m_beforeFirstPass = std::move(hook); }

    // Start-up work run while the window and its context are made (see the .cpp); InitGL ends it.
    void StartPicturePreload();
    void StartBuildingAhead();
    // Stops what start-up still runs (the window is going away before the first frame).
    void StopStartupWork();
    // With the window's context current: the GL state, the pictures, the scene and the first shadow
    // map. False when start-up cannot go on (FatalStartupError says so).
    void InitGL();
    // The window's context is gone: nothing is drawn again.
    void ContextLost() { m_glReady = false; }
    // The window's context is about to go: with it current, deletes every GL object the renderer
    // made; nothing is drawn, uploaded or made current again.
    void ReleaseGL();
    // The loader of the user's pictures: textures of this renderer's context, kept in its GL objects
    // until freed or released.
    std::unique_ptr<ITextureLoader> NewPictureLoader();
    bool GlReady() const { return m_glReady; }
    bool FatalStartupError() const { return m_fatalError; }
    void SetFatalStartupError() { m_fatalError = true; }

    // The window was sized to cx x cy device pixels.
    void Resize(int cx, int cy);
    // The passes this frame draws, in order, on this driver's road and with the tank as it is.
    std::vector<FramePass> FramePasses() const;
    // Draws one frame into the current context (the window swaps it); the passes it drew are
    // recorded (LastFramePasses).
    void DrawFrame();
    const std::vector<FramePassRecord>& LastFramePasses() const { return m_lastFramePasses; }
    // The zoom tool's step, while its button is held.
    void StepZoom();
    // The depth pass from the light, drawn outside a frame too (a resize).
    void RenderShadowMap();
    // The settings reach the tank here, between frames (before each frame and before a map drawn
    // outside one): every kind whose count in the settings is not the one the tank was last set to
    // is set to it. The settings dialogs only save; the drawing never changes the tank's make-up.
    void ApplySettings();
    void RestartGame();
    // The fish pass found the game over; the window opens the Game Over box after the frame.
    bool GameOverRequested() const { return m_gameOverRequested; }
    void ClearGameOverRequest() { m_gameOverRequested = false; }

    // The user's pictures, owned by the window; null while there is none.
    void SetPictureShow(CPictureShow* show) { m_pictureShow = show; }
    CPictureShow* PictureShow() const { return m_pictureShow; }

    // Input, as commands: the pointer at client pixel (x, y), the left button pressed and let go,
    // the middle button let go.
    void OnMouseMove(int x, int y);
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnMButtonUp(int x, int y);
    // The tool in use.
    int Tool() const { return m_tool; }
    void SetTool(int id) { m_tool = id; }
    // The camera's distance along its axis: 0 at the front glass, -20 at the deepest zoom.
    float Zoom() const { return m_zoom; }
    void SetZoom(float zoom) { m_zoom = zoom; }
    bool HelpShown() const { return m_showHelp != 0; }
    void ShowHelp(bool shown) { m_showHelp = shown ? 1 : 0; }

    // The pointer as input left it, in client pixels, with the clicks still waiting for a pass.
    struct PointerState {
        int x = 0, y = 0;
        bool moved = false;  // since the net last followed it
        bool buttonDown = false;
        bool feedClick = false, pointClick = false, sizeClick = false, netClick = false;
    };
    PointerState Pointer() const;
    // Puts the pointer at client pixel (x, y) without an event, as a test's pick asks.
    void PlacePointer(int x, int y) {
        m_mouseX = x;
        m_mouseY = y;
    }
    // Lets go of the left button and drops the clicks no pass has taken yet.
    void ReleasePointer() { m_buttonDown = m_feedClick = m_pointClick = m_sizeClick = 0; }
    // Forgets what the pick bars found last, so the next pick reports only a bar it hits.
    void ForgetLastPick() { m_lastPickX = m_lastPickY = 1e9f; }
    // Where the pick bars stand now (they sway): the vertical ones give x, the horizontal ones y.
    std::span<const Point3> VerticalPickBars() const { return m_verticalBarPos; }
    std::span<const Point3> HorizontalPickBars() const { return m_horizontalBarPos; }
    // Picking under the pointer, as a camera pass does it.
    void SwayPickBars();
    float PickCursorX();
    float PickCursorY();
    // Latches the point under the pointer and serves the feed and net tools.
    void PickUnderCursor();
    void PickFish();
    // Whether one proxy, translated to `at`, lies in the pick window of w x h pixels at the pointer.
    enum class PickProxy { kVerticalBar, kHorizontalBar, kCreature };
    bool ProxyUnderPointer(PickProxy proxy, const Point3& at, int w, int h, CFishBase* creature = nullptr);

    // The creatures and their counts.
    CTank& Tank() { return m_tank; }
    const CTank& Tank() const { return m_tank; }
    void SetFishCount(int kind, int count) { m_tank.SetFishCount(kind, count, m_bounds); }
    // The scenery of every plant kind's row.
    CTankPlants& Plants() { return m_plants; }
    const CTankPlants& Plants() const { return m_plants; }
    // The fish pass alone: the creatures drawn and the game's step, as a scene pass ends.
    void RunFishPass();

    // The built-in pictures in the order their texture names are made: the four floor themes, a
    // skin per creature kind, the plant pictures (models/scenery/PlantPictures.h). Every name is
    // made at start-up, but a picture is unpacked and uploaded only for what the tank draws: the
    // start's own pictures at start-up, any other when it is first drawn. Pictures of themes, kinds
    // and plants not in the tank so hold no storage.
    static constexpr std::size_t kFloorPictures = 0;
    static constexpr std::size_t kSkinPictures =
        kFloorPictures + std::extent_v<decltype(SceneGlObjects::backgroundTex)>;
    static constexpr std::size_t kPlantPictures = kSkinPictures + kCreatureKindCount;
    static constexpr std::size_t kBuiltInPictures = kPlantPictures + kPlantPictureCount;
    unsigned& BuiltInTexture(std::size_t picture);
    // The names to bind for a theme, a kind or a plant picture drawn `count` times: uploaded first
    // when anything is drawn with them.
    unsigned FloorTexture(int theme);
    unsigned SkinTexture(int kind, int count);
    unsigned PlantTexture(int picture, int count);
    // The built-in picture (in texture-name order) a plant kind's picture is.
    static std::size_t BuiltInPictureOf(const PlantPicture& picture) {
        return (picture.source == PlantPicture::kSkin ? kSkinPictures : kPlantPictures) +
               static_cast<std::size_t>(picture.index);
    }
    // The GL objects the passes share (names are 0 until InitGL made them).
    const SceneGlObjects& GlObjects() const { return m_gl; }
    // Tests put pictures of their own in place of the built-in ones here.
    SceneGlObjects& GlObjects() { return m_gl; }

    // The help's text: its font, one line written at the current matrix, and the metrics of
    // character `code` once a text has written it.
    void BuildOutlineFont();
    void PrintOutlineText(const char* format, ...);
    const GlyphMetricsFloat& GlyphMetrics(unsigned char code) const { return m_glyphMetrics[code]; }
    // Frames drawn with the help visible since the count was last cleared.
    int HelpFrameCount() const { return m_helpFrameCount; }
    void ResetHelpFrameCount() { m_helpFrameCount = 0; }

    CRippleEffect* Ripple() const { return m_ripple.get(); }
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    // The window's size in device pixels as the size handler last set it, and the shadow map's.
    int WindowWidth() const { return m_windowWidth; }
    int WindowHeight() const { return m_windowHeight; }
    int ShadowMapWidth() const { return m_shadowMapWidth; }
    int ShadowMapHeight() const { return m_shadowMapHeight; }
    // The shadow map's size for a window of w x h device pixels: powers of two where the driver
    // needs them, no larger than it allows.
    void ShadowMapSizeFor(int& w, int& h) const;

    // How this driver's features shape the passes, as InitGL chose; tests take each road.
    bool ShadowAmbient() const { return m_hasShadowAmbient != 0; }
    void SetShadowAmbient(bool on) { m_hasShadowAmbient = on ? 1 : 0; }
    bool ShadeInOnePass() const { return m_shadeInOnePass != 0; }
    void SetShadeInOnePass(bool on) { m_shadeInOnePass = on ? 1 : 0; }
    // Off only in tests: the creatures are then always blended and alpha tested, as if their
    // fragments' alpha could be anything.
    void SetCreatureAlphaShortcut(bool on) { m_creatureAlphaShortcut = on; }
    void SetPickMethod(PickMethod method) { m_pickMethod = method; }
    // Whether the floor is drawn straight from its own picture, as with a driver whose framebuffer
    // for the kept floor picture failed.
    void SetFloorPictureBroken(bool broken) { m_floorPictureBroken = broken; }
    int FloorCoveredRows() const { return m_floorCoveredRows; }
    void SetFloorCoveredRows(int rows) { m_floorCoveredRows = rows; }

    // Test and benchmark figures.
    std::uint64_t FrameCount() const { return m_frameCount; }
    std::uint64_t FishPassCount() const { return m_fishPassCount; }
    // Random numbers drawn (since the generator's last reset) when the first fish pass began: the
    // scene's whole set-up.
    std::uint64_t DrawsBeforeFirstFishPass() const { return m_drawsBeforeFirstFishPass; }
    // Reads the back buffer of the last frame rendered (RGBA, bottom row first).
    std::vector<std::uint8_t> ReadLastFrame(int& width, int& height);
    void PrintStats() const;

private:
    bool MakeCurrent() { return m_makeCurrent && m_makeCurrent(); }
    // Builds the mesh tables of the start tank's fish classes, and the help's glyphs, on a thread of
    // its own while the window and its GL context are made; the first pass that draws a class finds
    // its tables built (or waits for them). FinishBuildingAhead joins the thread; the first frame
    // comes after it.
    void FinishBuildingAhead();
    // Makes every built-in picture's texture name and uploads what the preload read.
    void UploadStartPictures();
    // Uploads `picture` into its name if it has no image yet; the unit's binding is kept.
    void EnsurePicture(std::size_t picture);
    // Picture `picture`'s image into its texture name, which is left bound.
    void UploadBuiltInPicture(std::size_t picture, PreparedPicture prepared);
    void InitShadowMapping();
    void UpdateCamera() {}
    void DrawScenePass(bool colourPass);
    // The shadowed scenery's dim shade made in the texture units of the lit pass (see m_shadeInOnePass).
    void BeginOnePassShading();
    void EndOnePassShading();
    // The floor's filtered picture as the camera sees it (FloorPicture.cpp): drawn again only when
    // the zoom, the window's size or the floor changed; false when the floor has to be drawn straight
    // from `picture`. Begin and End bracket the floor's list, which then reads it texel for pixel.
    bool PrepareFloorPicture(unsigned picture);
    void BeginFloorPicture();
    void EndFloorPicture(unsigned picture);
    // Binds the framebuffer object with the shadow texture, sized to the map, as the depth target.
    void BindShadowTarget();
    // Whether the shadow texture's storage is not the map's own size.
    bool ShadowStorageMisfits() const;
    void DrawHelpText();
    // Makes the glyphs of the help's fixed lines, the text work of its first frame, off the main
    // thread: run by the start-up build while nothing else reads the glyphs.
    static void MakeHelpGlyphsAhead();
    // Compiles the lists of the scenery kinds the tank now shows that were left uncompiled.
    void CompileSceneryListsInUse();
    void DrawPlantLayer();
    // The plant kinds a pass draws, in kind order, each with its pictures bound (`untextured` for a
    // kind without one).
    void DrawPlantKinds(PlantPass pass, unsigned untextured = 0);
    // What a plant row's set-up is given: the tank's bounds and the names of the row's pictures.
    PlantSite PlantSiteOf(const PlantKindOps& row);
    // The user's own picture stands in for the floor and the plants (switched on, and one shown).
    bool OwnPictureShown() const;
    void DrawRippleOverlay();
    // Without drawing, only the animated colours step on, as a drawn pass would move them.
    void DrawBackdropQuad(bool draw = true);
    // Whether every fragment the creature loop about to run draws has an alpha of exactly one.
    bool CreatureAlphaIsOne() const;
    void ReleaseScene() {}

    // Scene set-up and the drawing of the plants and the backdrop.
    void PopulateScene();
    void BuildSceneryLists();
    void DrawVerticalPickBar();
    void DrawHorizontalPickBar();
    void PrimeBubbles();
    // The pellets' one display list, given to every food drop.
    void InitFoodDrops();
    // The first of the pick bars under the pointer in index order, or -1: the bars give the picked
    // point's x (vertical ones) or y (horizontal ones).
    int FirstPickBarHit(PickProxy proxy, std::span<const Point3> bars);
    // The depth pass from the light neither picks nor takes a click: only the camera's passes do.
    bool InCameraPass() const;

    void ApplyFrontTint();
    void InitBackdropNet();
    unsigned BuildBackdropList(BackdropPatch patch, int n);
    // One pass of the frame list.
    void DrawPass(FramePass pass);

    AquariumSettings& m_settings;
    std::function<bool()> m_makeCurrent;
    std::function<void()> m_beforeFirstPass;
    // The scenery of every plant kind's row, made in the rows' order (their constructors draw).
    CTankPlants m_plants;
    Point3 m_verticalBarPos[101];
    Point3 m_horizontalBarPos[51];
    CBubbleParticles m_bubbles;
    CSeaFloor m_seaFloor;
    CTripleMeshModel m_tripleMesh;
    std::uint8_t m_hasShadowAmbient = 0;
    // Without the shadow-ambient extension the scenery is lit and dimmed in one colour pass through
    // three texture units; drivers without them draw a dimmed pass under the lit one instead.
    std::uint8_t m_shadeInOnePass = 0;
    struct FloorPictureKey {
        int theme = 0;
        float zoom = 0.0f;
        int width = 0, height = 0;
        int floorBuilds = 0;
        bool operator==(const FloorPictureKey& o) const;
    };
    FloorPictureKey m_floorPictureKey;
    int m_windowWidth = 1024, m_windowHeight = 768;
    int m_shadowMapWidth = 1024, m_shadowMapHeight = 768;
    int m_maxShadowMapSize = 0;
    int m_helpFrameCount = 0;
    // The font's lists that hold their character, and each one's metrics.
    std::bitset<256> m_fontListsCompiled;
    GlyphMetricsFloat m_glyphMetrics[256];
    void CompileFontList(int code);
    // Shown on the help's last line; read when the help appears, so an edited setting shows at the
    // next F1.
    std::string m_helpWebPage;
    bool m_helpWasVisible = false;
    int m_floorPictureRows = 1;  // the window rows the kept picture holds, from the bottom
    bool m_floorPictureBroken = false;
    // How many rows from the window's foot the kept floor covers from edge to edge.
    int m_floorCoveredRows = 0;
    std::uint8_t m_hasNpotTextures = 0;

    std::uint8_t m_showHelp = 1;
    // The user's pictures, stepped by the frame clock; the background dialog edits it.
    CPictureShow* m_pictureShow = nullptr;
    TankBounds m_bounds;
    BackdropPatch m_backdropPatch;
    int m_backdropDivisions = 0;
    // The top edge's wave offset and its direction.
    float m_backdropWave = 0.0f;
    bool m_backdropWaveRising = true;
    double m_backdropVertX[18] = {}, m_backdropVertY[18] = {}, m_backdropVertZ[18] = {};

    // Off only in tests: the creatures are then always blended and alpha tested, as if their
    // fragments' alpha could be anything.
    bool m_creatureAlphaShortcut = true;

    int m_mouseX = 0;
    int m_mouseY = 0;
    std::uint8_t m_pointerMoved = 0;
    std::uint8_t m_buttonDown = 0;
    // A grow or shrink click released before a fish pass picked under it: the next camera pass
    // still picks for it (a click is shorter than a slow frame).
    std::uint8_t m_sizeClick = 0;
    std::uint8_t m_feedClick = 0;
    std::uint8_t m_pointClick = 0;
    std::uint8_t m_netClick = 1;
    int m_tool = ID_TOOL_NET;
    std::unique_ptr<CRippleEffect> m_ripple;
    bool m_rippleTexSized = false;  // the ripple texture holds one screen
    int m_screenWidth = 1680;
    int m_screenHeight = 1050;
    // The window's size when InitGL runs, in device pixels (0 until known).
    int m_startWindowWidth = 0, m_startWindowHeight = 0;
    float m_zoom = kZoomStart;
    Point3 m_bubbleOrigin;
    // Pick-bar sway: toward increasing x (y) while set.
    std::uint8_t m_verticalSwayUp = 0;
    std::uint8_t m_horizontalSwayUp = 1;
    // What the cursor picks found last; returned while no bar is hit.
    float m_lastPickX = 0.0f;
    float m_lastPickY = 0.0f;
    PickMethod m_pickMethod = PickMethod::kClipping;

    SceneGlObjects m_gl;
    // The floor's and the bubbles' GL halves, their names in m_gl.
    CSeaFloorDrawing m_floorDrawing{m_gl.floor};
    CBubblesDrawing m_bubblesDrawing{m_gl.bubbles};
    CTank m_tank;
    std::unique_ptr<CPicturePreload> m_picturePreload;  // only during start-up
    std::thread m_buildAhead;                           // only during start-up
    std::vector<std::size_t> m_preloadedPictures;       // what it reads, in its order
    std::array<bool, kBuiltInPictures> m_pictureUploaded = {};
    bool m_gameOverRequested = false;
    bool m_glReady = false;
    bool m_fatalError = false;
    std::uint64_t m_frameCount = 0;
    std::uint64_t m_fishPassCount = 0;
    std::vector<FramePassRecord> m_lastFramePasses;
    // What the running fish pass puts on the screen: everything in the lit pass, only what casts a
    // shadow in the depth pass, nothing in the dimmed pass (its fish would show as ghosts).
    enum class FishPassShows { kEverything, kDepthOnly, kNothing };
    FishPassShows m_fishPassShows = FishPassShows::kEverything;
    // The size the shadow texture was last given as the depth target.
    int m_shadowTargetWidth = 0, m_shadowTargetHeight = 0;  // the map texture's storage
    // From the first map until the window is first sized, the map's storage is made at the size the
    // window will want, m_shadowStorageWidth x m_shadowStorageHeight, not at the map's own.
    bool m_shadowStorageAhead = false;
    bool m_colourPassSent = false;  // since the renderer last finished its work
    int m_shadowStorageWidth = 0, m_shadowStorageHeight = 0;
    std::uint64_t m_drawsBeforeFirstFishPass = 0;
    platform::CFrameFigures m_frameMs;  // constant memory, however long the run
};
