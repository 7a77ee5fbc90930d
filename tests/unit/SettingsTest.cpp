/*
 * Checks that start values reach both the settings file and the in-memory record, and that values
 * applied later are limited to their ranges. The file tests share a fixture that points the home
 * at a scratch directory, seed an ini file there, call WriteDefaultSettings, then read the result
 * back as keys, raw bytes or directory events. The SettingsApply tests touch no file: they pass
 * records straight to the Apply functions. Because g_settings is process-wide, tests that read it
 * back from a known state reset it first.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestEnv.h"
#include "platform/IniFile.h"
#include "settings/GlobalSettings.h"

namespace {

// Gives each file test its own start: the scratch home must be in place before a path is asked
// for, and g_settings is reset so that values from an earlier test cannot satisfy the checks.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache = testenv::UseScratchHome("settings");
        g_settings = AquariumSettings{};
    }
    std::string cache;
};

}  // namespace

TEST_F(SettingsFileTest, FileLivesInThePrivateDirectory) {
    EXPECT_EQ(GetTempDir(), cache + "/quelvane/");
    EXPECT_EQ(SettingsFilePath(), cache + "/quelvane/Quelvane.ini");
    // An empty directory falls back to the current one, so the result stays relative and does not
    // become "/Quelvane.ini" at the root.
    EXPECT_EQ(SettingsFilePathIn(""), "./Quelvane.ini");
    const auto perms = std::filesystem::status(cache + "/quelvane").permissions();
    // The mask drops the set-id and sticky bits; what remains must be exactly 0700, so a single
    // group or other bit fails the test.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST_F(SettingsFileTest, StartWritesTheAppliedTextsAndKeepsOtherSections) {
    const std::string path = SettingsFilePath();
    // Whatever an earlier run left is replaced; the count sections stay as they were.
    {
        // The inner block closes the stream, which flushes the seed text to disk before
        // WriteDefaultSettings looks at the file.
        std::ofstream out(path);
        out << "[Aquarium Settings]\nShow Water=0\nBACKCOLOR=12\nYINLIANG=7\n"
               "[Fish Number]\nFish3=17\n[Plants Number]\nPlants5=2\n";
    }
    WriteDefaultSettings(g_settings);

    // Colours are stored as decimal text: 43520 is 0x00AA00, the value backColor is checked for
    // below, and 16777215 is 0xFFFFFF.
    const std::pair<const char*, const char*> expected[] = {
        {"Show Water", "1"},          {"Show Light", "1"},          {"Show Terra", "1"},
        {"FRONT GUDING", "1"},        {"FRONTCOLOR", "16777215"},   {"FRONT MANJIANBIAN", "0"},
        {"FRONT COLOR1", "16777215"}, {"FRONT COLOR2", "16777215"}, {"FRONT AUTOJIANBIAN", "0"},
        {"CHECK LOCKFORE", "0"},      {"LOCKFORE ROT", "0"},        {"BACK GUDING", "1"},
        {"BACKCOLOR", "43520"},       {"BACK MANJIANBIAN", "0"},    {"BACK COLOR1", "0"},
        {"BACK COLOR2", "0"},         {"BACK AUTOJIANBIAN", "0"},   {"CHECK LOCKBACK", "0"},
        {"LOCKBACK ROT", "0"},        {"YINLIANG", "32767"},        {"QIPAONUM", "190"},
        {"BACKGROUND", "0"},          {"FOGNONGDU", "0"},           {"LIGHTQIANGDU", "1"},
    };
    // The fallback "<missing>" matches none of the expected texts, so an absent key cannot pass
    // for one whose value is "0".
    for (const auto& [key, text] : expected)
        EXPECT_EQ(platform::IniReadString("Aquarium Settings", key, "<missing>", path), text) << key;
    // The file keeps 17 and 2, yet the record checked below holds only start counts (5, 10 or 0
    // for fish, 1 or 0 for plants): the two are meant to differ after a start.
    EXPECT_EQ(platform::IniReadString("Fish Number", "Fish3", "", path), "17");
    EXPECT_EQ(platform::IniReadString("Plants Number", "Plants5", "", path), "2");

    const AquariumSettings& s = g_settings;
    EXPECT_EQ(s.showShadow, 1);
    EXPECT_EQ(s.backFixed, 1);
    EXPECT_EQ(s.backColor, 0x00AA00u);
    EXPECT_EQ(s.backColor1, 0u);
    EXPECT_EQ(s.backAuto, 0);
    EXPECT_EQ(s.wavesVolume, 32767);
    EXPECT_EQ(s.bubbleSetting, 190);
    EXPECT_EQ(s.bubbleSpeed, 1);
    for (int k = 0; k < kCreatureKindCount; ++k) {
        EXPECT_EQ(s.fishCount[k], k <= 4 ? 5 : (k == 24 ? 10 : 0)) << k;
    }
    for (int k = 0; k < kPlantKindCount; ++k) EXPECT_EQ(s.plantCount[k], (k == 3 || k == 5) ? 1 : 0) << k;
}

namespace {

// Binary mode keeps CR LF pairs and a byte order mark as they are, which the byte comparison
// depends on. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// The start values leave the bytes earlier versions left, for the files a user may have: none, a
// fresh one, one a dialog changed, and hand-edited ones.
TEST_F(SettingsFileTest, StartValuesLeaveTheSameBytesAsBefore) {
    const std::string data = QUELVANE_TEST_DATA "/start-values/";
    const char* names[] = {"missing", "empty",      "earlier-run", "partial",    "crlf",
                           "bom",     "no-section", "duplicate",   "header-last"};
    const std::string path = SettingsFilePath();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The previous case's output must go first, since copy_file without options refuses to
        // replace an existing target. A case with no input file then starts with no settings file.
        std::filesystem::remove(path);
        if (std::filesystem::exists(data + name + ".ini"))
            std::filesystem::copy_file(data + name + ".ini", path);
        WriteDefaultSettings(g_settings);
        EXPECT_EQ(ReadBytes(path), ReadBytes(data + name + ".expected.ini"));
    }
}

// However long the file, the start writes it once, by renaming one complete new file over it.
TEST_F(SettingsFileTest, StartValuesAreWrittenInOneRewrite) {
    const std::string path = SettingsFilePath();
    {
        std::ofstream out(path);
        out << "[Aquarium Settings]\nShow Water=0\n[Custom Settings]\n";
        for (int i = 0; i < 20000; ++i) out << "Image" << i << "=/pictures/" << i << ".bmp\n";
    }
    // With IN_NONBLOCK, read fails once the queue is empty, which ends the loop below; a blocking
    // descriptor would wait there forever. The watch starts after the seed file is closed, so
    // seeding adds no events.
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The directory is watched, not the file, because a rename puts a different inode under the
    // name and the temporary file does not exist yet.
    ASSERT_GE(inotify_add_watch(fd, GetTempDir().c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    WriteDefaultSettings(g_settings);

    int created = 0, renamedOver = 0;
    // The events are read in place through a cast pointer, so the buffer needs the alignment of
    // inotify_event.
    alignas(inotify_event) char buf[64 * 1024];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            // The name is NUL-terminated within its len bytes; an event without a name has len 0
            // and nothing to read there.
            const std::string name = e->len ? e->name : "";
            if ((e->mask & IN_CREATE) && name.rfind("Quelvane.ini.tmp", 0) == 0) ++created;
            if ((e->mask & IN_MOVED_TO) && name == "Quelvane.ini") ++renamedOver;
            // Records vary in length: the next one starts after the fixed header plus this one's
            // len, padding included.
            p += sizeof(inotify_event) + e->len;
        }
    }
    close(fd);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(renamedOver, 1);
    EXPECT_EQ(platform::IniReadString("Custom Settings", "Image19999", "", path), "/pictures/19999.bmp");
    EXPECT_EQ(platform::IniReadString("Aquarium Settings", "LIGHTQIANGDU", "", path), "1");
}

// Fish counts go to a local record while g_settings must stay at 0; plant counts then go to
// g_settings itself. For 60 requested, the local record holds 50 fish, g_settings no fish, then 50
// plants.
TEST(SettingsApply, CountsAreStoredClampedAndOnlyInTheRecordGiven) {
    struct Case {
        int requested;
        int stored;
    };
    const Case cases[] = {
        {60, 50},  // above the limit: stored at 50
        {50, 50},
        {7, 7},
        {0, 0},    // emptying a kind
        {-3, 0},   // a negative count means none
    };
    for (const Case& c : cases) {
        g_settings = AquariumSettings{};
        AquariumSettings other{};
        other.fishCount[5] = 9;
        std::int32_t counts[kCreatureKindCount] = {};
        counts[4] = c.requested;
        counts[5] = 9;
        ApplyFishCounts(other, counts);
        EXPECT_EQ(other.fishCount[4], c.stored) << c.requested;
        EXPECT_EQ(g_settings.fishCount[4], 0) << "the process-wide record is left alone";

        std::int32_t plants[kPlantKindCount] = {};
        plants[16] = c.requested;
        ApplyPlantCounts(g_settings, plants);
        EXPECT_EQ(g_settings.plantCount[16], c.stored) << c.requested;
    }
}

// The ranged settings as the program holds them: the file's key, the least and greatest value and
// the start value of each.
TEST(SettingsApply, EachRangedSettingIsHeldToItsRangeAndStartsAtItsStartValue) {
    struct Expected {
        const char* key;
        int min, max, start;
    };
    const Expected expected[] = {{"YINLIANG", 0, 65535, 32767},
                                 {"QIPAONUM", 0, 200, 190},
                                 {"BACKGROUND", 0, 3, 0},
                                 {"FOGNONGDU", 0, 100, 0},
                                 {"LIGHTQIANGDU", 1, 100, 1}};
    // Stops the test on a length mismatch, since the loop uses one index for both tables. Their
    // order must agree as well.
    ASSERT_EQ(std::size(kAquariumRanges), std::size(expected));
    AquariumSettings start{};
    ApplyStartValues(start);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const SettingRange& range = *kAquariumRanges[i];
        const Expected& e = expected[i];
        EXPECT_STREQ(range.key, e.key);
        // The range's field is a pointer to member, so the same table entry can read or set that
        // setting in whichever record is at hand.
        EXPECT_EQ(start.*range.field, e.start) << e.key;
        // The clamp holds the field to its range, whatever else it is given.
        for (const auto& [given, held] : {std::pair{e.min - 1, e.min}, {e.min, e.min}, {e.max, e.max},
                                          {e.max + 1, e.max}, {INT32_MIN, e.min}, {INT32_MAX, e.max}}) {
            // Only the field under test departs from the start values. For LIGHTQIANGDU, 0 comes
            // out as 1 and 101 as 100.
            AquariumSettings in = start, out{};
            in.*range.field = given;
            ApplyAquariumSettings(out, in);
            EXPECT_EQ(out.*range.field, held) << e.key << " given " << given;
        }
    }
}

TEST(SettingsApply, AquariumValuesLeaveCountsAloneAndAreLimited) {
    g_settings = AquariumSettings{};
    g_settings.fishCount[2] = 9;
    AquariumSettings in{};
    // Differs from the 9 already in g_settings, so a copy of the whole record would show up as 40.
    in.fishCount[2] = 40;
    in.frontAuto = 2;  // only 1 switches the cycling tint on; kept as given
    // The top byte is dropped, leaving 0x123456.
    in.backColor = 0xFF123456;
    in.wavesVolume = 70000;
    in.bubbleSetting = -4;
    in.background = 9;
    in.fogSetting = 101;
    in.bubbleSpeed = 0;
    in.backPhase = 1.25f;
    ApplyAquariumSettings(g_settings, in);
    EXPECT_EQ(g_settings.fishCount[2], 9);
    EXPECT_EQ(g_settings.frontAuto, 2);
    EXPECT_EQ(g_settings.backColor, 0x123456u);
    EXPECT_EQ(g_settings.wavesVolume, 65535);
    EXPECT_EQ(g_settings.bubbleSetting, 0);
    EXPECT_EQ(g_settings.background, 3);
    EXPECT_EQ(g_settings.fogSetting, 100);
    EXPECT_EQ(g_settings.bubbleSpeed, 1);
    EXPECT_FLOAT_EQ(g_settings.backPhase, 1.25f);
}
