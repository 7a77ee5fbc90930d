// The count grid of the fish and plant settings dialogs without widgets: its operations as tables,
// the settings-file section it saves and loads, and the hand-over to the tank.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "platform/IniFile.h"
#include "platform/Random.h"
#include "settings/GlobalSettings.h"
#include "formats/CountGrid.h"

namespace {

std::vector<int> CountsOf(const CCountGrid& g) {
    return std::vector<int>(g.Counts(), g.Counts() + g.Kinds());
}

// A grid holding the given counts (missing kinds 0) with a kind selected.
CCountGrid GridWith(const CountGridParams& params, std::vector<int> counts, int selected) {
    CCountGrid g(params);
    counts.resize(static_cast<std::size_t>(params.kinds), 0);
    g.SelectKind(-1);
    // Clear, then build each count with Add from a selection, which keeps to the grid's own rules
    // for totals up to 50.
    for (int k = 0; k < params.kinds; ++k) {
        g.SelectKind(k);
        for (int i = 0; i < counts[static_cast<std::size_t>(k)]; ++i) g.Add();
    }
    g.SelectKind(selected);
    return g;
}

struct OpCase {
    const char* name;
    const CountGridParams* params;
    std::vector<int> counts;
    int selected;
    std::function<bool(CCountGrid&)> op;
    std::vector<int> expected;  // counts after, kinds not named 0
    int expectedSelected;
};

void PrintTo(const OpCase& c, std::ostream* out) {
    *out << c.name;
}

class CountGridOps : public ::testing::TestWithParam<OpCase> {};

TEST_P(CountGridOps, ChangeCountsAndSelectionByTheirRules) {
    const OpCase& c = GetParam();
    CCountGrid g = GridWith(*c.params, c.counts, c.selected);
    ASSERT_EQ(CountsOf(g), [&] {
        auto v = c.counts;
        v.resize(static_cast<std::size_t>(c.params->kinds), 0);
        return v;
    }()) << "start counts";
    c.op(g);
    auto expected = c.expected;
    expected.resize(static_cast<std::size_t>(c.params->kinds), 0);
    EXPECT_EQ(CountsOf(g), expected);
    EXPECT_EQ(g.Selected(), c.expectedSelected);
}

const auto kAdd = [](CCountGrid& g) { return g.Add(); };
const auto kDelete = [](CCountGrid& g) { return g.Delete(); };
const auto kClear = [](CCountGrid& g) { return g.Clear(); };

// 25 fish of kind 0 and 25 of kind 1: the tank is full.
const std::vector<int> kFull{25, 25};
const std::vector<int> kAlmostFull{25, 24};

INSTANTIATE_TEST_SUITE_P(
    Grid, CountGridOps,
    ::testing::Values(OpCase{"FishAddOne", &kFishGrid, {3}, 0, kAdd, {4}, 0},
                      OpCase{"FishAddBelowTheCap", &kFishGrid, kAlmostFull, 1, kAdd, kFull, 1},
                      OpCase{"FishAddAtTheCapDoesNothing", &kFishGrid, kFull, 2, kAdd, kFull, 2},
                      OpCase{"FishAddWithoutSelection", &kFishGrid, {3}, -1, kAdd, {3}, -1},
                      OpCase{"FishDeleteAtTheCapStillWorks", &kFishGrid, kFull, 0, kDelete, {24, 25}, 0},
                      OpCase{"FishDeleteAtZeroStaysZero", &kFishGrid, {0, 2}, 0, kDelete, {0, 2}, 0},
                      OpCase{"FishDeleteWithoutSelection", &kFishGrid, {2}, -1, kDelete, {2}, -1},
                      OpCase{"FishClearKeepsTheSelection", &kFishGrid, {2, 0, 7}, 2, kClear, {}, 2},
                      OpCase{"PlantAddMakesPresent", &kPlantGrid, {1, 1, 0, 1}, 2, kAdd, {1, 1, 1, 1}, 2},
                      OpCase{"PlantAddOnPresentLeavesOne", &kPlantGrid, {0, 1}, 1, kAdd, {0, 1}, 1},
                      OpCase{"PlantAddLastKind",
                             &kPlantGrid,
                             {},
                             kPlantKindCount - 1,
                             kAdd,
                             [] {
                                 std::vector<int> v(kPlantKindCount, 0);
                                 v.back() = 1;
                                 return v;
                             }(),
                             kPlantKindCount - 1},
                      OpCase{"PlantDeleteOneGivesZero", &kPlantGrid, {0, 1}, 1, kDelete, {}, 1},
                      OpCase{"PlantDeleteZeroStaysZero", &kPlantGrid, {1}, 3, kDelete, {1}, 3},
                      OpCase{"PlantClearKeepsTheSelection", &kPlantGrid, {1, 1}, 0, kClear, {}, 0}),
    [](const ::testing::TestParamInfo<OpCase>& info) { return std::string(info.param.name); });

// The fish grid adds one creature at a time up to 50 in all and never past it, whatever the
// selected kind holds.
TEST(CountGrid, FishAddStopsAtFiftyInAll) {
    CCountGrid g(kFishGrid);
    g.SelectKind(24);
    for (int i = 0; i < 60; ++i) g.Add();
    EXPECT_EQ(g.Count(24), 50);
    g.SelectKind(0);
    EXPECT_FALSE(g.Add());
    EXPECT_EQ(g.Total(), 50);
}

// Random takes one number per kind from the program's generator, in kind order, gives each kind
// that number modulo 2 and empties the selection.
TEST(CountGrid, RandomDrawsOnePerKindFromTheSharedGenerator) {
    for (const CountGridParams* params : {&kFishGrid, &kPlantGrid}) {
        SCOPED_TRACE(params->caption);
        CCountGrid g = GridWith(*params, {5, 1}, 3);
        platform::RandReset();
        std::vector<int> expected;
        for (int k = 0; k < params->kinds; ++k) expected.push_back(platform::Rand() % 2);
        platform::RandReset();
        g.Random();
        EXPECT_EQ(platform::RandDrawCount(), static_cast<std::uint64_t>(params->kinds));
        EXPECT_EQ(CountsOf(g), expected);
        EXPECT_EQ(g.Selected(), -1);
        EXPECT_LE(g.Total(), params->kinds);
    }
}

struct KeyCase {
    const CountGridParams* params;
    int from;
    GridKey key;
    int to;
};

// Each grid with the number of kinds it must show.
const std::pair<const CountGridParams*, int> kGridKinds[] = {{&kFishGrid, kCreatureKindCount},
                                                             {&kPlantGrid, kPlantKindCount}};

// The arrows move within the grid and never wrap or leave it; every key of the table is consumed,
// also when it cannot act.
TEST(CountGrid, ArrowsStayInsideTheGridAndAreConsumed) {
    std::vector<KeyCase> cases = {
        {&kFishGrid, 0, GridKey::kLeft, 0},    {&kFishGrid, 1, GridKey::kLeft, 0},
        {&kFishGrid, 5, GridKey::kLeft, 4},    {&kFishGrid, 4, GridKey::kRight, 5},
        {&kFishGrid, 3, GridKey::kUp, 3},      {&kFishGrid, 5, GridKey::kUp, 0},
        {&kFishGrid, -1, GridKey::kDown, -1},  {&kFishGrid, -1, GridKey::kRight, -1},
        {&kPlantGrid, 4, GridKey::kUp, 4},     {&kPlantGrid, 0, GridKey::kLeft, 0},
        {&kPlantGrid, -1, GridKey::kLeft, -1},
    };
    // The far end: nothing right of the last kind, the kind before it steps onto it, up and down
    // between it and the kind a row above, and down from a cell with no kind under it stays.
    for (const auto& [params, kinds] : kGridKinds) {
        const int last = kinds - 1;
        cases.insert(cases.end(), {{params, last, GridKey::kRight, last},
                                   {params, last - 1, GridKey::kRight, last},
                                   {params, last, GridKey::kUp, last - 5},
                                   {params, last - 5, GridKey::kDown, last},
                                   {params, last - 4, GridKey::kDown, last - 4}});
    }
    for (const KeyCase& c : cases) {
        CCountGrid g(*c.params);
        g.SelectKind(c.from);
        EXPECT_TRUE(g.Key(c.key)) << c.params->keyPrefix << " from " << c.from;
        EXPECT_EQ(g.Selected(), c.to) << c.params->keyPrefix << " from " << c.from;
    }
    CCountGrid g(kFishGrid);
    for (GridKey k : {GridKey::kA, GridKey::kD, GridKey::kR, GridKey::kC}) EXPECT_TRUE(g.Key(k));
    EXPECT_FALSE(g.Key(GridKey::kOther));
}

// A point selects the cell that holds it; the strip above the grid, the margins, the places beside
// the plants' last row and below the grid select nothing.
TEST(CountGrid, PointsSelectTheirCellOrNothing) {
    struct PointCase {
        const CountGridParams* params;
        int x, y, kind;
    };
    std::vector<PointCase> cases = {
        {&kFishGrid, 2, 32, 0},     {&kFishGrid, 101, 121, 0},   {&kFishGrid, 102, 32, 1},
        {&kFishGrid, 250, 10, -1},  {&kFishGrid, 1, 100, -1},    {&kFishGrid, 502, 100, -1},
        {&kFishGrid, 501, 391, 19}, {&kPlantGrid, 450, 250, 14},
    };
    // The last kind's cell to its bottom-right pixel, nothing beside it in its row, nothing under
    // the last row. Cells are 100 x 90 pixels from (2, 32), five to a row.
    for (const auto& [params, kinds] : kGridKinds) {
        const int last = kinds - 1, left = 2 + 100 * (last % 5), top = 32 + 90 * (last / 5);
        cases.insert(cases.end(), {{params, left + 50, top + 45, last},
                                   {params, left + 99, top + 89, last},
                                   {params, left + 50, top + 90, -1},
                                   {params, 50, top + 90, -1}});
        if (last % 5 != 4) cases.push_back({params, left + 150, top + 45, -1});
    }
    for (const PointCase& c : cases) {
        CCountGrid g(*c.params);
        g.SelectKind(3);
        g.Select(c.x, c.y);
        EXPECT_EQ(g.Selected(), c.kind) << c.params->keyPrefix << " at " << c.x << "," << c.y;
    }
}

TEST(CountGrid, LeadingNumberReadsAsTheFileValuesAreMeant) {
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"  7", 7},
        {"-5", -5},
        {"+3", 3},
        {"99999999999999999999", 2147483647},
        {"-99999999999999999999", -2147483648LL},
        {"0x10", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(LeadingNumber(text), value) << '"' << text << '"';
}

class CountGridFile : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::UseScratchHome("countgrid");
        path = SettingsFilePath();
        saved = g_settings;
        g_settings = AquariumSettings{};
    }
    void TearDown() override { g_settings = saved; }
    std::string FileText() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string path;
    AquariumSettings saved;
};

