#include "desktop/OwnedDialog.h"

#include "desktop/OwnTitleBar.h"
#include "desktop/WindowSystem.h"
#include "desktop/XDisplay.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <xcb/xcb.h>

namespace desktop {

namespace {

// The window manager's word and the requests to it, over X (below, after Qt: Xlib's macros would
// rename Qt's enumerators). Windows and atoms are X's numbers.
bool HasWindowManager();
// The window the manager says is active (the root window's _NET_ACTIVE_WINDOW); none when it names
// none.
std::optional<unsigned long> ActiveWindow();
// Whether the keyboard is in `window` or a window inside it, as the server has it once it has taken
// in every request this program made.
bool HasKeyboard(unsigned long window);
unsigned long ActiveWindowAtom();
unsigned long TheRootWindow();
// Asks the manager to make `window` active (EWMH's _NET_ACTIVE_WINDOW) on the user's behalf: the
// user closed the dialog, and so went back to the window it belongs to. Without a time: the manager
// takes its own, now. Qt's own request, an application's, carries the time of the last event the
// program saw, the key that closed the dialog; the manager has handed the keyboard to another window
// since, later, and refuses it (xfwm4 refuses an application's request then, even without a time).
void AskManagerToActivate(unsigned long window);
// Without a manager: gives `window` the keyboard, at the server's time.
void GiveKeyboard(unsigned long window);
// Has the program told of changes to the root window's properties; false when it was told already.
// UnwatchRoot undoes what WatchRoot did.
bool WatchRoot();
void UnwatchRoot();

// A window manager's requests to make the owner active again, at most: one the manager or the
// program undoes is asked again, but never without end.
constexpr int kMostRequests = 4;

// Makes the owner of a dialog that has just closed the active window again under an X window
// manager. The manager hands the keyboard on as the dialog goes, and says where (the root window's
// _NET_ACTIVE_WINDOW): when that is another window, or none, the owner is asked for. Only then: the
// program answers the manager's choice as it takes it in (the tank's frame hands the keyboard on to
// the view inside it, with a time of its own), and a request made before that would be undone by it.
// Ends once the owner is the active window and has the keyboard, once the user presses a key or a
// button, once another dialog is up, or after a few requests. The keyboard too: the tank's frame,
// made active by the manager before the owner was asked for, hands the keyboard on to the view
// inside it as the program takes that in, and the server may take the hand-over after the owner's
// activation (xfwm4 on a loaded machine): the manager then names the owner while the tank has the
// keyboard, and names the tank once it has seen that.
class CActivationReturn : public QObject, public QAbstractNativeEventFilter {
public:
    explicit CActivationReturn(QWidget& owner)
        : QObject(&owner), m_owner(owner), m_window(owner.winId()), m_activeAtom(ActiveWindowAtom()) {
        m_watching = WatchRoot();
        // The program's own answers show as changes of its active window; one may undo a request.
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
            if (now != m_owner.windowHandle()) CheckSoon();
        });
        QCoreApplication::instance()->installNativeEventFilter(this);
        qApp->installEventFilter(this);
    }
    ~CActivationReturn() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        qApp->removeEventFilter(this);
        if (m_watching) UnwatchRoot();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (m_done || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (property->atom == m_activeAtom && property->window == TheRootWindow())
            // Once the program has taken in what came before it, and answered.
            CheckSoon();
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The user acts: which window is active is the user's to say from now on.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) Finish();
        return QObject::eventFilter(watched, event);
    }

private:
    // One look for all the changes the program takes in at once: each request is an answer to one
    // of the manager's choices.
    void CheckSoon() {
        if (m_checkPending) return;
        m_checkPending = true;
        QTimer::singleShot(0, this, [this] {
            m_checkPending = false;
            Check();
        });
    }

    void Check() {
        if (m_done) return;
        // Another dialog has come up meanwhile: the keyboard is its own.
        if (!m_owner.isVisible() || QGuiApplication::modalWindow() || m_requests >= kMostRequests ||
            (ActiveWindow() == m_window && HasKeyboard(m_window))) {
            Finish();
            return;
        }
        ++m_requests;
        // The manager names the owner already: the keyboard goes back to it as the manager has it.
        if (ActiveWindow() == m_window)
            GiveKeyboard(m_window);
        else
            AskManagerToActivate(m_window);
    }

    void Finish() {
        if (m_done) return;
        m_done = true;
        deleteLater();
    }

    QWidget& m_owner;
    unsigned long m_window;
    unsigned long m_activeAtom;
    int m_requests = 0;
    bool m_checkPending = false;
    bool m_done = false;
    bool m_watching = false;  // this return asked to be told of the root window's changes
};

