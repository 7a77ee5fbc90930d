#include "desktop/WorkAreaFit.h"

#include "desktop/ScreenCover.h"
#include "desktop/XDisplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

namespace desktop {

namespace {

constexpr char kFitName[] = "workAreaFit";
// How long a window manager is given to say what frame it will put around a window. It answers
// within a millisecond when idle; one that takes longer is guessed at and put right later.
int answerMs = 250;
// The guess, in device pixels, where the manager does not say: a title bar and thin borders, on
// the large side, so that the first placement errs towards lying inside the work area.
constexpr QMargins kGuessedFrame(6, 32, 6, 6);
// A desktop panel's usual height, in the program's pixels.
constexpr int kUnknownPanel = 32;

// Device pixels to the window's own, rounded up: a frame is never reckoned smaller than it is.
QMargins Logical(const QMargins& device, const QWindow* window) {
    const qreal ratio = window ? std::max<qreal>(window->devicePixelRatio(), 0.01) : 1.0;
    const auto up = [&](int v) { return static_cast<int>(std::ceil(v / ratio - 1e-6)); };
    return QMargins(up(device.left()), up(device.top()), up(device.right()), up(device.bottom()));
}

// Qt's rounding of the program's pixels to device pixels: to the nearest, halves up.
int Round(qreal v) {
    return static_cast<int>(std::floor(v + 0.5));
}

// Along one axis: the position nearest to `wanted` (the program's pixels) of a window `length` long
// with `before` and `after` device pixels of frame at its two ends, at which its frame as the server
// shows it lies within `low` to `high` (device pixels, both included). Where no position has it
// whole there, the first at which its start (the caption, the left edge) is.
int PlaceAlong(int wanted, int length, int before, int after, int low, int high, int corner, qreal ratio) {
    const int shown = Round(length * ratio);
    const auto start = [&](int at) { return corner + Round((at - corner) * ratio) - before; };
    const auto end = [&](int at) { return start(at) + before + shown + after - 1; };
    // From a guess a pixel or two off, each way to the last position that holds.
    int first = corner + static_cast<int>(std::ceil((low + before - corner) / ratio));
    while (start(first) < low) ++first;
    while (start(first - 1) >= low) --first;
    int last = corner + static_cast<int>(std::floor((high + 1 - after - shown - corner) / ratio));
    while (end(last) > high) --last;
    while (end(last + 1) <= high) ++last;
    return first > last ? first : std::clamp(wanted, first, last);
}

bool OnX11() {
    return qGuiApp && qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
}

// An X window manager, not a Wayland compositor's X server (whose outputs are named so), where the
// compositor's placement stands.
bool ProgramPlaces() {
    if (!OnX11()) return false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->name().startsWith(QLatin1String("XWAYLAND"))) return false;
    return true;
}

// Within a pixel each way: the manager's word in device pixels, rounded to the program's.
bool Near(const QRect& a, const QRect& b) {
    return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1 &&
           std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
}

// The window's own rectangle on the X screen, in device pixels, as the server has it now (below,
// with the rest of the X code); nothing off X.
std::optional<QRect> OnServer(const QWindow* window);

bool Frameless(const QWidget* dialog) {
    return dialog->windowFlags() & Qt::FramelessWindowHint;
}

}  // namespace

QRect KeepWithin(QRect frame, const QRect& area) {
    // Right and bottom first, then left and top, so a window larger than the area keeps its
    // caption and left edge on it.
    if (frame.right() > area.right()) frame.moveRight(area.right());
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    if (frame.left() < area.left()) frame.moveLeft(area.left());
    if (frame.top() < area.top()) frame.moveTop(area.top());
    return frame;
}

QRect DeviceRect(const QRect& logical, qreal ratio, const QPoint& corner) {
    return QRect(
        corner + QPoint(Round((logical.x() - corner.x()) * ratio), Round((logical.y() - corner.y()) * ratio)),
        QSize(Round(logical.width() * ratio), Round(logical.height() * ratio)));
}

