#include "app/AquariumApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QRegularExpression>

#include <malloc.h>

#include <cstdio>
#include <limits>

#include "app/RunScript.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "settings/GlobalSettings.h"
#include "settings/SettingsPlace.h"
#include "ui/AboutDlg.h"
#include "platform/StartupTrace.h"

void CAquariumApp::OnAppAbout(QWindow* owner) {
    CAboutDlg dlg;
    dlg.DoModal(owner);
}

namespace {

// Every thread allocates from the main arena: set before main, so before any thread starts. A
// thread's own arena keeps the top of its heap resident for the program's life (malloc_trim gives
// back only the main arena's top), and the picture-reading thread's arena held about 1.5 MB of the
// start's decoded pictures that way. The other threads (the renderer's rasterisers, Qt's) allocate
// little, so sharing the one arena costs them nothing measurable.
[[maybe_unused]] const int g_oneArena = mallopt(M_ARENA_MAX, 1);

// Qt's own options, which the application object takes from the command line: the ones that take
// a value, then the switches.
const char* const kQtValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowtitle",
    "qwindowicon", "geometry",           "title",         "icon",   "display",         "session",
    "style",       "stylesheet",         "qmljsdebugger", "name"};
const char* const kQtSwitches[] = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};

std::string ProgramName(const QStringList& arguments) {
    if (arguments.isEmpty()) return "quelvane";
    const QString first = arguments.first();
    const QString base = first.mid(first.lastIndexOf(QLatin1Char('/')) + 1);
    return base.isEmpty() ? "quelvane" : base.toStdString();
}

// Everything after the usage line: the options, the game in brief, the keys and mouse actions.
const char kHelpBody[] =
#include "HelpText.inc"
    ;

std::string HelpText(const std::string& program) {
    return "Usage: " + program + " [options]\n" + kHelpBody;
}

// The program's icon at every size the built-in art has, for task bars and window switchers to pick
// from.
QIcon AppIcon() {
    QIcon icon;
    const QDir sizes(QStringLiteral(":/quelvane/icons"));
    for (const QString& name : sizes.entryList(QDir::Files)) icon.addFile(sizes.filePath(name));
    return icon;
}

// The frame count of --frames: a whole number from 1 to the largest an int holds.
bool ReadFrames(const QString& text, int& frames, std::string& why) {
    static const QRegularExpression digits(QStringLiteral("^\\+?[0-9]+$"));
    if (!digits.match(text).hasMatch()) {
        why = "--frames needs a whole number of at least 1, not '" + text.toStdString() + "'.";
        return false;
    }
    bool ok = false;
    const qulonglong n = text.toULongLong(&ok);
    if (!ok || n > static_cast<qulonglong>(std::numeric_limits<int>::max())) {
        why = "--frames " + text.toStdString() + " is too large: at most " +
              std::to_string(std::numeric_limits<int>::max()) + " frames.";
        return false;
    }
    if (n < 1) {
        why = "--frames needs a whole number of at least 1, not '" + text.toStdString() + "'.";
        return false;
    }
    frames = static_cast<int>(n);
    return true;
}

}  // namespace

CAquariumApp::Parsed CAquariumApp::ParseCommandLine(const QStringList& arguments, RunOptions& options) {
    Parsed parsed;
    const std::string program = ProgramName(arguments);
    auto refuse = [&](const std::string& why) {
        parsed.result = Parsed::kExit;
        parsed.exitCode = 2;
        parsed.err = std::string(platform::kAppName) + ": " + why + "\nTry '" + program +
                     " --help' for the options.\n";
        return parsed;
    };

    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform); ours are read the same way, so -help works too.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version("version");
    const QCommandLineOption frames("frames", QString(), "n");
    const QCommandLineOption screenshot("screenshot", QString(), "file");
    const QCommandLineOption stats("stats");
    const QCommandLineOption frameHashes("frame-hashes", QString(), "file");
    const QCommandLineOption inputScript("input-script", QString(), "file");
    parser.addOptions({help, version, frames, screenshot, stats, frameHashes, inputScript});
    for (const char* name : kQtValueOptions) parser.addOption(QCommandLineOption(name, QString(), "value"));
    for (const char* name : kQtSwitches) parser.addOption(QCommandLineOption(name));
    if (!parser.parse(arguments)) return refuse(parser.errorText().toStdString());
    if (parser.isSet(help)) {
        parsed.result = Parsed::kExit;
        parsed.out = HelpText(program);
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.result = Parsed::kExit;
        parsed.out = std::string(platform::kAppName) + " " + QUELVANE_VERSION + "\n";
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse("unexpected argument '" + parser.positionalArguments().first().toStdString() + "'.");
    if (parser.isSet(frames)) {
        std::string why;
        if (!ReadFrames(parser.value(frames), options.frames, why)) return refuse(why);
    }
    options.screenshotPath = parser.value(screenshot).toStdString();
    if (parser.isSet(screenshot) && options.screenshotPath.empty())
        return refuse("--screenshot needs a file name.");
    // The name's extension picks the picture's format: one Qt cannot write is refused before any
    // frame is drawn.
    if (!options.screenshotPath.empty() && ScreenshotFormat(options.screenshotPath).empty())
        return refuse("--screenshot " + options.screenshotPath +
                      ": pictures of that kind cannot be written; name a .png, .jpg or .bmp file.");
    if (!options.screenshotPath.empty() && options.frames == 0) options.frames = 1;
    options.stats = parser.isSet(stats);
    options.frameHashesPath = parser.value(frameHashes).toStdString();
    options.inputScriptPath = parser.value(inputScript).toStdString();
    if (parser.isSet(frameHashes) && options.frameHashesPath.empty())
        return refuse("--frame-hashes needs a file name.");
    if (parser.isSet(inputScript) && options.inputScriptPath.empty())
        return refuse("--input-script needs a file name.");
    return parsed;
}

