#pragma once
// The settings record: every look-and-feel value of the tank and every creature and plant count.
// The application owns the one record (settings/GlobalSettings.h, which only the application's
// start and this file's code include) and hands it by reference to the window, the renderer and the
// dialogs. The renderer reads it every frame and tells the tank between frames; the settings
// dialogs save their section and change it only through the apply operations.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "settings/FishKindCount.h"
#include "settings/PlantKindCount.h"
#include "platform/IniFile.h"

inline constexpr int kMaxKindCount = 50;

// Colours are 0x00BBGGRR: red in the low byte.
using ColorRef = std::uint32_t;

struct AquariumSettings {
    std::int32_t showShadow = 0;  // "Show Water": the depth pass from the light runs
    std::int32_t showLight = 0;
    std::int32_t showTerra = 0;  // sea floor and plant kinds 14..16
    std::int32_t frontFixed = 0;
    ColorRef frontColor = 0;
    std::int32_t frontGradient = 0;
    ColorRef frontColor1 = 0;
    ColorRef frontColor2 = 0;
    std::int32_t frontAuto = 0;
    std::int32_t frontLocked = 0;
    float frontPhase = 0;
    std::int32_t backFixed = 0;
    ColorRef backColor = 0;
    std::int32_t backGradient = 0;
    ColorRef backColor1 = 0;
    ColorRef backColor2 = 0;
    std::int32_t backAuto = 0;
    std::int32_t backLocked = 0;
    float backPhase = 0;
    // The five below are held to their ranges (kAquariumRanges).
    std::int32_t wavesVolume = 0;
    std::int32_t bubbleSetting = 0;  // the bubble system draws 200 minus it
    std::int32_t background = 0;     // the floor's theme
    std::int32_t fishCount[kCreatureKindCount] = {};
    std::int32_t plantCount[kPlantKindCount] = {};
    std::int32_t fogSetting = 0;   // density = value * 0.0005
    std::int32_t bubbleSpeed = 0;  // divisor of the bubbles' speed
};

// An aquarium setting held to a range: its key in the settings file, its field in the record, its
// least and greatest value and the value every start gives it. Declared once here; the record's
// clamp (ApplyAquariumSettings), the start values, the aquarium dialog's sliders and the tests read
// it.
struct SettingRange {
    const char* key;
    std::int32_t AquariumSettings::*field;
    int min, max;
    int start;
    constexpr int Clamp(int value) const { return value < min ? min : value > max ? max : value; }
};
inline constexpr SettingRange kWavesVolumeRange{"YINLIANG", &AquariumSettings::wavesVolume, 0, 65535, 32767};
inline constexpr SettingRange kBubbleSettingRange{"QIPAONUM", &AquariumSettings::bubbleSetting, 0, 200, 190};
inline constexpr SettingRange kBackgroundRange{"BACKGROUND", &AquariumSettings::background, 0, 3, 0};
inline constexpr SettingRange kFogSettingRange{"FOGNONGDU", &AquariumSettings::fogSetting, 0, 100, 0};
inline constexpr SettingRange kBubbleSpeedRange{"LIGHTQIANGDU", &AquariumSettings::bubbleSpeed, 1, 100, 1};
inline constexpr const SettingRange* kAquariumRanges[] = {
    &kWavesVolumeRange, &kBubbleSettingRange, &kBackgroundRange, &kFogSettingRange, &kBubbleSpeedRange};

// The private temporary directory with a trailing '/'. When it cannot be had, shows
// "Error Find TempPath." (caption "ERROR") and returns an empty string.
std::string GetTempDir();

// The settings file: the one the run's start chose (settings/SettingsPlace.h), else the temporary
// directory followed by "Quelvane.ini" (in the working directory when the temporary directory is
// empty).
std::string SettingsFilePath();
std::string SettingsFilePathIn(const std::string& dir);
inline constexpr const char* kAquariumSection = "Aquarium Settings";

// Saving a section of the settings file: every write of the file goes through here. A save that
// fails is said once, naming the file and the reason, and not again for that file until a save there
// succeeds; what was to be saved stays in effect for the run: ReadSettingsSection gives it back, the
// next save of any section tries it again, and so does the end of the process. True when the file
// now holds it. A save that would make the file larger than the next start reads fails so, and
// leaves the file as it is.
bool SaveSettingsSection(const char* section, std::span<const platform::IniEntry> entries,
                         const std::string& path);
// The same for a section that holds a list, whose rows' keys `rows` names: the rows a save gives
// are the list whole, so a later save's rows replace those an earlier one could not write. Like any
// save, it removes nothing from the file: rows past the list's count stay as they are.
bool SaveSettingsSection(const char* section, std::span<const platform::IniEntry> entries,
                         platform::IniKeyFilter rows, const std::string& path);
bool SaveSettingsSection(const char* section, const platform::IniKeyValues& entries,
                         platform::IniKeyFilter rows, const std::string& path);
// The same for a list whose rows past those read follow the rows the entries give (see
// platform::IniKeptRows).
bool SaveSettingsSection(const char* section, std::span<const platform::IniEntry> entries,
                         platform::IniKeyFilter rows, const platform::IniKeptRows& kept,
                         const std::string& path);
bool SaveSettingsSection(const char* section, const platform::IniKeyValues& entries,
                         platform::IniKeyFilter rows, const platform::IniKeptRows& kept,
                         const std::string& path);
// The section as the file holds it, or as it will once what failed to be saved there is.
// Given `wanted`, only the keys it accepts, and given a list's `tail`, the rows past those read
// counted (see platform::IniReadSection).
platform::IniSectionValues ReadSettingsSection(
    const char* section, const std::string& path,
    const std::function<bool(std::string_view key)>& wanted = nullptr,
    const platform::IniListTail& tail = {});
// Tries every save that failed once more; true when none is left.
bool SaveUnsavedSettings();
// Drops what failed to be saved and what was said about it (for tests that provoke failures).
void ForgetUnsavedSettings();

// Moves the file at `path` to a name of its own beside it, `path` and `suffix`, then "-2", "-3", ...,
// never over another file; the new name, or empty with the reason in `why`.
std::string MoveSettingsFileAside(const std::string& path, const char* suffix, std::string& why);
// Copies the settings file at `from` to the first such name beside `path` (in another folder or on
// another disk than `from`, say), never over another file; `from` stays. The new name, or empty with
// the reason in `why`.
std::string CopySettingsFileAside(const std::string& from, const std::string& path, const char* suffix,
                                  std::string& why);

// A settings file larger than platform::kIniMaxFileSize is not read: it is moved, untouched, to a new
// name beside it ("<file>.too-large", "-2", ... never over an earlier one; for a link, the file it
// leads to, beside that file, and the link stays) and one message names it and the limit. True when
// the file was too large.
bool SetAsideTooLargeSettingsFile(const std::string& path);

// Writes the 24 start texts of "Aquarium Settings" to the settings file and gives `s` its start
// values and start counts. A settings file too large to read is set aside first.
void WriteDefaultSettings(AquariumSettings& s);
// The values WriteDefaultSettings gives the tank, into `s` alone.
void ApplyStartValues(AquariumSettings& s);

// Copies the aquarium values (not the counts), each limited to its range, into `s`.
void ApplyAquariumSettings(AquariumSettings& s, AquariumSettings settings);
// Stores each kind's new count, limited to 0..50, in `s`.
void ApplyFishCounts(AquariumSettings& s, const std::int32_t* counts);
void ApplyPlantCounts(AquariumSettings& s, const std::int32_t* counts);
