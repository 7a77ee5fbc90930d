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
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Patience.h"

namespace {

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

void XDesk::Press(int x, int y, unsigned button) {
    State& s = *m_state;
    XTestFakeMotionEvent(s.display, DefaultScreen(s.display), x, y, CurrentTime);
    XTestFakeButtonEvent(s.display, button, True, CurrentTime);
    XSync(s.display, False);
}

void XDesk::Release(unsigned button) {
    State& s = *m_state;
    XTestFakeButtonEvent(s.display, button, False, CurrentTime);
    XSync(s.display, False);
}

void XDesk::Flick(QPoint from, const std::vector<QPoint>& path, unsigned button) {
    State& s = *m_state;
    const int screen = DefaultScreen(s.display);
    XTestFakeMotionEvent(s.display, screen, from.x(), from.y(), CurrentTime);
    XTestFakeButtonEvent(s.display, button, True, CurrentTime);
    for (const QPoint& at : path) XTestFakeMotionEvent(s.display, screen, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(s.display, button, False, CurrentTime);
    XSync(s.display, False);
}

namespace {

// The root window's picture through shared memory: the server writes it straight into this process's
// memory, in one answer, where a plain image request streams it through the connection (a second or
// more on a loaded machine, as the server and this process take turns with the socket's buffer).
// Null where the server has no shared memory for this client.
XImage* ShmImage(Display* display, Window root, const XWindowAttributes& attributes,
                 XShmSegmentInfo& segment) {
    if (!XShmQueryExtension(display)) return nullptr;
    XImage* image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth),
                                    ZPixmap, nullptr, &segment, static_cast<unsigned>(attributes.width),
                                    static_cast<unsigned>(attributes.height));
    if (!image) return nullptr;
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height,
                           IPC_CREAT | 0600);
    if (segment.shmid < 0) {
        XDestroyImage(image);
        return nullptr;
    }
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    // Removed now: the segment goes once both this process and the server have let go of it.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    segment.readOnly = False;
    // A server that cannot reach the segment (another IPC namespace) says so in an error, which Xlib's
    // own handler would end the process on: a handler of its own while the server attaches it.
    static bool refused = false;
    refused = false;
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) {
        refused = true;
        return 0;
    });
    bool attached = segment.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display, &segment);
    if (attached) {
        XSync(display, False);
        attached = !refused;
    }
    XSetErrorHandler(previous);
    if (!attached) {
        if (segment.shmaddr != reinterpret_cast<char*>(-1)) {
            if (!refused) XShmDetach(display, &segment);
            shmdt(segment.shmaddr);
        }
        image->data = nullptr;
        XDestroyImage(image);
        return nullptr;
    }
    if (!XShmGetImage(display, root, image, 0, 0, AllPlanes)) {
        XShmDetach(display, &segment);
        XSync(display, False);
        shmdt(segment.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

}  // namespace

QImage XDesk::Screen() {
    State& s = *m_state;
    XWindowAttributes root;
    if (!XGetWindowAttributes(s.display, s.root, &root)) return {};
    XShmSegmentInfo segment{};
    XImage* image = ShmImage(s.display, s.root, root, segment);
    const bool shared = image != nullptr;
    if (!image) image = XGetImage(s.display, s.root, 0, 0, root.width, root.height, AllPlanes, ZPixmap);
    if (!image) return {};
    QImage shot(root.width, root.height, QImage::Format_RGB32);
    // The tests' 24-bit screens hold a pixel in 32 bits, red highest, as QImage does: copied a row at
    // a time. Any other layout pixel by pixel.
    const bool asQt = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                      image->red_mask == 0xff0000 && image->green_mask == 0xff00 && image->blue_mask == 0xff;
    for (int y = 0; y < root.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
        if (asQt) {
            const auto* from =
                reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
            for (int x = 0; x < root.width; ++x) line[x] = 0xff000000u | from[x];
            continue;
        }
        for (int x = 0; x < root.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            line[x] = qRgb(static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                           static_cast<int>(p & 0xff));
        }
    }
    if (shared) {
        XShmDetach(s.display, &segment);
        XSync(s.display, False);
        shmdt(segment.shmaddr);
        image->data = nullptr;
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

void XDesk::Type(const char* text) {
    for (const char* c = text; *c; ++c) {
        const std::string one(1, *c);
        Key(*c == '.' ? "period" : one.c_str());
    }
}

void XDesk::Activate(unsigned long window) {
    State& s = *m_state;
    if (HasWindowManager()) {
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window;
        request.xclient.message_type = XInternAtom(s.display, "_NET_ACTIVE_WINDOW", False);
        request.xclient.format = 32;
        request.xclient.data.l[0] = 2;  // a pager's request: the user's word
        XSendEvent(s.display, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    } else {
        XSetInputFocus(s.display, window, RevertToParent, CurrentTime);
    }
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
    // As long as it runs and the X server is there to answer it (desk::kStallMs for one that hangs).
    if (!p.waitForFinished(desk::kStallMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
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

::testing::AssertionResult XDesk::Settle(unsigned long appWindow) {
    State& s = *m_state;
    // Each answer is waited for as long as the window manager runs, a manager that stopped answering
    // given desk::kStallMs.
    const auto waitFor = [](const std::function<bool()>& answered) {
        QElapsedTimer waited;
        waited.start();
        while (!answered() && waited.elapsed() < desk::kStallMs && desk::ManagerRuns())
            desk::ProcessEventsOnce();
        return answered();
    };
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
            bool set = false;
            const bool answered = waitFor([&] {
                XEvent event;
                while (!set && XCheckWindowEvent(s.display, s.probe, PropertyChangeMask, &event))
                    set = event.xproperty.atom == s.frameExtents && event.xproperty.state == PropertyNewValue;
                return set;
            });
            if (!answered)
                return ::testing::AssertionFailure()
                       << "the window manager did not answer a request for a frame's "
                       << "extents; " << desk::ManagerState();
        }
        const long value = static_cast<long>(++s.sent);
        XChangeProperty(s.display, appWindow, s.settle, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
        XSync(s.display, False);
        if (!waitFor([&] { return s.watch->m_seen >= s.sent; }))
            return ::testing::AssertionFailure()
                   << "this process's Qt did not take in a property change of its own "
                   << "window (" << s.watch->m_seen << " of " << s.sent << " seen)";
        // Whatever the events just taken in posted on.
        QCoreApplication::processEvents();
    }
    return ::testing::AssertionSuccess();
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
