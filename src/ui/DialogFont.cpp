/*
 * Builds the dialogs' bold face and fits it to a set of button captions, first by size and then by
 * width, with CSkinButton::CaptionFits as the judge of each step.
 */
#include "ui/DialogFont.h"

#include <QSize>
#include <algorithm>

#include "ui/SkinButton.h"

namespace {

constexpr int kSmallestLegible = 10;

bool AllFit(const QFont& font, const std::vector<SkinButtonCaption>& captions) {
    return std::all_of(captions.begin(), captions.end(), [&](const SkinButtonCaption& c) {
        return CSkinButton::CaptionFits(font, c.text, QSize(c.buttonWidth, c.buttonHeight));
    });
}

}  // namespace

QFont DialogFont(int pixelSize) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

QFont FitCaptionFont(QFont font, const std::vector<SkinButtonCaption>& captions) {
    // A 13-pixel font is tried at 13, 12, 11 and 10. One that starts below 10 skips this loop and
    // is raised to 10 before it is narrowed.
    for (int size = font.pixelSize(); size >= kSmallestLegible; --size) {
        font.setPixelSize(size);
        if (AllFit(font, captions)) return font;
    }
    // Below that size letters blur; narrower letters keep them readable.
    font.setPixelSize(kSmallestLegible);
    for (int stretch : {QFont::SemiCondensed, QFont::Condensed, QFont::ExtraCondensed}) {
        font.setStretch(stretch);
        if (AllFit(font, captions)) return font;
    }
    return font;
}
