#include "ui/OpenFileDialog.h"

// The last folders live in the application profile beside the volume: they are the user's desktop
// habits, not part of the tank's settings file, whose sections hold the lists in their own format.
const FileChooserKind& MusicFileKind() {
    static const FileChooserKind kind{QStringLiteral("Add Music"), QStringLiteral("(*.mp3;*.wav;*.mpeg)"),
                                      {".mp3", ".wav", ".mpeg"},   QStandardPaths::MusicLocation,
                                      QStringLiteral("Music"),     QStringLiteral("Settings/MusicFolder")};
    return kind;
}

const FileChooserKind& PictureFileKind() {
    static const FileChooserKind kind{QStringLiteral("Add Image"), QStringLiteral("(*.jpg;*.bmp;*.png)"),
                                      {".jpg", ".bmp", ".png"},    QStandardPaths::PicturesLocation,
                                      QStringLiteral("Pictures"),  QStringLiteral("Settings/ImageFolder")};
    return kind;
}