// Every key is written in kind order as a plain decimal under the dialog's own section; saving
// hands nothing over, the counts reach the settings only when applied.
TEST_F(CountGridFile, SaveWritesEveryKeyInOrderAndApplyHandsTheCountsOver) {
    std::vector<int> counts(kCreatureKindCount, 0);
    counts[1] = 3;
    counts[kPredatorFishKind] = 2;
    CCountGrid fish = GridWith(kFishGrid, counts, -1);
    g_settings.fishCount[1] = 3;
    fish.Save(path);
    std::string expected = "[Fish Number]\n";
    for (int k = 0; k < kCreatureKindCount; ++k)
        expected +=
            "Fish" + std::to_string(k) + "=" + std::to_string(counts[static_cast<std::size_t>(k)]) + "\n";
    EXPECT_EQ(FileText(), expected);
    EXPECT_EQ(g_settings.fishCount[kPredatorFishKind], 0);
    fish.ApplyTo(g_settings);
    EXPECT_EQ(g_settings.fishCount[kPredatorFishKind], 2);
    EXPECT_EQ(g_settings.fishCount[1], 3);

    CCountGrid plants = GridWith(kPlantGrid, {0, 0, 0, 1}, -1);
    g_settings.plantCount[5] = 1;
    plants.Save(path);
    EXPECT_NE(FileText().find("[Plants Number]\nPlants0=0\nPlants1=0\nPlants2=0\nPlants3=1\nPlants4=0\n"),
              std::string::npos);
    const std::string lastPlant = "Plants" + std::to_string(kPlantKindCount - 1) + "=0\n";
    EXPECT_NE(FileText().find(lastPlant), std::string::npos);
    EXPECT_EQ(FileText().find("Plants" + std::to_string(kPlantKindCount) + "="), std::string::npos);
    EXPECT_EQ(g_settings.plantCount[3], 0);
    EXPECT_EQ(g_settings.plantCount[5], 1);
    plants.ApplyTo(g_settings);
    EXPECT_EQ(g_settings.plantCount[3], 1);
    EXPECT_EQ(g_settings.plantCount[5], 0);
}

