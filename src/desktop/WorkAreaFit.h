#pragma once
// Dialogs stand whole on the work area of their screen (the screen less the panels the desktop keeps
// clear), the window manager's frame included, so their caption and their buttons are always in
// view. The frame is not there until the manager has framed the window: it is asked of the manager
// before the window shows (or guessed where the manager does not answer), and the placement is put
// right once the real frame is known. A dialog too large for the area at its size is laid out
// smaller by its own code, at the scale asked of it.
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

class QScreen;
class QWidget;
class QWindow;

namespace desktop {

// The frame of a top-level window as the X window manager has it, in device pixels: the frame it
// has given the window, or, with `ask` and before the window shows, the frame it says it will give
// it. No margins on an X display without a window manager; nothing when the manager does not say
// (in time) or the display is not X11.
std::optional<QMargins> ManagerFrame(QWindow* window, bool ask);

// `frame` moved as little as it must to lie wholly on `area`; one larger than the area keeps its
// top-left corner, and so its caption, on it.
QRect KeepWithin(QRect frame, const QRect& area);

// The largest scale, at most 1 and at least `smallest`, at which a window of `size` (at scale 1)
// with `frame` around it fits `area`.
double FitScale(const QSize& size, const QMargins& frame, const QRect& area, double smallest);

// A screen's work area: the screen less the panels the desktop keeps clear. On X it is the window
// manager's word, in device pixels, and in the program's pixels the largest rectangle within it: Qt
// rounds each edge to the nearest of the program's pixels, which at a scale of 1.25, 1.5 or 2 can
// put the last row of a dialog on the panel. Off X it is Qt's word, in the program's pixels alone.
struct WorkArea {
    QRect logical;
    QRect device;  // empty off X
    qreal ratio = 1.0;
    QPoint corner;  // the screen's top-left corner, the same in both
};
WorkArea WorkAreaOf(const QScreen* screen);

// Where Qt shows a top-level window whose rectangle is `logical` (the program's pixels) on a screen
// whose top-left corner is `corner`, at device pixel ratio `ratio`: the window's corner's distance
// from the screen's, and its size, each times the ratio and rounded.
QRect DeviceRect(const QRect& logical, qreal ratio, const QPoint& corner);
// The largest rectangle of the program's pixels whose device pixels lie within `device`.
QRect LogicalWithin(const QRect& device, qreal ratio, const QPoint& corner);

// A window of rectangle `client` (the program's pixels) with a window manager's frame around it
// (`frame`, in the program's pixels; `deviceFrame`, as the manager draws it) moved as little as it
// must to lie whole on `area`, frame included; one larger than the area keeps its top-left corner,
// and so its caption, on it. Where the area is known in device pixels the frame is placed on it as
// the server will show it, to the pixel.
QRect KeepOnWorkArea(const QRect& client, const QMargins& frame, const QMargins& deviceFrame,
                     const WorkArea& area);

// Keeps one dialog whole on its screen's work area at every showing: before it shows, with the
// frame asked of the window manager, and once more when the real frame is known. A dialog that
// nothing has placed opens centred over its owner (see Owner), as Qt would have centred it. Where
// the window manager puts the new window elsewhere as it maps it, but whole on the work area, it
// stays there: a dialog shows in one place. While the dialog is up it leaves the user's own moves
// alone: after that correction it acts again only when the frame changes.
class CWorkAreaFit : public QObject {
public:
    // Lays the dialog out at a scale of its own size (1: the size its template gives).
    using LayOut = std::function<void(double scale)>;
    // Below this the letters are no longer legible: a dialog is not made smaller still.
    static constexpr double kSmallestScale = 0.4;

    // Fits `dialog` (a top-level widget) from now on; the fitter is the dialog's child. With
    // `layOut`, the dialog is laid out smaller where it cannot fit at `sizeAtOne`; without it a
    // dialog that may be resized is made smaller, and one of a fixed size only moves.
    static CWorkAreaFit* Attach(QWidget* dialog, const QSize& sizeAtOne = QSize(), LayOut layOut = {});
    // The fitter attached to `dialog`, or null.
    static CWorkAreaFit* Of(const QWidget* dialog);

    // Lays the dialog out for the screen under `over`'s centre and puts its frame's centre there,
    // kept whole on that screen's work area. Called before the dialog shows.
    void CentreOver(const QRect& over);
    // Fits the dialog where it stands (about its centre when its size has changed since it was last
    // placed), with the frame as the window manager says or has given it. A dialog that sizes
    // itself as it shows calls this once it has.
    void Refit();

    // How long a window manager is given, in milliseconds, to say what frame it will put around a
    // dialog about to show before the frame is guessed (250; at 0 it is not asked). Tests take it to
    // 0 to see a guess put right, as on a machine too loaded for the manager to answer in time.
    static void SetFrameAnswerWait(int ms);

    // The window `dialog` opens over: its parent's window, else the window it is transient for, else
    // the program's modal dialog or active window; null when there is none, or it is not shown.
    static QWindow* Owner(const QWidget* dialog);

    // The scale the dialog is laid out at now.
    double Scale() const { return m_scale; }
    // The frame the last placement reckoned with, in the program's pixels.
    const QMargins& FrameMargins() const { return m_frame.logical; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWorkAreaFit(QWidget* dialog, const QSize& sizeAtOne, LayOut layOut);

    // A window manager's frame, in the program's pixels (never reckoned smaller than it is) and as
    // the manager draws it, in device pixels.
    struct Frame {
        QMargins logical;
        QMargins device;
    };
    // A frame in device pixels, and in the window's own.
    Frame FromDevice(const QMargins& device) const;

    // The frame to reckon with before the window manager has given one.
    Frame ExpectedFrame();
    // The frame the window has now, once it is shown; nothing while it is not known yet.
    std::optional<Frame> GivenFrame();
    // Sizes the dialog for the work area with `frame` and places it there: its frame centred on
    // `centre` when given, else where it is (about its centre when its size changed).
    void Fit(const Frame& frame, std::optional<QPoint> centre);
    // Fits the dialog again when the window manager's frame has come or changed.
    void CheckFrame();
    // Where the dialog's frame is centred when nothing has placed it: over its owner's frame, else
    // over the middle of its screen.
    QPoint OwnersCentre() const;
    void SetScale(double scale);
    QSize LaidOutSize() const;
    // Where the dialog stands: where the program last put it until the window manager has followed,
    // then where the window is (the user may move it).
    QRect Standing() const;

    QWidget* m_dialog;
    QSize m_sizeAtOne;
    LayOut m_layOut;
    double m_scale = 1.0;
    Frame m_frame;
    std::optional<QPoint> m_wantedCentre;  // where the last placement wanted the frame's centre
    QSize m_placedSize;                    // the dialog's size when it was last placed
    QRect m_standing;                      // where the program last put the dialog
    bool m_agreed = false;                 // the window manager has put the window there
    bool m_putBack = false;                // the manager, which put the window elsewhere, was asked once more
    bool m_watchingWindow = false;
    bool m_frameSeen = false;  // the real frame of this showing has been reckoned with
    bool m_fitting = false;
    bool m_frameCheckDue = false;  // CheckFrame is on its way
    bool m_centredAtShow = false;  // this showing was placed over the owner, not by the program
    // Where the frame's centre was meant to be when the program last put the dialog, before the
    // work area had its say.
    std::optional<QPoint> m_aimedCentre;
};

}  // namespace desktop
