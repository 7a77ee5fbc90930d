#include "view/AquariumWnd.h"
#include "view/SurfaceFormat.h"
#include "platform/StartupTrace.h"
#include "render/GlContext.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSurfaceFormat>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/MessageBox.h"
#include "desktop/ScreenCover.h"
#include "desktop/WindowSystem.h"
#include "scene/FrameClock.h"
#include "shows/MusicShow.h"
#include "shows/PictureShow.h"
#include "settings/Settings.h"
#include "shows/WavesSound.h"
#include "ui/CountGridDlg.h"
#include "ui/GameOverDlg.h"
#include "ui/ModelessDialogs.h"

namespace {

// Whether every window `window` sits in is exposed.
bool AncestorsExposed(const QWindow& window) {
    for (const QWindow* w = window.parent(); w; w = w->parent())
        if (!w->isExposed()) return false;
    return true;
}

}  // namespace

CAquariumWnd::CAquariumWnd(AquariumSettings& settings, std::optional<DriverRoad> road)
    : m_settings(settings), m_state(settings, road), m_renderer(m_state) {
    setSurfaceType(QSurface::OpenGLSurface);
    m_toolPopup.m_runFishSettings = [this] {
        CFishSettingsDlg dlg(m_settings);
        dlg.DoModal(this);
    };
    m_toolPopup.m_runAquariumSettings = [this] {
        RunAquariumSettingsDlg(this, m_settings, m_state.Colours().Shown());
    };
    m_renderer.SetContextHook([this] { return MakeCurrent(); });
    // With both saved lists empty the music and background windows start nothing as they load (no
    // track, no slideshow, no random number): they take no part in the first frame and are built
    // once it is out. Otherwise they load before the first pass, as always.
    m_renderer.SetBeforeFirstPassHook([this] {
        m_settingsDialogsLater = SavedListsAreEmpty();
        if (!m_settingsDialogsLater) CreateSettingsDialogs();
        startup_trace::Mark("dialogs made");
    });
}

CAquariumWnd::~CAquariumWnd() {
    OnDestroy();
}

int CAquariumWnd::OnCreate() {
    // The view is given the screen's size before its GL context exists. Mesa's software driver
    // draws nothing into a window resized after its context was first bound until the next swap,
    // so a view that grew to full screen only when shown made the first frame black, and the
    // shadow map taken from that frame blacked out the floor of the second.
    resize(desktop::CoveringRect(screen() ? screen() : QGuiApplication::primaryScreen()).size());
    startup_trace::Mark("view resized");
    m_renderer.StartBuildingAhead();
    m_renderer.StartPicturePreload();
    create();
    startup_trace::Mark("window created");
    if (SetupPixelFormat()) {
        startup_trace::Mark("context current");
        int screenWidth = 1680, screenHeight = 1050;
        if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const qreal dpr = s->devicePixelRatio();
            const QRect covered = desktop::CoveringRect(s);
            screenWidth = static_cast<int>(covered.width() * dpr);
            screenHeight = static_cast<int>(covered.height() * dpr);
        }
        const qreal dpr = devicePixelRatio();
        m_state.Sizes().SetScreen(screenWidth, screenHeight, static_cast<int>(width() * dpr),
                                  static_cast<int>(height() * dpr));
        m_renderer.InitGL();
    } else {
        m_renderer.StopStartupWork();
        m_renderer.SetFatalStartupError();
    }
    m_timer.start(kFrameTickMs, Qt::PreciseTimer, this);
    startup_trace::Mark("InitGL done");
    return 0;
}

bool CAquariumWnd::MakeCurrent() {
    return m_context && m_context->MakeCurrent(this);
}

void CAquariumWnd::OnSize(int cx, int cy) {
    m_renderer.Resize(cx, cy);
}

void CAquariumWnd::OnTimer() {
    CSceneInput& input = m_state.Input();
    if (input.Zooming()) input.StepZoom();
    RenderFrame();
    const std::int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count();
    if (m_pictureShow) m_pictureShow->Step(nowMs);
    if (m_musicShow) m_musicShow->Step(nowMs);
    m_waves.Tick(m_musicShow.get());
    input.SetTool(m_toolPopup.m_selectedTool);
    // Opened once this tick has returned: a timer does not fire again while its own handler runs,
    // and the frames must go on behind the dialog.
    if (m_state.GameOverRequested() && !m_gameOverQueued) {
        m_gameOverQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_gameOverQueued = false;
                HandleGameOverRequest();
            },
            Qt::QueuedConnection);
    }
}

