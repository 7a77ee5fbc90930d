#include "ui/ToolPopupDlg.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "ui/AquariumSettingsDlg.h"
#include "ui/CountGridDlg.h"
#include "ui/DialogUnits.h"

namespace {

// The strip's buttons, left to right, in dialog units of its template: 34 x 18 each at y 0.
struct ToolButton {
    CSkinButton CToolPopupDlg::*member;
    const char* name;
    int x;
    const char* tooltip;  // null: no tip and no icon
    int icon;
    void (CToolPopupDlg::*handler)();
};

const ToolButton kButtons[] = {
    {&CToolPopupDlg::m_feedButton, "feed", 0, "Feed Fish", 133, &CToolPopupDlg::OnToolFeed},
    {&CToolPopupDlg::m_touchButton, "touch", 34, "Touch Fish", 160, &CToolPopupDlg::OnToolTouch},
    {&CToolPopupDlg::m_fishSettingsButton, "fish", 66, "Add/Delete Fish", 180,
     &CToolPopupDlg::OnFishSettings},
    {&CToolPopupDlg::m_cameraButton, "camera", 100, "Camera ", 136, &CToolPopupDlg::OnToolCamera},
    {&CToolPopupDlg::m_rippleButton, "ripple", 134, "Ripple", 232, &CToolPopupDlg::OnToolRipple},
    {&CToolPopupDlg::m_aquariumSettingsButton, "aquarium", 168, "Aquarium Settings", 137,
     &CToolPopupDlg::OnAquariumSettings},
    {&CToolPopupDlg::m_netButton, "net", 232, nullptr, 0, &CToolPopupDlg::OnToolNet},
    {&CToolPopupDlg::m_pointerButton, "pointer", 269, nullptr, 0, &CToolPopupDlg::OnToolPointer},
};

constexpr int kButtonWidthUnits = 34;
constexpr int kButtonHeightUnits = 18;
constexpr int kIconSize = 40;

}  // namespace

void RunAquariumSettingsDlg(QWindow* owner, AquariumSettings& settings) {
    CAquariumSettingsDlg dlg(settings);
    dlg.DoModal(owner);
}

CToolPopupDlg::CToolPopupDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_netButton(this),
      m_pointerButton(this),
      m_rippleButton(this),
      m_cameraButton(this),
      m_fishSettingsButton(this),
      m_feedButton(this),
      m_aquariumSettingsButton(this),
      m_touchButton(this) {
    // The strip ends at the sixth button; the net and pointer buttons lie beyond it, so keys 8 and 7
    // reach those tools.
    setFixedSize(kWidth, kHeight);
    for (const ToolButton& b : kButtons) {
        CSkinButton& button = this->*b.member;
        button.setObjectName(QString::fromLatin1(b.name));
        button.setAutoDefault(false);
        button.setGeometry(DialogUnits(b.x, 0, kButtonWidthUnits, kButtonHeightUnits));
        connect(&button, &QPushButton::clicked, this, b.handler);
    }
}

CToolPopupDlg::~CToolPopupDlg() = default;

void CToolPopupDlg::OnInitDialog(const QPoint& screenPos) {
    for (const ToolButton& b : kButtons) {
        if (!b.tooltip) continue;
        CSkinButton& button = this->*b.member;
        button.SetTooltipText(QString::fromLatin1(b.tooltip), true);
        button.SetIcon(b.icon, b.icon, kIconSize, kIconSize);
    }
    QPoint at = screenPos;
    // A strip that would run off the screen moves back onto it, so every button can be reached.
    if (QScreen* screen = QGuiApplication::screenAt(screenPos)) {
        const QRect area = screen->geometry();
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - height())));
    }
    move(at);
}

int CToolPopupDlg::DoModal(const QPoint& screenPos) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
    OnInitDialog(screenPos);
    winId();
    if (m_owner && windowHandle()) {
        QWindow* top = m_owner;
        while (top->parent()) top = top->parent();
        windowHandle()->setTransientParent(top);
    }
    return exec() == IDOK ? IDOK : IDCANCEL;
}

void CToolPopupDlg::ChooseTool(int tool) {
    m_selectedTool = tool;
    done(IDOK);
}

void CToolPopupDlg::OnFishSettings() {
    if (m_runFishSettings) m_runFishSettings();
    done(IDOK);
}

void CToolPopupDlg::OnAquariumSettings() {
    if (m_runAquariumSettings) m_runAquariumSettings();
    done(IDOK);
}
