#include "settings/Settings.h"
#include "settings/GlobalSettings.h"
#include "settings/SettingsPlace.h"

#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/TempDir.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

AquariumSettings g_settings;

std::string GetTempDir() {
    std::string dir = platform::PrivateTempDir();
    if (dir.empty()) platform::ShowMessage("Error Find TempPath.", "ERROR");
    return dir;
}

std::string SettingsFilePathIn(const std::string& dir) {
    return (dir.empty() ? std::string("./") : dir) + "Quelvane.ini";
}

std::string SettingsFilePath() {
    if (const std::string& chosen = ChosenSettingsFile(); !chosen.empty()) return chosen;
    return SettingsFilePathIn(GetTempDir());
}

namespace {

// A section whose save failed: what it was to hold, in the order given.
struct Unsaved {
    std::string path;
    std::string section;
    platform::IniKeyValues entries;
    platform::IniKeyFilter rows = nullptr;  // the keys of a list's rows
    platform::IniKeptRows kept;             // the rows of a list past those read
};

// The file as a save left it: a rewrite always makes a new file (a new inode), and an edit by
// another program changes its time or size.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime{};
    bool operator==(const FileId& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

std::optional<FileId> IdOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// A section saved last, and the file it was saved into.
struct Saved {
    std::string path;
    std::string section;
    platform::IniKeyValues entries;
    FileId id;
};

struct SaveState {
    std::vector<Unsaved> unsaved;
    std::vector<Saved> saved;
    std::set<std::string> reported;  // files whose failure has been said
    bool exitHook = false;
};

SaveState& Saves() {
    static SaveState state;
    return state;
}

bool SameName(std::string_view a, std::string_view b) {
    return platform::IniSameName(a, b);
}

std::vector<Unsaved>::iterator FindUnsaved(const std::string& path, const std::string& section) {
    std::vector<Unsaved>& list = Saves().unsaved;
    return std::find_if(list.begin(), list.end(),
                        [&](const Unsaved& u) { return u.path == path && SameName(u.section, section); });
}

// Keeps the values on top of what an earlier failed save left for the section. A list's save
// replaces the rows an earlier one left: they are the list as it was, and rows it no longer has
// are not to be written (the file keeps what it holds there).
void KeepUnsaved(const std::string& path, const std::string& section,
                 std::span<const platform::IniEntry> entries, platform::IniKeyFilter rows,
                 const platform::IniKeptRows& kept) {
    auto it = FindUnsaved(path, section);
    if (it == Saves().unsaved.end()) {
        Saves().unsaved.push_back({path, section, {}, nullptr, {}});
        it = std::prev(Saves().unsaved.end());
    }
    if (rows) {
        it->rows = rows;
        it->kept = kept;
        std::erase_if(it->entries, [&](const auto& kv) { return rows(kv.first); });
    }
    // Looked up by folded name: a list section may hold thousands of rows.
    std::unordered_map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < it->entries.size(); ++i) at.try_emplace(platform::IniFoldName(it->entries[i].first), i);
    for (const platform::IniEntry& e : entries) {
        const auto [same, added] = at.try_emplace(platform::IniFoldName(e.key), it->entries.size());
        if (added)
            it->entries.emplace_back(std::string(e.key), std::string(e.value));
        else
            it->entries[same->second].second = std::string(e.value);
    }
}

void SaveAtExit() {
    SaveUnsavedSettings();
}

// Said once for a file until a save there succeeds again: the dialogs save several times a second.
void Report(const std::string& path, const std::string& why) {
    SaveState& state = Saves();
    if (!state.exitHook) state.exitHook = std::atexit(SaveAtExit) == 0;
    if (!state.reported.insert(path).second) return;
    // Marked before the box opens: the dialogs' timers go on saving while it is up.
    platform::ShowMessage("The settings cannot be saved to " + path + ": " + why +
                          ". The changes stay in effect until the program ends and are saved again at the "
                          "next change.");
}

bool WriteSection(const std::string& section, std::span<const platform::IniEntry> entries,
                  const platform::IniKeptRows& kept, const std::string& path, std::string& why) {
    return platform::IniWriteStrings(section, entries, kept, path, &why);
}

// Writes what earlier saves to the file left unsaved; false with the reason when one still fails.
bool RetryUnsaved(const std::string& path, std::string& why) {
    std::vector<Unsaved>& list = Saves().unsaved;
    for (auto it = list.begin(); it != list.end();) {
        if (it->path != path) {
            ++it;
            continue;
        }
        if (!platform::IniWriteStrings(it->section, it->entries, it->kept, path, &why)) return false;
        it = list.erase(it);
    }
    return true;
}

int ClampInt(int value, int lo, int hi) {
    return std::clamp(value, lo, hi);
}
ColorRef Colour(ColorRef value) {
    return value & 0xFFFFFFu;
}

void ApplyCounts(std::int32_t* held, const std::int32_t* counts, int n) {
    for (int k = 0; k < n; ++k) held[k] = ClampInt(counts[k], 0, kMaxKindCount);
}

}  // namespace

