// Section "Aquarium Settings" without widgets: the exact texts and order it is written in, how each
// kind of value reads back (hostile values included), and the record handed to the tank.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommaLocale.h"
#include "TestEnv.h"
#include "platform/IniFile.h"
#include "settings/GlobalSettings.h"
#include "formats/AquariumSection.h"

namespace {

// These tests write a section to a scratch ini file, damage single keys where needed, and read it
// back through ReadAquariumSection. The later ones carry the result on through AquariumRecord and
// ApplyAquariumSettings into a tank's settings. Written text is checked through Lines(), which
// parses the file by itself, so a mistake shared by the section's writer and reader still shows.
// The fixture gives a test its own path and puts g_settings back afterwards, since some tests
// apply to that global.
class AquariumSectionFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testenv::MakeScratchDir("aquarium-section");
        ASSERT_FALSE(dir.empty());
        // Only a name at this point: no file is made here, and AMissingFileReadsAllOff relies on
        // that.
        path = dir + "/Quelvane.ini";
        saved = g_settings;
    }
    void TearDown() override {
        // g_settings is shared by the whole process, so an applied bubble speed or the changed
        // fishCount[3] would otherwise carry over into later tests.
        g_settings = saved;
        std::filesystem::remove_all(dir);
    }
    // The section's lines, in file order.
    std::vector<std::string> Lines() const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        std::string line;
        bool inSection = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] == '[') {
                // Every header decides afresh, so the next section ends the collecting. The match
                // is exact: a header spelled differently yields an empty list, not an error.
                inSection = line == "[Aquarium Settings]";
                continue;
            }
            // Blank lines are dropped so that an index into the result counts keys; the checks on
            // lines[19] and the total of 24 depend on it.
            if (inSection && !line.empty()) lines.push_back(line);
        }
        return lines;
    }
    std::string dir, path;
    AquariumSettings saved;
};

// Every number lies within the tank's ranges, so applying this sample changes none of them.
// frontGradient is the one field not set: its default has to be off for the expected "FRONT
// MANJIANBIAN=0".
AquariumSection Sample() {
    AquariumSection s;
    s.showShadow = true;
    s.showLight = false;
    s.showTerra = true;
    s.frontFixed = false;
    // Stored in decimal: 0x12 * 65536 + 0x34 * 256 + 0x56 = 1193046.
    s.frontColor = 0x123456;
    s.frontColor1 = 16777215;
    s.frontColor2 = 1;
    s.frontAuto = true;
    s.frontLocked = true;
    // 12.5 and 0.25 are exact in binary, so their six-decimal texts lose nothing on the way back.
    s.frontPhase = 12.5f;
    s.backFixed = false;
    s.backColor = 0;
    s.backGradient = true;
    s.backColor1 = 255;
    s.backColor2 = 65280;
    s.backAuto = false;
    s.backLocked = false;
    s.backPhase = 0.25f;
    s.wavesVolume = 40000;
    s.bubbleSetting = 150;
    s.background = 2;
    s.fogSetting = 37;
    s.bubbleSpeed = 64;
    return s;
}

