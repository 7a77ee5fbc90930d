#pragma once
// The hand shown over the dialogs' buttons and switches.
#include <QCursor>

// Cursor resource 281 with its hot spot; the desktop's pointing hand when it is missing.
QCursor HandCursor();