void CAquariumWnd::OnDestroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    m_renderer.StopStartupWork();
    m_timer.stop();
    // A game-over dialog still waiting ends with the program.
    if (m_openGameOverDlg) QMetaObject::invokeMethod(m_openGameOverDlg, "reject", Qt::QueuedConnection);
    if (m_options.stats) m_state.Stats().Print();
    // Dropping the context releases the renderer's GL objects (ReleaseGl).
    m_context.reset();
    delete m_musicDlg;
    m_musicDlg = nullptr;
    delete m_backgroundDlg;
    m_backgroundDlg = nullptr;
    m_renderer.SetPictureShow(nullptr);
    m_pictureShow.reset();
    m_musicShow.reset();
    m_renderer.ContextLost();
}

void CAquariumWnd::ReleaseGl(bool current) {
    if (std::exchange(m_glReleased, true)) return;
    // Every GL object the renderer made goes while its context is still there.
    if (current) m_renderer.ReleaseGL();
    if (m_hooks.glReleased) m_hooks.glReleased();
    m_renderer.ContextLost();
}

bool CAquariumWnd::SetupPixelFormat() {
    const QSurfaceFormat format = AquariumSurfaceFormat();
    setFormat(format);
    create();

    m_context = std::make_unique<CGlContext>();
    // However the context goes, the renderer's GL objects go first, deleted in it.
    m_context->OnAboutToBeDestroyed(this, [this](bool current) { ReleaseGl(current); });
    if (!m_context->Create(format)) {
        m_context.reset();
        platform::ShowMessage("ChoosePixelFormat failed");
        return false;
    }
    if (!m_context->MakeCurrent(this)) {
        m_context.reset();
        platform::ShowMessage("SetPixelFormat failed");
        return false;
    }
    return true;
}

bool CAquariumWnd::SavedListsAreEmpty() {
    const std::string path = SettingsFilePath();
    const MusicListSettings music = ReadMusicListSettings(path);
    const PictureListSettings pictures = ReadPictureListSettings(path, 1);
    return music.paths.empty() && music.leftOut == 0 && pictures.paths.empty() && pictures.leftOut == 0;
}

void CAquariumWnd::CreateSettingsDialogs() {
    m_settingsDialogsLater = false;
    if (m_musicDlg || m_destroyed) return;
    m_musicShow = std::make_unique<CMusicShow>();
    m_musicShow->Load();
    m_musicDlg = new CMusicSettingsDlg(nullptr, *m_musicShow);
    m_musicDlg->Create();
    m_musicDlg->hide();
    // The pictures become the renderer's textures.
    m_pictureShow = std::make_unique<CPictureShow>(m_renderer.NewPictureLoader(), this);
    m_renderer.SetPictureShow(m_pictureShow.get());
    m_pictureShow->Load();
    m_backgroundDlg = new CBackgroundSettingsDlg(nullptr, *m_pictureShow);
    m_backgroundDlg->Create();
    m_backgroundDlg->hide();
    // Built between frames, they may leave another context current: the view's is current again.
    if (m_renderer.GlReady()) MakeCurrent();
}

void CAquariumWnd::RenderFrame() {
    if (!m_renderer.GlReady() || m_runFinished || !ShownOnScreen() || !MakeCurrent()) return;
    m_inFrame = true;
    if (m_hooks.frameBegins) m_hooks.frameBegins();
    m_renderer.DrawFrame();
    FinishFrame();
    m_inFrame = false;
    if (std::exchange(m_closeAfterFrame, false)) {
        // No frame comes after this one: the window and its context go with the close.
        m_runFinished = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_hooks.closeRequest) m_hooks.closeRequest();
            },
            Qt::QueuedConnection);
    }
}

void CAquariumWnd::RequestClose() {
    // Closing lets the context go, which the frame being drawn still needs for its swap.
    if (m_inFrame) {
        m_closeAfterFrame = true;
        return;
    }
    if (m_hooks.closeRequest) m_hooks.closeRequest();
}

void CAquariumWnd::OutsideFrame(std::function<void()> what) {
    if (m_inFrame)
        QMetaObject::invokeMethod(this, std::move(what), Qt::QueuedConnection);
    else
        what();
}

