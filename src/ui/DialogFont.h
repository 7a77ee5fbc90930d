#pragma once
// The face of the dialogs with skinned buttons, and its size per dialog: a button's caption stands
// 15 pixels right of the face's centre, so a dialog's font must be small or narrow enough for its
// longest caption to stay on its button.
#include <QFont>
#include <QString>
#include <vector>

struct SkinButtonCaption {
    QString text;
    int buttonWidth;  // pixels
    int buttonHeight;
};

// The dialogs' bold system face mapped to the closest sans face, at a pixel size.
QFont DialogFont(int pixelSize);

// `font` at the largest pixel size from its own down to a legible 10 at which every caption fits
// its button; failing that, at 10 pixels, narrowed until they fit (or as narrow as it goes).
QFont FitCaptionFont(QFont font, const std::vector<SkinButtonCaption>& captions);
