#include "WorkArea.h"

// After Qt: Xlib's macros would rename Qt's enumerators.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <map>
#include <vector>

namespace xwork {

namespace {

struct Connection {
    Connection() : display(XOpenDisplay(nullptr)) {}
    ~Connection() {
        if (display) XCloseDisplay(display);
    }
    Display* display;
};

std::vector<long> Cardinals(Display* display, Window window, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
}

// The window's rectangle in the root window's pixels, its border included.
QRect OnRoot(Display* display, Window window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a)) return {};
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return QRect(x - a.border_width, y - a.border_width, a.width + 2 * a.border_width,
                 a.height + 2 * a.border_width);
}

}  // namespace

QRect FrameOnScreen(unsigned long window) {
    Connection c;
    if (!c.display) return {};
    Window w = window;
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(c.display, w, &root, &parent, &children, &count)) return {};
        if (children) XFree(children);
        if (parent == root || parent == 0) break;
        w = parent;
    }
    return OnRoot(c.display, w);
}

QRect ClientOnScreen(unsigned long window) {
    Connection c;
    if (!c.display) return {};
    XWindowAttributes a;
    if (!XGetWindowAttributes(c.display, window, &a)) return {};
    return OnRoot(c.display, window)
        .adjusted(a.border_width, a.border_width, -a.border_width, -a.border_width);
}

QRect WorkArea() {
    Connection c;
    if (!c.display) return {};
    const Window root = DefaultRootWindow(c.display);
    const std::vector<long> area = Cardinals(c.display, root, "_NET_WORKAREA");
    if (area.size() >= 4)
        return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                     static_cast<int>(area[3]));
    return OnRoot(c.display, root);
}

QRect Screen() {
    Connection c;
    if (!c.display) return {};
    return OnRoot(c.display, DefaultRootWindow(c.display));
}

bool HasManager(Display* display) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool has = XGetWindowProperty(display, DefaultRootWindow(display),
                                        XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                     data && count == 1;
    if (data) XFree(data);
    return has;
}

struct BottomPanel::State {
    Connection c;
    Window window = 0;
    int height = 0;
    bool announced = false;  // the work area is the panel's own word, not a manager's
};

BottomPanel::BottomPanel(int height) : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    if (!s.c.display) return;
    Display* d = s.c.display;
    const int screen = DefaultScreen(d);
    const int width = DisplayWidth(d, screen), bottom = DisplayHeight(d, screen);
    s.height = height;
    s.window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, bottom - height, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height), 0, 0, 0x404040);
    // Where it stands is its own to say, as a desktop's panel says it: a manager places a window
    // that does not say by its own rules (openbox at the top left).
    XSizeHints hints{};
    hints.flags = USPosition | PPosition | USSize | PSize;
    hints.x = 0;
    hints.y = bottom - height;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(d, s.window, &hints);
    const Atom dock = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(d, s.window, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    // Left, right, top, bottom; then the start and end of each edge's stretch.
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    XChangeProperty(d, s.window, XInternAtom(d, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(d, s.window, XInternAtom(d, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(d, s.window);
    if (!HasManager(d)) {
        const long area[4] = {0, 0, width, bottom - height};
        XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_WORKAREA", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
        s.announced = true;
        // Under the full-screen tank, as a manager stacks a dock under the window that has the focus.
        XLowerWindow(d, s.window);
    }
    XSync(d, False);
}

BottomPanel::~BottomPanel() {
    State& s = *m_state;
    if (s.c.display && s.announced)
        XDeleteProperty(s.c.display, DefaultRootWindow(s.c.display),
                        XInternAtom(s.c.display, "_NET_WORKAREA", False));
    if (s.c.display && s.window) {
        XDestroyWindow(s.c.display, s.window);
        XSync(s.c.display, False);
    }
}

bool BottomPanel::Kept() const {
    const QRect area = WorkArea();
    const State& s = *m_state;
    if (!s.c.display) return false;
    const int bottom = DisplayHeight(s.c.display, DefaultScreen(s.c.display));
    return !area.isEmpty() && area.bottom() <= bottom - s.height - 1;
}

// Every window's rectangle comes with its events: a window's own when it is made or changed, its top-level
// window's once the window has been mapped. Events are taken in only when asked for (Of), in the order the
// server sent them.
struct MapWatch::State {
    Connection c;
    Window root = 0;
    struct Seen {
        QRect rect;  // where it stands, as the last event said
        bool mapped = false;
        Showing showing;  // of the window mapped in it, or of itself
    };
    std::map<Window, Seen> windows;  // the root window's children and the windows mapped in them

    void Take(const XEvent& e) {
        switch (e.type) {
            case CreateNotify:
                if (e.xcreatewindow.parent == root)
                    windows[e.xcreatewindow.window].rect =
                        QRect(e.xcreatewindow.x, e.xcreatewindow.y,
                              e.xcreatewindow.width + 2 * e.xcreatewindow.border_width,
                              e.xcreatewindow.height + 2 * e.xcreatewindow.border_width);
                break;
            case ConfigureNotify: {
                if (e.xconfigure.event != root) break;
                Seen& w = windows[e.xconfigure.window];
                w.rect =
                    QRect(e.xconfigure.x, e.xconfigure.y, e.xconfigure.width + 2 * e.xconfigure.border_width,
                          e.xconfigure.height + 2 * e.xconfigure.border_width);
                if (w.mapped && (w.showing.shown.empty() || w.showing.shown.back() != w.rect))
                    w.showing.shown.push_back(w.rect);
                break;
            }
            case ReparentNotify:
                // A manager takes a window into its frame as it maps it: the window as the program put it.
                if (e.xreparent.event == root && e.xreparent.parent != root) {
                    Seen& w = windows[e.xreparent.window];
                    w.showing = Showing{w.rect, {}};
                }
                break;
            case MapNotify: {
                if (e.xmap.event != root) break;
                Seen& w = windows[e.xmap.window];
                w.mapped = true;
                if (w.rect.isEmpty()) w.rect = OnRoot(c.display, e.xmap.window);
                // A window mapped by itself came as the program put it; a frame stands for the window it
                // holds (its Showing is that window's, with what the frame shows).
                w.showing = Showing{w.rect, {w.rect}};
                break;
            }
            case UnmapNotify:
                if (e.xunmap.event == root) windows[e.xunmap.window].mapped = false;
                break;
            default:
                break;
        }
    }
};

MapWatch::MapWatch() : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    if (!s.c.display) return;
    s.root = DefaultRootWindow(s.c.display);
    XSelectInput(s.c.display, s.root, SubstructureNotifyMask);
    XSync(s.c.display, False);
}

MapWatch::~MapWatch() = default;

Showing MapWatch::Of(unsigned long window) {
    State& s = *m_state;
    if (!s.c.display) return {};
    // Every event the server made before this round trip is here after it.
    XSync(s.c.display, False);
    while (XPending(s.c.display)) {
        XEvent e;
        XNextEvent(s.c.display, &e);
        s.Take(e);
    }
    // The top-level window holding it.
    Window top = window;
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(s.c.display, top, &root, &parent, &children, &count)) return {};
        if (children) XFree(children);
        if (parent == root || parent == 0) break;
        top = parent;
    }
    const auto own = s.windows.find(window);
    const auto frame = s.windows.find(top);
    if (frame == s.windows.end()) return {};
    Showing showing = frame->second.showing;
    if (top != window) showing.asked = own != s.windows.end() ? own->second.showing.asked : QRect();
    return showing;
}

}  // namespace xwork
