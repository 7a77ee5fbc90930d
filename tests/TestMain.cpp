// Window and rendering tests need one QApplication for the whole run, on a screen of the one size
// their pixel positions are worked out for; the desktop tests, on the desktop they are run under.
#include <QApplication>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestEnv.h"
#include "TestScreen.h"
#include "platform/ProcessEnvironment.h"
#include "desktop/QtMessages.h"

namespace {

// Whether the display in DISPLAY is reachable.
bool DisplayReachable() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

// Whether the display in DISPLAY is reachable and its screen has the tests' size and depth.
bool DisplayHasTestScreen() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const int screen = DefaultScreen(display);
    const bool fits = DisplayWidth(display, screen) == testscreen::kWidth &&
                      DisplayHeight(display, screen) == testscreen::kHeight &&
                      DefaultDepth(display, screen) == testscreen::kDepth;
    XCloseDisplay(display);
    return fits;
}

// Starts a private virtual X server with the tests' screen and points DISPLAY at it; the server
// ends with this process, however it ends. Returns its process id, or 0 when none could start.
pid_t StartPrivateServer() {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return 0;
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        const std::string geometry = std::to_string(testscreen::kWidth) + "x" +
                                     std::to_string(testscreen::kHeight) + "x" +
                                     std::to_string(testscreen::kDepth);
        // The server picks a free display number and writes it to the pipe once it accepts clients.
        // It must not reset when its last client leaves: a test process connecting during a reset is
        // refused.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 0;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    // Listing the tests needs no screen: test discovery must not depend on an X server.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--gtest_list_tests", 0) == 0) {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    testenv::UseScratchHome("render");
    // The dialogs' media players keep away from JACK as the program does, or they would leave its
    // database in /dev/shm.
    platform::KeepJackUnprobed();
    pid_t server = 0;
    if (std::getenv("QUELVANE_DESK_DISPLAY")) {
        // A desktop run (tests/desktop/under-wm): the program goes on the display it was given,
        // whatever its screen's size, as the clicks, keys and screenshots go to that desktop. A server
        // of its own would leave the desktop tests looking at windows the program never made.
        if (!DisplayReachable()) {
            std::fprintf(stderr, "The desktop tests cannot reach the display \"%s\" they were given.\n",
                         std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
            return 1;
        }
    } else if (!DisplayHasTestScreen()) {
        server = StartPrivateServer();
        if (server == 0) {
            std::fprintf(stderr, "The render tests need a %dx%d screen and could not start Xvfb for one.\n",
                         testscreen::kWidth, testscreen::kHeight);
            return 1;
        }
    }
    // Qt's messages are filtered as the program filters them: without a sound server the tests run
    // silently, as the program does, and say nothing about it.
    desktop::InstallQtMessageFilter();
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (server != 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    return result;
}
