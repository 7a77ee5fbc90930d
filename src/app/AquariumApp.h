#pragma once
// Start-up of the program: one running copy, the options, then the frame.
#include <memory>
#include <thread>

#include "app/MainFrame.h"

class CAquariumApp {
public:
    CAquariumApp() = default;
    ~CAquariumApp();
    CAquariumApp(const CAquariumApp&) = delete;
    CAquariumApp& operator=(const CAquariumApp&) = delete;

    // Returns false when the program must end at once; exitCode then holds its code.
    bool InitInstance(int argc, char** argv, int& exitCode);
    // Reads --frames, --screenshot and --stats. False on a malformed option (message on stderr).
    static bool ParseOptions(const QStringList& arguments, RunOptions& options);
    // ID_APP_ABOUT (F12): the plain about box, modal over the given window.
    static void OnAppAbout(QWindow* owner);

    std::unique_ptr<CMainFrame> m_frame;

private:
    // The first button the dialogs make asks whether assistive technology is listening, which
    // waits for a connection to the session bus (and, without one, for the bus daemon's launcher
    // to fail). This thread makes that connection while the window and its GL context are made.
    void StartBusConnection();
    std::thread m_busConnection;
};
