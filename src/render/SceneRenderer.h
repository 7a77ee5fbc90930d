#pragma once
// The renderer: the GL side of the scene. It draws the scene state (scene/SceneState.h) as the frame's
// list of passes, in the order the frame draws them, and where a pass ends runs the state's game
// step, drawing what it hands over; it holds the GL objects the passes share (SceneGlObjects), the
// texture uploads and the drawing of the floor, the bubbles and the ripple. It owns no window: the
// window hands it a way to make its context current.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

#include "models/scenery/PlantKinds.h"
#include "models/scenery/TableMesh.h"
#include "render/SceneGlObjects.h"
#include "render/BubblesDrawing.h"
#include "render/FrameState.h"
#include "render/SeaFloorDrawing.h"
#include "scene/FramePasses.h"

class CSceneState;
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

class CSceneRenderer {
public:
    // The renderer draws and steps `state`, which outlives it.
    explicit CSceneRenderer(CSceneState& state);
    ~CSceneRenderer();
    CSceneRenderer(const CSceneRenderer&) = delete;
    CSceneRenderer& operator=(const CSceneRenderer&) = delete;

    // What the window gives: a way to make its GL context current.
    void SetContextHook(std::function<bool()> makeCurrent) { m_makeCurrent = std::move(makeCurrent); }
    // Run by InitGL once the scene is set up, before the first pass draws (the window builds the
    // windows whose loading draws random numbers there).
    void SetBeforeFirstPassHook(std::function<void()> hook) { m_beforeFirstPass = std::move(hook); }

    // Start-up work run while the window and its context are made (see the .cpp); InitGL ends it.
    void StartPicturePreload();
    void StartBuildingAhead();
    // Stops what start-up still runs (the window is going away before the first frame).
    void StopStartupWork();
    // With the window's context current (the state given the screen's size): the GL state, the
    // driver's road, the pictures, the scene and the first shadow map. False when start-up cannot go
    // on (FatalStartupError says so).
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
    // Draws one frame into the current context (the window swaps it): the state's pass list, each
    // pass recorded with whether the tank stepped in it (LastFramePasses).
    void DrawFrame();
    const std::vector<FramePassRecord>& LastFramePasses() const { return m_lastFramePasses; }
    // The GL state the last frame's passes started from and left (render/FrameState.h).
    const FrameGlState& FrameState() const { return m_frameState; }
    // Called in every frame before and after each pass, with the pass's context current (tests: the
    // GL state a pass found and left).
    void WatchPasses(std::function<void(FramePass, bool drawn)> watch) { m_passWatch = std::move(watch); }
    // The depth pass from the light, drawn outside a frame too (a resize).
    void RenderShadowMap();
    // The turn pass alone, as a scene pass ends: the GL state set around the scene state's turn,
    // which it plays through a CGlTurnPass (GlTurnPass.cpp).
    void RunTurnPass();

    // The user's pictures, owned by the window; null while there is none.
    void SetPictureShow(CPictureShow* show) { m_pictureShow = show; }
    CPictureShow* PictureShow() const { return m_pictureShow; }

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
    // The test seam: tests put pictures, and what is known of them, of their own in place of the
    // built-in ones here. Nothing else writes the GL objects from outside.
    SceneGlObjects& TestGlObjects() { return m_gl; }

    // The help's text: its font, one line written at the current matrix, and the metrics of
    // character `code` once a text has written it.
    void BuildOutlineFont();
    void PrintOutlineText(const char* format, ...);
    const GlyphMetricsFloat& GlyphMetrics(unsigned char code) const { return m_glyphMetrics[code]; }

    CRippleEffect* Ripple() const { return m_ripple.get(); }
    // How many rows from the window's foot the kept floor covers from edge to edge: the backdrop
    // leaves them out (tests set it to compare the frame with and without that).
    int FloorCoveredRows() const { return m_floorCoveredRows; }
    void SetFloorCoveredRows(int rows) { m_floorCoveredRows = rows; }

