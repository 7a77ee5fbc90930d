// The picture list section of the settings file: read as the picture show reads it, shown through
// the slideshow with a stand-in texture loader and the interval the file gives, saved as the show
// saves it and read back unchanged.
#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFile.h"
#include "ListReference.h"
#include "platform/IniFile.h"
#include "formats/Slideshow.h"

namespace {

// Pictures whose name starts with '!' cannot be read; the others get textures 1, 2, ...
class FakeLoader : public ITextureLoader {
public:
    unsigned Load(const std::string& path) override { return !path.empty() && path[0] == '!' ? 0 : ++m_next; }
    void Free(unsigned texture) override { FUZZ_CHECK(texture != 0 && texture <= m_next); }

private:
    unsigned m_next = 0;
};

// As the dialog adds a picture: one whose path could not be saved fails like a bad picture.
void AddImage(CSlideshow& show, const std::string& path) {
    if (path.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        show.Stop();
    else
        show.AddImage(path);
}

fuzz::PlainList Plain(const std::string& path) {
    return fuzz::ReadPlainList(path, kCustomImagesSection, "ImageSum", "ImageList", CSlideshow::kMaxImages,
                               false);
}

void CheckShown(const CSlideshow& show) {
    const unsigned t = show.m_currentTexture;
    if (t == 0 || t == CSlideshow::kNoPicture) return;
    bool listed = false;
    for (int row = 0; row < show.Count(); ++row) listed = listed || show.TextureOf(row) == t;
    FUZZ_CHECK(listed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput("Quelvane.ini", data, size);
    const PictureListSettings read = ReadPictureListSettings(path, CSlideshow::kMaxImages);
    FUZZ_CHECK(read.count >= 0 && read.paths.size() <= static_cast<std::size_t>(CSlideshow::kMaxImages));
    // An entry with no key or an empty path names no picture: it is never tried.
    for (const std::string& picture : read.paths) FUZZ_CHECK(!picture.empty());
    const fuzz::PlainList before = Plain(path);
    fuzz::CheckPlainRead(read, before);

    // The dialog's start: the pictures, the mode the flags pick, and the show when own pictures are on.
    FakeLoader loader;
    CSlideshow show(loader);
    for (const std::string& picture : read.paths) AddImage(show, picture);
    FUZZ_CHECK(show.Count() <= CSlideshow::kMaxImages);
    const bool repeatOne = read.repeatOne || (!read.repeatAll && !read.random);
    if (read.random) show.m_mode = CSlideshow::kRandom;
    if (read.repeatAll) show.m_mode = CSlideshow::kRepeatAll;
    if (repeatOne) show.m_mode = CSlideshow::kRepeatOne;
    if ((!read.paths.empty() || read.leftOut > 0) && read.ownImage) show.Start();
    const std::string interval = read.time.empty() ? "5" : read.time;

    // A while of showing, with a click, a removal, a picture added and a stop on the way.
    for (int i = 0; i < 64; ++i) {
        show.Tick(interval);
        CheckShown(show);
        if (i == 20) show.ClickRow(static_cast<int>(size % 11) - 1);
        if (i == 40) show.RemoveImage(static_cast<int>(size % 11) - 1);
        if (i == 50 && size % 3 == 0) AddImage(show, "/p/added.png");
        CheckShown(show);
    }
    show.Stop();

    // Saved: the count the rules give, the list's rows at the numbers that hold no row held, the
    // entries past those read after them (closed up) while none is held, else every other row below the
    // count empty, and every row held or past the count as it was. Read back, the file reads as
    // the rules say, its count now the key's.
    PictureListSettings saved;
    saved.leftOut = read.leftOut;
    saved.maxPaths = read.maxPaths;
    saved.held = read.held;
    saved.random = show.m_mode == CSlideshow::kRandom;
    saved.repeatAll = show.m_mode == CSlideshow::kRepeatAll;
    saved.repeatOne = show.m_mode == CSlideshow::kRepeatOne;
    saved.ownImage = read.ownImage;
    saved.time = interval;
    saved.paths = show.Paths();
    FUZZ_CHECK(WritePictureListSettings(saved, path));
    const fuzz::PlainList after = Plain(path);
    fuzz::CheckPlainSave(before, after, saved.paths, "ImageSum", "ImageList");
    const PictureListSettings back = ReadPictureListSettings(path, CSlideshow::kMaxImages);
    fuzz::CheckPlainRead(back, after);
    FUZZ_CHECK(back.time == fuzz::ReadBack(saved.time));
    FUZZ_CHECK(back.random == saved.random && back.repeatAll == saved.repeatAll &&
               back.repeatOne == saved.repeatOne && back.ownImage == saved.ownImage);
    return 0;
}
