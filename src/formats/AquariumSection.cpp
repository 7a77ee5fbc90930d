/*
 * Turns the aquarium settings section into a struct and back, driven by one table that pairs a key
 * with its kind and the struct member it fills. Reading and writing both walk that table in order,
 * so a key added there takes part in both. The record for the tank is copied field by field
 * instead and has to be extended by hand.
 */
#include "formats/AquariumSection.h"

#include <cmath>
#include <string>
#include <vector>

#include "formats/CountGrid.h"
#include "platform/IniFile.h"

namespace {

// ---------------------------------------------------------------------------------------------------
// The section's keys
// ---------------------------------------------------------------------------------------------------

enum class KeyKind { kFlag, kColour, kAlwaysZero, kPhase, kNumber };

// Only the member pointer that matches `kind` is set, and the others stay null. The switches in
// the reader and the writer dereference it by kind without a test, so the two must agree; the
// helpers below keep them paired. A kAlwaysZero entry has no member at all.
struct KeyDef {
    const char* key;
    KeyKind kind;
    bool AquariumSection::*flag = nullptr;
    ColorRef AquariumSection::*colour = nullptr;
    float AquariumSection::*phase = nullptr;
    int AquariumSection::*number = nullptr;
};

KeyDef Flag(const char* key, bool AquariumSection::*m) {
    return {key, KeyKind::kFlag, m};
}
KeyDef Colour(const char* key, ColorRef AquariumSection::*m) {
    return {key, KeyKind::kColour, nullptr, m};
}
KeyDef Phase(const char* key, float AquariumSection::*m) {
    return {key, KeyKind::kPhase, nullptr, nullptr, m};
}
KeyDef Number(const char* key, int AquariumSection::*m) {
    return {key, KeyKind::kNumber, nullptr, nullptr, nullptr, m};
}

// In the order in which they are read and written.
const std::vector<KeyDef>& Keys() {
    using S = AquariumSection;
    // Built on the first call and shared afterwards. "FRONT MANJIANBIAN" has no field in the
    // struct: it holds its place in the order, is written as 0 and is ignored on reading.
    static const std::vector<KeyDef> keys = {
        Flag("Show Water", &S::showShadow),        Flag("Show Light", &S::showLight),
        Flag("Show Terra", &S::showTerra),         Flag("FRONT GUDING", &S::frontFixed),
        Colour("FRONTCOLOR", &S::frontColor),      {"FRONT MANJIANBIAN", KeyKind::kAlwaysZero},
        Colour("FRONT COLOR1", &S::frontColor1),   Colour("FRONT COLOR2", &S::frontColor2),
        Flag("FRONT AUTOJIANBIAN", &S::frontAuto), Flag("CHECK LOCKFORE", &S::frontLocked),
        Phase("LOCKFORE ROT", &S::frontPhase),     Flag("BACK GUDING", &S::backFixed),
        Colour("BACKCOLOR", &S::backColor),        Flag("BACK MANJIANBIAN", &S::backGradient),
        Colour("BACK COLOR1", &S::backColor1),     Colour("BACK COLOR2", &S::backColor2),
        Flag("BACK AUTOJIANBIAN", &S::backAuto),   Flag("CHECK LOCKBACK", &S::backLocked),
        Phase("LOCKBACK ROT", &S::backPhase),      Number("YINLIANG", &S::wavesVolume),
        Number("QIPAONUM", &S::bubbleSetting),     Number("BACKGROUND", &S::background),
        Number("FOGNONGDU", &S::fogSetting),       Number("LIGHTQIANGDU", &S::bubbleSpeed),
    };
    return keys;
}

// The value as the program has always seen it: at most 127 characters.
std::string ReadValue(const platform::IniSectionValues& section, const char* key) {
    // A missing key gives an empty text, which the parsers turn into 0. The cut comes before
    // parsing, so digits past the 127th character have no effect.
    std::string value = section.Get(key, "");
    if (value.size() > 127) value.resize(127);
    return value;
}

// Read with '.' whatever the locale; a decimal comma an earlier build wrote still reads.
float LeadingFraction(const std::string& text) {
    const double value = platform::IniLeadingFloat(text);
    // The test is made on the double, before narrowing to float. Out-of-range values are not
    // clamped: 2e9 gives 0, not 1e9.
    if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0.0f;
    return static_cast<float>(value);
}

}  // namespace

