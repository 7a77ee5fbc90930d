#pragma once
// A chooser, a colour chooser or a message box belongs to the window it was opened from: its
// parent's window, else the window that was active as it opened. It stands over that window, and
// once it has closed that window is the active one again, whatever the window manager does.
class QDialog;
class QWidget;

namespace desktop {

// The window `dialog` belongs to as it opens (see above); null when there is none.
QWidget* DialogOwner(const QDialog& dialog);

// Runs `dialog` modally, as QDialog::exec does, and keeps it in view while it runs: the windows it
// blocks wait for it, so it never stays minimised. On Wayland a compositor hides a minimised window
// and may offer nothing that brings it back, nor does any request of the program's: a dialog
// minimised there is shown anew at once, where the compositor puts a new window. Returns what
// QDialog::exec returned.
int ExecShown(QDialog& dialog);

// Runs `dialog` modally (ExecShown), with a title bar that shows only the buttons the dialog has
// (OwnTitleBar.h), then makes the window it belongs to active again, when that is still on the
// screen. Some window managers hand the keyboard elsewhere when a dialog closes (xfwm4: to the
// full-screen tank, or to no window), where the user's next key, meant for that window, would go
// astray. Returns what QDialog::exec returned.
int ExecOverOwner(QDialog& dialog);

}  // namespace desktop
