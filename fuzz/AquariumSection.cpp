// The aquarium dialog's section written into any settings file and read back: every value the
// dialog holds comes back as it was written, phases as their "%f" text in the C locale reads, under
// the C locale and under one with a decimal comma alike; the count grids' sections stay as they were.
//
// Input: 49 bytes of values (missing bytes are 0), then the file as it was before:
//   2 bytes of flags, six colours of 3 bytes, two phases as 4-byte floats, five 4-byte numbers, and
//   one byte whose low bit writes under the decimal-comma locale (when the system has one).
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzFile.h"
#include "platform/IniFile.h"
#include "settings/GlobalSettings.h"
#include "formats/AquariumSection.h"
#include "formats/CountGrid.h"

namespace {

constexpr std::size_t kValueBytes = 49;

struct Reader {
    const std::uint8_t* p;
    std::uint32_t Bytes(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(*p++) << (8 * i);
        return v;
    }
};

// What the file's text for a phase reads as: "%f" in the C locale, read back, kept to the dialog's
// range.
float ExpectedPhase(float phase) {
    char text[512];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(phase));
    const double value = std::strtod(text, nullptr);
    if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0.0f;
    return static_cast<float>(value);
}

bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || a == b;
}

std::vector<int> Counts(const CountGridParams& params, const std::string& path) {
    CCountGrid grid(params);
    grid.Load(path, g_settings);
    return std::vector<int>(grid.Counts(), grid.Counts() + grid.Kinds());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t values[kValueBytes] = {};
    std::memcpy(values, data, std::min(size, kValueBytes));
    const std::size_t fileSize = size > kValueBytes ? size - kValueBytes : 0;
    const std::string path = fuzz::WriteInput("Quelvane.ini", data + (size - fileSize), fileSize);

    Reader in{values};
    AquariumSection s;
    const std::uint32_t flags = in.Bytes(2);
    using S = AquariumSection;
    bool S::*const bits[] = {&S::showShadow, &S::showLight,   &S::showTerra, &S::frontFixed,
                             &S::frontAuto,  &S::frontLocked, &S::backFixed, &S::backGradient,
                             &S::backAuto,   &S::backLocked};
    for (std::size_t i = 0; i < std::size(bits); ++i) s.*bits[i] = (flags >> i) & 1u;
    for (ColorRef* c :
         {&s.frontColor, &s.frontColor1, &s.frontColor2, &s.backColor, &s.backColor1, &s.backColor2})
        *c = in.Bytes(3);
    for (float* f : {&s.frontPhase, &s.backPhase}) {
        const std::uint32_t raw = in.Bytes(4);
        std::memcpy(f, &raw, sizeof raw);
    }
    for (int* n : {&s.wavesVolume, &s.bubbleSetting, &s.background, &s.fogSetting, &s.bubbleSpeed})
        *n = static_cast<int>(in.Bytes(4));
    const bool comma = in.Bytes(1) & 1u;

    const std::vector<int> fishBefore = Counts(kFishGrid, path), plantsBefore = Counts(kPlantGrid, path);
    const std::string frontText = [&] {
        char text[512];
        std::snprintf(text, sizeof text, "%f", static_cast<double>(s.frontPhase));
        return std::string(text);
    }();

    // The program runs in the user's locale: write and read there.
    const bool switched = comma && std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    const bool written = WriteAquariumSection(s, path);
    const AquariumSection r = ReadAquariumSection(path);
    const std::string frontStored = platform::IniReadString(kAquariumSection, "LOCKFORE ROT", "", path);
    if (switched) std::setlocale(LC_ALL, "C");

    FUZZ_CHECK(written);
    for (bool S::*bit : bits) FUZZ_CHECK(r.*bit == s.*bit);
    FUZZ_CHECK(r.frontColor == s.frontColor && r.frontColor1 == s.frontColor1 &&
               r.frontColor2 == s.frontColor2);
    FUZZ_CHECK(r.backColor == s.backColor && r.backColor1 == s.backColor1 && r.backColor2 == s.backColor2);
    FUZZ_CHECK(r.wavesVolume == s.wavesVolume && r.bubbleSetting == s.bubbleSetting &&
               r.background == s.background && r.fogSetting == s.fogSetting &&
               r.bubbleSpeed == s.bubbleSpeed);
    FUZZ_CHECK(frontStored == frontText);
    FUZZ_CHECK(SameFloat(r.frontPhase, ExpectedPhase(s.frontPhase)));
    FUZZ_CHECK(SameFloat(r.backPhase, ExpectedPhase(s.backPhase)));
    FUZZ_CHECK(Counts(kFishGrid, path) == fishBefore);
    FUZZ_CHECK(Counts(kPlantGrid, path) == plantsBefore);
    return 0;
}