AquariumSection ReadAquariumSection(const std::string& path) {
    AquariumSection s;
    // One reading of the file for all 24 keys.
    const platform::IniSectionValues section = ReadSettingsSection(kAquariumSection, path);
    for (const KeyDef& k : Keys()) {
        const std::string value = ReadValue(section, k.key);
        switch (k.kind) {
            case KeyKind::kFlag:
                s.*k.flag = LeadingNumber(value) == 1;
                break;
            // If the number read is -1, the mask leaves 0xFFFFFF.
            case KeyKind::kColour:
                // Only red, green and blue: the top byte is no part of a colour.
                s.*k.colour = static_cast<ColorRef>(LeadingNumber(value)) & 0xFFFFFFu;
                break;
            case KeyKind::kPhase:
                s.*k.phase = LeadingFraction(value);
                break;
            case KeyKind::kNumber:
                s.*k.number = LeadingNumber(value);
                break;
            case KeyKind::kAlwaysZero:
                break;
        }
    }
    return s;
}

bool WriteAquariumSection(const AquariumSection& s, const std::string& path) {
    // One text per key, in table order. The loop further down pairs texts[i] with Keys()[i], so
    // each case must push exactly one text; a case that pushed none would shift the later values
    // under the wrong keys.
    std::vector<std::string> texts;
    texts.reserve(Keys().size());
    for (const KeyDef& k : Keys()) {
        switch (k.kind) {
            case KeyKind::kFlag:
                texts.emplace_back(s.*k.flag ? "1" : "0");
                break;
            case KeyKind::kColour:
                // Written in decimal as held; the mask to 24 bits is applied on reading only.
                texts.push_back(std::to_string(s.*k.colour));
                break;
            case KeyKind::kPhase:
                texts.push_back(platform::IniFormatFloat(static_cast<double>(s.*k.phase)));
                break;
            case KeyKind::kNumber:
                texts.push_back(std::to_string(s.*k.number));
                break;
            case KeyKind::kAlwaysZero:
                texts.emplace_back("0");
                break;
        }
    }
    std::vector<platform::IniEntry> entries;
    for (std::size_t i = 0; i < texts.size(); ++i) entries.push_back({Keys()[i].key, texts[i]});
    return SaveSettingsSection(kAquariumSection, entries, path);
}

AquariumSettings AquariumRecord(const AquariumSection& s) {
    AquariumSettings r;
    r.showShadow = s.showShadow;
    r.showLight = s.showLight;
    r.showTerra = s.showTerra;
    r.frontFixed = s.frontFixed;
    r.frontColor = s.frontColor;
    // The section has no such field, in line with its key being written as 0.
    r.frontGradient = 0;
    r.frontColor1 = s.frontColor1;
    r.frontColor2 = s.frontColor2;
    r.frontAuto = s.frontAuto;
    r.frontLocked = s.frontLocked;
    // The phase in `s` is not carried over, here or for the back: the record starts at 0 whatever
    // the file held.
    r.frontPhase = 0;
    r.backFixed = s.backFixed;
    r.backColor = s.backColor;
    r.backGradient = s.backGradient;
    r.backColor1 = s.backColor1;
    r.backColor2 = s.backColor2;
    r.backAuto = s.backAuto;
    r.backLocked = s.backLocked;
    r.backPhase = 0;
    r.wavesVolume = s.wavesVolume;
    r.bubbleSetting = s.bubbleSetting;
    r.background = s.background;
    r.fogSetting = s.fogSetting;
    r.bubbleSpeed = s.bubbleSpeed;
    return r;
}
