#include <QApplication>

#include <cstdio>
#include <string>

#include "app/AquariumApp.h"
#include "platform/MessageBox.h"
#include "platform/QtMessages.h"

int main(int argc, char** argv) {
    platform::InstallQtMessageFilter();
    // Without a display Qt would abort with its own plugin text: say it plainly and end with 1.
    if (const std::string why = platform::MissingDisplayReason(argc, argv); !why.empty()) {
        std::fprintf(stderr, "%s: %s\n", platform::kAppName, why.c_str());
        return 1;
    }
    platform::BeginDisplayGuard();
    QApplication app(argc, argv);
    platform::EndDisplayGuard();

    CAquariumApp theApp;
    int exitCode = 0;
    if (!theApp.InitInstance(argc, argv, exitCode)) return exitCode;
    const int code = app.exec();
    theApp.m_frame.reset();
    return code;
}
