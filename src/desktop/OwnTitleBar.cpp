#include "desktop/OwnTitleBar.h"

#include "desktop/WindowMove.h"
#include "desktop/WindowSystem.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRegion>
#include <QWheelEvent>
#include <QWindow>
#include <utility>

namespace desktop {

namespace {

constexpr char kBarName[] = "ownTitleBar";

// Qt's own decorations' measures, in the window's pixels: the caption bar, the border, the icon at
// the left and the close box at the right, and the caption's letters.
constexpr int kCaptionHeight = 30;
constexpr int kBorder = 3;
constexpr int kIconSize = 22;
constexpr int kIconTop = 4;
constexpr int kButtonSize = 18;
constexpr int kButtonsRight = 8;
constexpr int kSpacing = 5;
constexpr int kCaptionPixels = 14;
// Within this far of a corner, a border resizes the window along both edges.
constexpr int kCornerReach = 16;

// The dialog's frame: the caption bar above its contents and the border around them, as one child
// widget lying beneath the dialog's controls, shaped to the frame alone so that the contents, and
// the clicks on them, stay the dialog's.
class COwnTitleBar : public QWidget {
public:
    COwnTitleBar(QDialog& dialog, bool closeBox) : QWidget(&dialog), m_dialog(dialog), m_closeBox(closeBox) {
        setObjectName(QLatin1String(kBarName));
        setMouseTracking(true);
        lower();
        dialog.installEventFilter(this);
        Follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_dialog) {
            if (event->type() == QEvent::Resize)
                Follow();
            else if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::WindowIconChange)
                update();
        }
        return false;
    }

    bool event(QEvent* event) override {
        // The caption is drawn dimmed while the dialog is not the active window.
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) update();
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The desktop's colours, not the dialog's own.
        const QPalette palette = QGuiApplication::palette();
        painter.fillRect(rect(), palette.color(QPalette::Active, QPalette::Window));
        const QColor ink = palette.color(m_dialog.isActiveWindow() ? QPalette::Active : QPalette::Disabled,
                                         QPalette::WindowText);

