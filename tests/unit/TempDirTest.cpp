#include "platform/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestEnv.h"

namespace fs = std::filesystem;

namespace {

// Saves the variables the private directory depends on and puts them back afterwards. The tests
// provoke the fallbacks, which say so on standard error: that expected line is kept from the output.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::internal::CaptureStderr();
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        root_ = testenv::MakeScratchDir("tempdir");
        ASSERT_FALSE(root_.empty());
        std::ofstream(root_ + "/file") << "not a directory";
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        fs::permissions(root_, fs::perms::owner_all);
        fs::remove_all(root_);
        testing::internal::GetCapturedStderr();
    }
    void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

    static constexpr const char* kNames[] = {"XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "HOME", "TMPDIR"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
    std::string root_;
};

bool IsPrivate(const std::string& dir) {
    struct stat st {};
    return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & 0777) == 0700;
}

}  // namespace

TEST_F(TempDirTest, FallsBackToTheRuntimeDirectoryWhenTheCacheCannotBeHad) {
    fs::create_directory(root_ + "/run");
    Set("XDG_RUNTIME_DIR", root_ + "/run");
    Set("TMPDIR", root_ + "/file");  // no last resort: the runtime directory must serve
    fs::create_directories(root_ + "/linked");
    fs::create_directories(root_ + "/cache-with-link");
    fs::create_directory_symlink(root_ + "/linked", root_ + "/cache-with-link/quelvane");
    fs::create_directories(root_ + "/cache-with-file");
    std::ofstream(root_ + "/cache-with-file/quelvane") << "x";
    // Deep enough that its own directory can be made but no file name fits beside it.
    std::string deep = root_ + "/deep";
    while (deep.size() + 200 + std::string("/quelvane").size() < PATH_MAX - 20)
        deep += "/" + std::string(199, 'd');
    // The rest in components of their own, none past the longest name a directory may have.
    const std::size_t want = PATH_MAX - 2 - std::string("/quelvane/Quelvane.ini").size();
    while (deep.size() < want) {
        const std::size_t room = want - deep.size();
        if (room < 2)
            deep += "e";
        else
            deep += "/" + std::string(std::min<std::size_t>(room - 1, 199), 'e');
    }
    ASSERT_LT(deep.size() + std::string("/quelvane").size(), static_cast<std::size_t>(PATH_MAX));
    fs::create_directories(deep);

    struct Case {
        const char* what;
        std::optional<std::string> cache, home;
    };
    const Case cases[] = {
        {"cache is a regular file", root_ + "/file", root_ + "/file"},
        {"a file where the directory belongs", root_ + "/cache-with-file", root_ + "/file"},
        {"a link where the directory belongs", root_ + "/cache-with-link", root_ + "/file"},
        {"no cache variable and no usable home", std::nullopt, root_ + "/file/nowhere"},
        {"a cache too deep for the settings file's name", deep, root_ + "/file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.cache)
            Set("XDG_CACHE_HOME", *c.cache);
        else
            unsetenv("XDG_CACHE_HOME");
        Set("HOME", *c.home);
        EXPECT_EQ(platform::PrivateTempDir(), root_ + "/run/quelvane/");
        EXPECT_TRUE(IsPrivate(root_ + "/run/quelvane"));
    }
}

TEST_F(TempDirTest, ReadOnlyCacheFallsBack) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any directory";
    fs::create_directories(root_ + "/cache/quelvane");
    fs::permissions(root_ + "/cache/quelvane", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory(root_ + "/run");
    Set("XDG_CACHE_HOME", root_ + "/cache");
    Set("XDG_RUNTIME_DIR", root_ + "/run");
    EXPECT_EQ(platform::PrivateTempDir(), root_ + "/run/quelvane/");
    fs::permissions(root_ + "/cache/quelvane", fs::perms::owner_all);
}

TEST_F(TempDirTest, LastResortIsOneFreshPrivateDirectoryPerRun) {
    Set("XDG_CACHE_HOME", root_ + "/file");
    Set("HOME", root_ + "/file");
    unsetenv("XDG_RUNTIME_DIR");
    fs::create_directory(root_ + "/tmp");
    Set("TMPDIR", root_ + "/tmp");

    const std::string first = platform::PrivateTempDir();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.rfind(root_ + "/tmp/quelvane-", 0), 0u) << first;
    EXPECT_TRUE(IsPrivate(first.substr(0, first.size() - 1)));
    EXPECT_EQ(platform::PrivateTempDir(), first) << "the same directory for the whole run";

    // Nothing private left at all: the caller reports it.
    Set("TMPDIR", root_ + "/file");
    fs::remove_all(first);
    EXPECT_EQ(platform::PrivateTempDir(), "");
}
