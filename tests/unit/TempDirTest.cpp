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
    fs::permissions(root_ + "/linked", fs::perms::all);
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
        {"a link to a folder others may write", root_ + "/cache-with-link", root_ + "/file"},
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

// The user's own cache and program folder may be links (the cache moved to another disk or a tmpfs,
// the program's folder linked in from a dotfile repository, relative as stow links it): they are
// followed, and the directory they lead to is used, under the names the user gave, when it is the
// user's own, not writable by others, and writable. The runtime directory's folder, which others
// could reach before the user, must be no link.
TEST_F(TempDirTest, LinkedCacheAndProgramFoldersAreFollowedToTheUsersOwn) {
    fs::create_directory(root_ + "/run");
    fs::permissions(root_ + "/run", fs::perms::owner_all);
    Set("XDG_RUNTIME_DIR", root_ + "/run");
    Set("HOME", root_ + "/file");
    // Folders the links may lead to: the user's own, one others may write, one of another user's.
    fs::create_directories(root_ + "/disk/cache");
    fs::create_directories(root_ + "/dotfiles/quelvane/.cache/quelvane");
    fs::create_directories(root_ + "/open");
    fs::permissions(root_ + "/open", fs::perms::all);
    std::string others = "/";
    if (geteuid() == 0) {
        others = root_ + "/others";
        fs::create_directory(others);
        ASSERT_EQ(chown(others.c_str(), 65534, 65534), 0);
    }

    struct Case {
        const char* what;
        const char* cache;                                       // XDG_CACHE_HOME, in root_
        std::vector<std::pair<std::string, std::string>> links;  // link in root_, what it holds
        bool used;
    };
    const Case cases[] = {
        {"the cache a link to another disk", "home1/.cache", {{"home1/.cache", root_ + "/disk/cache"}}, true},
        {"the program folder linked relatively into a dotfile repository",
         "home2/.cache",
         {{"home2/.cache/quelvane", "../../dotfiles/quelvane/.cache/quelvane"}},
         true},
        {"both linked, relatively",
         "home3/.cache",
         {{"home3/.cache", "../disk/cache"},
          {"disk/cache/quelvane", "../../dotfiles/quelvane/.cache/quelvane"}},
         true},
        {"the program folder a link to a folder others may write",
         "home4/.cache",
         {{"home4/.cache/quelvane", root_ + "/open"}},
         false},
        {"the program folder a link to another user's folder",
         "home5/.cache",
         {{"home5/.cache/quelvane", others}},
         false},
        {"the program folder a link that leads nowhere",
         "home6/.cache",
         {{"home6/.cache/quelvane", root_ + "/gone"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_ + "/disk/cache/quelvane");
        for (const auto& [link, target] : c.links) {
            fs::create_directories(fs::path(root_ + "/" + link).parent_path());
            fs::create_directory_symlink(target, root_ + "/" + link);
        }
        const std::string cache = root_ + "/" + c.cache;
        Set("XDG_CACHE_HOME", cache);
        const std::string want = c.used ? cache + "/quelvane/" : root_ + "/run/quelvane/";
        EXPECT_EQ(platform::PrivateTempDir(), want);
        EXPECT_EQ(platform::SettingsHomeDir(), c.used ? want : "");
        for (const auto& [link, target] : c.links) EXPECT_TRUE(fs::is_symlink(root_ + "/" + link)) << link;
        if (c.used) {
            EXPECT_TRUE(fs::is_directory(cache + "/quelvane"));
        }
    }
    EXPECT_FALSE(fs::exists(root_ + "/gone"));

    // In the runtime directory a link is refused, even to a private folder of the user's: the run's own
    // fresh directory serves.
    fs::create_directory(root_ + "/private");
    fs::permissions(root_ + "/private", fs::perms::owner_all);
    fs::remove_all(root_ + "/run/quelvane");
    fs::create_directory_symlink(root_ + "/private", root_ + "/run/quelvane");
    fs::create_directory(root_ + "/tmp");
    Set("TMPDIR", root_ + "/tmp");
    Set("XDG_CACHE_HOME", root_ + "/file");
    const std::string fresh = platform::PrivateTempDir();
    EXPECT_EQ(fresh.rfind(root_ + "/tmp/quelvane-", 0), 0u) << fresh;
    fs::remove_all(fresh);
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
