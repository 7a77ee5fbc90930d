#pragma once
// The message box behind platform::ShowMessage (platform/MessageBox.h), for the program's start to
// install.
#include "platform/MessageBox.h"

class QWidget;

namespace desktop {

// From now on ShowMessage shows a modal box with an OK button while a QApplication exists (before
// it, or after it is gone, the message goes to standard error as before). A message with an owner
// stands over the owner's window while that is on the screen; any other over the window the user
// is in. Once the box has closed, the window it stood over is active again (desktop/OwnedDialog.h).
void InstallMessageDialog();

// The owner of the messages that report what `window` did (its top-level window).
platform::MessageOwner MessageOwnerOf(const QWidget* window);

}  // namespace desktop
