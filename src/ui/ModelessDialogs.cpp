#include "ui/ModelessDialogs.h"

#include "platform/IniFile.h"
#include "scene/Settings.h"

std::uint8_t g_ownMusic = 1;
std::uint8_t g_ownBackground = 0;

CMusicSettingsDlg::CMusicSettingsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Music Settings");
}

CMusicSettingsDlg::~CMusicSettingsDlg() = default;

bool CMusicSettingsDlg::Create() {
    setAttribute(Qt::WA_DontShowOnScreen, false);
    OnInitDialog();
    return true;
}

void CMusicSettingsDlg::OnInitDialog() {
    // The own-music switch follows what the dialog last saved.
    const std::string own = platform::IniReadString("Custom Settings", "OwnMusic", "0", SettingsFilePath());
    g_ownMusic = (own == "1") ? 1 : 0;
}

CBackgroundSettingsDlg::CBackgroundSettingsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Background Settings");
}

CBackgroundSettingsDlg::~CBackgroundSettingsDlg() = default;

bool CBackgroundSettingsDlg::Create() {
    return true;
}
