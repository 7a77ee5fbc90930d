#pragma once
// The sea floor: a height-mapped grid of points drawn as quad strips from one display list, in the
// colour and relief of the background theme. The same points form the seabed grid from which the
// scenery and the creatures take their positions on the bottom.
//
// The grid arithmetic is in geometry/Seabed.h, apart from the GL calls, so that it runs without a
// context.

#include "geometry/Seabed.h"
#include "scene/ResourceTexture.h"

// The caustic-light quad's texture motion.
extern float g_causticJitter;
extern float g_causticScroll;

class CSeaFloor {
public:
    // `loadTexture` is the renderer's loader of the floor's pictures (none: the floor has none).
    explicit CSeaFloor(ResourceTextureLoad loadTexture = nullptr) : m_loadTexture(loadTexture) {}
    virtual ~CSeaFloor() = default;
    CSeaFloor(const CSeaFloor&) = delete;
    CSeaFloor& operator=(const CSeaFloor&) = delete;

    // Loads the textures, lays down the start shape and compiles the list. GL context current.
    void Init(int width, int depth, int amplitude);
    // Refills the heights for a theme and recompiles the list; nothing when the theme is unchanged.
    void SetTheme(int theme);
    // Calls the list, which scales x by 1.5: bracket it with glPushMatrix / glPopMatrix.
    void Draw();
    // A second list with only the quads that can show through `clip`, the projection times the
    // modelview the floor is drawn under (before the list's own scale); each run of neighbouring
    // quads of a strip stays one strip, so what is drawn is drawn from the same vertices. GL
    // context current.
    void BuildClippedList(const float clip[16]);
    // How many window rows, counted from the bottom of a viewport `height` rows high, the floor's
    // fragments can reach under `clip` (as above), with a row to spare; `height` when a point of the
    // floor lies at or behind the eye, where its projection bounds nothing.
    int RowsReached(const float clip[16], int height) const;
    void DrawClipped();
    // Draws the caustic quad only when both flags are set and the theme is 0..3.
    void ShowCaustics(int showA, int showB, int theme);

    // The GL-free halves of Init and SetTheme. InitGrid stores the sizes and lays down the start
    // shape (showing "MAP SIZE ERROR" for a floor too big for the grid); ChangeTheme stores the
    // theme, refills the heights and returns whether the list has to be rebuilt.
    void InitGrid(int width, int depth, int amplitude);
    bool ChangeTheme(int theme);

    int Width() const { return m_width; }
    int Depth() const { return m_depth; }
    int Amplitude() const { return m_amplitude; }
    int Theme() const { return m_theme; }
    unsigned List() const { return m_list; }
    // How many times the list has been compiled: what was drawn from an earlier one is out of date.
    int ListBuilds() const { return m_listBuilds; }

private:
    void BuildList();
    // Every strip, or with `clip` only the runs of quads inside its frustum.
    void DrawStrips(const float* clip = nullptr);
    void DrawCaustics(int theme);

    int m_width = 1;
    int m_depth = 1;
    int m_amplitude = 1;
    unsigned m_floorTex = 0;  // never loaded: the floor shows the theme picture bound on unit 1
    unsigned m_causticTex = 0;
    unsigned m_waterTex = 0;
    unsigned m_rayTex = 0;
    unsigned m_list = 0;
    int m_listBuilds = 0;
    unsigned m_clippedList = 0;
    int m_theme = 0;
    ResourceTextureLoad m_loadTexture = nullptr;
};
