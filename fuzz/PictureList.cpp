// The picture list section of the settings file: read as the picture show reads it, shown through
// the slideshow with a stand-in texture loader and the interval the file gives, saved as the show
// saves it and read back unchanged.
#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFile.h"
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

// The section whole, and the numbers of the rows it holds past those read below its count, each
// once, in order: the entries a save keeps after the list.
platform::IniSectionValues SectionAndRowsPast(const std::string& path, std::vector<int>& past,
                                              std::vector<int>& all) {
    past.clear();
    all.clear();
    const platform::IniSectionValues section =
        platform::IniReadSection(kCustomImagesSection, path, [&](std::string_view key) {
            const int row = ListRowIndex(key, "ImageList", INT_MAX);
            if (row >= 0) all.push_back(row);
            if (row >= CSlideshow::kMaxImages) past.push_back(row);
            return true;
        });
    const int count = std::max(LeadingInt(section.Get("ImageSum", "")), 0);
    std::sort(past.begin(), past.end());
    past.erase(std::unique(past.begin(), past.end()), past.end());
    past.erase(std::lower_bound(past.begin(), past.end(), count), past.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return section;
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

    // The dialog's start: the pictures, the mode the flags pick, and the show when own pictures are on.
    FakeLoader loader;
    CSlideshow show(loader);
    for (const std::string& picture : read.paths) AddImage(show, picture);
    FUZZ_CHECK(show.Count() <= CSlideshow::kMaxImages);
    const bool repeatOne = read.repeatOne || (!read.repeatAll && !read.random);
    if (read.random) show.m_mode = CSlideshow::kRandom;
    if (read.repeatAll) show.m_mode = CSlideshow::kRepeatAll;
    if (repeatOne) show.m_mode = CSlideshow::kRepeatOne;
    if (read.count > 0 && read.ownImage) show.Start();
    const std::string interval = read.time.empty() ? "5" : read.time;

    // A while of showing, with a click, a removal and a stop on the way.
    for (int i = 0; i < 64; ++i) {
        show.Tick(interval);
        CheckShown(show);
        if (i == 20) show.ClickRow(static_cast<int>(size % 11) - 1);
        if (i == 40) show.RemoveImage(static_cast<int>(size % 11) - 1);
        CheckShown(show);
    }
    show.Stop();

    // Saved and read back, the list is the same, and the entries past those read follow it.
    std::vector<int> past, all;
    const platform::IniSectionValues before = SectionAndRowsPast(path, past, all);
    // Only the entries the file holds past those read are counted, however many its count names.
    FUZZ_CHECK(static_cast<std::size_t>(read.leftOut) == past.size());
    PictureListSettings saved;
    saved.leftOut = read.leftOut;
    saved.maxPaths = read.maxPaths;
    saved.random = show.m_mode == CSlideshow::kRandom;
    saved.repeatAll = show.m_mode == CSlideshow::kRepeatAll;
    saved.repeatOne = show.m_mode == CSlideshow::kRepeatOne;
    saved.ownImage = read.ownImage;
    saved.time = interval;
    saved.paths = show.Paths();
    FUZZ_CHECK(WritePictureListSettings(saved, path));
    const PictureListSettings back = ReadPictureListSettings(path, CSlideshow::kMaxImages);
    FUZZ_CHECK(back.paths.size() >= saved.paths.size());
    for (std::size_t i = 0; i < saved.paths.size(); ++i)
        FUZZ_CHECK(back.paths[i] == fuzz::ReadBack(saved.paths[i]));
    FUZZ_CHECK(back.time == fuzz::ReadBack(saved.time));
    const platform::IniSectionValues written = platform::IniReadSection(kCustomImagesSection, path);
    const long long count = static_cast<long long>(saved.paths.size()) + read.leftOut;
    FUZZ_CHECK(LeadingInt(written.Get("ImageSum", "")) == std::min<long long>(count, INT_MAX));
    for (int k = 0; k < std::min(read.leftOut, 64); ++k)
        FUZZ_CHECK(written.Find("ImageList" + std::to_string(saved.paths.size() + k)) ==
                   before.Find("ImageList" + std::to_string(past[k])));
    // Every row the file held past the count written stays as it was.
    int looked = 0;
    for (auto row = std::lower_bound(all.begin(), all.end(), count); row != all.end() && looked < 64;
         ++row, ++looked)
        FUZZ_CHECK(written.Find("ImageList" + std::to_string(*row)) ==
                   before.Find("ImageList" + std::to_string(*row)));
    FUZZ_CHECK(back.random == saved.random && back.repeatAll == saved.repeatAll &&
               back.repeatOne == saved.repeatOne && back.ownImage == saved.ownImage);
    return 0;
}