// Rewrites of the settings file while `save` runs: each makes a temporary file of its own beside it
// (renames over the file are not counted: the kernel merges those events).
int RewritesDuring(const std::string& path, const std::function<void()>& save) {
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(fd, 0);
    const std::string dir = std::filesystem::path(path).parent_path().string();
    EXPECT_GE(inotify_add_watch(fd, dir.c_str(), IN_CREATE), 0);
    save();
    int rewrites = 0;
    alignas(inotify_event) char buf[64 * 1024];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            const std::string temporary = std::filesystem::path(path).filename().string() + ".tmp";
            if (e->len > 0 && std::string(e->name).rfind(temporary, 0) == 0) ++rewrites;
            p += sizeof(inotify_event) + e->len;
        }
    }
    close(fd);
    return rewrites;
}

// A save is one atomic replacement of the file, however many counts change; an unchanged one is
// none.
TEST_F(CountGridFile, OneSaveIsOneRewriteOfTheFile) {
    for (const CountGridParams* params : {&kFishGrid, &kPlantGrid}) {
        SCOPED_TRACE(params->section);
        GridWith(*params, {}, -1).Save(path);
        CCountGrid grid = GridWith(*params, {1, 2, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, -1);
        EXPECT_EQ(RewritesDuring(path, [&] { grid.Save(path); }), 1);
        EXPECT_EQ(RewritesDuring(path, [&] { grid.Save(path); }), 0);
    }
}

// A section edited by hand loads within what the tank can hold: negative, huge and text values,
// missing keys, more than 50 fish in all, more than one plant of a kind.
TEST_F(CountGridFile, HostileSectionsLoadClampedAndReachTheTankInRange) {
    const std::pair<const char*, const char*> fishKeys[] = {
        {"Fish0", "-5"},  {"Fish1", "99999999999999999999"},
        {"Fish2", "abc"}, {"Fish3", "12abc"},
        {"fish4", " 7"},  {"Fish5", "30"},
    };
    for (const auto& [key, value] : fishKeys)
        ASSERT_TRUE(platform::IniWriteString("Fish Number", key, value, path));
    CCountGrid fish(kFishGrid);
    fish.Load(path, g_settings);
    // Kind 1 takes all 50; nothing is left for the kinds after it.
    std::vector<int> expected(kCreatureKindCount, 0);
    expected[1] = 50;
    EXPECT_EQ(CountsOf(fish), expected);

    ASSERT_TRUE(platform::IniWriteString("Fish Number", "Fish1", "40", path));
    fish.Load(path, g_settings);
    expected[1] = 40;
    expected[3] = 10;
    EXPECT_EQ(CountsOf(fish), expected);
    fish.Save(path);
    fish.ApplyTo(g_settings);
    for (int k = 0; k < kCreatureKindCount; ++k) {
        EXPECT_GE(g_settings.fishCount[k], 0);
        EXPECT_LE(g_settings.fishCount[k], 50);
    }

    const int lastPlant = kPlantKindCount - 1;
    const std::pair<std::string, const char*> plantKeys[] = {
        {"Plants0", "5"}, {"Plants1", "-1"},
        {"Plants2", "1"}, {"Plants" + std::to_string(lastPlant), "2147483648"},
        {"Plants9", "x"},
    };
    for (const auto& [key, value] : plantKeys)
        ASSERT_TRUE(platform::IniWriteString("Plants Number", key, value, path));
    CCountGrid plants(kPlantGrid);
    plants.Load(path, g_settings);
    std::vector<int> plantExpected(kPlantKindCount, 0);
    plantExpected[0] = plantExpected[2] = plantExpected[lastPlant] = 1;
    EXPECT_EQ(CountsOf(plants), plantExpected);
}

// A file without the dialog's section (a first run) starts from what the tank holds; a section with
// some keys reads the others as 0.
TEST_F(CountGridFile, NoSectionStartsFromTheTanksCounts) {
    WriteDefaultSettings(g_settings);
    CCountGrid fish(kFishGrid);
    fish.Load(path, g_settings);
    EXPECT_EQ(CountsOf(fish),
              std::vector<int>(g_settings.fishCount, g_settings.fishCount + kCreatureKindCount));
    CCountGrid plants(kPlantGrid);
    plants.Load(path, g_settings);
    EXPECT_EQ(CountsOf(plants),
              std::vector<int>(g_settings.plantCount, g_settings.plantCount + kPlantKindCount));

    ASSERT_TRUE(platform::IniWriteString("Plants Number", "Plants7", "1", path));
    plants.Load(path, g_settings);
    std::vector<int> only7(kPlantKindCount, 0);
    only7[7] = 1;
    EXPECT_EQ(CountsOf(plants), only7);
}

}  // namespace