    // Reads the back buffer of the last frame rendered (RGBA, bottom row first).
    std::vector<std::uint8_t> ReadLastFrame(int& width, int& height);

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
    // The driver's road as its version and extensions give it.
    DriverRoad ReadDriverRoad(int version) const;
    void InitShadowMapping();
    void UpdateCamera() {}
    void DrawScenePass(bool colourPass);
    // The shadowed scenery's dim shade made in the texture units of the lit pass (the one-pass road).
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
    // The ripple takes the drops the ripple tool's presses left (before it ages its waves or is laid
    // out again).
    void TakeRippleDrops();
    // Without drawing, only the animated colours step on, as a drawn pass would move them.
    void DrawBackdropQuad(bool draw = true);
    // Whether every fragment the creature loop about to run draws has an alpha of exactly one.
    bool CreatureAlphaIsOne() const;
    // The GL side of the game's turn: what the scene state's turn draws through (GlTurnPass.cpp).
    class CGlTurnPass;
    void ReleaseScene() {}

    // The drawing half of the scene's set-up: the scenery's lists and the bubbles' pictures.
    void CompileSetUpLists();
    void DrawVerticalPickBar();
    void DrawHorizontalPickBar();
    void LoadBubblePictures();
    // The pellets' one display list, given to every food drop.
    void InitFoodDrops();

    void ApplyFrontTint();
    void InitBackdropNet();
    unsigned BuildBackdropList(BackdropPatch patch, int n);
    // One pass of the frame list.
    void DrawPass(FramePass pass);

    CSceneState& m_state;
    std::function<bool()> m_makeCurrent;
    std::function<void()> m_beforeFirstPass;
    CTripleMeshModel m_tripleMesh;
    struct FloorPictureKey {
        int theme = 0;
        float zoom = 0.0f;
        int width = 0, height = 0;
        int floorBuilds = 0;
        bool operator==(const FloorPictureKey& o) const;
    };
    FloorPictureKey m_floorPictureKey;
    // The font's lists that hold their character, and each one's metrics.
    std::bitset<256> m_fontListsCompiled;
    GlyphMetricsFloat m_glyphMetrics[256];
    void CompileFontList(int code);
    int m_floorPictureRows = 1;  // the window rows the kept picture holds, from the bottom
    int m_floorCoveredRows = 0;

    // The user's pictures, stepped by the frame clock; the background dialog edits it.
    CPictureShow* m_pictureShow = nullptr;
    BackdropPatch m_backdropPatch;
    int m_backdropDivisions = 0;
    // The top edge's wave offset and its direction.
    float m_backdropWave = 0.0f;
    bool m_backdropWaveRising = true;
    double m_backdropVertX[18] = {}, m_backdropVertY[18] = {}, m_backdropVertZ[18] = {};

    std::unique_ptr<CRippleEffect> m_ripple;
    bool m_rippleTexSized = false;  // the ripple texture holds one screen

    SceneGlObjects m_gl;
    // The floor's and the bubbles' GL halves, their names in m_gl.
    CSeaFloorDrawing m_floorDrawing{m_gl.floor};
    CBubblesDrawing m_bubblesDrawing{m_gl.bubbles};
    std::unique_ptr<CPicturePreload> m_picturePreload;  // only during start-up
    std::thread m_buildAhead;                           // only during start-up
    std::vector<std::size_t> m_preloadedPictures;       // what it reads, in its order
    std::array<bool, kBuiltInPictures> m_pictureUploaded = {};
    bool m_glReady = false;
    bool m_fatalError = false;
    std::vector<FramePassRecord> m_lastFramePasses;
    FrameGlState m_frameState;
    std::function<void(FramePass, bool drawn)> m_passWatch;
    // What the running turn pass puts on the screen: everything in the lit pass, only what casts a
    // shadow in the depth pass, nothing in the dimmed pass (its fish would show as ghosts).
    enum class TurnPassShows { kEverything, kDepthOnly, kNothing };
    TurnPassShows m_turnPassShows = TurnPassShows::kEverything;
    // The size the shadow texture was last given as the depth target.
    int m_shadowTargetWidth = 0, m_shadowTargetHeight = 0;  // the map texture's storage
    // From the first map until the window is first sized, the map's storage is made at the size the
    // window will want, m_shadowStorageWidth x m_shadowStorageHeight, not at the map's own.
    bool m_shadowStorageAhead = false;
    bool m_colourPassSent = false;  // since the renderer last finished its work
    int m_shadowStorageWidth = 0, m_shadowStorageHeight = 0;
};