QRect LogicalWithin(const QRect& device, qreal ratio, const QPoint& corner) {
    if (device.isEmpty() || ratio <= 0) return {};
    const auto up = [&](int v, int from) {
        return from + static_cast<int>(std::ceil((v - from) / ratio - 1e-9));
    };
    const auto down = [&](int v, int from) {
        return from + static_cast<int>(std::floor((v - from) / ratio + 1e-9));
    };
    const QPoint topLeft(up(device.left(), corner.x()), up(device.top(), corner.y()));
    // The first pixel past the area's right and bottom edges.
    const QPoint past(down(device.right() + 1, corner.x()), down(device.bottom() + 1, corner.y()));
    return QRect(topLeft, QSize(past.x() - topLeft.x(), past.y() - topLeft.y()));
}

QRect KeepOnWorkArea(const QRect& client, const QMargins& frame, const QMargins& deviceFrame,
                     const WorkArea& area) {
    if (area.device.isEmpty())
        return KeepWithin(client.marginsAdded(frame), area.logical).marginsRemoved(frame);
    const QRect& d = area.device;
    const int x = PlaceAlong(client.x(), client.width(), deviceFrame.left(), deviceFrame.right(), d.left(),
                             d.right(), area.corner.x(), area.ratio);
    const int y = PlaceAlong(client.y(), client.height(), deviceFrame.top(), deviceFrame.bottom(), d.top(),
                             d.bottom(), area.corner.y(), area.ratio);
    return QRect(QPoint(x, y), client.size());
}

double FitScale(const QSize& size, const QMargins& frame, const QRect& area, double smallest) {
    if (size.isEmpty() || area.isEmpty()) return 1.0;
    const double across = (area.width() - frame.left() - frame.right()) / static_cast<double>(size.width());
    const double down = (area.height() - frame.top() - frame.bottom()) / static_cast<double>(size.height());
    return std::clamp(std::min({1.0, across, down}), smallest, 1.0);
}

// ---------------------------------------------------------------------------------------------------

void CWorkAreaFit::SetFrameAnswerWait(int ms) {
    answerMs = ms;
}

CWorkAreaFit::CWorkAreaFit(QWidget* dialog, const QSize& sizeAtOne, LayOut layOut)
    : QObject(dialog), m_dialog(dialog), m_sizeAtOne(sizeAtOne), m_layOut(std::move(layOut)) {
    setObjectName(QLatin1String(kFitName));
    dialog->installEventFilter(this);
}

CWorkAreaFit* CWorkAreaFit::Attach(QWidget* dialog, const QSize& sizeAtOne, LayOut layOut) {
    if (!dialog) return nullptr;
    if (CWorkAreaFit* fit = Of(dialog)) {
        fit->m_sizeAtOne = sizeAtOne;
        fit->m_layOut = std::move(layOut);
        return fit;
    }
    return new CWorkAreaFit(dialog, sizeAtOne, std::move(layOut));
}

CWorkAreaFit* CWorkAreaFit::Of(const QWidget* dialog) {
    if (!dialog) return nullptr;
    for (QObject* child : dialog->children())
        if (child->objectName() == QLatin1String(kFitName))
            if (auto* fit = dynamic_cast<CWorkAreaFit*>(child)) return fit;
    return nullptr;
}

QWindow* CWorkAreaFit::Owner(const QWidget* dialog) {
    if (!dialog) return nullptr;
    const QWindow* own = dialog->windowHandle();
    QWindow* owner = nullptr;
    if (const QWidget* parent = dialog->parentWidget()) owner = parent->window()->windowHandle();
    if (!owner && own) owner = own->transientParent();
    // A message box or chooser opened without a parent belongs to the window the user is in.
    for (QWidget* other : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (owner) break;
        if (other && other != dialog && other->isVisible()) owner = other->windowHandle();
    }
    // A window inside another (the tank's view in its frame) answers for its top-level window.
    while (owner && owner->parent()) owner = owner->parent();
    return owner && owner != own && owner->isVisible() ? owner : nullptr;
}

