#pragma once
// The environment the user started the program with. At its start the program changes its own for
// the libraries below it (ProcessEnvironment.h, the shader cache, the session bus), and some of what
// it sets names folders it made for the run and removes at its end. A program it starts for the user
// (the browser a web page opens in) gets the user's own environment instead, and outlives the run.
#include <QProcessEnvironment>

namespace platform {

// Keeps a copy of the environment as it is now, byte for byte. Call first thing in main, before
// anything changes the environment and before any thread starts.
void KeepUserEnvironment();

// The kept copy; the process's environment as it is now where none was kept.
QProcessEnvironment UserEnvironment();

}  // namespace platform
