/*
 * Runs two modal about boxes that both end through done() with IDOK or IDCANCEL, a code DoModal
 * hands to its caller. The skinned box makes one label for each row of a text table and places the
 * labels by index, so rows and labels must keep the same order. The plain box places its icon and
 * button in a layout function that it also gives to the work-area fit, to be called at other
 * scales. Both constructors make the child widgets before the first layout, which uses them.
 */
#include "ui/AboutDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <cstdint>
#include <vector>

#include "platform/Resources.h"
#include "ui/DialogFont.h"
#include "ui/DialogUnits.h"
#include "ui/StaticColour.h"
#include "desktop/OwnedDialog.h"
#include "desktop/OwnTitleBar.h"
#include "desktop/WorkAreaFit.h"

namespace {

struct StaticText {
    QRect units;
    const char* text;
};

// The skinned box's texts, in dialog units of its client area.
const StaticText kAboutBoxTexts[] = {
    {QRect(32, 11, 156, 12), kProductVersionLine},
    {QRect(12, 24, 179, 10), "Copyright (C) 2026 the Quelvane makers"},
    {QRect(12, 37, 182, 11), "This program is protected by copyright law and"},
    {QRect(12, 49, 179, 8), "international treaties. Copying it or passing it on"},
    {QRect(11, 59, 185, 8), "without permission, in whole or in part, is not"},
    {QRect(11, 69, 185, 9), "allowed and may lead to civil and criminal"},
    {QRect(11, 80, 185, 8), "penalties under the law."},
};

// The plain about dialog's client area, in dialog units.
constexpr QSize kAboutClientUnits(235, 55);

// The parent owns the label. Plain text format keeps Qt from reading markup into the text.
QLabel* AddText(QWidget* parent, const QString& text, const QRect& pixels) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(pixels);
    return label;
}

// Gives a null pixmap when the resource can't be loaded, is empty or is in no format Qt can
// decode; LayOut allows for that.
QPixmap LoadIcon(int id) {
    std::vector<std::uint8_t> bytes;
    QPixmap picture;
    if (platform::LoadResource("ICON", id, bytes) && !bytes.empty())
        picture.loadFromData(bytes.data(), static_cast<uint>(bytes.size()));
    return picture;
}

// The cast gives null both without an application object and with a plain QCoreApplication, which
// can't show widgets.
bool HaveUserInterface() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

CAboutBoxDlg::CAboutBoxDlg(QWidget* parent) : CSkinDialog(QStringLiteral(" About "), 60, parent) {
    setWindowTitle(QStringLiteral("About"));
    SetClientSize(DialogUnitsSize(205, 109));
    int n = 0;
    // The labels start with an empty rectangle and the names text0 to text6; LayOutClient gives
    // them their places below.
    for (const StaticText& t : kAboutBoxTexts) {
        m_texts.push_back(AddText(this, QString::fromLatin1(t.text), QRect()));
        m_texts.back()->setObjectName(QStringLiteral("text%1").arg(n++));
    }
    LayOutClient(1.0);
    ApplyCtlColor(this);
}

void CAboutBoxDlg::LayOutClient(double scale) {
    // Set before the loop, because the labels' least height comes from this font's metrics.
    setFont(DialogFont(ScaledPixels(13, scale)));
    const QPoint origin = ClientRect().topLeft();
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        // Texts grow to their font's line height, so none is cut off at the bottom.
        QRect r = DialogUnits(kAboutBoxTexts[i].units, scale).translated(origin);
        r.setHeight(std::max(r.height(), fontMetrics().height()));
        m_texts[i]->setGeometry(r);
    }
}

CAboutBoxDlg::~CAboutBoxDlg() = default;

int CAboutBoxDlg::DoModal(QWindow* owner) {
    if (!HaveUserInterface()) return -1;
    if (!parentWidget()) CentreOnOwner(this, owner);
    // A result other than IDOK counts as a cancel, so past the check above a caller sees just
    // these two codes.
    return desktop::ExecShown(*this) == IDOK ? IDOK : IDCANCEL;
}

void CAboutBoxDlg::accept() {
    done(IDOK);
}

void CAboutBoxDlg::reject() {
    done(IDCANCEL);
}

// The box has no button: Enter ends it as OK would, Esc as Cancel.
void CAboutBoxDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        event->accept();
        return;
    }
    CSkinDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------------

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent, DialogTitleBar(true)) {
    desktop::DrawOwnTitleBar(*this);
    setWindowTitle(QStringLiteral("About  Quelvane"));
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    // Kept at its loaded size, so each layout scales from the original and repeated scaling loses
    // no detail.
    m_iconPicture = LoadIcon(128);
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("ok"));
    m_btnOK->setDefault(true);
    m_btnOK->setFocus();
    connect(m_btnOK, &QPushButton::clicked, this, &CAboutDlg::accept);
    LayOut(1.0);
    desktop::CWorkAreaFit::Attach(this, DialogWindowSize(*this, kAboutClientUnits),
                                  [this](double scale) { LayOut(scale); });
}

void CAboutDlg::LayOut(double scale) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(ScaledPixels(12, scale));
    setFont(font);
    setFixedSize(DialogWindowSize(*this, kAboutClientUnits, scale));
    m_icon->setGeometry(DialogUnitsIn(*this, QRect(11, 17, 20, 20), scale));
    // At full size, or without a picture, nothing is scaled. Otherwise a 32 by 32 icon at scale
    // 0.5 becomes 16 by 16.
    m_icon->setPixmap(scale == 1.0 || m_iconPicture.isNull()
                          ? m_iconPicture
                          : m_iconPicture.scaled(m_iconPicture.size() * scale, Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation));
    m_btnOK->setGeometry(DialogUnitsIn(*this, QRect(178, 7, 50, 14), scale));
}

CAboutDlg::~CAboutDlg() = default;

int CAboutDlg::DoModal(QWindow* owner) {
    if (!HaveUserInterface()) return -1;
    if (!parentWidget()) CentreOnOwner(this, owner);
    return desktop::ExecShown(*this) == IDOK ? IDOK : IDCANCEL;
}

void CAboutDlg::accept() {
    done(IDOK);
}

void CAboutDlg::reject() {
    // Ends with 2, where QDialog's own reject would end with 0.
    done(IDCANCEL);
}
