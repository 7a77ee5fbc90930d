#pragma once
// The message box behind platform::ShowMessage (platform/MessageBox.h), for the program's start to
// install.

namespace desktop {

// From now on ShowMessage shows a modal box with an OK button while a QApplication exists (before
// it, or after it is gone, the message goes to standard error as before).
void InstallMessageDialog();

}  // namespace desktop
