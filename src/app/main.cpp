#include <QApplication>

#include <cstdio>
#include <string>

#include "app/AquariumApp.h"
#include "platform/MessageBox.h"
#include "desktop/MessageDialog.h"
#include "platform/ProcessEnvironment.h"
#include "desktop/QtMessages.h"
#include "platform/SessionBus.h"
#include "platform/ShaderCache.h"
#include "platform/StartupTrace.h"
#include "platform/UserEnvironment.h"

int main(int argc, char** argv) {
    // Before anything changes it: the browser a web page opens in gets the user's own.
    platform::KeepUserEnvironment();
    startup_trace::Mark("main");
    desktop::InstallQtMessageFilter();
    // The options first: help and option errors need no display.
    RunOptions options;
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
        const CAquariumApp::Parsed parsed = CAquariumApp::ParseCommandLine(arguments, options);
        if (parsed.result == CAquariumApp::Parsed::kExit) {
            std::fputs(parsed.out.c_str(), stdout);
            std::fputs(parsed.err.c_str(), stderr);
            return parsed.exitCode;
        }
    }
    // What the code below the window has to tell the user comes up in a message box; a run that
    // nobody watches (a count of frames, a screenshot, a script) never waits on one: its messages go
    // to standard error and it goes on to its last frame.
    if (!options.Unattended()) desktop::InstallMessageDialog();
    // Without a display Qt would abort with its own plugin text: say it plainly and end with 1.
    if (const std::string why = desktop::MissingDisplayReason(argc, argv); !why.empty()) {
        std::fprintf(stderr, "%s: %s\n", platform::kAppName, why.c_str());
        return 1;
    }
    // Before any library reads it: no raw line of theirs and no file left behind where it is odd.
    platform::SettleEnvironment();
    // Qt tries X first; where only a Wayland display is named (and its plugin is there), use it.
    if (desktop::OnlyWaylandDisplay(argc, argv)) qputenv("QT_QPA_PLATFORM", "wayland");
    // A display that refuses the program (another user's, no cookie): one line with the reason.
    if (const std::string why = desktop::XDisplayRefusal(argc, argv); !why.empty()) {
        std::fprintf(stderr, "%s: %s\n", platform::kAppName, why.c_str());
        return 1;
    }
    if (const std::string why = desktop::WaylandDisplayRefusal(argc, argv); !why.empty()) {
        std::fprintf(stderr, "%s: %s\n", platform::kAppName, why.c_str());
        return 1;
    }
    platform::RefuseUnreachableSessionBus();  // before QApplication starts any thread
    // Before any GL context, and before any thread. A shader-cache folder the user named that is not
    // theirs alone switches the cache off, which is said.
    std::string shaderCacheRefusal;
    platform::KeepShaderCacheOffAFullDisk(&shaderCacheRefusal);
    if (!shaderCacheRefusal.empty())
        std::fprintf(stderr, "%s: %s\n", platform::kAppName, shaderCacheRefusal.c_str());
    desktop::BeginDisplayGuard(argc, argv);
    QApplication app(argc, argv);
    desktop::EndDisplayGuard();
    startup_trace::Mark("application made");

    CAquariumApp theApp;
    int exitCode = 0;
    const bool started = theApp.InitInstance(options, exitCode);
    if (!started) return exitCode;
    int code = app.exec();
    // A screenshot that was asked for and not written is a failed run.
    if (!options.screenshotPath.empty() && theApp.m_frame && !theApp.m_frame->m_wndView.ScreenshotSaved()) {
        if (theApp.m_frame->m_wndView.Scene().Stats().FrameCount() <
            static_cast<std::uint64_t>(options.frames))
            std::fprintf(stderr, "%s: no screenshot was taken: the program ended before frame %d.\n",
                         platform::kAppName, options.frames);
        code = 1;
    }
    theApp.m_frame.reset();
    // A scripted run whose actions fell out of step with its frames proves nothing.
    if (theApp.m_runScript && !theApp.m_runScript->Close()) code = 1;
    return code;
}
