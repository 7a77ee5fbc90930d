#include "app/MainFrame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "app/AquariumApp.h"
#include "platform/MessageBox.h"
#include "platform/TempDir.h"

CMainFrame::CMainFrame(AquariumSettings& settings) : m_wndView(settings) {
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
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) setGeometry(screen->geometry());
    if (HasView())
        showFullScreen();
    else
        showMaximized();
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
