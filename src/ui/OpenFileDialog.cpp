#include "ui/OpenFileDialog.h"

// Each list's last folder is kept in the settings file, where the lists themselves are.
const FileChooserKind& MusicFileKind() {
    static const FileChooserKind kind{QStringLiteral("Add Music"), QStringLiteral("(*.mp3;*.wav;*.mpeg)"),
                                      {".mp3", ".wav", ".mpeg"},   QStandardPaths::MusicLocation,
                                      QStringLiteral("Music"),     "MusicFolder"};
    return kind;
}

const FileChooserKind& PictureFileKind() {
    static const FileChooserKind kind{QStringLiteral("Add Image"), QStringLiteral("(*.jpg;*.bmp;*.png)"),
                                      {".jpg", ".bmp", ".png"},    QStandardPaths::PicturesLocation,
                                      QStringLiteral("Pictures"),  "ImageFolder"};
    return kind;
}
