#pragma once
// Start-up of the program: the options, one running copy, then the frame.
#include <QStringList>
#include <memory>
#include <string>

#include "app/MainFrame.h"
#include "app/RunScript.h"

class CAquariumApp {
public:
    // The outcome of reading the command line.
    struct Parsed {
        enum Result { kRun, kExit } result = kRun;
        int exitCode = 0;
        std::string out;  // for standard output (help, version)
        std::string err;  // for standard error (what was wrong, and where to look)
    };

    // Reads --frames, --screenshot, --stats, --help and --version (and the test hooks
    // --frame-hashes and --input-script, which the help leaves out: no user needs them), and lets
    // Qt's own options (-platform, -display, ...) through for the application object. Needs no
    // application object and no display, so help and option errors work anywhere; errors name the
    // program as the user called it (the first argument) and point to --help.
    static Parsed ParseCommandLine(const QStringList& arguments, RunOptions& options);

    // Returns false when the program must end at once; exitCode then holds its code.
    bool InitInstance(const RunOptions& options, int& exitCode);
    // Reads the options from the command line first (benchmarks).
    bool InitInstance(int argc, char** argv, int& exitCode);
    // ID_APP_ABOUT (F12): the plain about box, modal over the given window.
    static void OnAppAbout(QWindow* owner);

    // The frame hashes and input script of --frame-hashes and --input-script (test hooks).
    std::unique_ptr<CRunScript> m_runScript;
    std::unique_ptr<CMainFrame> m_frame;
};
