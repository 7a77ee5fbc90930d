/*
 * Keeps an on/off state of its own in m_checked, apart from QAbstractButton's, and paints the lamp
 * or icon and the text from it. A click flips the state and then posts Command; the setters change
 * it without emitting anything. Mouse events maintain the hover flag, while paintEvent refreshes
 * the pressed, focused and disabled flags from the widget and records where the lamp stood. With
 * icons set, painting also takes the diameter from the checked icon, and sizeHint reads that
 * diameter.
 */
#include "ui/LedButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include "platform/Resources.h"

namespace {

QPixmap IconResource(int id) {
    QPixmap pixmap;
    pixmap.load(QString::fromStdString(platform::ResourcePath("ICON", id)));
    return pixmap;
}

}  // namespace

CLedButton::CLedButton(int id, const QString& text, QWidget* parent) : QAbstractButton(parent), m_id(id) {
    setText(text);
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent could not
    // keep the hover flag right in between.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
    connect(this, &QAbstractButton::clicked, this, &CLedButton::OnClicked);
}

CLedButton::~CLedButton() = default;

// Runs within the clicked signal. The queued call has this button as its context, so it is dropped
// if the button is destroyed before the event loop delivers it.
void CLedButton::OnClicked() {
    m_checked = !m_checked;
    update();
    // Posted, as a command to the dialog: it arrives after the state has flipped.
    QMetaObject::invokeMethod(
        this, [this] { emit Command(m_id); }, Qt::QueuedConnection);
}

// With `redraw` false the old picture stays until something else causes a paint.
void CLedButton::SetChecked(bool checked, bool redraw) {
    m_checked = checked ? 1 : 0;
    if (redraw) update();
}

void CLedButton::SetCheck(int state) {
    m_checked = (state == 1 || state == 2) ? 1 : 0;
    update();
}

int CLedButton::SetColors(QColor on, QColor off) {
    m_onColour = on;
    m_offColour = off;
    update();
    return 1;
}

int CLedButton::SetIcons(int checkedIconId, int uncheckedIconId) {
    return SetIcons(IconResource(checkedIconId), IconResource(uncheckedIconId));
}

int CLedButton::SetIcons(const QPixmap& checkedIcon, const QPixmap& uncheckedIcon) {
    // Both are emptied first, so a pair with a missing icon falls back to the lamp instead of
    // leaving the earlier icons in use. The result is 1 either way.
    m_checkedIcon = QPixmap();
    m_uncheckedIcon = QPixmap();
    if (checkedIcon.isNull() || uncheckedIcon.isNull()) return 1;
    m_checkedIcon = checkedIcon;
    m_uncheckedIcon = uncheckedIcon;
    update();
    return 1;
}

void CLedButton::SetLeftText(bool leftText) {
    m_leftText = leftText;
    update();
}

