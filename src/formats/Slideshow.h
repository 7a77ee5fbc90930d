#pragma once
// The rules of the picture slideshow, without widgets: which pictures are in the list, which one is
// shown, and when the next one comes. The picture show (shows/PictureShow.h) plays it; the tests
// drive it with a fake texture loader.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/IniFile.h"

// A picture read and made ready for its texture ahead of the GL thread: its levels, largest first,
// rows bottom first, compressed or as plain bytes.
struct UserPictureUpload {
    struct Level {
        int width = 0, height = 0;
        std::vector<std::uint8_t> bytes;
    };
    std::string path;
    std::vector<Level> levels;
    int channels = 0;         // 3 RGB, 4 RGBA
    bool compressed = false;  // DXT1 for 3 channels, DXT5 for 4
    std::string error;        // why there is nothing to upload
};

// Makes and frees the textures of the user's pictures. A picture goes in two steps, so that the
// slow one can run off the interface thread: Prepare (any thread, no GL, nothing shared), then
// Upload (the GL thread).
class ITextureLoader {
public:
    virtual ~ITextureLoader() = default;
    // By default Prepare only notes the path and Upload loads it in one go. A set `cancel` asks
    // Prepare to give up early.
    virtual UserPictureUpload Prepare(const std::string& path, const std::atomic<bool>& cancel) const {
        (void)cancel;
        UserPictureUpload picture;
        picture.path = path;
        return picture;
    }
    // A texture made from a prepared picture, or 0.
    virtual unsigned Upload(UserPictureUpload& picture) { return Load(picture.path); }
    // A texture made from the picture at `path`, or 0 when it cannot be read.
    virtual unsigned Load(const std::string& path) = 0;
    virtual void Free(unsigned texture) = 0;
};

// The settings-file section the picture list lives in.
inline constexpr const char* kCustomImagesSection = "Custom Images";

// The picture list's keys of that section, as the picture show keeps them.
struct PictureListSettings {
    bool random = false;
    bool repeatAll = false;
    bool repeatOne = false;
    bool ownImage = false;
    std::string time;  // the interval as typed; empty when missing
    // The count in effect: the count key's, or the one taken from the rows (see countUnusable).
    int count = 0;
    // The entries: the rows below the count, at most the first `maxPaths`, that name a picture. A
    // row whose key is missing or whose path is empty is no entry.
    std::vector<std::string> paths;
    // Entries past the first `maxPaths` rows the count names: rows there that name something. Never
    // looked at; while the count key gives the count, every save keeps them in the file after the
    // paths, the count naming them too. Only those there are: a count naming more rows than the file
    // holds names none past them.
    int leftOut = 0;
    int maxPaths = 0;  // the entries read at most
    // Rows the file holds at or past the count: no entry of the list.
    int pastCount = 0;
    // The count key is missing, names no number or is below zero (the program never writes it so):
    // the count is taken from the rows, ImageList0, 1, 2, ... up to the first one missing.
    bool countUnusable = false;
    // With a count taken from the rows, the rows read past it or past the first `maxPaths`: no save
    // writes over them, and a save's count names them (see platform::IniHeldRows).
    platform::IniHeldRows held;
};

// Reads the flags (on only for the number 1), the interval and the entries of the first rows the
// count names, at most `maxPaths` of them tried, and counts the entries past them. An interval that
// could not be written back (one with a NUL byte) reads as missing: kept, it would make every later
// save of the list fail.
PictureListSettings ReadPictureListSettings(const std::string& path, int maxPaths);
// The same from the section as read already (with what failed to be saved on top, say), read with
// PictureListKeys and PictureListTail of the same `maxPaths`.
PictureListSettings PictureListSettingsFrom(const platform::IniSectionValues& section, int maxPaths);
// The keys of the section that reading with `maxPaths` looks at: the flags, the interval, the count
// and the rows below maxPaths. A section read with only these holds no more, whatever the file.
std::function<bool(std::string_view)> PictureListKeys(int maxPaths);
// The rows past the first `maxPaths`, which reading counts without holding them.
platform::IniListTail PictureListTail(int maxPaths);
// The section's keys and values for the settings, in the order they are written.
std::vector<std::pair<std::string, std::string>> PictureListEntries(const PictureListSettings& settings);
// Whether a key of the section is one of the list's rows ("ImageList" and a number): a save's rows
// stand for the list whole.
bool IsPictureListKey(std::string_view key);
// Writes the section's keys in one rewrite; every other key of the section stays as it is.
bool WritePictureListEntries(const std::vector<std::pair<std::string, std::string>>& entries,
                             const std::string& path);
