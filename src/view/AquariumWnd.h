#pragma once
// The OpenGL window that owns the whole scene: it starts OpenGL, renders a frame every 40 ms in
// shadowed scene passes, and holds every scene object for the life of the program.
#include <QBasicTimer>
#include <QWindow>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/ToolPopupDlg.h"

class QOpenGLContext;
class CMusicSettingsDlg;
class CBackgroundSettingsDlg;

struct Point3 {
    float x = 0, y = 0, z = 0;
};

// The tank's reference bounds.
struct TankBounds {
    float xMin = 0, xMax = 0, yMax = 0, yMin = 0, zMin = 0, zMax = 0;
};

// Shadow-map sizes kept by the size handler.
extern int g_windowWidth;
extern int g_windowHeight;
extern int g_shadowMapWidth;
extern int g_shadowMapHeight;
extern int g_maxShadowMapSize;
extern unsigned g_shadowTexture;
extern unsigned g_shadowFramebuffer;
extern unsigned g_shadowDepthBuffer;
extern float g_shadowTextureMatrix[16];
// The waves sound was stopped for the user's music and must start again when it ends.
extern std::uint8_t g_wavesStopped;

// Hooks for tests, benchmarks and automation.
struct RunOptions {
    int frames = 0;              // quit normally after this many frames (0: run until closed)
    std::string screenshotPath;  // save the last frame rendered as PNG
    bool stats = false;          // print frame figures at exit
};

class CAquariumWnd : public QWindow {
public:
    CAquariumWnd();
    ~CAquariumWnd() override;

    // Window lifetime, in the order the frame drives them.
    int OnCreate();
    void OnSize(int cx, int cy);
    void OnPaint();
    void OnTimer();
    void OnDestroy();

    void InitGL();
    bool SetupPixelFormat();
    void InitScreenAndBounds();
    void WriteDefaultSettings();
    void InitShadowMapping();

    void RenderFrame();
    void StepZoom();
    void UpdateCamera() {}
    void DrawScenePass(bool colourPass);
    void RenderShadowMap();
    void DrawHelpText();
    void DrawPlantLayer();
    void DrawRippleOverlay();
    void DrawBackdropQuad();
    void RunFishPass();
    void PlayWavesSound();
    void ReleaseScene() {}

    // Set by the frame: what Esc and the end of a --frames run do.
    std::function<void()> m_closeRequest;
    RunOptions m_options;

    // Start-up could not go on (no pixel format, a missing GL feature); the program ends with 1.
    bool FatalStartupError() const { return m_fatalError; }
    bool GlReady() const { return m_glReady; }

    // Test and benchmark figures.
    std::uint64_t FrameCount() const { return m_frameCount; }
    std::uint64_t FishPassCount() const { return m_fishPassCount; }
    // Reads the back buffer of the last frame rendered (RGBA, bottom row first).
    std::vector<std::uint8_t> ReadLastFrame(int& width, int& height);
    void PrintStats() const;

    // View state (names as the rest of the program uses them).
    CToolPopupDlg m_toolPopup;
    std::uint8_t m_hasShadowAmbient = 0;
    std::uint8_t m_hasNpotTextures = 0;
    std::uint8_t m_showHelp = 1;
    std::uint8_t m_allEaten = 0;
    CMusicSettingsDlg* m_musicDlg = nullptr;
    CBackgroundSettingsDlg* m_backgroundDlg = nullptr;
    TankBounds m_bounds;
    unsigned m_backgroundTex[4] = {};
    unsigned m_fishTex[25] = {};
    unsigned m_plantTex[18] = {};
    int m_mouseX = 0;
    int m_mouseY = 0;
    std::uint8_t m_pointerMoved = 0;
    std::uint8_t m_buttonDown = 0;
    std::uint8_t m_feedClick = 0;
    std::uint8_t m_pointClick = 0;
    std::uint8_t m_netClick = 1;
    int m_tool = ID_TOOL_NET;
    unsigned m_rippleTex = 0;
    int m_screenWidth = 1680;
    int m_screenHeight = 1050;
    float m_zoom = -5.0f;

protected:
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool MakeCurrent();
    void FinishFrame();
    void SaveScreenshot();

    std::unique_ptr<QOpenGLContext> m_context;
    QBasicTimer m_timer;
    bool m_glReady = false;
    bool m_fatalError = false;
    bool m_destroyed = false;
    bool m_runFinished = false;
    std::uint64_t m_frameCount = 0;
    std::uint64_t m_fishPassCount = 0;
    std::vector<double> m_frameMs;
};
