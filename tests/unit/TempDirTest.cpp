#include "platform/TempDir.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AccessList.h"
#include "ReadOnlyPlace.h"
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

// The cache's base must be the user's own too, where its links lead: one that others may write (open
// to all, or sticky and open to all as /tmp) is not used and nothing is made in it, or another user
// could swap in a program folder of theirs whose settings file links to a file of the user's. The
// reason names the folder.
TEST_F(TempDirTest, ACacheOthersMayWriteIsNotUsed) {
    fs::create_directory(root_ + "/run");
    fs::permissions(root_ + "/run", fs::perms::owner_all);
    Set("XDG_RUNTIME_DIR", root_ + "/run");
    const std::string open = root_ + "/open", sticky = root_ + "/sticky";
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all);
    fs::create_directory(sticky);
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    fs::create_directory(root_ + "/home");
    fs::create_directory_symlink(open, root_ + "/home/.cache");
    fs::create_directory_symlink(sticky, root_ + "/sticky-link");

    struct Case {
        const char* what;
        std::optional<std::string> cache;  // XDG_CACHE_HOME
        std::string home;
        std::string folder;  // where the cache leads
        std::string why;
    };
    const Case cases[] = {
        {"a cache open to all", open, root_ + "/file", open, open + " is open to others"},
        {"a sticky cache open to all, as /tmp", sticky, root_ + "/file", sticky,
         sticky + " is open to others"},
        {"~/.cache a link to a folder open to all", std::nullopt, root_ + "/home", open,
         root_ + "/home/.cache leads to " + fs::canonical(open).string() + ", which is open to others"},
        {"the cache a link to a sticky folder", root_ + "/sticky-link", root_ + "/file", sticky,
         root_ + "/sticky-link leads to " + fs::canonical(sticky).string() + ", which is open to others"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.cache)
            Set("XDG_CACHE_HOME", *c.cache);
        else
            unsetenv("XDG_CACHE_HOME");
        Set("HOME", c.home);
        EXPECT_EQ(platform::PrivateTempDir(), root_ + "/run/quelvane/");
        EXPECT_EQ(platform::SettingsHomeDir(), "");
        EXPECT_EQ(platform::SettingsHomeRefusal(), c.why);
        EXPECT_TRUE(fs::is_empty(c.folder)) << "made in a folder others may write";
    }
}

