#include "ui/SkinButton.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QToolTip>
#include <vector>

#include "platform/Resources.h"
#include "ui/MemoryDC.h"

namespace {

// The face sits inside the rim by the width of a sunken edge.
constexpr int kEdgeWidth = 2;
constexpr int kEdgeHeight = 2;
constexpr int kGradientBands = 64;
// Every caption sits this far right of the face's centre, icon or not (room for an icon at the
// face's left edge); the dialogs choose fonts small enough for their captions to fit beside it.
constexpr int kCaptionShift = 15;
constexpr int kTooltipMaxWidth = 400;

const QColor kRimColour(0, 0, 0);
const QColor kFillColour(255, 255, 255);
const QColor kTextColour(0, 0, 0);
const QColor kEmbossLight(255, 255, 255);
const QColor kEmbossShadow(128, 128, 128);

// Band i of the face gradient; the face darkens from RGB(205,205,205) at the top, a little bluer
// while the button is focused, pressed or the default.
QColor BandColour(int band, bool hovered, bool active) {
    const int grey = 205 - band / (hovered ? 4 : 3);
    int blue;
    if (!hovered) {
        blue = 205 - band / (active ? 4 : 5);
    } else {
        blue = 205 - band / (active ? 3 : 5);
    }
    return QColor(grey, grey, blue);
}

QPixmap LoadIcon(int id) {
    std::vector<std::uint8_t> bytes;
    QPixmap icon;
    if (id != 0 && platform::LoadResource("ICON", id, bytes) && !bytes.empty()) {
        icon.loadFromData(bytes.data(), static_cast<uint>(bytes.size()));
    }
    return icon;
}

// Breaks a tip into lines no wider than the tooltip's maximum width.
QString WrapTooltip(const QString& text) {
    const QFontMetrics metrics(QToolTip::font());
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > kTooltipMaxWidth) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

const CSkinButton::FramePens CSkinButton::kHoverPens{QColor(250, 196, 88), QColor(251, 202, 106),
                                                     QColor(252, 210, 121), QColor(229, 151, 0)};
const CSkinButton::FramePens CSkinButton::kFocusPens{QColor(153, 198, 252), QColor(162, 189, 252),
                                                     QColor(162, 201, 255), QColor(162, 201, 255)};

CSkinButton::CSkinButton(QWidget* parent) : QPushButton(parent) {}

CSkinButton::CSkinButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

CSkinButton::~CSkinButton() = default;

void CSkinButton::SetIcon(int activeIconId, int idleIconId, int width, int height) {
    const QPixmap active = LoadIcon(activeIconId);
    SetIcon(active, idleIconId != 0 ? LoadIcon(idleIconId) : active, width, height);
}

void CSkinButton::SetIcon(const QPixmap& activeIcon, const QPixmap& idleIcon, int width, int height) {
    m_activeIcon = activeIcon;
    m_idleIcon = idleIcon.isNull() ? activeIcon : idleIcon;
    m_iconWidth = static_cast<std::uint8_t>(width);
    m_iconHeight = static_cast<std::uint8_t>(height);
    repaint();
}

void CSkinButton::SetTooltipText(const QString& text, bool activate) {
    if (text.isNull()) return;
    if (!m_hasTool) {
        m_hasTool = true;
        m_toolRect = rect();
    }
    m_tooltipText = text;
    m_tooltipActive = activate;
    if (!m_tooltipActive) QToolTip::hideText();
}

void CSkinButton::ShowTooltip(const QPoint& local, const QPoint& global) {
    if (m_hasTool && m_tooltipActive && m_toolRect.contains(local) && !m_tooltipText.isEmpty()) {
        QToolTip::showText(global, WrapTooltip(m_tooltipText), this, m_toolRect);
    } else {
        QToolTip::hideText();
    }
}

bool CSkinButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        ShowTooltip(help->pos(), help->globalPos());
        return true;
    }
    return QPushButton::event(event);
}

void CSkinButton::enterEvent(QEnterEvent* event) {
    m_hover = 1;
    update();
    QPushButton::enterEvent(event);
}

void CSkinButton::leaveEvent(QEvent* event) {
    m_hover = 0;
    update();
    QPushButton::leaveEvent(event);
}

// A window closed under the pointer gets no leave event; without this its button would show the
// hover frame when the window opens again.
void CSkinButton::hideEvent(QHideEvent* event) {
    m_hover = 0;
    QPushButton::hideEvent(event);
}

void CSkinButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    DrawItem(painter, rect());
}