void CLedButton::SetTextAlignment(Qt::Alignment alignment) {
    // Only the horizontal part is kept; paintEvent centres the text vertically by itself.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

QSize CLedButton::sizeHint() const {
    const QSize text = fontMetrics().size(0, this->text());
    // Room for the 3 pixels paintEvent takes off each side and the gap of 3 between lamp and text,
    // with a little to spare: text of 40 by 14 beside a lamp of 15 gives 67 by 23.
    return QSize(text.width() + m_diameter + 12, std::max(text.height(), m_diameter) + 8);
}

void CLedButton::SetHover(bool hover) {
    m_hover = hover ? 1 : 0;
    update();
}

void CLedButton::enterEvent(QEnterEvent* event) {
    // Dragged onto with the button already held elsewhere: no hover.
    if (!(QApplication::mouseButtons() & Qt::LeftButton) || m_hover) SetHover(true);
    QAbstractButton::enterEvent(event);
}

void CLedButton::leaveEvent(QEvent* event) {
    SetHover(false);
    QAbstractButton::leaveEvent(event);
}

void CLedButton::mouseMoveEvent(QMouseEvent* event) {
    // A left button held while there is no hover is treated as a drag from elsewhere, as in
    // enterEvent.
    if ((event->buttons() & Qt::LeftButton) && !m_hover) return;
    // While a button is held, moves keep coming from beyond the edges, so leaving is judged by
    // position.
    const bool inside = rect().contains(event->position().toPoint());
    if (!inside)
        SetHover(false);
    else if (!m_hover)
        SetHover(true);
    QAbstractButton::mouseMoveEvent(event);
}

void CLedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    m_pressed = isDown() ? 1 : 0;
    m_focused = hasFocus() ? 1 : 0;
    m_disabled = isEnabled() ? 0 : 1;
    QRect r = rect();

    if (m_hover) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(pal.color(QPalette::Light));
        p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 2, 2);
    } else {
        p.fillRect(r, pal.color(QPalette::Button));
    }

    r.adjust(2, 2, -2, -2);
    if (m_focused) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
    r.adjust(1, 1, -1, -1);

    const bool icons = !m_checkedIcon.isNull() && !m_uncheckedIcon.isNull();
    if (icons) m_diameter = m_checkedIcon.width();

    // In right/bottom-exclusive coordinates, as the layout rules are written.
    const int left = r.left(), right = r.right() + 1, top = r.top(), bottom = r.bottom() + 1;
    QRect lamp, textArea;
    // Centred, then 2 pixels lower: in a button 30 high, top is 3 and bottom 27, so a lamp of 15
    // starts at (27 - 15 - 3) / 2 + 2 = 6.
    const int lampTop = (bottom - m_diameter - top) / 2 + 2;
    if (m_leftText) {
        lamp = QRect(right - m_diameter, lampTop, m_diameter, m_diameter);
        // Corner points of a QRect are inclusive, hence the extra 1: with right at 97 and a lamp
        // of 15 the lamp starts at 82 and the text ends at 78, leaving 3 pixels free.
        textArea = QRect(QPoint(left, top), QPoint(right - m_diameter - 3 - 1, bottom - 1));
    } else {
        lamp = QRect(left, lampTop, m_diameter, m_diameter);
        textArea = QRect(QPoint(left + m_diameter + 3, top), QPoint(right - 1, bottom - 1));
    }

    if (icons) {
        QRect box(lamp.left(), 0, lamp.width(), m_checkedIcon.width());
        if (m_pressed) box.translate(1, 1);
        const QPixmap& icon = m_checked ? m_checkedIcon : m_uncheckedIcon;
        const QPixmap shown = m_disabled ? QIcon(icon).pixmap(icon.size(), QIcon::Disabled) : icon;
        p.drawPixmap(box.topLeft(), shown);
        m_lampRect = box;
    } else {
        if (m_pressed) lamp.translate(1, 1);
        const QColor fill = m_disabled ? pal.color(QPalette::Dark) : (m_checked ? m_onColour : m_offColour);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(fill);
        p.setPen(QPen(Qt::black, 1));
        // Half a pixel in, the antialiased outline runs through pixel centres and stays within the
        // lamp's square. The second ellipse, one pixel further in, adds a ring in the off colour.
        p.drawEllipse(QRectF(lamp).adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(QPen(m_offColour, 1));
        p.drawEllipse(QRectF(lamp).adjusted(1.5, 1.5, -1.5, -1.5));
        p.setRenderHint(QPainter::Antialiasing, false);
        m_lampRect = lamp;
    }

    if (!text().isEmpty()) {
        const int flags = Qt::TextWordWrap | static_cast<int>(m_alignment);
        // The wrapped text is measured first, since its height and width decide where the block is
        // placed.
        const QRect measured = p.fontMetrics().boundingRect(textArea, flags, text());
        QRect place = textArea;
        place.moveTop(textArea.top() + (textArea.height() - measured.height()) / 2);
        if (m_alignment & Qt::AlignHCenter)
            place.moveLeft(textArea.left() + (textArea.width() - measured.width()) / 2);
        else if (m_alignment & Qt::AlignRight)
            place.moveLeft(textArea.right() - measured.width() + 1);
        place.setSize(measured.size().expandedTo(QSize(1, 1)));
        if (m_pressed) place.translate(1, 1);
        // The alignment is already in the block's position, so the text is drawn from its top left
        // corner; wrapped lines are flush left even in a centred block.
        const int drawFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
        // A light copy one pixel down and right under the dark text gives the engraved look of a
        // disabled control.
        if (m_disabled) {
            p.setPen(pal.color(QPalette::Light));
            p.drawText(place.translated(1, 1), drawFlags, text());
            p.setPen(pal.color(QPalette::Dark));
            p.drawText(place, drawFlags, text());
        } else {
            p.setPen(pal.color(QPalette::ButtonText));
            p.drawText(place, drawFlags, text());
        }
    }
}
