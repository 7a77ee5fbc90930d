#pragma once
// The colour handler shared by dialogs whose background shows through their static texts.
class QWidget;

// A static control (a label, or a check box, radio button or group box, which take static colours
// too) gets no background of its own, so its parent's background shows through it; any other control
// keeps its default colours.
void OnCtlColor(QWidget* control);

// OnCtlColor for every control of a dialog.
void ApplyCtlColor(QWidget* dialog);