// The entries past those read, which a save keeps in the file after the paths it writes (none where
// rows are held: they stay where they are).
platform::IniKeptRows PictureListKeptRows(const PictureListSettings& settings);
// The same for a list of `rows` rows with `leftOut` past the `maxPaths` entries read and `held` rows.
platform::IniKeptRows PictureListKeptRows(std::size_t rows, int leftOut, int maxPaths,
                                          const platform::IniHeldRows& held);
// Writes the flags, the interval, the count and the paths in one rewrite, the entries past those
// read after the paths; every other key of the section (rows past the count and rows held included)
// stays as it is.
bool WritePictureListSettings(const PictureListSettings& settings, const std::string& path);

// atoi's reading of a text: leading blanks, an optional sign, then digits; saturated to the int
// range instead of overflowing (platform::IniLeadingInt).
int LeadingInt(const std::string& text);
// A path that could not be written back to the settings file as it is.
bool HasLineBreak(const std::string& path);
// Whether `key` is `prefix` (in any case) and a decimal number: a row of a saved list.
bool IsListRowKey(std::string_view key, std::string_view prefix);
// The row a key of a list names: `prefix` (in any case) and the row's number as the list writes it
// (no sign, no leading zero), below `limit`; -1 for any other key.
int ListRowIndex(std::string_view key, std::string_view prefix, int limit);

// The clock of the two lists: the picture show and the music list step every 200 ms.
inline constexpr int kListTickMs = 200;

class CSlideshow {
public:
    static constexpr int kMaxImages = 10;
    // A choice that found no picture to show.
    static constexpr unsigned kNoPicture = 0xFFFFFFFFu;

    enum Mode { kRepeatOne = 0, kRepeatAll = 1, kRandom = 2 };
    enum class AddResult { Added, ListFull, LoadFailed };

    explicit CSlideshow(ITextureLoader& loader);
    ~CSlideshow();
    CSlideshow(const CSlideshow&) = delete;
    CSlideshow& operator=(const CSlideshow&) = delete;

    // Appends a picture decoded at once into a texture. A full list or an unreadable picture adds
    // nothing; a failed load also stops the show. The first picture of an empty list clears the
    // current texture, so the show starts from it.
    AddResult AddImage(const std::string& path);
    // The same with a texture already made (0 when it failed); a full list frees it.
    AddResult AddTexture(const std::string& path, unsigned texture);
    // Removes a row (ignored when it names none) and frees its texture; then, with rows left, makes
    // row 0 current by an explicit choice, else clears the current texture.
    void RemoveImage(int row);
    // Empties the list and frees every texture; the show keeps its on/off state.
    void RemoveAll();

    void Start();
    // Marks every row "OFF"; the current texture stays.
    void Stop();

    // The texture to show: -1 (kNoPicture) while the list is empty or the show is off. An explicit
    // choice (a click or a removal) marks `row` "ON"; an automatic one follows the mode and leaves
    // the marks alone.
    unsigned ChooseImage(int row, bool isExplicit);
    // A click on a row: makes it current (only -1 while the show is off).
    void ClickRow(int row);

    // One 200 ms tick of the clock with the interval as the user typed it (seconds). Returns true
    // when it chose anew.
    bool Tick(const std::string& intervalText);

    int Count() const { return static_cast<int>(m_paths.size()); }
    bool IsListEmpty() const { return m_paths.empty(); }
    const std::vector<std::string>& Paths() const { return m_paths; }
    // Texture of a row, 0 when the row does not exist.
    unsigned TextureOf(int row) const;
    bool IsOn(int row) const;
    // The current texture is one of the list's pictures (not 0, not a failed choice).
    bool ShowsPicture() const { return RowOf(m_currentTexture) < Count(); }

    unsigned m_currentTexture = 0;
    bool m_slideshowOn = false;
    int m_mode = kRepeatOne;
    int m_tickCount = -1;

private:
    int RowOf(unsigned texture) const;
    void MarkOnly(int row);

    ITextureLoader& m_loader;
    std::vector<std::string> m_paths;
    std::vector<unsigned> m_textures;
    std::vector<bool> m_on;
};