bool CAquariumApp::InitInstance(int argc, char** argv, int& exitCode) {
    RunOptions options;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const Parsed parsed = ParseCommandLine(arguments, options);
    if (parsed.result == Parsed::kExit) {
        std::fputs(parsed.out.c_str(), stdout);
        std::fputs(parsed.err.c_str(), stderr);
        exitCode = parsed.exitCode;
        return false;
    }
    return InitInstance(options, exitCode);
}

bool CAquariumApp::InitInstance(const RunOptions& options, int& exitCode) {
    exitCode = 0;
    // The locks lie beside the settings file the run keeps, whatever the runtime directory.
    const SettingsPlace place = ChooseSettingsPlace();
    const std::string lockDir = place.file.substr(0, place.file.rfind('/') + 1);
    // A second copy ends at once, leaving the first one alone, and says why; a screenshot it was
    // asked for is not taken, which is a failure. A lock file that cannot be opened is no sign of
    // another copy: say why and end with 1.
    for (const char* name : {"Ardeskope", platform::kAppName}) {
        std::string why;
        switch (platform::TakeInstanceLock(lockDir, name, &why)) {
            case platform::InstanceLock::kTaken:
                break;
            case platform::InstanceLock::kHeldElsewhere:
                std::fprintf(stderr, "%s: a copy of the program is already running%s\n", platform::kAppName,
                             options.screenshotPath.empty() ? "." : "; no screenshot was taken.");
                exitCode = options.screenshotPath.empty() ? 0 : 1;
                return false;
            case platform::InstanceLock::kFailed:
                platform::ShowMessage(why);
                exitCode = 1;
                return false;
        }
    }
    // Only the copy holding the locks may clear what a crashed run left beside the settings file,
    // or make its settings file.
    if (!place.file.empty()) platform::IniRemoveStaleTemporaries(place.file);
    UseSettingsPlace(place);

    QApplication::setOrganizationName("Local AppWizard-Generated Applications");
    QApplication::setApplicationName(platform::kAppName);
    QApplication::setApplicationVersion(QUELVANE_VERSION);
    // The installed desktop entry's name: on Wayland the window's app id, by which the desktop shows
    // the window with the entry's name and icon.
    QApplication::setDesktopFileName(QUELVANE_APP_ID);
    // On X11 each window carries its icon itself; every window made from here on, the dialogs too,
    // takes the application's.
    QApplication::setWindowIcon(AppIcon());

    startup_trace::Mark("instance locked");
    if (!options.frameHashesPath.empty() || !options.inputScriptPath.empty()) {
        m_runScript = std::make_unique<CRunScript>();
        std::string why;
        if (!m_runScript->Open(options.frameHashesPath, options.inputScriptPath, why)) {
            std::fprintf(stderr, "%s: %s\n", platform::kAppName, why.c_str());
            exitCode = 2;
            return false;
        }
    }
    m_frame = std::make_unique<CMainFrame>(g_settings);
    m_frame->m_wndView.SetRunOptions(options);
    if (m_runScript) m_runScript->Install(m_frame->m_wndView, g_settings);
    if (m_frame->OnCreate() != 0 || m_frame->m_wndView.FatalStartupError()) {
        exitCode = 1;
        return false;
    }
    m_frame->ShowCoveringScreen();
    startup_trace::Mark("frame shown");
    return true;
}