// A folder another user may write through an entry of its access control list is open to others,
// though its mode shows only the list's mask in the group's bits (0770, the group the user's private
// one): `setfacl -m u:other:rwx ~/.cache` made it so. A named entry counts as the mask lets it through,
// and the user's own named entry is no other user's.
TEST_F(TempDirTest, AFolderAnotherUserMayWriteThroughAnAccessListIsOpenToOthers) {
    fs::create_directory(root_ + "/run");
    fs::permissions(root_ + "/run", fs::perms::owner_all);
    Set("XDG_RUNTIME_DIR", root_ + "/run");
    using Entry = testenv::AccessEntry;
    const Entry anotherUser{Entry::kUser, 65534, 07}, anotherGroup{Entry::kGroup, 65534, 07},
        theUser{Entry::kUser, geteuid(), 07};
    struct Case {
        const char* what;
        const char* folder;  // which folder gets the list: "" the cache, "/quelvane" the program's
        std::vector<Entry> named;
        std::uint16_t mask;
        bool used;
    };
    const Case cases[] = {
        {"another user may write the cache", "", {anotherUser}, 07, false},
        {"another group may write the cache", "", {anotherGroup}, 07, false},
        {"another user may write the program's folder", "/quelvane", {anotherUser}, 07, false},
        {"another user named, the mask keeping writing from them", "", {anotherUser}, 05, true},
        {"the user named", "", {theUser}, 07, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string base = root_ + "/acl" + std::to_string(n++), folder = base + c.folder;
        fs::create_directories(base + "/quelvane");
        for (const std::string& dir : {base, base + "/quelvane"}) fs::permissions(dir, fs::perms::owner_all);
        if (const std::string why = testenv::GiveAccessList(folder, 0750, c.named, c.mask); !why.empty())
            GTEST_SKIP() << why;
        Set("XDG_CACHE_HOME", base);
        EXPECT_EQ(platform::PrivateTempDir(), c.used ? base + "/quelvane/" : root_ + "/run/quelvane/");
        EXPECT_EQ(platform::SettingsHomeRefusal(), c.used ? "" : folder + " is open to others");
    }
}

// Every folder on the way to the cache (where its links lead) must keep other users from renaming
// what lies in it, or one of them could swap in a cache or program folder of theirs: one open to
// all without the sticky bit makes the cache not the user's, and the libraries' cache goes to the
// fallback too. A sticky folder, as /tmp, lets others rename only their own entries.
TEST_F(TempDirTest, ACacheOnAWayOthersCanChangeIsNotUsed) {
    fs::create_directory(root_ + "/run");
    fs::permissions(root_ + "/run", fs::perms::owner_all);
    Set("XDG_RUNTIME_DIR", root_ + "/run");
    Set("HOME", root_ + "/file");
    const auto dir = [&](const std::string& name, fs::perms mode) {
        const std::string path = root_ + "/" + name;
        fs::create_directories(path);
        fs::permissions(path, mode);
        return path;
    };
    const std::string open = dir("open", fs::perms::all);
    const std::string sticky = dir("sticky", fs::perms::all | fs::perms::sticky_bit);
    for (const char* own : {"open/cache", "sticky/cache", "own/cache", "own2/cache", "open/elsewhere"})
        dir(own, fs::perms::owner_all);
    fs::create_directory_symlink(root_ + "/own/cache", open + "/link");
    fs::create_directory_symlink(root_ + "/own/cache", sticky + "/link");
    fs::create_directory_symlink(open + "/elsewhere", root_ + "/own2/cache/quelvane");
    const std::string openWhy = " lies in " + fs::canonical(open).string() + ", which is open to others";

    struct Case {
        const char* what;
        std::string cache;  // XDG_CACHE_HOME
        std::string why;    // empty: used
        bool baseServes;    // the libraries may still use the cache's base
    };
    const Case cases[] = {
        {"a cache in a folder open to all", open + "/cache", open + "/cache" + openWhy, false},
        {"a link to the user's cache in a folder open to all", open + "/link", open + "/link" + openWhy,
         false},
        {"the program's folder a link into a folder open to all", root_ + "/own2/cache",
         root_ + "/own2/cache/quelvane" + openWhy, true},
        {"a cache in a sticky folder open to all, as /tmp", sticky + "/cache", "", true},
        {"a link of the user's in a sticky folder", sticky + "/link", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set("XDG_CACHE_HOME", c.cache);
        EXPECT_EQ(platform::PrivateTempDir(),
                  c.why.empty() ? c.cache + "/quelvane/" : root_ + "/run/quelvane/");
        EXPECT_EQ(platform::SettingsHomeRefusal(), c.why);
        EXPECT_EQ(platform::CacheBaseServes(), c.baseServes);
    }
    EXPECT_TRUE(fs::is_empty(open + "/cache")) << "made in a cache on a way others can change";
    EXPECT_TRUE(fs::is_empty(open + "/elsewhere")) << "made in a folder on a way others can change";
}

// Root never uses a folder that is not root's. Run with a user's HOME kept (sudo -E, su -m), it makes
// nothing of root's in that user's cache or home, which would leave the user's later starts a
// program folder they can neither use nor remove; and no one uses another user's folder that the
// cache leads to.
TEST_F(TempDirTest, AFolderOfAnotherUsersIsNeverUsed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a directory away";
    fs::create_directory(root_ + "/run");
    fs::permissions(root_ + "/run", fs::perms::owner_all);
    Set("XDG_RUNTIME_DIR", root_ + "/run");
    const auto theirs = [&](const std::string& dir, fs::perms mode) {
        fs::create_directories(dir);
        fs::permissions(dir, mode);
        ASSERT_EQ(chown(dir.c_str(), 65534, 65534), 0) << dir;
    };
    const std::string home = root_ + "/home", bare = root_ + "/bare", open = root_ + "/open";
    theirs(home, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                     fs::perms::others_read | fs::perms::others_exec);
    theirs(home + "/.cache", fs::perms::owner_all);
    theirs(bare, fs::perms::owner_all);
    theirs(open, fs::perms::all);
    fs::create_directory(root_ + "/linked");
    fs::create_directory_symlink(open, root_ + "/linked/.cache");
    // Root's own cache, in a folder of another user's, who may rename it away whatever its mode; and
    // reached through a link of another user's in a sticky folder, which they may replace.
    const std::string around = root_ + "/around", sticky = root_ + "/sticky", mine = root_ + "/mine";
    fs::create_directories(around + "/.cache");
    fs::permissions(around + "/.cache", fs::perms::owner_all);
    theirs(around, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                       fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(mine);
    fs::permissions(mine, fs::perms::owner_all);
    fs::create_directory(sticky);
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    fs::create_directory_symlink(mine, sticky + "/.cache");
    ASSERT_EQ(lchown((sticky + "/.cache").c_str(), 65534, 65534), 0);

    struct Case {
        const char* what;
        std::string home;
        std::string folder;  // must be left as it was
        std::string why;
    };
    const Case cases[] = {
        {"a user's cache, the user's HOME kept", home, home + "/.cache", home + "/.cache is another user's"},
        {"a user's home with no cache yet", bare, bare,
         bare + "/.cache is not there, and " + bare + " is another user's"},
        {"~/.cache a link to another user's folder open to all", root_ + "/linked", open,
         root_ + "/linked/.cache leads to " + fs::canonical(open).string() + ", which is another user's"},
        {"root's cache in another user's folder", around, around + "/.cache",
         around + "/.cache lies in " + fs::canonical(around).string() + ", which is another user's"},
        {"~/.cache a link of another user's in a sticky folder", sticky, mine,
         fs::canonical(sticky) == sticky
             ? sticky + "/.cache is a link of another user's"
             : sticky + "/.cache is reached through " + fs::canonical(sticky).string() +
                   "/.cache, a link of another user's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unsetenv("XDG_CACHE_HOME");
        Set("HOME", c.home);
        EXPECT_EQ(platform::PrivateTempDir(), root_ + "/run/quelvane/");
        EXPECT_EQ(platform::SettingsHomeDir(), "");
        EXPECT_EQ(platform::SettingsHomeRefusal(), c.why);
        EXPECT_TRUE(fs::is_empty(c.folder)) << "made in another user's folder";
    }
}

namespace {

// Account files of the test's own in place of the system's passwd and group, for root: bound over
// them in a mount namespace of the process's own, which nothing outside sees, and put back when the
// object goes. Where that cannot be had, Why() says so.
class AccountFiles {
public:
    explicit AccountFiles(const std::string& dir) {
        if (!testenv::OwnMountNamespace()) {
            m_why = "no mount namespace of the test's own";
            return;
        }
        for (const char* name : {"passwd", "group"}) {
            const std::string file = dir + "/" + name, system = std::string("/etc/") + name;
            std::ofstream(file) << "";
            if (mount(file.c_str(), system.c_str(), nullptr, MS_BIND, nullptr) != 0) {
                m_why = "cannot bind a file over " + system;
                return;
            }
            m_files.push_back(file);
            m_bound.push_back(system);
        }
    }
    ~AccountFiles() {
        for (const std::string& system : m_bound) umount2(system.c_str(), MNT_DETACH);
    }
    AccountFiles(const AccountFiles&) = delete;
    AccountFiles& operator=(const AccountFiles&) = delete;

    const std::string& Why() const { return m_why; }
    // Rewritten in place: the files bound over the system's stay the same.
    void Write(const std::string& passwd, const std::string& group) const {
        std::ofstream(m_files[0], std::ios::trunc) << passwd;
        std::ofstream(m_files[1], std::ios::trunc) << group;
    }

private:
    std::vector<std::string> m_files, m_bound;
    std::string m_why;
};

}  // namespace

// A folder made under a umask of 002 (the cache's base and the program's folder, 0775) is writable
// by the user's group: where that is the user's private group (the user's own group, with no other
// member and no other account's own group), the folder is the user's own and is used.
TEST_F(TempDirTest, AFolderWritableOnlyByTheUsersPrivateGroupIsTheUsersOwn) {
    if (geteuid() != 0)
        GTEST_SKIP() << "a group of the test's own needs root (account files in a mount namespace)";
    const AccountFiles accounts(root_);
    if (!accounts.Why().empty()) GTEST_SKIP() << accounts.Why();
    fs::create_directory(root_ + "/run");
    fs::permissions(root_ + "/run", fs::perms::owner_all);
    Set("XDG_RUNTIME_DIR", root_ + "/run");
    const std::string user = "root:x:0:4242:root:/root:/bin/sh\n";
    struct Case {
        const char* what;
        std::string passwd, group;
        gid_t folders;  // the group the folders are writable by
        bool own;
    };
    const Case cases[] = {
        {"the user's private group", user, "root:x:0:\nmine:x:4242:\n", 4242, true},
        {"the user's private group naming the user", user, "root:x:0:\nmine:x:4242:root\n", 4242, true},
        {"the user's group with another member", user, "root:x:0:\nmine:x:4242:root,guest\n", 4242, false},
        {"the user's group, another account's own group too", user + "guest:x:4300:4242::/:/bin/false\n",
         "root:x:0:\nmine:x:4242:\n", 4242, false},
        {"a group that is not the user's own", user, "root:x:0:\nmine:x:4242:\nother:x:4243:\n", 4243, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        accounts.Write(c.passwd, c.group);
        const std::string base = root_ + "/cache" + std::to_string(n++);
        for (const std::string& dir : {base, base + "/quelvane"}) {
            fs::create_directory(dir);
            ASSERT_EQ(chown(dir.c_str(), 0, c.folders), 0);
            fs::permissions(dir, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                     fs::perms::others_exec);
        }
        Set("XDG_CACHE_HOME", base);
        EXPECT_EQ(platform::PrivateTempDir(), c.own ? base + "/quelvane/" : root_ + "/run/quelvane/");
        EXPECT_EQ(platform::SettingsHomeRefusal(), c.own ? "" : base + " is open to others");
    }
}

// Inside a user namespace that maps only the user (a sandbox, `unshare -r`), the folders of every
// user it does not map show as the overflow user: / and /tmp among them. They count as the system's
// there, or no cache would ever be used in such a sandbox; a folder open to others on the way is
// still refused.
TEST_F(TempDirTest, InAUserNamespaceTheFoldersOfUsersItDoesNotMapCountAsTheSystems) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    const auto dir = [&](const std::string& name, fs::perms mode) {
        const std::string path = root_ + "/" + name;
        fs::create_directories(path);
        fs::permissions(path, mode);
        return path;
    };
    const fs::perms readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    const std::string cache = dir("system/cache", fs::perms::owner_all);
    const std::string open = dir("open", fs::perms::all);
    dir("open/cache", fs::perms::owner_all);
    dir("run", fs::perms::owner_all);
    // Root's own folders stay mapped: a folder of a user the namespace leaves out stands on the way.
    if (uid == 0) {
        ASSERT_EQ(chown((root_ + "/system").c_str(), 1, 1), 0);
    }
    fs::permissions(root_ + "/system", readable);
    const testenv::ChildReport child = testenv::InChild([&]() -> std::string {
        if (unshare(CLONE_NEWUSER) != 0)
            return std::string("skip: no user namespace: ") + std::strerror(errno);
        const auto put = [](const char* file, const std::string& text) { std::ofstream(file) << text; };
        put("/proc/self/setgroups", "deny");
        put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        if (geteuid() != 0) return "skip: the namespace's map was refused";
        setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        std::string said = platform::PrivateTempDir() + "|" + platform::SettingsHomeRefusal() + "\n";
        setenv("XDG_CACHE_HOME", (open + "/cache").c_str(), 1);
        said += platform::PrivateTempDir() + "|" + platform::SettingsHomeRefusal();
        return said;
    });
    ASSERT_TRUE(child.ended) << child.said;
    if (child.said.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << child.said.substr(6);
    }
    EXPECT_EQ(child.said, cache + "/quelvane/|\n" + root_ + "/run/quelvane/|" + open + "/cache lies in " +
                              fs::canonical(open).string() + ", which is open to others");
}