namespace {

bool SameEntries(const platform::IniKeyValues& kept, std::span<const platform::IniEntry> entries) {
    return kept.size() == entries.size() && std::equal(kept.begin(), kept.end(), entries.begin(),
                                                       [](const auto& kv, const platform::IniEntry& e) {
                                                           return kv.first == e.key && kv.second == e.value;
                                                       });
}

// Whether the file still holds exactly what this section's last save put there: the dialogs save on
// a timer, and a large settings file would otherwise be read through at every tick.
bool AlreadySaved(const std::string& path, const char* section, std::span<const platform::IniEntry> entries) {
    const std::vector<Saved>& saved = Saves().saved;
    const auto it = std::find_if(saved.begin(), saved.end(), [&](const Saved& s) {
        return s.path == path && SameName(s.section, section);
    });
    if (it == saved.end() || !SameEntries(it->entries, entries)) return false;
    const std::optional<FileId> now = IdOf(path);
    return now && *now == it->id;
}

void NoteSaved(const std::string& path, const char* section, std::span<const platform::IniEntry> entries) {
    std::vector<Saved>& saved = Saves().saved;
    // Another section's save changed the file: only this one is known to be as saved now.
    saved.erase(std::remove_if(saved.begin(), saved.end(), [&](const Saved& s) { return s.path == path; }),
                saved.end());
    const std::optional<FileId> id = IdOf(path);
    if (!id) return;
    Saved now{path, section, {}, *id};
    for (const platform::IniEntry& e : entries)
        now.entries.emplace_back(std::string(e.key), std::string(e.value));
    saved.push_back(std::move(now));
}

}  // namespace

bool SaveSettingsSection(const char* section, std::span<const platform::IniEntry> entries,
                         const std::string& path) {
    return SaveSettingsSection(section, entries, nullptr, path);
}

bool SaveSettingsSection(const char* section, const platform::IniKeyValues& entries,
                         platform::IniKeyFilter rows, const std::string& path) {
    return SaveSettingsSection(section, entries, rows, platform::IniKeptRows{}, path);
}

bool SaveSettingsSection(const char* section, std::span<const platform::IniEntry> entries,
                         platform::IniKeyFilter rows, const std::string& path) {
    return SaveSettingsSection(section, entries, rows, platform::IniKeptRows{}, path);
}

bool SaveSettingsSection(const char* section, const platform::IniKeyValues& entries,
                         platform::IniKeyFilter rows, const platform::IniKeptRows& kept,
                         const std::string& path) {
    std::vector<platform::IniEntry> views;
    views.reserve(entries.size());
    for (const auto& [k, v] : entries) views.push_back({k, v});
    return SaveSettingsSection(section, views, rows, kept, path);
}

bool SaveSettingsSection(const char* section, std::span<const platform::IniEntry> entries,
                         platform::IniKeyFilter rows, const platform::IniKeptRows& kept,
                         const std::string& path) {
    const bool unsavedThere = std::any_of(Saves().unsaved.begin(), Saves().unsaved.end(),
                                          [&](const Unsaved& u) { return u.path == path; });
    if (!unsavedThere && AlreadySaved(path, section, entries)) return true;
    std::string why;
    if (WriteSection(section, entries, kept, path, why)) {
        const auto done = FindUnsaved(path, section);
        if (done != Saves().unsaved.end()) Saves().unsaved.erase(done);
        if (RetryUnsaved(path, why)) {
            Saves().reported.erase(path);
            NoteSaved(path, section, entries);
            return true;
        }
        Report(path, why);
        return true;
    }
    KeepUnsaved(path, section, entries, rows, kept);
    Report(path, why);
    return false;
}

