#include "ui/ToolPopupDlg.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include "desktop/WindowSystem.h"
#include "desktop/WorkAreaFit.h"
#include "ui/AquariumSettingsDlg.h"
#include "ui/CountGridDlg.h"
#include "ui/DialogUnits.h"

namespace {

// The strip's buttons, left to right, in dialog units of its template: 34 x 18 each at y 0.
struct ToolButton {
    CSkinButton CToolPopupDlg::*member;
    const char* name;
    int x;
    const char* tooltip;  // null: no tip and no icon
    int icon;
    void (CToolPopupDlg::*handler)();
};

const ToolButton kButtons[] = {
    {&CToolPopupDlg::m_feedButton, "feed", 0, "Feed Fish", 133, &CToolPopupDlg::OnToolFeed},
    {&CToolPopupDlg::m_touchButton, "touch", 34, "Touch Fish", 160, &CToolPopupDlg::OnToolTouch},
    {&CToolPopupDlg::m_fishSettingsButton, "fish", 66, "Add/Delete Fish", 180,
     &CToolPopupDlg::OnFishSettings},
    {&CToolPopupDlg::m_cameraButton, "camera", 100, "Camera ", 136, &CToolPopupDlg::OnToolCamera},
    {&CToolPopupDlg::m_rippleButton, "ripple", 134, "Ripple", 232, &CToolPopupDlg::OnToolRipple},
    {&CToolPopupDlg::m_aquariumSettingsButton, "aquarium", 168, "Aquarium Settings", 137,
     &CToolPopupDlg::OnAquariumSettings},
    {&CToolPopupDlg::m_netButton, "net", 232, nullptr, 0, &CToolPopupDlg::OnToolNet},
    {&CToolPopupDlg::m_pointerButton, "pointer", 269, nullptr, 0, &CToolPopupDlg::OnToolPointer},
};

constexpr int kButtonWidthUnits = 34;
constexpr int kButtonHeightUnits = 18;
constexpr int kIconSize = 40;

}  // namespace

void RunAquariumSettingsDlg(QWindow* owner, AquariumSettings& settings, ColourPhases& phases) {
    CAquariumSettingsDlg dlg(settings, phases);
    dlg.DoModal(owner);
}

CToolPopupDlg::CToolPopupDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_netButton(this),
      m_pointerButton(this),
      m_rippleButton(this),
      m_cameraButton(this),
      m_fishSettingsButton(this),
      m_feedButton(this),
      m_aquariumSettingsButton(this),
      m_touchButton(this) {
    // The strip ends at the sixth button; the net and pointer buttons lie beyond it, so keys 8 and 7
    // reach those tools.
    setFixedSize(kWidth, kHeight);
    for (const ToolButton& b : kButtons) {
        CSkinButton& button = this->*b.member;
        button.setObjectName(QString::fromLatin1(b.name));
        button.setAutoDefault(false);
        button.setGeometry(DialogUnits(b.x, 0, kButtonWidthUnits, kButtonHeightUnits));
        connect(&button, &QPushButton::clicked, this, b.handler);
    }
}

CToolPopupDlg::~CToolPopupDlg() = default;

void CToolPopupDlg::OnInitDialog(const QPoint& screenPos) {
    for (const ToolButton& b : kButtons) {
        if (!b.tooltip) continue;
        CSkinButton& button = this->*b.member;
        button.SetTooltipText(QString::fromLatin1(b.tooltip), true);
        button.SetIcon(b.icon, b.icon, kIconSize, kIconSize);
    }
    QPoint at = screenPos;
    // A strip that would run off the work area moves back onto it, so every button can be reached:
    // a desktop's panel comes up over the tank while the strip has the keyboard.
    if (QScreen* screen = QGuiApplication::screenAt(screenPos))
        at = desktop::KeepOnWorkArea(QRect(at, size()), QMargins(), QMargins(), desktop::WorkAreaOf(screen))
                 .topLeft();
    // A strip inside the view's window is placed in that window's pixels.
    const QWindow* inside = windowHandle() ? windowHandle()->parent() : nullptr;
    move(inside ? inside->mapFromGlobal(at) : at);
}

