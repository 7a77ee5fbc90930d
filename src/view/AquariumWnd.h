#pragma once
// The full-screen window: it makes the GL context, ticks the frame clock (scene/FrameClock.h), turns
// keys and the mouse into commands for the scene state, and opens the dialogs. Every scene object and
// rule is the scene state's (scene/SceneState.h), everything drawn the renderer's
// (render/SceneRenderer.h).
#include <QBasicTimer>
#include <QCursor>
#include <QString>
#include <QWindow>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/SceneRenderer.h"
#include "scene/SceneState.h"
#include "shows/WavesSound.h"
#include "ui/ToolPopupDlg.h"
#include "view/EscapeTarget.h"

class CGlContext;
class CMusicSettingsDlg;
class CBackgroundSettingsDlg;
class CPictureShow;
class CMusicShow;

// The picture format a screenshot's file name asks for by its extension ("png" without one), in
// the form Qt's image writers name it; empty when Qt cannot write that format.
std::string ScreenshotFormat(const std::string& path);

// Hooks for tests, benchmarks and automation.
struct RunOptions {
    int frames = 0;               // quit normally after this many frames (0: run until closed)
    std::string screenshotPath;   // save the last frame rendered, in the format its name asks for
    bool stats = false;           // print frame figures at exit
    std::string frameHashesPath;  // a hash of every frame drawn, one a line (app/RunScript.h)
    std::string inputScriptPath;  // keys and clicks played in at given frames (app/RunScript.h)
    // A run that ends by itself or plays a script: nobody is there to close a message box.
    bool Unattended() const { return frames > 0 || !screenshotPath.empty() || !inputScriptPath.empty(); }
};

class CAquariumWnd : public QWindow {
public:
    // The settings are the application's: the scene and the dialogs are handed them. A road given
    // here is the one the frame takes, whatever the driver (tests).
    explicit CAquariumWnd(AquariumSettings& settings, std::optional<DriverRoad> road = std::nullopt);
    ~CAquariumWnd() override;

    // Made full-screen with its context and the scene; 0 when it could be made.
    int OnCreate();
    // Ends the frames and lets go of the context, the dialogs and the pictures.
    void OnDestroy();
    // One frame drawn and shown now, as the frame clock draws it.
    void RenderFrame();
    // One tick of the frame clock: the zoom, the frame, the pictures, the sound, the Game Over box.
    void OnTimer();

    // The scene's state and rules (the tank, the tool, the pointer, the figures), and its renderer.
    CSceneState& Scene() { return m_state; }
    const CSceneState& Scene() const { return m_state; }
    CSceneRenderer& Renderer() { return m_renderer; }
    const CSceneRenderer& Renderer() const { return m_renderer; }

    // Input as the window gets it: a key (with its text and whether it repeats), a command from the
    // keys or the tool bar, the tool bar opened at client pixel (x, y), and the tool chosen.
    bool PreTranslateMessage(int key, const QString& text, bool autoRepeat);
    // A key pressed on the keyboard: the command key it stands for (the tool keys by their place on
    // the keyboard), its text and whether it repeats, to PreTranslateMessage.
    void OnKeyDown(const QKeyEvent& event);
    void OnCommand(int id);
    void ShowToolPopup(int x, int y);
    void SelectTool(int id);
    CToolPopupDlg& ToolPopup() { return m_toolPopup; }
    // Resource number of the cursor set last: 0 for the arrow, -1 for none (hidden pointer).
    int CursorId() const { return m_cursorId; }

    // The settings windows (null until built) and the user's picture show and music.
    void CreateSettingsDialogs();
    CMusicSettingsDlg* MusicDialog() const { return m_musicDlg; }
    CBackgroundSettingsDlg* BackgroundDialog() const { return m_backgroundDlg; }
    CPictureShow* PictureShow() const { return m_pictureShow.get(); }
    CMusicShow* MusicShow() const { return m_musicShow.get(); }
    // The waves sound was stopped for the user's music and must start again when it ends.
    bool WavesStopped() const { return m_waves.Stopped(); }

    // What the owner wires in: what Esc and the end of a --frames run do, the about box (F12),
    // the opener of the product's web page (F1; tests replace it).
    struct Hooks {
        std::function<void()> closeRequest;
        std::function<void()> aboutRequest;
        std::function<bool(const std::string&)> openWebPage;
        // Test hooks: as a frame begins (before the settings reach the tank), once it is drawn,
        // before it is shown (it is read back there), and once the GL objects were released as the
        // window ends, with its context still there (and current, if it could be made so).
        std::function<void()> frameBegins;
        std::function<void()> frameDrawn;
        std::function<void()> glReleased;
    };
    Hooks& Wiring() { return m_hooks; }
    void SetRunOptions(const RunOptions& options) { m_options = options; }