platform::IniSectionValues ReadSettingsSection(const char* section, const std::string& path,
                                               const std::function<bool(std::string_view key)>& wanted,
                                               const platform::IniListTail& tail) {
    const auto it = FindUnsaved(path, section);
    if (it == Saves().unsaved.end()) return platform::IniReadSection(section, path, wanted, tail);
    // As the save will leave it: a list's rows past those read move with it.
    return platform::IniReadSectionAsIfWritten(section, path, wanted, it->entries, it->kept, tail);
}

bool SaveUnsavedSettings() {
    std::vector<std::string> paths;
    for (const Unsaved& u : Saves().unsaved)
        if (std::find(paths.begin(), paths.end(), u.path) == paths.end()) paths.push_back(u.path);
    bool all = true;
    for (const std::string& path : paths) {
        std::string why;
        if (RetryUnsaved(path, why)) {
            Saves().reported.erase(path);
        } else {
            all = false;
            Report(path, why);
        }
    }
    return all;
}

void ForgetUnsavedSettings() {
    Saves().unsaved.clear();
    Saves().saved.clear();
    Saves().reported.clear();
}

namespace {

enum class Aside { kPut, kTaken, kFailed };

// Puts a file aside under the first free name of `path` and `suffix`, then "-2", "-3", ...: `put` tries
// one name, never over another file, and says why where it fails for another reason than the name.
std::string PutAside(const std::string& path, const char* suffix, std::string& why,
                     const std::function<Aside(const std::string& name)>& put) {
    for (int n = 1; n <= 1000; ++n) {
        const std::string name = path + suffix + (n > 1 ? "-" + std::to_string(n) : std::string());
        switch (put(name)) {
            case Aside::kPut:
                return name;
            case Aside::kTaken:
                continue;
            case Aside::kFailed:
                return {};
        }
    }
    why = "every name for it is taken";
    return {};
}

}  // namespace

std::string MoveSettingsFileAside(const std::string& path, const char* suffix, std::string& why) {
    return PutAside(path, suffix, why, [&](const std::string& name) {
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
            return Aside::kPut;
        if (errno == EEXIST) return Aside::kTaken;
        // A file system without that kind of rename: a second link, then the old name goes.
        if (errno == EINVAL || errno == ENOSYS) {
            if (link(path.c_str(), name.c_str()) == 0) {
                if (unlink(path.c_str()) == 0) return Aside::kPut;
                why = std::strerror(errno);
                unlink(name.c_str());
                return Aside::kFailed;
            }
            if (errno == EEXIST) return Aside::kTaken;
        }
        why = std::strerror(errno);
        return Aside::kFailed;
    });
}

std::string CopySettingsFileAside(const std::string& from, const std::string& path, const char* suffix,
                                  std::string& why) {
    return PutAside(path, suffix, why, [&](const std::string& name) {
        switch (platform::IniCopyFile(from, name, &why, platform::IniCopyInto::kNewFile)) {
            case platform::IniCopy::kCopied:
                return Aside::kPut;
            case platform::IniCopy::kTaken:
                return Aside::kTaken;
            case platform::IniCopy::kMissing:
                why = std::strerror(ENOENT);
                return Aside::kFailed;
            case platform::IniCopy::kFailed:
                break;
        }
        return Aside::kFailed;
    });
}

bool SetAsideTooLargeSettingsFile(const std::string& path) {
    long long size = 0;
    if (!platform::IniFileTooLarge(path, &size)) return false;
    const std::string limit = std::to_string(platform::kIniMaxFileSize / (1024 * 1024)) + " MB (" +
                              std::to_string(platform::kIniMaxFileSize) + " bytes)";
    const std::string said = "The settings file " + path + " holds " + std::to_string(size) +
                             " bytes, more than the " + limit + " a settings file may hold, and is not read.";
    std::string why;
    // Where a link leads, the file goes aside there and the link stays, to lead to the new one.
    const std::string kept = MoveSettingsFileAside(platform::IniLinkTarget(path), ".too-large", why);
    if (!kept.empty()) {
        platform::ShowMessage(said + " It is kept as " + kept + "; the program starts with its start values.");
        return true;
    }
    // Left where it is, it is never overwritten: every save there fails, and that was said here.
    Saves().reported.insert(path);
    if (!Saves().exitHook) Saves().exitHook = std::atexit(SaveAtExit) == 0;
    platform::ShowMessage(said + " It cannot be moved aside (" + why +
                          ") and is left as it is; the program starts with its start values and saves "
                          "nothing there.");
    return true;
}

