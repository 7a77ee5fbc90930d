// Messages from code without a window: they reach the reporter the program's start installs (the
// message box), standard error when none is installed or when one declines, and standard error
// alone under QUELVANE_MESSAGES=stderr.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "formats/CountGrid.h"
#include "platform/MessageBox.h"
#include "settings/GlobalSettings.h"

namespace {

struct Heard {
    std::string text, caption;
    const void* owner = nullptr;
};
std::vector<Heard> g_heard;
bool g_accept = true;

bool Record(const std::string& text, const std::string& caption, platform::MessageOwner owner) {
    g_heard.push_back({text, caption, owner.window});
    return g_accept;
}

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::UseScratchHome("message");
        unsetenv("QUELVANE_MESSAGES");
        g_heard.clear();
        g_accept = true;
        platform::SetMessageReporter(&Record);
    }
    void TearDown() override {
        platform::SetMessageReporter(nullptr);
        setenv("QUELVANE_MESSAGES", "stderr", 1);
    }
    static std::string Said(void (*run)()) {
        ::testing::internal::CaptureStderr();
        run();
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(MessageTest, TheInstalledReporterShowsItAndNothingGoesToStandardError) {
    EXPECT_EQ(Said([] { platform::ShowMessage("MAP SIZE ERROR"); }), "");
    EXPECT_EQ(Said([] { platform::ShowMessage("Error Find TempPath.", "ERROR"); }), "");
    // A message that reports what a window did names it, for its box to stand over it.
    static const int window = 0;
    EXPECT_EQ(Said([] { platform::ShowMessage("(a.png)image loading error.", "Quelvane", {&window}); }), "");
    ASSERT_EQ(g_heard.size(), 3u);
    EXPECT_EQ(g_heard[0].text, "MAP SIZE ERROR");
    EXPECT_EQ(g_heard[0].caption, "Quelvane");
    EXPECT_EQ(g_heard[0].owner, nullptr);
    EXPECT_EQ(g_heard[1].caption, "ERROR");
    EXPECT_EQ(g_heard[2].owner, &window);
}

TEST_F(MessageTest, StandardErrorWhenAskedForWhenTheReporterDeclinesAndWhenThereIsNone) {
    setenv("QUELVANE_MESSAGES", "stderr", 1);
    EXPECT_EQ(Said([] { platform::ShowMessage("one\nmessage", "A"); }), "A: one message\n");
    EXPECT_TRUE(g_heard.empty());

    unsetenv("QUELVANE_MESSAGES");
    g_accept = false;  // no application object to show a box in
    EXPECT_EQ(Said([] { platform::ShowMessage("two"); }), "Quelvane: two\n");
    EXPECT_EQ(g_heard.size(), 1u);

    platform::SetMessageReporter(nullptr);
    EXPECT_EQ(Said([] { platform::ShowMessage("three"); }), "Quelvane: three\n");
    EXPECT_EQ(g_heard.size(), 1u);
}

// The settings code, which links no widgets, says a failed save through the reporter.
TEST_F(MessageTest, AFailedSaveOfTheSettingsReachesTheReporter) {
    const std::string path = SettingsFilePath();
    const AquariumSettings saved = g_settings;
    std::filesystem::create_directory(path);  // no write can replace it, not even root's
    CCountGrid fish(kFishGrid);
    fish.SelectKind(0);
    fish.Add();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(fish.Save(path));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].caption, "Quelvane");
    EXPECT_NE(g_heard[0].text.find(path), std::string::npos) << g_heard[0].text;
    std::filesystem::remove(path);
    ForgetUnsavedSettings();
    g_settings = saved;
}

}  // namespace
