#pragma once
// Qt's own diagnostics, kept to what helps the user, and a display that cannot be opened turned
// into one plain line and exit code 1 instead of Qt's abort.
#include <string>

namespace platform {

// Installs the program's handler for Qt's messages. It drops the one warning Qt's audio layer
// prints on every start when there is simply no sound server, and passes everything else on.
void InstallQtMessageFilter();

// Why no display can be had, judged from the environment before the application object is made:
// empty when a display (X or Wayland) is named or another Qt platform was chosen explicitly.
std::string MissingDisplayReason(int argc, char** argv);

// Brackets the construction of the application object. Meanwhile Qt's messages are held back;
// when Qt gives up because no platform plugin could reach the display, the process prints one
// line naming the display on standard error and ends with exit code 1. Ending the guard passes the
// held messages on.
void BeginDisplayGuard();
void EndDisplayGuard();

}  // namespace platform