QPoint CWorkAreaFit::OwnersCentre() const {
    if (const QWindow* owner = Owner(m_dialog)) return owner->frameGeometry().center();
    QScreen* screen = m_dialog->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().center() : m_dialog->geometry().center();
}

void CWorkAreaFit::CentreOver(const QRect& over) {
    m_frameSeen = false;
    Fit(ExpectedFrame(), over.center());
}

void CWorkAreaFit::Refit() {
    if (m_dialog->isVisible() && m_frameSeen) {
        if (const std::optional<Frame> given = GivenFrame()) return Fit(*given, std::nullopt);
    }
    Fit(ExpectedFrame(), std::nullopt);
}

CWorkAreaFit::Frame CWorkAreaFit::FromDevice(const QMargins& device) const {
    return {Logical(device, m_dialog->windowHandle()), device};
}

CWorkAreaFit::Frame CWorkAreaFit::ExpectedFrame() {
    if (Frameless(m_dialog)) return {};
    m_dialog->winId();
    QWindow* window = m_dialog->windowHandle();
    if (!window) return {};
    if (const std::optional<QMargins> said = ManagerFrame(window, true)) return FromDevice(*said);
    // Decorations Qt draws itself (on Wayland) are known as soon as the window is made.
    const QMargins known = window->frameMargins();
    if (!known.isNull() || !OnX11()) return {known, known * window->devicePixelRatio()};
    return FromDevice(kGuessedFrame);
}

std::optional<CWorkAreaFit::Frame> CWorkAreaFit::GivenFrame() {
    if (Frameless(m_dialog)) return Frame{};
    QWindow* window = m_dialog->windowHandle();
    if (!window) return std::nullopt;
    if (const std::optional<QMargins> given = ManagerFrame(window, false)) return FromDevice(*given);
    // A manager that does not publish the frame: Qt measures it from the windows around this one,
    // which it can only once the manager has put its frame there.
    const QMargins measured = window->frameMargins();
    if (measured.isNull() && OnX11()) return std::nullopt;
    return Frame{measured, measured * window->devicePixelRatio()};
}

QRect CWorkAreaFit::Standing() const {
    // Until the manager has put the window where the program asked, what it reports is a passing
    // state (some put a window where they like while they take it on, then where it was asked to
    // be), not the user's doing.
    return m_agreed || !m_standing.isValid() ? m_dialog->geometry() : m_standing;
}

QSize CWorkAreaFit::LaidOutSize() const {
    // A dialog of a fixed size is that size, whatever the window has for a moment.
    const QSize fixed = m_dialog->minimumSize();
    return fixed == m_dialog->maximumSize() && !fixed.isEmpty() ? fixed : m_dialog->size();
}

void CWorkAreaFit::SetScale(double scale) {
    if (std::abs(scale - m_scale) < 1e-6) return;
    m_scale = scale;
    m_layOut(scale);
}

