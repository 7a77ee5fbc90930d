#include "app/AquariumApp.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/TempDir.h"
#include "scene/Settings.h"
#include "ui/AboutDlg.h"

void CAquariumApp::OnAppAbout(QWindow* owner) {
    CAboutDlg dlg;
    dlg.DoModal(owner);
}

bool CAquariumApp::ParseOptions(const QStringList& arguments, RunOptions& options) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Quelvane, a 3D aquarium.");
    parser.addHelpOption();
    const QCommandLineOption frames("frames", "Quit normally after <n> frames.", "n");
    const QCommandLineOption screenshot("screenshot", "Save the last frame as a PNG picture.", "file");
    const QCommandLineOption stats("stats", "Print frame count and frame times at exit.");
    parser.addOptions({frames, screenshot, stats});
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return false;
    }
    if (parser.isSet("help")) {
        std::printf("%s", qPrintable(parser.helpText()));
        return false;
    }
    if (parser.isSet(frames)) {
        bool ok = false;
        options.frames = parser.value(frames).toInt(&ok);
        if (!ok || options.frames < 1) {
            std::fprintf(stderr, "--frames needs a whole number of at least 1\n");
            return false;
        }
    }
    options.screenshotPath = parser.value(screenshot).toStdString();
    if (!options.screenshotPath.empty() && options.frames == 0) options.frames = 1;
    options.stats = parser.isSet(stats);
    return true;
}

bool CAquariumApp::InitInstance(int argc, char** argv, int& exitCode) {
    exitCode = 0;
    RunOptions options;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (!ParseOptions(arguments, options)) {
        exitCode = arguments.contains("--help") || arguments.contains("-h") ? 0 : 2;
        return false;
    }

    // A second copy ends silently, leaving the first one alone. A lock file that cannot be opened
    // is no sign of another copy: say why and end with 1.
    for (const char* name : {"Ardeskope", platform::kAppName}) {
        std::string why;
        switch (platform::TakeInstanceLock(name, &why)) {
            case platform::InstanceLock::kTaken:
                break;
            case platform::InstanceLock::kHeldElsewhere:
                return false;
            case platform::InstanceLock::kFailed:
                platform::ShowMessage(why);
                exitCode = 1;
                return false;
        }
    }
    // Only the copy holding the locks may clear what a crashed run left beside the settings file.
    if (const std::string dir = platform::PrivateTempDir(); !dir.empty())
        platform::IniRemoveStaleTemporaries(SettingsFilePathIn(dir));

    QApplication::setOrganizationName("Local AppWizard-Generated Applications");
    QApplication::setApplicationName(platform::kAppName);

    m_frame = std::make_unique<CMainFrame>();
    m_frame->m_wndView.m_options = options;
    if (m_frame->OnCreate() != 0 || m_frame->m_wndView.FatalStartupError()) {
        exitCode = 1;
        return false;
    }
    m_frame->ShowCoveringScreen();
    return true;
}