void CAquariumWnd::FinishFrame() {
    const std::uint64_t frames = m_state.Stats().FrameCount();
    const bool last = m_options.frames > 0 && frames >= static_cast<std::uint64_t>(m_options.frames);
    if (last && !m_options.screenshotPath.empty()) SaveScreenshot();
    if (m_hooks.frameDrawn) m_hooks.frameDrawn();
    m_context->SwapBuffers(this);
    if (frames == 1) {
        m_firstSwap = std::chrono::steady_clock::now();
        startup_trace::Mark("first frame swapped");
        // The frame around the view draws itself once more. A compositor may map the view's surface
        // only as it redraws for some other reason (weston 10 does so for a subsurface whose first
        // picture comes after its parent's): so the view's first picture shows when it comes, not at
        // the next redraw of anything else.
        if (QWindow* outer = parent()) outer->requestUpdate();
    }
    if (m_settingsDialogsLater) {
        m_settingsDialogsLater = false;
        QMetaObject::invokeMethod(
            this, [this] { CreateSettingsDialogs(); }, Qt::QueuedConnection);
    }
    if (last) RequestClose();
}

std::string ScreenshotFormat(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return "png";
    const QByteArray suffix = QByteArray::fromStdString(name.substr(dot + 1)).toLower();
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix.toStdString() : std::string();
}

namespace {

// Writes all of `bytes` to `path`, replacing what it held; the reason when it cannot. A partly
// written regular file is removed; anything else (a device, a pipe) is left as it is.
std::string WriteWholeFile(const std::string& path, const QByteArray& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    int error = 0;
    for (qsizetype done = 0; done < bytes.size() && error == 0;) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR)
            error = errno;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0) return {};
    if (regular) ::unlink(path.c_str());
    return std::strerror(error);
}

}  // namespace

void CAquariumWnd::SaveScreenshot() {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = m_renderer.ReadLastFrame(w, h);
    std::string why = "the frame could not be read";
    if (!pixels.empty()) {
        QImage image(pixels.data(), w, h, w * 4, QImage::Format_RGBA8888);
        QImage opaque = image.mirrored(false, true).convertToFormat(QImage::Format_RGB888);
        // Encoded in memory first, so that a file that cannot be written is said once, in our words.
        const std::string format = ScreenshotFormat(m_options.screenshotPath);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, QByteArray::fromStdString(format));
        if (format.empty())
            why = "pictures of that kind cannot be written";
        else if (!writer.write(opaque))
            why = writer.errorString().toStdString();
        else
            why = WriteWholeFile(m_options.screenshotPath, bytes);
        m_screenshotSaved = !format.empty() && why.empty();
    }
    // The run still ends normally; the program's exit code reports the failure.
    if (!m_screenshotSaved)
        std::fprintf(stderr, "%s: cannot save the screenshot to %s: %s\n", platform::kAppName,
                     m_options.screenshotPath.c_str(), why.c_str());
}

void CAquariumWnd::HandleGameOverRequest() {
    if (!m_state.GameOverRequested() || m_openGameOverDlg) return;
    // Never on top of a settings dialog; when that one closes with fish in the tank again, the
    // game simply goes on.
    if (QApplication::activeModalWidget()) return;
    m_state.ClearGameOverRequest();
    if (!m_state.AllEaten()) {
        m_state.ArmGameOver();
        return;
    }
    CGameOverDlg dlg;
    m_openGameOverDlg = &dlg;
    const int result = dlg.DoModal(this);
    m_openGameOverDlg = nullptr;
    if (result != CGameOverDlg::IDOK) {
        RequestClose();
        return;
    }
    m_state.RestartGame();
    m_state.ArmGameOver();
}

bool CAquariumWnd::ShownOnScreen() const {
    // Every window it sits in must be exposed too: a child window reports itself exposed inside a
    // frame that was never mapped, where nobody would see the frames or the game they run.
    if (!isVisible() || !AncestorsExposed(*this)) return false;
    return isExposed() || m_unexposedWithFrame || (!m_exposureSaid && parent() && desktop::OnWayland());
}

void CAquariumWnd::exposeEvent(QExposeEvent*) {
    m_exposureSaid = true;
    m_unexposedWithFrame = !isExposed() && !AncestorsExposed(*this);
    if (ShownOnScreen()) RenderFrame();
}
void CAquariumWnd::resizeEvent(QResizeEvent* event) {
    const qreal dpr = devicePixelRatio();
    OnSize(static_cast<int>(event->size().width() * dpr), static_cast<int>(event->size().height() * dpr));
}
void CAquariumWnd::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_timer.timerId()) OnTimer();
}
void CAquariumWnd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // A key meant for a dialog never ends the program (view/EscapeTarget.h).
        if (QWindow* meant = m_escape.Target())
            PassEscapeOn(*meant);
        else
            RequestClose();
        return;
    }
    OnKeyDown(*event);
    QWindow::keyPressEvent(event);
}
