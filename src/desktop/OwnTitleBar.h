#pragma once
// A dialog's title bar drawn by the program, where the desktop's would show buttons the dialog has
// not got. A Wayland compositor may leave the title bars to its clients (weston's and GNOME's do),
// and Qt's own decorations then give every window a minimise and a maximise button, whatever the
// window's flags ask: a dialog of a fixed size has no use for them, and a modal one, minimised, is
// gone with the rest of the program blocked behind it. There a dialog is frameless and draws a title
// bar of its own in the look of Qt's: its icon, its caption, the close box where its flags ask for
// one (none for a caption alone), and a thin border; the caption moves the window and, where the
// dialog may be resized, the border resizes it. Elsewhere the window manager draws the title bar
// from the window's flags and hints (WindowHints.h), as before.
class QDialog;
class QWidget;

namespace desktop {

// Gives `dialog`, a top-level dialog not shown yet, a title bar of its own where the desktop's
// would carry buttons it has not got; a second call changes nothing. The bar and the border lie in
// the dialog's contents margins: a dialog laid out by a layout follows them, one that places its
// controls itself places them within contentsRect(). Returns whether the dialog has such a bar.
bool DrawOwnTitleBar(QDialog& dialog);

// Whether `dialog` draws its title bar itself (see above).
bool HasOwnTitleBar(const QWidget& dialog);

}  // namespace desktop
