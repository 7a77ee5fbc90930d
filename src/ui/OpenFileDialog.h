#pragma once
// The file-open dialogs of the music and picture lists. Each shows its filter under its own caption,
// "(*.jpg;*.bmp;*.png)" for instance, while the patterns behind it match the extensions in any case.
#include <QString>
#include <memory>

class QFileDialog;

struct OpenFileFilter {
    const char* caption;   // what the file type box shows
    const char* patterns;  // what it matches, blank-separated
};

inline constexpr OpenFileFilter kPictureFileFilter{"(*.jpg;*.bmp;*.png)",
                                                   "*.[jJ][pP][gG] *.[bB][mM][pP] *.[pP][nN][gG]"};
inline constexpr OpenFileFilter kMusicFileFilter{"(*.mp3;*.wav;*.mpeg)",
                                                 "*.[mM][pP]3 *.[wW][aA][vV] *.[mM][pP][eE][gG]"};

// A file-open dialog for one existing file, with no parent, no default name and that filter.
std::unique_ptr<QFileDialog> MakeOpenFileDialog(const OpenFileFilter& filter);

// Runs that dialog; the chosen file's full path, or an empty string when the user cancelled.
QString AskForOpenFile(const OpenFileFilter& filter);