        int left = kBorder + kSpacing;
        if (const QIcon icon = m_dialog.windowIcon(); !icon.isNull()) {
            icon.paint(&painter, QRect(left, kIconTop, kIconSize, kIconSize));
            left += kIconSize + kSpacing;
        }
        const int right = (m_closeBox ? CloseBox().left() : width() - kBorder) - kSpacing;
        // The caption in the desktop's face, taken whole: nothing of the dialog's own face (its
        // stretch) is mixed in. In the middle of the bar where it fits; else from the icon on, cut short.
        QFont font = QGuiApplication::font();
        font.setPixelSize(kCaptionPixels);
        font.setResolveMask(QFont::AllPropertiesResolved);
        painter.setFont(font);
        painter.setPen(ink);
        const QFontMetrics metrics(font);
        const QString caption = metrics.elidedText(m_dialog.windowTitle(), Qt::ElideRight, right - left);
        QRect line(0, 0, width(), kCaptionHeight);
        const int captionWidth = metrics.horizontalAdvance(caption);
        if (line.center().x() - captionWidth / 2 < left || line.center().x() + captionWidth / 2 > right)
            line = QRect(left, 0, right - left, kCaptionHeight);
        painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine, caption);

        if (m_closeBox) {
            const QRectF box = CloseBox();
            const qreal cross = box.height() / 2.3;
            const QRectF lines(box.center() - QPointF(cross, cross) / 2, QSizeF(cross, cross));
            painter.setPen(QPen(ink, 2));
            painter.drawLine(lines.topLeft(), lines.bottomRight());
            painter.drawLine(lines.bottomLeft(), lines.topRight());
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Every click here is the frame's, none the dialog's beneath it; the right button opens no
        // menu (a compositor's window menu would offer to minimise the dialog).
        event->accept();
        if (event->button() != Qt::LeftButton) return;
        const QPoint at = event->position().toPoint();
        if (const Qt::Edges edges = ResizeEdges(at)) {
            if (QWindow* window = m_dialog.windowHandle()) window->startSystemResize(edges);
            return;
        }
        if (m_closeBox && CloseBox().contains(at)) {
            m_closePressed = true;
            return;
        }
        if (at.y() < kCaptionHeight) {
            // A move once the pointer has gone some way with the button held: a click is no drag.
            m_movePending = true;
            m_pressedIn = event->position();
            m_pressedAt = event->globalPosition().toPoint();
            m_pressedByTouch =
                event->device() && event->device()->type() == QInputDevice::DeviceType::TouchScreen;
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        event->accept();
        if (!(event->buttons() & Qt::LeftButton)) {
            SetCursorFor(ResizeEdges(event->position().toPoint()));
            return;
        }
        if (!m_movePending || (event->globalPosition().toPoint() - m_pressedAt).manhattanLength() <
                                  QApplication::startDragDistance())
            return;
        m_movePending = false;
        if (QWindow* window = m_dialog.windowHandle())
            StartWindowMove(*window, m_pressedIn, m_pressedByTouch);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() != Qt::LeftButton) return;
        m_movePending = false;
        // A click on the close box, pressed and released over it, closes the dialog as the desktop's
        // close box would.
        if (std::exchange(m_closePressed, false) && CloseBox().contains(event->position().toPoint()))
            m_dialog.close();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    // Over the dialog, shaped to the frame around the dialog's contents.
    void Follow() {
        setGeometry(m_dialog.rect());
        setMask(QRegion(rect()).subtracted(QRegion(m_dialog.contentsRect())));
        update();
    }

    QRect CloseBox() const {
        return QRect(width() - kButtonsRight - kButtonSize, (kCaptionHeight - kButtonSize) / 2, kButtonSize,
                     kButtonSize);
    }

    // The window's edges a press at `at` resizes: none unless the dialog may be resized and the press
    // is on the border (the caption bar's top row of it included), both edges near a corner.
    Qt::Edges ResizeEdges(QPoint at) const {
        if (m_dialog.minimumSize() == m_dialog.maximumSize()) return {};
        Qt::Edges edges;
        if (at.x() < kBorder) edges |= Qt::LeftEdge;
        if (at.x() >= width() - kBorder) edges |= Qt::RightEdge;
        if (at.y() < kBorder) edges |= Qt::TopEdge;
        if (at.y() >= height() - kBorder) edges |= Qt::BottomEdge;
        if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
            if (at.x() < kCornerReach) edges |= Qt::LeftEdge;
            if (at.x() >= width() - kCornerReach) edges |= Qt::RightEdge;
        }
        if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
            if (at.y() < kCornerReach) edges |= Qt::TopEdge;
            if (at.y() >= height() - kCornerReach) edges |= Qt::BottomEdge;
        }
        return edges;
    }

    void SetCursorFor(Qt::Edges edges) {
        const bool backslash =
            edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        const bool slash = edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge);
        if (backslash)
            setCursor(Qt::SizeFDiagCursor);
        else if (slash)
            setCursor(Qt::SizeBDiagCursor);
        else if (edges & (Qt::LeftEdge | Qt::RightEdge))
            setCursor(Qt::SizeHorCursor);
        else if (edges & (Qt::TopEdge | Qt::BottomEdge))
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
    }

    QDialog& m_dialog;
    bool m_closeBox;
    bool m_closePressed = false;
    bool m_movePending = false;
    bool m_pressedByTouch = false;
    QPointF m_pressedIn;
    QPoint m_pressedAt;
};

}  // namespace

bool HasOwnTitleBar(const QWidget& dialog) {
    return dialog.findChild<QWidget*>(QLatin1String(kBarName), Qt::FindDirectChildrenOnly) != nullptr;
}

bool DrawOwnTitleBar(QDialog& dialog) {
    if (HasOwnTitleBar(dialog)) return true;
    const Qt::WindowFlags flags = dialog.windowFlags();
    if (!OnWayland() || !dialog.isWindow() || (flags & Qt::FramelessWindowHint)) return false;
    // The close box where the flags ask for one, as a window manager reads them; the rest of Qt's
    // buttons are left out whatever they ask, as no dialog of the program has them.
    const bool closeBox = flags & Qt::WindowCloseButtonHint;
    // Without the hints for the decorations, which Qt would take for asking to be framed after all.
    constexpr Qt::WindowFlags kDecorations = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                             Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                                             Qt::WindowContextHelpButtonHint | Qt::WindowShadeButtonHint;
    dialog.setWindowFlags((flags & ~kDecorations) | Qt::FramelessWindowHint);
    dialog.setContentsMargins(kBorder, kCaptionHeight, kBorder, kBorder);
    new COwnTitleBar(dialog, closeBox);
    return true;
}

}  // namespace desktop