namespace {

// While the strip is up as a popup of the tank, the tank's input is the strip's: keys go to the
// strip's focused button (Esc ends it, Space presses the button), and pointer input in the tank does
// nothing, as while a modal dialog is up. Only the tank's own windows are watched: a dialog the strip
// opens is modal itself.
class TankInputToStrip : public QObject {
public:
    TankInputToStrip(QDialog* strip, QWindow* tank) : m_strip(strip), m_tank(tank) {
        qApp->installEventFilter(this);
    }
    ~TankInputToStrip() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        // The tank's window and the windows inside it (the view in its container), but the strip's
        // own where it opens inside the view.
        if (!receiver->isWindowType()) return false;
        const QWindow* window = static_cast<QWindow*>(receiver);
        for (; window->parent(); window = window->parent())
            if (window == m_strip->windowHandle()) return false;
        if (window != m_tank) return false;
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride: {
                QWidget* target = m_strip->focusWidget() ? m_strip->focusWidget() : m_strip;
                const auto* key = static_cast<QKeyEvent*>(event);
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                               static_cast<ushort>(key->count()));
                QCoreApplication::sendEvent(target, &copy);
                return true;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                return true;
            default:
                return false;
        }
    }

private:
    QDialog* m_strip;
    QWindow* m_tank;
};

}  // namespace

namespace {

// A Wayland compositor's X server for X clients: its outputs are named so.
bool OnCompositorsXServer() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->name().startsWith(QLatin1String("XWAYLAND"))) return true;
    return false;
}

}  // namespace

bool CToolPopupDlg::PlacedByParent() {
    // A Wayland client cannot place a window of its own on the screen; the compositor places a
    // popup relative to its parent surface, where asked. On its X server the compositor puts a
    // new window where it likes, and keeps one that bypasses it under the full-screen tank: the
    // strip opens inside the view's own window there.
    return desktop::OnWayland() || OnCompositorsXServer();
}

int CToolPopupDlg::DoModal(const QPoint& screenPos) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
    QWindow* top = m_owner;
    while (top && top->parent()) top = top->parent();
    // On a compositor's X server the strip's window opens inside the view's.
    QWindow* inside = m_owner && OnCompositorsXServer() ? m_owner : nullptr;
    if ((desktop::OnWayland() && top) || inside) {
        // A popup surface without a grab (or a window inside the tank's): placed at the pointer
        // relative to the tank, and, unlike a grabbing menu popup, not dismissed by a click
        // elsewhere. It gets no keyboard of its own, so the tank's keys are passed to it while it
        // is up.
        setWindowFlags((inside ? Qt::Dialog : Qt::ToolTip) | Qt::FramelessWindowHint);
        setWindowModality(Qt::NonModal);
        winId();
        if (inside)
            windowHandle()->setParent(inside);
        else
            windowHandle()->setTransientParent(top);
        OnInitDialog(screenPos);
        setResult(IDCANCEL);
        QEventLoop loop;
        const QMetaObject::Connection ended = connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        {
            TankInputToStrip input(this, top);
            show();
            // The focus a dialog gives its first button when the desktop activates it; a popup is
            // never activated.
            if (!focusWidget() && nextInFocusChain() != this) nextInFocusChain()->setFocus();
            loop.exec();
        }
        disconnect(ended);
        // A window of its own again.
        if (inside) windowHandle()->setParent(nullptr);
        return result() == IDOK ? IDOK : IDCANCEL;
    }
    OnInitDialog(screenPos);
    winId();
    if (top && windowHandle()) windowHandle()->setTransientParent(top);
    return exec() == IDOK ? IDOK : IDCANCEL;
}

void CToolPopupDlg::ChooseTool(int tool) {
    m_selectedTool = tool;
    done(IDOK);
}

void CToolPopupDlg::OnFishSettings() {
    if (m_runFishSettings) m_runFishSettings();
    done(IDOK);
}

void CToolPopupDlg::OnAquariumSettings() {
    if (m_runAquariumSettings) m_runAquariumSettings();
    done(IDOK);
}
