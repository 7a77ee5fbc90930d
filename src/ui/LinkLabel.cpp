/*
 * Shows an address as a link and opens it on a click through the replaceable function m_open. The
 * hover and visited flags decide TextColour, and a change of either must be followed by
 * UpdateColour, which writes the colour into the palette the label is painted with. A successful
 * open marks the link visited; a failed one beeps and shows the reason.
 */
#include "ui/LinkLabel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPalette>

#include "platform/IniFile.h"
#include "desktop/MessageDialog.h"
#include "desktop/OpenUrl.h"
#include "settings/Settings.h"

const QColor CLinkLabel::kLinkColour(0, 0, 238);
const QColor CLinkLabel::kVisitedColour(85, 26, 139);

QString ProductWebPage() {
    const std::string page = platform::IniReadString("Custom Settings", "WebPage", "", SettingsFilePath());
    return platform::IsWebAddress(page) ? QString::fromStdString(page) : QString();
}

CLinkLabel::CLinkLabel(const QString& address, const QString& text, QWidget* parent)
    : QLabel(parent),
      // The failure is the message box's to say, in one place.
      m_open([](const std::string& address, std::string* failure) {
          return desktop::OpenWebPage(address, failure);
      }),
      m_hoverColour(QApplication::palette().color(QPalette::Highlight)),
      m_address(address) {
    setTextFormat(Qt::PlainText);
    // The address wins over `text`, which is used only when there is no address, and the label is
    // then hidden.
    setText(address.isEmpty() ? text : address);
    QFont link = font();
    link.setUnderline(true);
    setFont(link);
    setAutoFillBackground(false);
    if (!m_address.isEmpty()) {
        setCursor(Qt::PointingHandCursor);
        setToolTip(m_address);
    } else {
        // A link that leads nowhere is not shown at all.
        setVisible(false);
    }
    UpdateColour();
}

CLinkLabel::~CLinkLabel() = default;

QColor CLinkLabel::TextColour() const {
    // Hover outranks visited, so a visited link still lights up under the pointer.
    if (m_over) return m_hoverColour;
    return m_visited ? kVisitedColour : kLinkColour;
}

void CLinkLabel::UpdateColour() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, TextColour());
    setPalette(p);
    update();
}

void CLinkLabel::FitToText() {
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text()) + 1, metrics.height());
}

bool CLinkLabel::OpenAddress() {
    if (m_address.isEmpty()) return false;
    std::string failure;
    // An empty m_open counts as a failure without a reason; calling it would throw.
    if (m_open && m_open(m_address.toStdString(), &failure)) {
        m_visited = true;
        UpdateColour();
        return true;
    }
    QApplication::beep();
    // The desktop's own reason, said as F1 says the same failure, over the link's dialog.
    desktop::SayWebPageFailure(failure, desktop::MessageOwnerOf(this));
    return false;
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The position is tested because a release can arrive after the pointer was dragged off the
    // label; that opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) OpenAddress();
    QLabel::mouseReleaseEvent(event);
}

void CLinkLabel::enterEvent(QEnterEvent* event) {
    m_over = true;
    UpdateColour();
    QLabel::enterEvent(event);
}

void CLinkLabel::leaveEvent(QEvent* event) {
    m_over = false;
    UpdateColour();
    QLabel::leaveEvent(event);
}