void CWorkAreaFit::Fit(const Frame& frameSizes, std::optional<QPoint> centre) {
    // Full screen or maximised, the window has the manager's size, not its own (see eventFilter).
    if (m_fitting || (m_dialog->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))) return;
    m_fitting = true;
    // The frame the last placement reckoned with; the first takes the window's place as its own.
    const Frame frameBefore = m_placedSize.isValid() ? m_frame : frameSizes;
    m_frame = frameSizes;
    if (centre) m_wantedCentre = centre;
    const QMargins& frame = frameSizes.logical;
    const QSize sizeBefore = LaidOutSize();
    const QRect before = Standing().marginsAdded(frameBefore.logical);
    // Sized anew since it was placed, or with another frame (the manager's answer follows the size
    // hints, which a message box sets as it shows): it stays centred where it was.
    bool keepCentre =
        m_placedSize.isValid() && (sizeBefore != m_placedSize || frameBefore.device != frameSizes.device ||
                                   frameBefore.logical != frameSizes.logical);
    const QPoint at = centre ? *centre : before.center();
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = m_dialog->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    WorkArea work = WorkAreaOf(screen);
    QRect& area = work.logical;
    // A Wayland compositor tells its clients nothing of its panels, and places their windows
    // beside them: room for one is left.
    if (screen && !OnX11() && area == screen->geometry()) area.setTop(area.top() + kUnknownPanel);
    if (area.isEmpty()) {
        m_fitting = false;
        return;
    }

    const QSize room = area.size().shrunkBy(frame);
    if (m_layOut && !m_sizeAtOne.isEmpty()) {
        double scale = FitScale(m_sizeAtOne, frame, area, kSmallestScale);
        SetScale(scale);
        // Each edge of a control is rounded on its own, so the laid-out size can pass the scaled
        // one by a pixel or two: a little smaller then.
        for (int tries = 0; tries < 4 && scale > kSmallestScale; ++tries) {
            const QSize size = LaidOutSize();
            if (size.width() <= room.width() && size.height() <= room.height()) break;
            const double shrink = std::min(room.width() / static_cast<double>(size.width()),
                                           room.height() / static_cast<double>(size.height()));
            scale = std::max(kSmallestScale, scale * std::min(shrink, 0.999));
            SetScale(scale);
        }
    } else if (m_dialog->minimumSize() != m_dialog->maximumSize()) {
        // A dialog that may be resized is made as small as it must be, not smaller than it can be.
        const QSize least = m_dialog->minimumSize().expandedTo(m_dialog->minimumSizeHint());
        const QSize size = sizeBefore.boundedTo(room).expandedTo(least);
        if (size != sizeBefore) m_dialog->resize(size);
    }

    keepCentre = keepCentre || LaidOutSize() != sizeBefore;
    QRect placed(QPoint(0, 0), LaidOutSize().grownBy(frame));
    if (centre) {
        placed.moveCenter(*centre);
    } else if (keepCentre) {
        const QRect was(before.topLeft(),
                        (m_placedSize.isValid() ? m_placedSize : sizeBefore).grownBy(frameBefore.logical));
        // Still where the program put it, it is centred where it was meant to be, not where the work
        // area moved it to at its former size (a message box takes its size as it shows).
        placed.moveCenter(m_aimedCentre && Standing() == m_standing ? *m_aimedCentre : was.center());
    } else {
        placed.moveTopLeft(before.topLeft());
    }
    m_aimedCentre = placed.center();
    const QRect client = KeepOnWorkArea(placed.marginsRemoved(frame), frame, frameSizes.device, work);
    if (client != m_dialog->geometry()) m_dialog->setGeometry(client);
    if (client != m_standing) {
        m_standing = client;
        m_agreed = false;
    }
    m_placedSize = LaidOutSize();
    m_fitting = false;
}

