#include "ui/GameOverDlg.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QWindow>

#include "desktop/OwnedDialog.h"
#include "desktop/OwnTitleBar.h"
#include "desktop/WindowHints.h"
#include "ui/DialogFont.h"
#include "ui/DialogUnits.h"
#include "ui/StaticColour.h"
#include "desktop/WorkAreaFit.h"

namespace {

constexpr QRect kRestartUnits(7, 34, 43, 14);
constexpr QRect kExitUnits(101, 34, 43, 14);

constexpr QRect kMessageUnits(43, 15, 87, 11);
constexpr QSize kClientUnits(151, 55);

// The system face of the template at its pixel size, or smaller where a caption would not fit
// its button.
QFont GameOverFont(double scale) {
    const QSize restart = DialogUnits(kRestartUnits, scale).size();
    const QSize exit = DialogUnits(kExitUnits, scale).size();
    return FitCaptionFont(DialogFont(ScaledPixels(13, scale)),
                          {{QStringLiteral("&Restart"), restart.width(), restart.height()},
                           {QStringLiteral("&Exit"), exit.width(), exit.height()}});
}

}  // namespace

CGameOverDlg::CGameOverDlg(QWidget* parent)
    : QDialog(parent, DialogTitleBar(false)),
      m_exit(QStringLiteral("&Exit"), this),
      m_restart(QStringLiteral("&Restart"), this) {
    desktop::DrawOwnTitleBar(*this);
    setWindowTitle(QStringLiteral("Game Over"));
    m_restart.setObjectName(QStringLiteral("restart"));
    m_exit.setObjectName(QStringLiteral("exit"));
    m_message = new QLabel(QStringLiteral("The game is over!"), this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LayOut(1.0);
    desktop::CWorkAreaFit::Attach(this, DialogWindowSize(*this, kClientUnits),
                                  [this](double scale) { LayOut(scale); });
    ApplyCtlColor(this);

    // Tab order as the buttons stand, "&Restart" first, so it has the focus when the dialog opens.
    setTabOrder(&m_restart, &m_exit);
    m_restart.setFocus();

    connect(&m_restart, &QPushButton::clicked, this, &CGameOverDlg::accept);
    connect(&m_exit, &QPushButton::clicked, this, &CGameOverDlg::reject);
}

CGameOverDlg::~CGameOverDlg() = default;

void CGameOverDlg::LayOut(double scale) {
    setFont(GameOverFont(scale));
    setFixedSize(DialogWindowSize(*this, kClientUnits, scale));
    m_restart.setGeometry(DialogUnitsIn(*this, kRestartUnits, scale));
    m_exit.setGeometry(DialogUnitsIn(*this, kExitUnits, scale));
    m_message->setGeometry(DialogUnitsIn(*this, kMessageUnits, scale));
}

void CGameOverDlg::accept() {
    done(IDOK);
}

// Esc and every close other than "&Restart" land here.
void CGameOverDlg::reject() {
    done(IDCANCEL);
}

void CGameOverDlg::showEvent(QShowEvent* event) {
    // Its caption without buttons, also where the desktop reads only the decorations asked for;
    // the window is made and not yet shown.
    if (isWindow()) desktop::AskForCaptionOnly(windowHandle());
    QDialog::showEvent(event);
}

int CGameOverDlg::DoModal(QWindow* owner) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
    // Without a parent the owner holds the dialog: it stays above that window and is centred over it.
    if (!parentWidget()) CentreOnOwner(this, owner);
    // A run that ends without either button (the dialog hidden, the event loop quit) counts as a close.
    return desktop::ExecShown(*this) == IDOK ? IDOK : IDCANCEL;
}
