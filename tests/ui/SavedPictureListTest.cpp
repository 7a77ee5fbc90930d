// The saved picture list past what the start reads: the entries left when ten pictures have loaded,
// and those past the entries read at all, stay in the settings file through every save, after the
// list's own, and the start says they are not shown. No save takes a key from the file. The picture show runs
// without a dialog, its pictures handed over on the event loop.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QtTestSupport.h"
#include "TestEnv.h"
#include "platform/IniFile.h"
#include "shows/PictureShow.h"
#include "settings/Settings.h"

namespace {

// Every picture loads, as a texture of its own.
class AllLoad : public ITextureLoader {
public:
    unsigned Load(const std::string&) override { return ++m_last; }
    void Free(unsigned) override {}

private:
    unsigned m_last = 0;
};

using Entries = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> Pictures(const char* stem, int from, int to) {
    std::vector<std::string> paths;
    for (int i = from; i < to; ++i) paths.push_back(std::string("/p/") + stem + std::to_string(i) + ".png");
    return paths;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The section's keys and values as the file holds them.
Entries SectionInFile() {
    std::vector<std::string> keys;
    const platform::IniSectionValues section =
        platform::IniReadSection(kCustomImagesSection, SettingsFilePath(), [&](std::string_view key) {
            keys.emplace_back(key);
            return true;
        });
    Entries entries;
    for (const std::string& key : keys) entries.emplace_back(key, section.Get(key, ""));
    return entries;
}

// The list's rows in the file, in order ("<none>" for one the file does not hold), as the count names
// them; every key the section held `before` the save that lies past them is there as it was.
std::vector<std::string> RowsInFile(const Entries& before) {
    const platform::IniSectionValues section =
        platform::IniReadSection(kCustomImagesSection, SettingsFilePath());
    const int sum = std::stoi(section.Get("ImageSum", "-1"));
    // No list here is longer: a count naming more names rows the file does not hold.
    if (sum > 2000) {
        ADD_FAILURE() << "the count names " << sum << " rows";
        return {};
    }
    std::vector<std::string> rows;
    for (int i = 0; i < sum; ++i) rows.push_back(section.Get("ImageList" + std::to_string(i), "<none>"));
    for (const auto& [key, value] : before) {
        const int row = ListRowIndex(key, "ImageList", INT_MAX);
        if (row < 0 ? !platform::IniSameName(key, "ImageSum") : row >= sum) {
            EXPECT_EQ(section.Get(key, "<none>"), value) << key;
        }
    }
    return rows;
}

TEST(SavedPictureList, EntriesPastThoseReadStayInTheFileThroughEverySave) {
    testenv::UseScratchHome("saved-pictures");
    const std::vector<std::string> read = Pictures("p", 0, 13);  // ten load, three are left
    const std::vector<std::string> past = Pictures("t", 0, 3);   // past the thousand entries read
    const std::vector<std::string> one = Pictures("p", 0, 1);
    const struct {
        const char* what;
        Entries file;
        std::string said;
        std::vector<std::string> shown;
        std::vector<std::string> notShown;  // after the list's own rows, in the file
    } cases[] = {
        {"more than ten",
         [&] {
             Entries e = {{"ImageSum", "1003"}};
             for (std::size_t i = 0; i < read.size(); ++i)
                 e.emplace_back("ImageList" + std::to_string(i), read[i]);
             for (std::size_t i = 0; i < past.size(); ++i)
                 e.emplace_back("ImageList" + std::to_string(1000 + i), past[i]);
             return e;
         }(),
         "The other 6 saved pictures stay in the settings file and are not shown.",
         std::vector<std::string>(read.begin(), read.begin() + 10),
         Joined(std::vector<std::string>(read.begin() + 10, read.end()), past)},
        {"eleven",
         [&] {
             Entries e = {{"ImageSum", "11"}};
             for (std::size_t i = 0; i < 11; ++i) e.emplace_back("ImageList" + std::to_string(i), read[i]);
             return e;
         }(),
         "The other 1 saved picture stays in the settings file and is not shown.",
         std::vector<std::string>(read.begin(), read.begin() + 10),
         {read[10]}},
        {"one past the entries read",
         {{"ImageSum", "1001"}, {"ImageList0", one[0]}, {"ImageList1000", past[0]}},
         "The picture list is saved with 2 entries; only those in its first 1000 rows are read. The other 1 "
         "saved picture stays in the settings file and is not shown.",
         one,
         {past[0]}},
        // Only the entries the file holds count, and they follow the list closed up.
        {"past the entries read",
         {{"ImageSum", "1003"},
          {"ImageList0", one[0]},
          {"ImageList1000", past[0]},
          {"ImageList1002", past[2]}},
         "The picture list is saved with 3 entries; only those in its first 1000 rows are read. The other 2 "
         "saved pictures stay in the settings file and are not shown.",
         one,
         {past[0], past[2]}},
        {"a count edited far past the entries",
         {{"ImageSum", "2147483647"},
          {"ImageList0", one[0]},
          {"ImageList5000000", past[1]},
          {"ImageList1000", past[0]}},
         "The picture list is saved with 3 entries; only those in its first 1000 rows are read. The other 2 "
         "saved pictures stay in the settings file and are not shown.",
         one,
         {past[0], past[1]}},
        {"a count edited beyond any, no entry past those read",
         {{"ImageSum", "99999999999"},
          {"ImageList0", read[0]},
          {"ImageList1", read[1]},
          {"ImageList2", read[2]}},
         "",
         std::vector<std::string>(read.begin(), read.begin() + 3),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::IniDeleteSection(kCustomImagesSection, SettingsFilePath());
        ASSERT_TRUE(platform::IniWriteStrings(kCustomImagesSection, c.file, SettingsFilePath()));
        testing::internal::CaptureStderr();
        CPictureShow show(std::make_unique<AllLoad>(), nullptr);
        show.Load();
        EXPECT_TRUE(qttest::WaitFor([&] { return !show.PicturesPending(); }));
        const std::string said = testing::internal::GetCapturedStderr();
        // Nothing is said of entries the file does not hold.
        if (c.said.empty()) {
            EXPECT_EQ(said.find("stay in the settings file"), std::string::npos) << said;
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
        EXPECT_EQ(said.find("The maximum number of background is: 10") != std::string::npos,
                  c.shown.size() == 10)
            << said;
        std::vector<std::string> shown = c.shown;
        EXPECT_EQ(show.Slideshow().Paths(), shown);

        // An edit saves the list: what was not read follows it.
        Entries before = SectionInFile();
        show.SetMode(CSlideshow::kRandom);
        show.Touched();
        EXPECT_EQ(RowsInFile(before), Joined(shown, c.notShown)) << "a switch's save";
        before = SectionInFile();
        show.RemoveImage(0);
        show.Touched();
        shown.erase(shown.begin());
        EXPECT_EQ(RowsInFile(before), Joined(shown, c.notShown)) << "a removal";
        before = SectionInFile();
        show.RemoveAll();
        show.Touched();
        EXPECT_EQ(RowsInFile(before), c.notShown) << "\"Remove All\" removes the pictures shown";
    }
}

}  // namespace
