/*
 * Decides per frame whether the help shows.
 */
#include "scene/HelpState.h"

#include "platform/IniFile.h"
#include "settings/Settings.h"

bool CHelpState::CountFrame() {
    if (!CountHelpFrame(m_showHelp, m_frameCount)) {
        m_wasVisible = false;
        return false;
    }
    // Only the first visible frame after a hidden one reads the file.
    if (!m_wasVisible) {
        m_webPage = platform::IniReadString("Custom Settings", "WebPage", "", SettingsFilePath());
        m_wasVisible = true;
    }
    return true;
}