void WriteDefaultSettings(AquariumSettings& s) {
    const std::string path = SettingsFilePath();
    // The start's first look at the file: one too large to be the program's own goes aside first.
    SetAsideTooLargeSettingsFile(path);
    // The file gets the values the tank really starts with, so the aquarium dialog shows (and
    // re-applies) exactly what is running.
    // All 24 in one rewrite: a long settings file is parsed and replaced once, not once per key.
    static constexpr platform::IniEntry kStart[] = {
        {"Show Water", "1"},          {"Show Light", "1"},          {"Show Terra", "1"},
        {"FRONT GUDING", "1"},        {"FRONTCOLOR", "16777215"},   {"FRONT MANJIANBIAN", "0"},
        {"FRONT COLOR1", "16777215"}, {"FRONT COLOR2", "16777215"}, {"FRONT AUTOJIANBIAN", "0"},
        {"CHECK LOCKFORE", "0"},      {"LOCKFORE ROT", "0"},        {"BACK GUDING", "1"},
        {"BACKCOLOR", "43520"},       {"BACK MANJIANBIAN", "0"},    {"BACK COLOR1", "0"},
        {"BACK COLOR2", "0"},         {"BACK AUTOJIANBIAN", "0"},   {"CHECK LOCKBACK", "0"},
        {"LOCKBACK ROT", "0"},        {"YINLIANG", ""},             {"QIPAONUM", ""},
        {"BACKGROUND", ""},           {"FOGNONGDU", ""},            {"LIGHTQIANGDU", ""},
    };
    // The ranged settings' start values are their ranges'.
    std::vector<platform::IniEntry> entries(std::begin(kStart), std::end(kStart));
    std::vector<std::string> numbers;
    numbers.reserve(std::size(kAquariumRanges));
    for (platform::IniEntry& entry : entries)
        for (const SettingRange* range : kAquariumRanges)
            if (entry.key == range->key) entry.value = numbers.emplace_back(std::to_string(range->start));
    SaveSettingsSection(kAquariumSection, entries, path);
    ApplyStartValues(s);
}

void ApplyStartValues(AquariumSettings& s) {
    s.showShadow = 1;
    s.showLight = 1;
    s.showTerra = 1;
    s.frontFixed = 1;
    s.frontColor = 0xFFFFFF;
    s.frontGradient = 0;
    s.frontColor1 = 0xFFFFFF;
    s.frontColor2 = 0xFFFFFF;
    s.frontAuto = 0;
    s.frontLocked = 0;
    s.frontPhase = 0.0f;
    s.backFixed = 1;
    s.backColor = 0x00AA00;
    s.backGradient = 0;
    s.backColor1 = 0;
    s.backColor2 = 0;
    s.backAuto = 0;
    s.backLocked = 0;
    s.backPhase = 0.0f;
    for (const SettingRange* range : kAquariumRanges) s.*range->field = range->start;

    std::fill(std::begin(s.fishCount), std::end(s.fishCount), 0);
    std::fill(std::begin(s.plantCount), std::end(s.plantCount), 0);
    for (int k = 0; k <= 4; ++k) s.fishCount[k] = 5;
    s.fishCount[kPredatorFishKind] = 10;
    s.plantCount[3] = 1;
    s.plantCount[5] = 1;
}

void ApplyAquariumSettings(AquariumSettings& s, AquariumSettings in) {
    s.showShadow = in.showShadow;
    s.showLight = in.showLight;
    s.showTerra = in.showTerra;
    s.frontFixed = in.frontFixed;
    s.frontColor = Colour(in.frontColor);
    s.frontGradient = in.frontGradient;
    s.frontColor1 = Colour(in.frontColor1);
    s.frontColor2 = Colour(in.frontColor2);
    s.frontAuto = in.frontAuto;
    s.frontLocked = in.frontLocked;
    s.frontPhase = in.frontPhase;
    s.backFixed = in.backFixed;
    s.backColor = Colour(in.backColor);
    s.backGradient = in.backGradient;
    s.backColor1 = Colour(in.backColor1);
    s.backColor2 = Colour(in.backColor2);
    s.backAuto = in.backAuto;
    s.backLocked = in.backLocked;
    s.backPhase = in.backPhase;
    for (const SettingRange* range : kAquariumRanges) s.*range->field = range->Clamp(in.*range->field);
}

void ApplyFishCounts(AquariumSettings& s, const std::int32_t* counts) {
    ApplyCounts(s.fishCount, counts, kCreatureKindCount);
}

void ApplyPlantCounts(AquariumSettings& s, const std::int32_t* counts) {
    ApplyCounts(s.plantCount, counts, kPlantKindCount);
}