void ReturnActivation(QWidget& owner) {
    if (HasWindowManager())
        new CActivationReturn(owner);
    else
        // The keyboard went back to the screen as the dialog closed, and nothing hands it on.
        GiveKeyboard(owner.winId());
}

}  // namespace

QWidget* DialogOwner(const QDialog& dialog) {
    QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : QApplication::activeWindow();
    return owner != &dialog ? owner : nullptr;
}

int ExecShown(QDialog& dialog) {
    if (!OnWayland()) return dialog.exec();
    const QPointer<QDialog> guard(&dialog);
    // Modal across the runs below, so that no window it blocks is let go between two of them.
    const bool wasShowModal = dialog.testAttribute(Qt::WA_ShowModal);
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.winId();
    // Qt passes a minimise on to the compositor and at once takes the window for shown again, as
    // the compositor says nothing of it; the window is shown anew once Qt is done with the request.
    // Hiding it ends the run it is in (QDialog ends its run whenever it is hidden): a run so ended
    // is followed by another while the dialog is up.
    bool shownAnew = false;
    QObject watch;
    QObject::connect(dialog.windowHandle(), &QWindow::windowStateChanged, &watch, [&](Qt::WindowState state) {
        if (state != Qt::WindowMinimized) return;
        QMetaObject::invokeMethod(
            &watch,
            [&] {
                if (!dialog.isVisible()) return;
                shownAnew = true;
                dialog.setWindowState(dialog.windowState() & ~Qt::WindowMinimized);
                dialog.hide();
                dialog.show();
            },
            Qt::QueuedConnection);
    });
    int result = 0;
    do {
        shownAnew = false;
        result = dialog.exec();
    } while (guard && shownAnew && dialog.isVisible());
    if (guard) dialog.setAttribute(Qt::WA_ShowModal, wasShowModal);
    return result;
}

int ExecOverOwner(QDialog& dialog) {
    const QPointer<QWidget> owner = DialogOwner(dialog);
    DrawOwnTitleBar(dialog);
    const int result = ExecShown(dialog);
    // On X only: a Wayland compositor keeps the activation to itself.
    if (owner && owner->isVisible() && QGuiApplication::platformName() == QLatin1String("xcb"))
        ReturnActivation(*owner);
    return result;
}

}  // namespace desktop

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace desktop {

namespace {

// The window a property of the root window names, or none.
std::optional<unsigned long> RootWindowProperty(const char* name) {
    Display* display = QtXDisplay();
    if (!display) return std::nullopt;
    const auto values =
        XWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, name, False), XA_WINDOW, 1);
    if (!values || values->size() != 1 || values->front() == None) return std::nullopt;
    return values->front();
}

bool HasWindowManager() {
    return RootWindowProperty("_NET_SUPPORTING_WM_CHECK").has_value();
}

std::optional<unsigned long> ActiveWindow() {
    return RootWindowProperty("_NET_ACTIVE_WINDOW");
}

bool HasKeyboard(unsigned long window) {
    Display* display = QtXDisplay();
    if (!display) return false;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // Up from the window that has it to the top: Qt's windows take the keyboard themselves, or in a
    // window inside them (the tank's view).
    while (focus != None && focus != PointerRoot) {
        if (focus == window) return true;
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        if (parent == root) return false;
        focus = parent;
    }
    return false;
}

unsigned long ActiveWindowAtom() {
    Display* display = QtXDisplay();
    return display ? XInternAtom(display, "_NET_ACTIVE_WINDOW", False) : None;
}

unsigned long TheRootWindow() {
    Display* display = QtXDisplay();
    return display ? DefaultRootWindow(display) : None;
}

void AskManagerToActivate(unsigned long window) {
    Display* display = QtXDisplay();
    if (!display) return;
    AskManager(display, window, "_NET_ACTIVE_WINDOW", {2});  // the user's request; the time stays 0
}

bool WatchRoot() {
    Display* display = QtXDisplay();
    XWindowAttributes root{};
    if (!display || !XGetWindowAttributes(display, DefaultRootWindow(display), &root) ||
        (root.your_event_mask & PropertyChangeMask))
        return false;
    // Added to what the program is told of already (Qt's own choice).
    XSelectInput(display, DefaultRootWindow(display), root.your_event_mask | PropertyChangeMask);
    XFlush(display);
    return true;
}

void UnwatchRoot() {
    Display* display = QtXDisplay();
    XWindowAttributes root{};
    if (!display || !XGetWindowAttributes(display, DefaultRootWindow(display), &root)) return;
    XSelectInput(display, DefaultRootWindow(display), root.your_event_mask & ~PropertyChangeMask);
    XFlush(display);
}

void GiveKeyboard(unsigned long window) {
    Display* display = QtXDisplay();
    if (!display) return;
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
}

}  // namespace

}  // namespace desktop
