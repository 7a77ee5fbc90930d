/*
 * Runs the picture list and its clock, and moves the list's settings to and from the settings
 * file. The list is three vectors kept in step, a path, a texture and an "ON" mark a row, and the
 * shown picture is held as a texture, not a row, so RowOf finds its place when needed. Start arms
 * the clock, Tick counts and lets ChooseImage pick by mode, and clicks and removals pick a row
 * outright. The settings half is free functions: a section is read through a key filter into
 * PictureListSettings, and turned back into entries plus the rows a save must keep.
 */
#include "formats/Slideshow.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "platform/IniFile.h"
#include "platform/Random.h"

int LeadingInt(const std::string& text) {
    return platform::IniLeadingInt(text);
}

CSlideshow::CSlideshow(ITextureLoader& loader) : m_loader(loader) {}

// Uses the loader, held by reference, so the loader must outlive the slideshow.
CSlideshow::~CSlideshow() {
    for (unsigned t : m_textures) m_loader.Free(t);
}

CSlideshow::AddResult CSlideshow::AddImage(const std::string& path) {
    // Tested before the load, so a full list costs no decoding; AddTexture tests again for
    // textures made elsewhere.
    if (Count() >= kMaxImages) return AddResult::ListFull;
    return AddTexture(path, m_loader.Load(path));
}

// Takes over the texture: it ends up in the list or is freed here, so the caller must not free it.
CSlideshow::AddResult CSlideshow::AddTexture(const std::string& path, unsigned texture) {
    if (Count() >= kMaxImages) {
        if (texture != 0) m_loader.Free(texture);
        return AddResult::ListFull;
    }
    if (texture == 0) {
        Stop();
        return AddResult::LoadFailed;
    }
    // A choice made while the list was empty names no picture of the new list: without this, repeat
    // one would hold on to it and never show the first picture added.
    if (m_paths.empty()) m_currentTexture = 0;
    m_paths.push_back(path);
    m_textures.push_back(texture);
    m_on.push_back(false);
    return AddResult::Added;
}

void CSlideshow::RemoveImage(int row) {
    if (row >= 0 && row < Count()) {
        m_loader.Free(m_textures[row]);
        m_paths.erase(m_paths.begin() + row);
        m_textures.erase(m_textures.begin() + row);
        m_on.erase(m_on.begin() + row);
    }
    // Runs even when `row` named nothing. With the show off, ChooseImage gives kNoPicture, so that
    // becomes the current texture while rows remain.
    m_currentTexture = IsListEmpty() ? 0 : ChooseImage(0, true);
}

void CSlideshow::RemoveAll() {
    for (unsigned t : m_textures) m_loader.Free(t);
    m_paths.clear();
    m_textures.clear();
    m_on.clear();
    m_currentTexture = 0;
}

void CSlideshow::Start() {
    m_slideshowOn = true;
    // The next Tick raises this to 0, the one count that chooses at once without waiting for the
    // interval.
    m_tickCount = -1;
}

void CSlideshow::Stop() {
    m_on.assign(m_on.size(), false);
    m_slideshowOn = false;
}

unsigned CSlideshow::TextureOf(int row) const {
    return row >= 0 && row < Count() ? m_textures[row] : 0;
}

bool CSlideshow::IsOn(int row) const {
    return row >= 0 && row < Count() && m_on[row];
}

// Gives Count(), one past the last row, for a texture not in the list, such as 0 or kNoPicture;
// ShowsPicture and MarkOnly rely on that.
int CSlideshow::RowOf(unsigned texture) const {
    for (int i = 0; i < Count(); ++i)
        if (m_textures[i] == texture) return i;
    return Count();
}

// A row out of range leaves every mark off.
void CSlideshow::MarkOnly(int row) {
    m_on.assign(m_on.size(), false);
    if (row >= 0 && row < Count()) m_on[row] = true;
}

unsigned CSlideshow::ChooseImage(int row, bool isExplicit) {
    // The empty list must be turned away here: the modes below divide by Count() or read row 0.
    if (IsListEmpty() || !m_slideshowOn) return kNoPicture;
    if (isExplicit) {
        MarkOnly(row);
        return TextureOf(row);
    }
    switch (m_mode) {
        case kRepeatAll:
            // Wraps at the end: with 3 rows and row 2 showing, (2 + 1) % 3 gives row 0.
            return m_textures[(RowOf(m_currentTexture) + 1) % Count()];
        case kRandom:
            // May pick the picture already showing.
            return m_textures[platform::Rand() % Count()];
        default:
            return m_currentTexture != 0 ? m_currentTexture : m_textures[0];
    }
}

// Leaves m_tickCount alone, so with the show on a clicked picture gets only what is left of the
// running interval.
void CSlideshow::ClickRow(int row) {
    if (row < 0 || row >= Count()) return;
    m_currentTexture = ChooseImage(row, true);
}

bool CSlideshow::Tick(const std::string& intervalText) {
    if (!m_slideshowOn) return false;
    // Held at the top instead of wrapping round: an interval of years still ends.
    if (m_tickCount < INT_MAX) ++m_tickCount;
    // In 64 bits: neither product can overflow, whatever the interval or the count.
    const std::int64_t elapsed = static_cast<std::int64_t>(m_tickCount) * kListTickMs;
    // Only leading digits count: "2.5" gives 2000 ms. With "5" the choice falls on the 25th tick
    // after the last, as 25 * 200 reaches 5000. Empty text gives 0, and then each tick chooses.
    const std::int64_t interval = static_cast<std::int64_t>(LeadingInt(intervalText)) * 1000;
    if (m_tickCount != 0 && elapsed < interval) return false;
    m_currentTexture = ChooseImage(0, false);
    m_tickCount = 0;
    // An automatic choice sets no mark itself, so the mark is moved here; with kNoPicture all
    // marks go off.
    if (m_currentTexture != 0) MarkOnly(RowOf(m_currentTexture));
    return true;
}