void CSkinButton::DrawItem(QPainter& target, const QRect& item) {
    if (item.isEmpty()) return;
    CMemoryDC dc(target, item);
    QPainter& painter = dc.Painter();

    // White body with a thin black rounded outline over the whole item.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kRimColour, 1.0));
    painter.setBrush(kFillColour);
    painter.drawRoundedRect(QRectF(item).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    painter.restore();

    const bool focused = hasFocus();
    const bool pressed = isDown();
    m_focused = focused ? 1 : 0;
    m_active = (focused || pressed || isDefault()) ? 1 : 0;
    const bool hovered = m_hover != 0;

    const QRect face = FaceOf(item);
    const int l = face.left(), t = face.top(), r = face.left() + face.width(), b = face.top() + face.height();

    // Gradient, one pixel row at a time, including the row at the face's bottom edge.
    const int h = b - t;
    if (r > l && h >= 0) {
        for (int y = t; y <= b; ++y) {
            const int band = h > 0 ? (kGradientBands - 1) * (y - t) / h : 0;
            painter.fillRect(QRect(l, y, r - l, 1), BandColour(band, hovered, m_active != 0));
        }
    }

    if (hovered || focused) DrawFrame(painter, face, (focused && !hovered) ? kFocusPens : kHoverPens);
    DrawCaption(painter, face, pressed);
    DrawIconImage(painter, face);
}

// Face rectangle, right and bottom exclusive like the item.
QRect CSkinButton::FaceOf(const QRect& item) {
    return QRect(item.left() + kEdgeWidth, item.top() + kEdgeHeight, item.width() - 2 * kEdgeWidth,
                 item.height() - 2 * kEdgeHeight);
}

QPoint CSkinButton::CaptionOrigin(const QRect& face, const QSize& caption, int lineHeight, bool pressed) {
    const int l = face.left(), t = face.top(), r = face.left() + face.width(), b = face.top() + face.height();
    const int x = (l + r) / 2 - caption.width() / 2 + kCaptionShift;
    const int y = (t + b) / 2 - lineHeight / 2;
    return pressed ? QPoint(x + 1, y + 1) : QPoint(x, y);
}

bool CSkinButton::CaptionFits(const QFont& font, const QString& caption, const QSize& button) {
    const QFontMetrics metrics(font);
    const QSize size = metrics.size(Qt::TextShowMnemonic, caption);
    const QRect face = FaceOf(QRect(QPoint(0, 0), button));
    const QPoint up = CaptionOrigin(face, size, metrics.height(), false);
    const QPoint down = CaptionOrigin(face, size, metrics.height(), true);
    const QRect ink = QRect(up, size).united(QRect(down, size));
    // Clear of the hover and focus frames, which take the face's outer pixels.
    return face.adjusted(2, 1, -2, -1).contains(ink);
}

void CSkinButton::DrawFrame(QPainter& painter, const QRect& face, const FramePens& pens) {
    const int l = face.left(), t = face.top(), r = face.left() + face.width(), b = face.top() + face.height();
    // The sides are three pixels wide and the top and bottom two, each centred on the face's edge
    // line; later edges overlap earlier ones at the corners.
    painter.fillRect(QRect(QPoint(l - 1, t + 1), QPoint(l + 1, b - 1)), pens.left);
    painter.fillRect(QRect(QPoint(r - 2, t), QPoint(r, b - 1)), pens.right);
    painter.fillRect(QRect(QPoint(l - 1, t - 1), QPoint(r - 1, t)), pens.top);
    painter.fillRect(QRect(QPoint(l, b - 1), QPoint(r - 1, b)), pens.bottom);
}

void CSkinButton::DrawCaption(QPainter& painter, const QRect& face, bool pressed) {
    const QString caption = text();
    const QFontMetrics metrics(font());
    const QSize size = metrics.size(Qt::TextShowMnemonic, caption);
    const QPoint origin = CaptionOrigin(face, size, metrics.height(), pressed);
    painter.save();
    painter.setFont(font());
    const QRect box(origin.x(), origin.y(), size.width() + 1, metrics.height());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip;
    if (isEnabled()) {
        painter.setPen(kTextColour);
        painter.drawText(box, flags, caption);
    } else {
        // Embossed, as disabled texts are drawn: a light copy one pixel down and right, then the shadow.
        painter.setPen(kEmbossLight);
        painter.drawText(box.translated(1, 1), flags, caption);
        painter.setPen(kEmbossShadow);
        painter.drawText(box, flags, caption);
    }
    painter.restore();
}

void CSkinButton::DrawIconImage(QPainter& painter, const QRect& face) {
    if (m_activeIcon.isNull()) return;
    const int l = face.left(), t = face.top(), r = face.left() + face.width(), b = face.top() + face.height();
    int x = text().isEmpty() ? l + (r - m_iconWidth - l) / 2 : l;
    int y = t + (b - m_iconHeight - t) / 2 + 2;
    if (m_focused) {
        ++x;
        ++y;
    }
    const QPixmap& icon = (m_hover || m_focused) ? m_activeIcon : m_idleIcon;
    painter.save();
    painter.setClipRect(QRect(QPoint(x, y), QPoint(r - 1, b - 1)));
    painter.drawPixmap(x, y, icon);
    painter.restore();
}
