#include "XDesk.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>

// After Qt: Xlib's macros would rename Qt's enumerators.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

#include <optional>
#include <vector>

namespace {

constexpr int kAnswerMs = 5000;

// Notes the last value of the settling property that reached this process's Qt connection. The X
// server reports events to a client in order, so once Qt has seen it, it has seen all before it.
class SettleWatch : public QAbstractNativeEventFilter {
public:
    explicit SettleWatch(Atom atom) : m_atom(atom) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (property->atom == m_atom) ++m_seen;
        return false;
    }
    unsigned long m_seen = 0;

private:
    Atom m_atom;
};

}  // namespace

struct XDesk::State {
    Display* display = nullptr;
    Window root = 0;
    Window probe = 0;  // never mapped: asks the window manager for its frame's extents
    Atom settle = 0, frameExtents = 0, requestFrameExtents = 0;
    bool managerAnswers = false;  // the window manager supports the frame-extents request
    std::unique_ptr<SettleWatch> watch;
    unsigned long sent = 0;
};

XDesk::XDesk() : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    // Under a compositor with an X server of its own for X clients, the program is on that server,
    // and the pointer, the keys and the screen are the outer one's.
    const QByteArray desk = qgetenv("QUELVANE_DESK_DISPLAY");
    s.display = XOpenDisplay(desk.isEmpty() ? nullptr : desk.constData());
    if (!s.display) return;
    s.root = DefaultRootWindow(s.display);
    s.settle = XInternAtom(s.display, "QUELVANE_TEST_SETTLE", False);
    s.frameExtents = XInternAtom(s.display, "_NET_FRAME_EXTENTS", False);
    s.requestFrameExtents = XInternAtom(s.display, "_NET_REQUEST_FRAME_EXTENTS", False);
    s.probe = XCreateSimpleWindow(s.display, s.root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(s.display, s.probe, PropertyChangeMask);
    if (HasWindowManager()) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom supported = XInternAtom(s.display, "_NET_SUPPORTED", False);
        if (XGetWindowProperty(s.display, s.root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count,
                               &after, &data) == Success &&
            data) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i)
                if (atoms[i] == s.requestFrameExtents) s.managerAnswers = true;
            XFree(data);
        }
    }
    s.watch = std::make_unique<SettleWatch>(s.settle);
    QCoreApplication::instance()->installNativeEventFilter(s.watch.get());
    XSync(s.display, False);
}

XDesk::~XDesk() {
    State& s = *m_state;
    if (s.watch) QCoreApplication::instance()->removeNativeEventFilter(s.watch.get());
    if (s.display) XCloseDisplay(s.display);
}

bool XDesk::Open() const {
    return m_state->display != nullptr;
}

bool XDesk::HasWindowManager() const {
    const State& s = *m_state;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom check = XInternAtom(s.display, "_NET_SUPPORTING_WM_CHECK", False);
    const bool found = XGetWindowProperty(s.display, s.root, check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data) == Success &&
                       data && count == 1;
    if (data) XFree(data);
    return found;
}

void XDesk::SyncCompositorPointer() {
    State& s = *m_state;
    XWindowAttributes root;
    if (!XGetWindowAttributes(s.display, s.root, &root)) return;
    const int screen = DefaultScreen(s.display);
    XTestFakeMotionEvent(s.display, screen, root.width - 1, root.height - 1, CurrentTime);
    XSync(s.display, False);
    XTestFakeMotionEvent(s.display, screen, 0, 0, CurrentTime);
    XSync(s.display, False);
}

void XDesk::Move(int x, int y) {
    State& s = *m_state;
    XTestFakeMotionEvent(s.display, DefaultScreen(s.display), x, y, CurrentTime);
    XSync(s.display, False);
}

void XDesk::Click(int x, int y, unsigned button) {
    State& s = *m_state;
    XTestFakeMotionEvent(s.display, DefaultScreen(s.display), x, y, CurrentTime);
    XTestFakeButtonEvent(s.display, button, True, CurrentTime);
    XTestFakeButtonEvent(s.display, button, False, CurrentTime);
    XSync(s.display, False);
}

QImage XDesk::Screen() {
    State& s = *m_state;
    XWindowAttributes root;
    if (!XGetWindowAttributes(s.display, s.root, &root)) return {};
    XImage* image = XGetImage(s.display, s.root, 0, 0, root.width, root.height, AllPlanes, ZPixmap);
    if (!image) return {};
    QImage shot(root.width, root.height, QImage::Format_RGB32);
    for (int y = 0; y < root.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
        for (int x = 0; x < root.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            line[x] = qRgb(static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                           static_cast<int>(p & 0xff));
        }
    }
    XDestroyImage(image);
    return shot;
}

void XDesk::Key(const char* keysym) {
    State& s = *m_state;
    const KeyCode code = XKeysymToKeycode(s.display, XStringToKeysym(keysym));
    XTestFakeKeyEvent(s.display, code, True, CurrentTime);
    XTestFakeKeyEvent(s.display, code, False, CurrentTime);
    XSync(s.display, False);
}

