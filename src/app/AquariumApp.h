#pragma once
// Start-up of the program: one running copy, the options, then the frame.
#include <memory>

#include "app/MainFrame.h"

class CAquariumApp {
public:
    // Returns false when the program must end at once; exitCode then holds its code.
    bool InitInstance(int argc, char** argv, int& exitCode);
    // Reads --frames, --screenshot and --stats. False on a malformed option (message on stderr).
    static bool ParseOptions(const QStringList& arguments, RunOptions& options);
    // ID_APP_ABOUT (F12): the plain about box, modal over the given window.
    static void OnAppAbout(QWindow* owner);

    std::unique_ptr<CMainFrame> m_frame;
};