bool CWorkAreaFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_dialog) {
        if (event->type() == QEvent::Show) {
            // Mapped anew: the manager is yet to follow the program's placement.
            m_frameSeen = false;
            m_agreed = false;
            m_putBack = false;
            if (!m_watchingWindow && m_dialog->windowHandle()) {
                m_dialog->windowHandle()->installEventFilter(this);
                m_watchingWindow = true;
            }
            // Before the window is mapped: the frame as the manager says it will be. A dialog the
            // program has not placed is centred here, where Qt would centre it: the placement below
            // marks it as placed, and Qt then leaves it alone.
            m_centredAtShow = !m_dialog->testAttribute(Qt::WA_Moved);
            Fit(ExpectedFrame(), m_centredAtShow ? std::optional<QPoint>(OwnersCentre()) : std::nullopt);
            if (m_centredAtShow) m_dialog->setAttribute(Qt::WA_Moved);
        } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                   !event->spontaneous()) {
            // The program has put the dialog somewhere: the manager is yet to follow. Somewhere else
            // than the last placement wanted, the dialog is no longer centred over anything.
            if (!m_fitting && m_dialog->geometry() != m_standing) m_wantedCentre.reset();
            m_standing = m_dialog->geometry();
            m_agreed = false;
        } else if (event->type() == QEvent::Hide) {
            m_frameSeen = false;
            m_wantedCentre.reset();
            // Shown again, it is centred again, unless the program places it meanwhile.
            if (m_centredAtShow) m_dialog->setAttribute(Qt::WA_Moved, false);
            m_centredAtShow = false;
        } else if (event->type() == QEvent::WindowStateChange && m_dialog->isVisible() &&
                   m_dialog->minimumSize() == m_dialog->maximumSize() &&
                   (m_dialog->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))) {
            // A dialog of a fixed size is never full screen. A manager may make one so by itself
            // (jwm does, for a fixed size it counts in resize steps, which Qt sets above 1 pixel
            // when it scales): it is asked to take that back, and the frame is fitted again where
            // the program had put it.
            m_frameSeen = false;
            m_agreed = false;
            m_dialog->setWindowState(m_dialog->windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
        }
        return false;
    }
    if (watched == m_dialog->windowHandle() && m_dialog->isVisible() && !m_fitting) {
        const QEvent::Type type = event->type();
        // The manager's word that the window stands where the program put it.
        if (type == QEvent::Move && Near(m_dialog->windowHandle()->geometry(), m_standing)) m_agreed = true;
        if (!m_frameCheckDue && (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize)) {
            // Looked at once Qt has taken the event in, when the dialog's geometry is the window's.
            m_frameCheckDue = true;
            QMetaObject::invokeMethod(this, &CWorkAreaFit::CheckFrame, Qt::QueuedConnection);
        }
    }
    return false;
}

void CWorkAreaFit::CheckFrame() {
    m_frameCheckDue = false;
    if (!m_dialog->isVisible() || m_fitting) return;
    const std::optional<Frame> given = GivenFrame();
    if (!given) return;
    // Once the real frame is there it is reckoned with once; after that only a frame that changes
    // moves the dialog, never the user's own moves. A dialog placed with another frame than the real
    // one (a guess, too large, which pushed the dialog further from the work area's edge than it
    // must be) is placed again over what it was centred on; one whose frame changes later keeps its
    // frame's centre where it was.
    const bool sameFrame = given->device == m_frame.device && given->logical == m_frame.logical;
    const bool firstFrame = !m_frameSeen;
    m_frameSeen = true;
    if (!sameFrame || (firstFrame && LaidOutSize() != m_placedSize)) {
        const QPoint centre = firstFrame && m_wantedCentre
                                  ? *m_wantedCentre
                                  : Standing().marginsAdded(m_frame.logical).center();
        Fit(*given, centre);
        return;
    }
    if (m_agreed || !ProgramPlaces() || Near(m_dialog->geometry(), m_standing)) return;
    // The manager has put the new window elsewhere by a rule of its own as it mapped it (jwm puts a
    // frame that ends less than a title bar's height short of the work area's edge against that
    // edge). Where the window lies whole on the work area it stays there: put back, it would show in
    // one place and then in another. Elsewhere it is asked back once to the program's place; a
    // manager that moves it again has its way.
    const std::optional<QRect> shown = OnServer(m_dialog->windowHandle());
    const QRect area = WorkAreaOf(m_dialog->screen()).device;
    if (shown && !area.isEmpty() && area.contains(shown->marginsAdded(given->device))) {
        m_standing = m_dialog->geometry();
        m_agreed = true;
    } else if (!m_putBack) {
        m_putBack = true;
        const QRect standing = m_standing;
        m_dialog->setGeometry(standing);
    }
}