void XDesk::KeyAt(unsigned code) {
    State& s = *m_state;
    XTestFakeKeyEvent(s.display, code, True, CurrentTime);
    XTestFakeKeyEvent(s.display, code, False, CurrentTime);
    XSync(s.display, False);
}

void XDesk::SetNumLock(bool on) {
    State& s = *m_state;
    const unsigned mask = XkbKeysymToModifiers(s.display, XK_Num_Lock);
    XkbLockModifiers(s.display, XkbUseCoreKbd, mask, on ? mask : 0);
    XSync(s.display, False);
}

namespace {

// setxkbmap run on the server; what it printed, or nothing when it failed.
std::optional<QByteArray> Setxkbmap(Display* display, const QStringList& args) {
    QProcess p;
    p.start("setxkbmap", QStringList{"-display", QString::fromLocal8Bit(DisplayString(display))} + args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

}  // namespace

std::string XDesk::Layout() {
    const std::optional<QByteArray> query = Setxkbmap(m_state->display, {"-query"});
    if (!query) return {};
    for (const QByteArray& line : query->split('\n'))
        if (line.startsWith("layout:")) return line.mid(7).trimmed().toStdString();
    return {};
}

bool XDesk::SetLayout(const char* layout) {
    return Setxkbmap(m_state->display, {"-layout", QString::fromLatin1(layout)}).has_value();
}

bool XDesk::Settle(unsigned long appWindow) {
    State& s = *m_state;
    bool answered = true;
    // Twice: what one of them does about the other's answer is taken in by the second round.
    for (int round = 0; round < 2; ++round) {
        XSync(s.display, False);
        if (s.managerAnswers) {
            // The manager answers requests in the order it gets its events: once it has set the
            // probe's extents, it has handled every click and key sent before.
            XDeleteProperty(s.display, s.probe, s.frameExtents);
            XSync(s.display, False);
            XEvent drop;
            while (XCheckWindowEvent(s.display, s.probe, PropertyChangeMask, &drop)) {
            }
            XEvent request{};
            request.xclient.type = ClientMessage;
            request.xclient.window = s.probe;
            request.xclient.message_type = s.requestFrameExtents;
            request.xclient.format = 32;
            XSendEvent(s.display, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
            XFlush(s.display);
            QElapsedTimer waited;
            waited.start();
            bool set = false;
            while (!set && waited.elapsed() < kAnswerMs) {
                XEvent event;
                if (XCheckWindowEvent(s.display, s.probe, PropertyChangeMask, &event)) {
                    set = event.xproperty.atom == s.frameExtents && event.xproperty.state == PropertyNewValue;
                    continue;
                }
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            answered = answered && set;
        }
        const long value = static_cast<long>(++s.sent);
        XChangeProperty(s.display, appWindow, s.settle, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
        XSync(s.display, False);
        QElapsedTimer waited;
        waited.start();
        while (s.watch->m_seen < s.sent && waited.elapsed() < kAnswerMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Whatever the events just taken in posted on.
        QCoreApplication::processEvents();
        answered = answered && s.watch->m_seen >= s.sent;
    }
    return answered;
}

namespace {

// The child of the root window that holds `window`, or 0.
Window TopOf(Display* display, Window window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    while (window) {
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root) return window;
        window = parent;
    }
    return 0;
}

}  // namespace

bool XDesk::StacksAbove(unsigned long a, unsigned long b) {
    State& s = *m_state;
    const Window topA = TopOf(s.display, a), topB = TopOf(s.display, b);
    if (!topA || !topB || topA == topB) return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(s.display, s.root, &root, &parent, &children, &count)) return false;
    // Bottom first.
    int indexA = -1, indexB = -1;
    for (unsigned int i = 0; i < count; ++i) {
        if (children[i] == topA) indexA = static_cast<int>(i);
        if (children[i] == topB) indexB = static_cast<int>(i);
    }
    if (children) XFree(children);
    return indexA >= 0 && indexB >= 0 && indexA > indexB;
}

bool XDesk::Viewable(unsigned long window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_state->display, window, &attributes) && attributes.map_state == IsViewable;
}

std::string XDesk::AskedDecorations(unsigned long window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return "no hints";
    const Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, hints, 0, 5, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success ||
        !data || format != 32 || count < 3) {
        if (data) XFree(data);
        return "no hints";
    }
    const auto* fields = reinterpret_cast<const long*>(data);
    const unsigned long flags = static_cast<unsigned long>(fields[0]);
    const unsigned long decorations = static_cast<unsigned long>(fields[2]);
    XFree(data);
    // The hints' flags say which fields count; the decorations' bits: all, border, resize handles,
    // title, menu, minimise, maximise.
    constexpr unsigned long kDecorationsField = 1ul << 1;
    if (!(flags & kDecorationsField) || (decorations & 1ul)) return "all";
    std::string asked;
    const std::pair<unsigned long, const char*> named[] = {
        {1ul << 3, "caption"}, {1ul << 4, "menu"}, {1ul << 5, "minimise box"}, {1ul << 6, "maximise box"}};
    for (const auto& [bit, name] : named)
        if (decorations & bit) asked += (asked.empty() ? "" : ", ") + std::string(name);
    return asked.empty() ? "none" : asked;
}
