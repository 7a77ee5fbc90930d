// The settings file as the program reads it: the aquarium section through the dialog's reader and on
// into the tank's record, both count grids, the web page address, and any section and key the file
// names itself, checked against a plain reading of the dialect.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzFile.h"
#include "platform/IniFile.h"
#include "platform/WebAddress.h"
#include "settings/GlobalSettings.h"
#include "formats/AquariumSection.h"
#include "formats/CountGrid.h"

namespace {

void CheckCounts(const CCountGrid& grid, bool limitedTotal) {
    int total = 0;
    for (int k = 0; k < grid.Kinds(); ++k) {
        FUZZ_CHECK(grid.Count(k) >= 0 && grid.Count(k) <= grid.Params().kindLimit);
        total += grid.Count(k);
    }
    if (limitedTotal) FUZZ_CHECK(total <= kGridTotalLimit);
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char lower, char c) {
               return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == lower;
           });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput("Quelvane.ini", data, size);

    ApplyAquariumSettings(g_settings, AquariumRecord(ReadAquariumSection(path)));
    const AquariumSettings& s = g_settings;
    FUZZ_CHECK(s.wavesVolume >= 0 && s.wavesVolume <= 65535);
    FUZZ_CHECK(s.bubbleSetting >= 0 && s.bubbleSetting <= 200);
    FUZZ_CHECK(s.background >= 0 && s.background <= 3);
    FUZZ_CHECK(s.fogSetting >= 0 && s.fogSetting <= 100);
    FUZZ_CHECK(s.bubbleSpeed >= 1 && s.bubbleSpeed <= 100);
    for (ColorRef c : {s.frontColor, s.frontColor1, s.frontColor2, s.backColor, s.backColor1, s.backColor2})
        FUZZ_CHECK(c <= 0xFFFFFFu);
    FUZZ_CHECK(std::isfinite(s.frontPhase) && std::isfinite(s.backPhase));

    CCountGrid fish(kFishGrid), plants(kPlantGrid);
    fish.Load(path, g_settings);
    plants.Load(path, g_settings);
    CheckCounts(fish, true);
    CheckCounts(plants, false);

    // Only a web address is ever handed to the desktop.
    const std::string page = platform::IniReadString("Custom Settings", "WebPage", "", path);
    if (platform::IsWebAddress(page))
        FUZZ_CHECK(StartsWithNoCase(page, "http://") || StartsWithNoCase(page, "https://"));

    // The names the file itself uses: the first section, and the key of each of the first lines. The
    // reader gives what the plain line-by-line reading of the dialect gives, key by key and for the
    // whole section at once.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string section;
    if (const size_t open = text.find('['); open != text.npos) {
        const size_t close = text.find(']', open);
        section = std::string(text.substr(open + 1, close == text.npos ? 16 : close - open - 1));
    }
    const platform::IniSectionValues whole = platform::IniReadSection(section, path);
    size_t pos = 0;
    for (int line = 0; line < 8 && pos < text.size(); ++line) {
        const size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        const std::string_view body = text.substr(pos, end - pos);
        const size_t eq = body.find('=');
        const std::string key(body.substr(0, eq == body.npos ? body.size() : eq));
        const std::optional<std::string> expected = fuzz::ReferenceRead(text, section, key);
        FUZZ_CHECK(platform::IniReadString(section, key, "\x01", path) == expected.value_or("\x01"));
        FUZZ_CHECK(whole.Find(key) == expected);
        pos = end + 1;
    }
    return 0;
}