namespace {

// Must name each key PictureListSettingsFrom reads besides the rows; one left out would be
// filtered away and read as missing.
constexpr const char* kPictureListKeys[] = {"RandomImage", "CycImage", "RepeatImage", "OwnImage", "ImageTime", "ImageSum"};

}  // namespace

std::function<bool(std::string_view)> PictureListKeys(int maxPaths) {
    // `maxPaths` is captured by value because the filter outlives this call.
    return [maxPaths](std::string_view key) {
        for (const char* name : kPictureListKeys)
            if (platform::IniSameName(key, name)) return true;
        return ListRowIndex(key, "ImageList", maxPaths) >= 0;
    };
}

platform::IniListTail PictureListTail(int maxPaths) {
    return {"ImageSum", "ImageList", std::max(maxPaths, 0)};
}

PictureListSettings ReadPictureListSettings(const std::string& path, int maxPaths) {
    return PictureListSettingsFrom(
        platform::IniReadSection(kCustomImagesSection, path, PictureListKeys(maxPaths),
                                 PictureListTail(maxPaths)),
        maxPaths);
}

PictureListSettings PictureListSettingsFrom(const platform::IniSectionValues& section, int maxPaths) {
    const auto read = [&](const std::string& key) { return section.Get(key, ""); };
    PictureListSettings s;
    s.random = LeadingInt(read("RandomImage")) == 1;
    s.repeatAll = LeadingInt(read("CycImage")) == 1;
    s.repeatOne = LeadingInt(read("RepeatImage")) == 1;
    s.ownImage = LeadingInt(read("OwnImage")) == 1;
    s.time = read("ImageTime");
    if (s.time.find('\0') != std::string::npos) s.time.clear();
    s.countUnusable = section.CountFromRows();
    s.count = section.ListCount();
    s.leftOut = section.TailRows();
    s.pastCount = section.PastRows();
    s.held = section.HeldRows();
    s.maxPaths = std::max(maxPaths, 0);
    // One look-up a row the count names, at most maxPaths of them: the section was read once.
    for (int i = 0; i < std::min(s.count, s.maxPaths); ++i)
        if (std::string picture = read("ImageList" + std::to_string(i)); !picture.empty())
            s.paths.push_back(std::move(picture));
    return s;
}

std::vector<std::pair<std::string, std::string>> PictureListEntries(const PictureListSettings& s) {
    const auto rows = static_cast<long long>(s.paths.size());
    // The count is worked out anew instead of taken from s.count: 3 paths with 2 left out give 5.
    // With held rows, CountFor and RowOf place the paths around them.
    const long long count = s.held.Empty() ? rows + s.leftOut : s.held.CountFor(rows);
    std::vector<std::pair<std::string, std::string>> kv = {
        {"RandomImage", s.random ? "1" : "0"},
        {"CycImage", s.repeatAll ? "1" : "0"},
        {"RepeatImage", s.repeatOne ? "1" : "0"},
        {"OwnImage", s.ownImage ? "1" : "0"},
        {"ImageTime", s.time},
        {"ImageSum", std::to_string(count)},
    };
    for (long long i = 0; i < rows; ++i)
        kv.emplace_back("ImageList" + std::to_string(s.held.RowOf(i)), s.paths[static_cast<std::size_t>(i)]);
    return kv;
}

// The bare prefix is refused by the size test, as all_of would accept an empty rest. Unlike
// ListRowIndex this takes leading zeros and has no limit, so "ImageList007" is a row here.
bool IsListRowKey(std::string_view key, std::string_view prefix) {
    // Folded as every name in the file is, ASCII letters only: the locale's tolower leaves 'I' as it
    // is under some locales, and a stale "IMAGELIST3" would then stay behind.
    if (key.size() <= prefix.size() || !platform::IniSameName(key.substr(0, prefix.size()), prefix)) return false;
    return std::all_of(key.begin() + prefix.size(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int ListRowIndex(std::string_view key, std::string_view prefix, int limit) {
    return platform::IniListRowIndex(key, prefix, limit);
}

bool HasLineBreak(const std::string& path) {
    // The length 3 is needed: without it the string would end before the NUL and a path holding
    // one would pass.
    return path.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

bool IsPictureListKey(std::string_view key) {
    return IsListRowKey(key, "ImageList");
}

bool WritePictureListEntries(const std::vector<std::pair<std::string, std::string>>& entries,
                             const std::string& path) {
    return platform::IniWriteStrings(kCustomImagesSection, entries, path);
}

platform::IniKeptRows PictureListKeptRows(std::size_t rows, int leftOut, int maxPaths,
                                          const platform::IniHeldRows& held) {
    // Held rows stay where they are, so `leftOut` is passed as 0 to keep them from being moved
    // after the paths as well.
    if (!held.Empty())
        return {"ImageSum", "ImageList", 0, static_cast<long long>(rows), std::max(maxPaths, 0), held};
    return {"ImageSum", "ImageList", leftOut, static_cast<long long>(rows), std::max(maxPaths, 0), {}};
}

platform::IniKeptRows PictureListKeptRows(const PictureListSettings& s) {
    return PictureListKeptRows(s.paths.size(), s.leftOut, s.maxPaths, s.held);
}

bool WritePictureListSettings(const PictureListSettings& s, const std::string& path) {
    // Entries and kept rows come from the same settings, so the count written agrees with the rows
    // kept.
    return platform::IniWriteStrings(kCustomImagesSection, PictureListEntries(s), PictureListKeptRows(s),
                                     path);
}
