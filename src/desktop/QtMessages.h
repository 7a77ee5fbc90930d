#pragma once
// Qt's own diagnostics, kept to what helps the user, and a display that cannot be opened turned
// into one plain line and exit code 1 instead of Qt's abort.
#include <string>

namespace desktop {

// Installs the program's handler for Qt's messages. It drops the one warning Qt's audio layer
// prints on every start when there is simply no sound server, and passes everything else on.
void InstallQtMessageFilter();

// The value given to one of Qt's own options on the command line ("display" for -display), the last
// one given; empty when there is none.
std::string QtOptionValue(int argc, char** argv, const char* name);

// Why no display can be had, judged from the environment and Qt's options before the application
// object is made: empty when an X display is named (DISPLAY or -display), a Wayland display is named
// and Qt's Wayland platform plugin is installed, or a Qt platform that can show a window was chosen
// explicitly (X's only with an X display named).
std::string MissingDisplayReason(int argc, char** argv);

// Whether a Wayland display is the only one named, and no Qt platform was chosen: Qt would try X
// first, so the program asks for Wayland itself.
bool OnlyWaylandDisplay(int argc, char** argv);

// Whether Qt's Wayland platform plugin is where Qt looks for platform plugins.
bool HasWaylandPlugin();

// Why the X display Qt is about to open refuses the program (no cookie for it, a wrong one, no
// server there), found by opening it once before Qt does: one sentence naming the display and the
// reason. The X library writes a server's refusal straight to standard error; here it is caught and
// becomes the reason. Empty when the display opens, or when Qt is not asked for an X display.
std::string XDisplayRefusal(int argc, char** argv);

// Why the Wayland display Qt is about to open cannot be reached whatever serves it: the path of its
// socket is longer than a socket's address holds (a deep runtime directory). One sentence naming the
// display; empty when Qt is not asked for Wayland or the path fits.
std::string WaylandDisplayRefusal(int argc, char** argv);

// Brackets the construction of the application object. Meanwhile Qt's messages are held back.
// When Qt gives up because it could not reach the display, the process prints one line naming the
// display (-display's, else the environment's) on standard error and ends with exit code 1; when it gives up
// for any other reason, the held messages and Qt's own reason are printed instead. Ending the guard passes
// the held messages on.
void BeginDisplayGuard(int argc, char** argv);
void EndDisplayGuard();

}  // namespace desktop
