#include "app/MainFrame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

#include "app/AquariumApp.h"
#include "platform/MessageBox.h"
#include "desktop/ScreenCover.h"
#include "platform/TempDir.h"

CMainFrame::CMainFrame(AquariumSettings& settings, std::optional<DriverRoad> road)
    : m_wndView(settings, road) {
    setWindowTitle(platform::kAppName);
}

CMainFrame::~CMainFrame() {
    m_wndView.OnDestroy();
}

int CMainFrame::OnCreate() {
    if (platform::PrivateTempDir().empty()) {
        // Not even a fallback directory could be had: without one there are no textures and no
        // settings, so the program says why and ends rather than showing a window without a scene.
        platform::ShowMessage("Error Find TempPath.", "ERROR");
        return -1;
    }
    m_container = QWidget::createWindowContainer(&m_wndView, this);
    m_container->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_container);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_container);
    m_wndView.Wiring().closeRequest = [this] { OnClose(); };
    m_wndView.Wiring().aboutRequest = [this] { CAquariumApp::OnAppAbout(&m_wndView); };
    if (m_wndView.OnCreate() != 0) return -1;
    StripWindowFrame();
    return 0;
}

void CMainFrame::StripWindowFrame() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

void CMainFrame::OnClose() {
    close();
}

void CMainFrame::ShowCoveringScreen() {
    CoverScreen();
    if (std::exchange(m_watchingScreens, true)) return;
    // A screen that changes size, or loses its mode and gets it back (Qt then swaps it for a
    // screen without a size and back), is covered anew once Qt has settled its screens.
    const auto later = [this] {
        QMetaObject::invokeMethod(
            this, [this] { CoverScreen(); }, Qt::QueuedConnection);
    };
    const auto watch = [this, later](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, later);
    };
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    connect(&m_screenPoll, &QTimer::timeout, this, [this] {
        if (desktop::CoveringRect(QGuiApplication::primaryScreen()) != m_covered) CoverScreen();
    });
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [watch, later](QScreen* screen) {
        watch(screen);
        later();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, later);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, later);
}

void CMainFrame::CoverScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect rect = desktop::CoveringRect(screen);
    // Qt's own size for the screen holds: full screen takes it. Without a mode, or after losing one
    // (Qt keeps the old size then), the X screen's size is set by hand.
    const bool qtsOwn = screen && !rect.isEmpty() && rect == screen->geometry();
    m_covered = rect;
    // Qt says nothing when its screen loses its mode, nor when the X screen changes size while its
    // screen has none: the size wanted is asked now and then, and the tank covered anew when it changes.
    if (HasView() && !m_screenPoll.isActive()) m_screenPoll.start(1000);
    // Already covering it: showing the frame again would only raise it above its own dialogs (a
    // compositor raises a window whose state is set anew).
    if (qtsOwn && HasView() && isVisible() && (windowState() & Qt::WindowFullScreen) && geometry() == rect)
        return;
    if (!rect.isEmpty()) setGeometry(rect);
    if (!HasView()) {
        showMaximized();
    } else if (qtsOwn) {
        showFullScreen();
    } else {
        // Full-screen would take the screen's size, which is none or a stale one: the X screen's
        // size, by hand.
        setWindowState(Qt::WindowNoState);
        setGeometry(rect);
        show();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    m_wndView.OnDestroy();
    event->accept();
    // Ends every event loop, also one a modal dialog runs inside a frame tick.
    QCoreApplication::quit();
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
    // The window manager and the window container pass the keyboard back and forth between this
    // frame and the view inside it as the user clicks: every key is the view's, whichever holds it.
    if (HasView()) {
        QCoreApplication::sendEvent(&m_wndView, event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        OnClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CMainFrame::focusInEvent(QFocusEvent*) {
    if (m_container) m_container->setFocus();
}