TEST_F(AquariumSectionFile, TwentyFourKeysInOrderWithTheirExactTexts) {
    ASSERT_TRUE(WriteAquariumSection(Sample(), path));
    // The key names do not always match the fields they carry: "Show Water" holds showShadow and
    // "LIGHTQIANGDU" holds bubbleSpeed. Other tests index lines by this order, so a moved key
    // breaks them too.
    const std::vector<std::string> expected = {
        "Show Water=1",         "Show Light=0",        "Show Terra=1",           "FRONT GUDING=0",
        "FRONTCOLOR=1193046",   "FRONT MANJIANBIAN=0", "FRONT COLOR1=16777215",  "FRONT COLOR2=1",
        "FRONT AUTOJIANBIAN=1", "CHECK LOCKFORE=1",    "LOCKFORE ROT=12.500000", "BACK GUDING=0",
        "BACKCOLOR=0",          "BACK MANJIANBIAN=1",  "BACK COLOR1=255",        "BACK COLOR2=65280",
        "BACK AUTOJIANBIAN=0",  "CHECK LOCKBACK=0",    "LOCKBACK ROT=0.250000",  "YINLIANG=40000",
        "QIPAONUM=150",         "BACKGROUND=2",        "FOGNONGDU=37",           "LIGHTQIANGDU=64",
    };
    EXPECT_EQ(Lines(), expected);

    // Written again over itself, nothing moves and nothing is added.
    ASSERT_TRUE(WriteAquariumSection(Sample(), path));
    EXPECT_EQ(Lines(), expected);

    const AquariumSection back = ReadAquariumSection(path);
    const AquariumSection s = Sample();
    EXPECT_EQ(back.showShadow, s.showShadow);
    EXPECT_EQ(back.frontAuto, s.frontAuto);
    EXPECT_EQ(back.backGradient, s.backGradient);
    EXPECT_EQ(back.frontColor, s.frontColor);
    EXPECT_EQ(back.backColor2, s.backColor2);
    EXPECT_FLOAT_EQ(back.frontPhase, 12.5f);
    EXPECT_FLOAT_EQ(back.backPhase, 0.25f);
    EXPECT_EQ(back.wavesVolume, 40000);
    EXPECT_EQ(back.bubbleSpeed, 64);
    EXPECT_EQ(back.background, 2);
}

TEST_F(AquariumSectionFile, AMissingFileReadsAllOff) {
    const AquariumSection s = ReadAquariumSection(path);
    EXPECT_FALSE(s.showShadow || s.frontFixed || s.frontAuto || s.backFixed || s.backGradient || s.backAuto);
    EXPECT_EQ(s.frontColor, 0u);
    // 0 is what the section holds, although the tank's least speed is 1; ApplyAquariumSettings
    // raises it later.
    EXPECT_EQ(s.bubbleSpeed, 0);
    EXPECT_EQ(s.frontPhase, 0.0f);
}

// Each stored text, and what the dialog holds for it.
struct ReadCase {
    const char* key;
    const char* text;
    // Wide enough for INT_MIN and for an unsigned colour alike, so one column serves all three
    // kinds of value.
    long long expected;  // flags 0/1, numbers and colours as held
};