    // Start-up could not go on (no pixel format, a missing GL feature); the program ends with 1.
    bool FatalStartupError() const { return m_renderer.FatalStartupError(); }
    // Whether the screenshot the options asked for was written.
    bool ScreenshotSaved() const { return m_screenshotSaved; }
    // Makes the window's GL context current (tests and tools that render or pick outside a frame).
    bool MakeContextCurrent() { return MakeCurrent(); }
    // Whether the tank is on the screen as far as the window system says, which is when frames are
    // drawn: the view shown and exposed inside exposed windows, or, where the view was last said to
    // be unexposed only as the frame around it was (m_unexposedWithFrame), the frame exposed again,
    // or, on Wayland while Qt has said nothing of the view (m_exposureSaid), the frame exposed.
    bool ShownOnScreen() const;
    // When the first frame's swap returned, which is when it went to the screen; unset until then.
    std::optional<std::chrono::steady_clock::time_point> FirstSwapTime() const { return m_firstSwap; }

protected:
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool MakeCurrent();
    bool SetupPixelFormat();
    // The context is about to go, whatever drops it (made current on the window when `current`):
    // the renderer deletes every GL object it made, once, and draws nothing after.
    void ReleaseGl(bool current);
    void OnSize(int cx, int cy);
    void FinishFrame();
    // What Esc, the Game Over box's exit and the end of a --frames run ask: the owner closes the
    // program. Asked while a frame is drawn, it closes once that frame is out, and none follows.
    void RequestClose();
    // Runs `what` now, or just after the frame being drawn: a modal dialog opened inside a frame (a
    // script's key) would hold the frames until it closed, as the frame clock does not tick again
    // while its own tick runs.
    void OutsideFrame(std::function<void()> what);
    void SaveScreenshot();
    // Opens the game-over dialog the turn pass asked for, once no other modal dialog is up.
    void HandleGameOverRequest();
    // Whether the settings file holds no music track and no background picture.
    static bool SavedListsAreEmpty();
    void UpdateToolCursor();
    void SetToolCursor(int id);
    // Event position in device pixels.
    void DevicePosition(const QMouseEvent* event, int& x, int& y) const;
    // Whether this left press is the second press of a double click (the double-click handler gets it).
    bool IsSecondClick(const QMouseEvent* event);
    // An Esc the tank received that belongs to another of the program's windows goes to that window.
    void PassEscapeOn(QWindow& window);

    AquariumSettings& m_settings;
    CSceneState m_state;
    CSceneRenderer m_renderer;
    Hooks m_hooks;
    RunOptions m_options;
    std::unique_ptr<CGlContext> m_context;
    QBasicTimer m_timer;
    CToolPopupDlg m_toolPopup;
    // Where an Esc the tank receives belongs: the program's end, or a window the user was in.
    CEscapeTarget m_escape{*this};
    CMusicSettingsDlg* m_musicDlg = nullptr;
    CBackgroundSettingsDlg* m_backgroundDlg = nullptr;
    // The user's pictures, stepped by the frame clock; the background dialog edits it.
    std::unique_ptr<CPictureShow> m_pictureShow;
    // The user's music, stepped by the frame clock; the music dialog edits it.
    std::unique_ptr<CMusicShow> m_musicShow;
    bool m_settingsDialogsLater = false;  // built after the first frame (their saved lists are empty)
    CWavesSwitch m_waves{m_settings};
    bool m_gameOverQueued = false;
    QWidget* m_openGameOverDlg = nullptr;
    // The view's last expose event said it was not exposed while the frame it sits in was not
    // either: news of the frame, not of the view, which follows the frame from then on. On Wayland
    // the view is a subsurface of the frame's surface, shown exactly when the frame is, but Qt's
    // Wayland client (6.4) passes the frame's exposure on to it only with the compositor's
    // configure events. Qt counts a window unexposed while its frame callback is over 100 ms late,
    // and exposes it again when the callback comes, without a word to its subsurfaces: on a loaded
    // machine the compositor took the frame's first picture late, its configure that makes the
    // window active came in that spell, and the view stayed "not exposed" for good. The tank never
    // drew; the window showed the frame's grey.
    bool m_unexposedWithFrame = false;
    // Qt has sent the view an expose event, whatever it said. Until it has, the view on Wayland
    // follows the frame: it is a subsurface of the frame's surface, which the compositor shows once
    // the frame has answered its configure (Qt then counts the frame exposed) and attached a
    // picture (it paints as it is exposed). Qt's Wayland client (6.4) passes the frame's first
    // configure on to the frame alone; the view hears of its exposure only with later configures,
    // which a compositor sends as it activates the window. Under one that shows the window without
    // activating it (weston's headless backend, a session locked as the program started) the view
    // stayed unexposed until a click, the window the frame's grey, and an unattended run never ended.
    bool m_exposureSaid = false;
    bool m_destroyed = false;
    bool m_glReleased = false;
    bool m_runFinished = false;
    bool m_inFrame = false;          // between a frame's first hook and its swap
    bool m_closeAfterFrame = false;  // a close was asked inside the frame being drawn
    bool m_screenshotSaved = false;
    std::optional<std::chrono::steady_clock::time_point> m_firstSwap;
    int m_cursorId = 0;
    std::vector<std::pair<int, QCursor>> m_cursors;
    // The last left press that could begin a double click.
    std::uint64_t m_lastPressTime = 0;
    int m_lastPressX = 0, m_lastPressY = 0;
    bool m_lastPressCounts = false;
};
