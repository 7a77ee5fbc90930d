#pragma once
// The file-open choosers of the music and picture lists: each shows its own type caption and
// matches its extensions in any case, opens where that list's last file was found, and names the
// list's own folder among its places.
#include "ui/FileChooser.h"

const FileChooserKind& MusicFileKind();
const FileChooserKind& PictureFileKind();