TEST_F(AquariumSectionFile, ValuesReadAsLeadingDecimalNumbers) {
    // Digits stop at the first other character, so "0x40" reads as its leading 0. For colours, -1
    // has all bits set and keeps the low 24, 0xFFFFFF; 4294967295 ends the same whether or not it
    // is first held to INT_MAX, whose low 24 bits are also all set.
    const ReadCase cases[] = {
        // A flag is on for the number 1 only.
        {"Show Water", "1", 1},
        {"Show Water", "2", 0},
        {"Show Water", "-1", 0},
        {"Show Water", " 1 trailing", 1},
        {"Show Water", "01", 1},
        {"Show Water", "on", 0},
        {"Show Water", "", 0},
        // Numbers: the leading decimal number, 0 without one, held to the int range.
        {"QIPAONUM", "120", 120},
        {"QIPAONUM", "  -7x", -7},
        {"QIPAONUM", "0x40", 0},
        {"QIPAONUM", "abc", 0},
        {"QIPAONUM", "99999999999999999999999", INT_MAX},
        {"QIPAONUM", "-99999999999999999999999", INT_MIN},
        // Colours: the same, keeping red, green and blue only.
        {"BACKCOLOR", "65280", 65280},
        {"BACKCOLOR", "0xFF00", 0},
        {"BACKCOLOR", "-1", 0xFFFFFF},
        {"BACKCOLOR", "4294967295", 0xFFFFFF},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        ASSERT_TRUE(platform::IniWriteString("Aquarium Settings", c.key, c.text, path));
        const AquariumSection s = ReadAquariumSection(path);
        const std::string key = c.key;
        // Any key other than the first two is compared with backColor, so a case for a new key
        // needs a branch here.
        const long long got = key == "Show Water" ? s.showShadow
                              : key == "QIPAONUM" ? s.bubbleSetting
                                                  : static_cast<long long>(s.backColor);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(AquariumSectionFile, PhasesReadAsFractionsAndNeverAsInfinities) {
    const struct {
        const char* text;
        // 1e300 is a finite double but too large for a float, so plain narrowing would give
        // infinity; it has to read as 0, like "inf" and "nan". A comma counts as the decimal
        // point.
        float expected;
    } cases[] = {{"3.25", 3.25f}, {"7", 7.0f},     {"3,25", 3.25f}, {"nan", 0.0f},
                 {"inf", 0.0f},   {"1e300", 0.0f}, {"x", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(platform::IniWriteString("Aquarium Settings", "LOCKBACK ROT", c.text, path));
        EXPECT_FLOAT_EQ(ReadAquariumSection(path).backPhase, c.expected);
    }
}

TEST_F(AquariumSectionFile, HostileFileIsWrittenBackTamedAndNeverReachesTheTankOutOfRange) {
    // -16777216 is 0xFF000000 in 32 bits, so its low 24 bits leave colour 0. The two flags hold
    // numbers other than 1 and read as off.
    const std::pair<const char*, std::string> stored[] = {
        {"Show Water", "2"},        {"FRONT MANJIANBIAN", "5"},
        {"FRONTCOLOR", "0x00FF00"}, {"BACKCOLOR", "-16777216"},
        {"YINLIANG", "-70000"},     {"QIPAONUM", std::string(200, '9')},  // longer than any value is read
        {"BACKGROUND", "7"},        {"FOGNONGDU", "-3"},
        {"LIGHTQIANGDU", "0"},
    };
    // A whole section, hand-edited afterwards.
    ASSERT_TRUE(WriteAquariumSection(Sample(), path));
    for (const auto& [key, text] : stored)
        ASSERT_TRUE(platform::IniWriteString("Aquarium Settings", key, text, path));
    const AquariumSection s = ReadAquariumSection(path);
    // Goes over the same file, so the count of 24 below also shows that no edited key was doubled.
    ASSERT_TRUE(WriteAquariumSection(s, path));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "Show Water=0");
    EXPECT_EQ(lines[4], "FRONTCOLOR=0");
    EXPECT_EQ(lines[5], "FRONT MANJIANBIAN=0");
    EXPECT_EQ(lines[12], "BACKCOLOR=0");
    // Out of the tank's range, yet written back unchanged: the section limits a number only to the
    // int range.
    EXPECT_EQ(lines[19], "YINLIANG=-70000");
    EXPECT_EQ(lines[20], "QIPAONUM=2147483647");

    // The record keeps the values as read; applying it holds each to its range, so no bubble speed
    // below 1 divides and no theme indexes past 3.
    const AquariumSettings record = AquariumRecord(s);
    EXPECT_EQ(record.bubbleSpeed, 0);
    EXPECT_EQ(record.frontGradient, 0);
    // The file still holds the sample's 12.5 and 0.25, but the record does not carry the phases
    // over.
    EXPECT_EQ(record.frontPhase, 0.0f);
    EXPECT_EQ(record.backPhase, 0.0f);
    // Here the ranges take effect: speed 0 becomes 1, volume -70000 becomes 0, 2147483647 bubbles
    // become 200, theme 7 becomes 3 and fog -3 becomes 0.
    ApplyAquariumSettings(g_settings, record);
    EXPECT_EQ(g_settings.bubbleSpeed, 1);
    EXPECT_EQ(g_settings.wavesVolume, 0);
    EXPECT_EQ(g_settings.bubbleSetting, 200);
    EXPECT_EQ(g_settings.background, 3);
    EXPECT_EQ(g_settings.fogSetting, 0);
    EXPECT_EQ(g_settings.showShadow, 0);
}

// Each ranged value read from the file reaches the tank at its range's ends and no further, at the
// top as at the bottom: the waves volume 0..65535, the bubbles 0..200, the theme 0..3, the fog
// 0..100 and the bubble speed 1..100.
TEST_F(AquariumSectionFile, RangedValuesFromTheFileReachTheTankWithinBothEnds) {
    const struct {
        const char* key;
        // A pointer to member lets one loop check a different field for each row.
        std::int32_t AquariumSettings::*value;
        int least, most;
    } ranges[] = {
        {"YINLIANG", &AquariumSettings::wavesVolume, 0, 65535},
        {"QIPAONUM", &AquariumSettings::bubbleSetting, 0, 200},
        {"BACKGROUND", &AquariumSettings::background, 0, 3},
        {"FOGNONGDU", &AquariumSettings::fogSetting, 0, 100},
        {"LIGHTQIANGDU", &AquariumSettings::bubbleSpeed, 1, 100},
    };
    ASSERT_TRUE(WriteAquariumSection(Sample(), path));
    for (const auto& r : ranges) {
        // Pairs of stored and applied value. For the bubble speed, 1..100: 0 gives 1, 1 and 2
        // stay, 99 and 100 stay, 101 and 1000 give 100. A row needs most above least, or least + 1
        // would itself be out of range.
        const std::pair<int, int> cases[] = {{r.least - 1, r.least},     {r.least, r.least},
                                             {r.least + 1, r.least + 1}, {r.most - 1, r.most - 1},
                                             {r.most, r.most},           {r.most + 1, r.most},
                                             {r.most * 10, r.most}};
        for (const auto& [stored, applied] : cases) {
            ASSERT_TRUE(platform::IniWriteString("Aquarium Settings", r.key, std::to_string(stored), path));
            // A fresh local tank for each case, so no value left by the previous one can pass for
            // this one.
            AquariumSettings tank;
            ApplyAquariumSettings(tank, AquariumRecord(ReadAquariumSection(path)));
            EXPECT_EQ(tank.*r.value, applied) << r.key << "=" << stored;
        }
    }
}

TEST_F(AquariumSectionFile, RecordCarriesTheTwentyFourFieldsAndLeavesTheCountsAlone) {
    // A marker set before applying: a count is not part of the section, so it must still be 7 at
    // the end.
    g_settings.fishCount[3] = 7;
    const AquariumSection s = Sample();
    ApplyAquariumSettings(g_settings, AquariumRecord(s));
    EXPECT_EQ(g_settings.showShadow, 1);
    EXPECT_EQ(g_settings.showLight, 0);
    EXPECT_EQ(g_settings.frontAuto, 1);
    EXPECT_EQ(g_settings.frontLocked, 1);
    EXPECT_EQ(g_settings.frontColor, 0x123456u);
    EXPECT_EQ(g_settings.frontColor2, 1u);
    EXPECT_EQ(g_settings.backGradient, 1);
    EXPECT_EQ(g_settings.backColor1, 255u);
    EXPECT_EQ(g_settings.backColor2, 65280u);
    EXPECT_EQ(g_settings.frontPhase, 0.0f);  // the cycles go on from where the view has them
    EXPECT_EQ(g_settings.wavesVolume, 40000);
    EXPECT_EQ(g_settings.bubbleSetting, 150);
    EXPECT_EQ(g_settings.background, 2);
    EXPECT_EQ(g_settings.fogSetting, 37);
    EXPECT_EQ(g_settings.bubbleSpeed, 64);
    EXPECT_EQ(g_settings.fishCount[3], 7);
}

}  // namespace

// Under a locale with a decimal comma the phases still go in with '.', and whatever either locale
// wrote reads back, earlier builds' commas included.
TEST_F(AquariumSectionFile, PhasesAreWrittenWithAPointWhateverTheLocale) {
    // A named object, so that it lives through both the writing and the reading below. Where it is
    // not active the test is skipped, since it would prove nothing.
    testenv::CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << comma.Why();
    ASSERT_TRUE(WriteAquariumSection(Sample(), path));
    const std::vector<std::string> lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LOCKFORE ROT=12.500000"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LOCKBACK ROT=0.250000"), lines.end());
    EXPECT_FLOAT_EQ(ReadAquariumSection(path).frontPhase, 12.5f);
    // Both spellings are read while the comma locale is in force, so neither may depend on the
    // locale's own decimal sign.
    for (const char* text : {"3.75", "3,750000"}) {
        ASSERT_TRUE(platform::IniWriteString("Aquarium Settings", "LOCKBACK ROT", text, path));
        EXPECT_FLOAT_EQ(ReadAquariumSection(path).backPhase, 3.75f) << text;
    }
}