// ---------------------------------------------------------------------------------------------------
// The window manager's word, asked over X. Last in the file: Xlib's macros would rename Qt's
// enumerators (Expose, ...) in the code above.

}  // namespace desktop

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace desktop {

namespace {

std::optional<QMargins> Extents(Display* display, Window window) {
    const Atom name = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const auto values = XWindowProperty(display, window, name, XA_CARDINAL, 4);
    if (!values || values->size() != 4) return std::nullopt;
    const auto v = [&](int i) { return static_cast<int>(std::min((*values)[i], 10000ul)); };
    // Left, right, top, bottom.
    return QMargins(v(0), v(2), v(1), v(3));
}

std::optional<QRect> OnServer(const QWindow* window) {
    Display* display = QtXDisplay();
    if (!display || !window) return std::nullopt;
    const auto id = static_cast<Window>(window->winId());
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(display, id, &attributes) ||
        !XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return std::nullopt;
    return QRect(x, y, attributes.width, attributes.height);
}

std::optional<QRect> AnnouncedWorkArea() {
    Display* display = QtXDisplay();
    if (!display) return std::nullopt;
    const Window root = DefaultRootWindow(display);
    const auto area =
        XWindowProperty(display, root, XInternAtom(display, "_NET_WORKAREA", False), XA_CARDINAL, 4 * 64);
    if (!area || area->size() < 4) return std::nullopt;
    // One rectangle a desktop: the current one's.
    std::size_t desktop = 0;
    if (const auto current = XWindowProperty(
            display, root, XInternAtom(display, "_NET_CURRENT_DESKTOP", False), XA_CARDINAL, 1);
        current && !current->empty() && 4 * (*current)[0] + 3 < area->size())
        desktop = (*current)[0];
    const auto v = [&](std::size_t i) {
        return static_cast<int>(std::min((*area)[4 * desktop + i], 100000ul));
    };
    return QRect(v(0), v(1), v(2), v(3));
}

}  // namespace

std::optional<QMargins> ManagerFrame(QWindow* window, bool ask) {
    Display* display = QtXDisplay();
    if (!display || !window) return std::nullopt;
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto manager = XWindowProperty(display, root, check, XA_WINDOW, 1);
    if (!manager || manager->empty()) return QMargins();
    const auto id = static_cast<Window>(window->winId());
    std::optional<QMargins> device = Extents(display, id);
    // Before the window shows, the manager is asked every time: its answer follows the window's size
    // hints, which may change until the window shows (a message box takes its fixed size as it
    // shows, and openbox puts no grip under a window that cannot be resized). The earlier answer
    // goes, so that the new one is told from it.
    if (ask && answerMs > 0 && !window->isVisible() &&
        ManagerSupports(display, "_NET_REQUEST_FRAME_EXTENTS")) {
        const std::optional<QMargins> earlier = device;
        XDeleteProperty(display, id, XInternAtom(display, "_NET_FRAME_EXTENTS", False));
        AskManager(display, id, "_NET_REQUEST_FRAME_EXTENTS");
        // The answer is a property on the window; its change event is Qt's to take, so the property
        // itself is looked at until it is there.
        QElapsedTimer waited;
        waited.start();
        while (!(device = Extents(display, id)) && waited.elapsed() < answerMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // A manager too busy to answer in time: its earlier answer is the better guess.
        if (!device) device = earlier;
    }
    return device;
}

WorkArea WorkAreaOf(const QScreen* screen) {
    WorkArea work;
    if (!screen) return work;
    work.ratio = std::max<qreal>(screen->devicePixelRatio(), 0.01);
    work.corner = screen->geometry().topLeft();
    work.logical = screen->availableGeometry();
    if (!QtXDisplay()) return work;
    // The screen in device pixels, within the X screen (its size in the program's pixels is rounded).
    QRect device(work.corner, QSize(Round(screen->geometry().width() * work.ratio),
                                    Round(screen->geometry().height() * work.ratio)));
    if (const QSize x = XScreenSize(); !x.isEmpty()) device &= QRect(QPoint(0, 0), x);
    if (const std::optional<QRect> announced = AnnouncedWorkArea()) device &= *announced;
    if (device.isEmpty()) return work;
    work.device = device;
    work.logical = LogicalWithin(device, work.ratio, work.corner);
    return work;
}

}  // namespace desktop
