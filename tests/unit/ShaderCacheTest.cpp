// Mesa's shader cache index held on disk before Mesa maps it, or the cache kept off a disk that
// cannot hold it: Mesa's writes into a file of holes end the process with SIGBUS once the disk fills.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AccessList.h"
#include "FullDisk.h"
#include "TestEnv.h"
#include "platform/ShaderCache.h"

namespace {

using platform::ShaderCacheRoom;

const char* const kVariables[] = {
    "MESA_SHADER_CACHE_DISABLE",   "MESA_GLSL_CACHE_DISABLE",  "MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR",
    "MESA_DISK_CACHE_SINGLE_FILE", "MESA_DISK_CACHE_DATABASE", "XDG_CACHE_HOME",        "HOME"};

// Clears Mesa's variables for the test and puts every one back as it was afterwards.
class ShaderCacheTest : public testing::Test {
protected:
    ShaderCacheTest() {
        for (const char* name : kVariables) {
            if (const char* v = std::getenv(name))
                m_saved[name] = v;
            else
                m_saved[name] = std::nullopt;
            if (std::string(name) != "HOME") unsetenv(name);
        }
    }
    ~ShaderCacheTest() override {
        for (const auto& [name, value] : m_saved)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

std::string Value(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "(unset)";
}

struct FileState {
    bool exists = false;
    off_t size = 0;
    off_t allocated = 0;  // bytes of disk the file holds
};

FileState State(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return {};
    return {true, st.st_size, static_cast<off_t>(st.st_blocks) * 512};
}

const off_t kIndexBytes = static_cast<off_t>(platform::kShaderCacheIndexBytes);

// An index as Mesa leaves it: its size set, one key written, the rest holes.
void WriteSparseIndex(const std::string& path, off_t size, off_t keyAt) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, size), 0);
    ASSERT_EQ(pwrite(fd, "key", 3, keyAt), 3);
    close(fd);
}

std::string ReadAt(const std::string& path, off_t at, std::size_t bytes) {
    std::ifstream f(path, std::ios::binary);
    f.seekg(at);
    std::string s(bytes, '\0');
    f.read(s.data(), static_cast<std::streamsize>(bytes));
    return s;
}

}  // namespace

// Mesa's own rule, not the program's: the password database's home rather than $HOME, an empty
// XDG_CACHE_HOME taken as given, and no index at all where Mesa keeps none.
TEST_F(ShaderCacheTest, TheIndexIsWhereMesaPutsIt) {
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    const std::string own = std::string(pw->pw_dir) + "/.cache/mesa_shader_cache/index";
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> set;
        std::string index;
    };
    const Case cases[] = {
        {"nothing set: the password database's home", {}, own},
        {"HOME elsewhere does not move it", {{"HOME", "/elsewhere"}}, own},
        {"XDG_CACHE_HOME", {{"XDG_CACHE_HOME", "/x/cache"}}, "/x/cache/mesa_shader_cache/index"},
        {"an empty XDG_CACHE_HOME: no cache", {{"XDG_CACHE_HOME", ""}}, ""},
        {"the user's directory",
         {{"MESA_SHADER_CACHE_DIR", "/mine"}, {"XDG_CACHE_HOME", "/x"}},
         "/mine/mesa_shader_cache/index"},
        {"the user's directory, the old name",
         {{"MESA_GLSL_CACHE_DIR", "/old"}},
         "/old/mesa_shader_cache/index"},
        {"the new name before the old",
         {{"MESA_SHADER_CACHE_DIR", "/new"}, {"MESA_GLSL_CACHE_DIR", "/old"}},
         "/new/mesa_shader_cache/index"},
        {"switched off", {{"MESA_SHADER_CACHE_DISABLE", "true"}}, ""},
        {"the old switch", {{"MESA_GLSL_CACHE_DISABLE", "1"}}, ""},
        {"one file for all", {{"MESA_DISK_CACHE_SINGLE_FILE", "yes"}}, ""},
        {"a database", {{"MESA_DISK_CACHE_DATABASE", "TRUE"}}, ""},
        {"a database asked against", {{"MESA_DISK_CACHE_DATABASE", "0"}}, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : kVariables)
            if (std::string(name) != "HOME") unsetenv(name);
        for (const auto& [name, value] : c.set) setenv(name, value, 1);
        EXPECT_EQ(platform::ShaderCacheIndexPath(), c.index);
    }
}

// With room, the index is made at its full size, every byte of it on disk, as the directories on
// the way are made; an index already there keeps what it holds and has its holes filled.
TEST_F(ShaderCacheTest, TheIndexIsHeldAtItsFullSize) {
    const std::string root = testenv::MakeScratchDir("held");
    setenv("XDG_CACHE_HOME", (root + "/new-cache").c_str(), 1);  // not there yet: made, as Mesa would
    EXPECT_EQ(platform::KeepShaderCacheOffAFullDisk(), ShaderCacheRoom::kHeld);
    const std::string index = root + "/new-cache/mesa_shader_cache/index";
    FileState made = State(index);
    EXPECT_TRUE(made.exists);
    EXPECT_EQ(made.size, kIndexBytes);
    EXPECT_GE(made.allocated, kIndexBytes);
    EXPECT_EQ(ReadAt(index, 0, 8), std::string(8, '\0')) << "a new index holds no size";
    EXPECT_EQ(Value("MESA_SHADER_CACHE_DISABLE"), "(unset)");

    struct Case {
        const char* what;
        off_t size;
    };
    const Case cases[] = {
        {"an index Mesa sized", kIndexBytes},
        {"an index of another size", kIndexBytes / 2},
        {"an index larger than Mesa's", kIndexBytes * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = testenv::MakeScratchDir("kept");
        setenv("XDG_CACHE_HOME", dir.c_str(), 1);
        std::filesystem::create_directories(dir + "/mesa_shader_cache");
        const std::string kept = dir + "/mesa_shader_cache/index";
        WriteSparseIndex(kept, c.size, c.size / 3);
        ASSERT_LT(State(kept).allocated, kIndexBytes) << "the file system fills holes by itself";
        EXPECT_EQ(platform::KeepShaderCacheOffAFullDisk(), ShaderCacheRoom::kHeld);
        const FileState after = State(kept);
        EXPECT_EQ(after.size, std::max(c.size, kIndexBytes));
        EXPECT_GE(after.allocated, kIndexBytes);
        EXPECT_EQ(ReadAt(kept, c.size / 3, 3), "key");
    }
}

// Without room, or where Mesa could not make its directory (it would say so itself), the cache is
// switched off and nothing of the attempt is left; an index already there stays as it was.
TEST_F(ShaderCacheTest, SwitchedOffWhereTheIndexCannotBeHeld) {
    const std::string root = testenv::MakeScratchDir("off");
    const std::string disk = root + "/disk";
    const testenv::FullDisk full(disk, 16, false);
    if (!full.Why().empty()) GTEST_SKIP() << full.Why();
    // An old sparse index on the disk, then no room left beside it.
    std::filesystem::create_directories(disk + "/old/mesa_shader_cache");
    WriteSparseIndex(disk + "/old/mesa_shader_cache/index", kIndexBytes, 4096);
    const FileState old = State(disk + "/old/mesa_shader_cache/index");
    full.Fill();
    std::ofstream(root + "/file") << "x";

    struct Case {
        const char* what;
        std::optional<std::string> cacheHome;
        std::string leftAlone;  // a path that must look as it did, or that must not be there
    };
    const Case cases[] = {
        {"a full disk", disk + "/cache", disk + "/cache"},
        {"a full disk with an old index", disk + "/old", ""},
        {"a file where the cache belongs", root + "/file", ""},
        {"an empty XDG_CACHE_HOME", std::string(), ""},
        {"a cache home whose parent is missing", root + "/none/cache", root + "/none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) unsetenv(name);
        setenv("XDG_CACHE_HOME", c.cacheHome->c_str(), 1);
        EXPECT_EQ(platform::KeepShaderCacheOffAFullDisk(), ShaderCacheRoom::kSwitchedOff);
        EXPECT_EQ(Value("MESA_SHADER_CACHE_DISABLE"), "true");
        EXPECT_EQ(Value("MESA_GLSL_CACHE_DISABLE"), "true");
        if (!c.leftAlone.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.leftAlone)) << c.leftAlone;
        }
    }
    const FileState oldAfter = State(disk + "/old/mesa_shader_cache/index");
    EXPECT_EQ(oldAfter.size, old.size);
    EXPECT_EQ(oldAfter.allocated, old.allocated);
}

// The user's own switch and place stay theirs: the switch is never touched, and in their own
// directory the room is held where it can be and the cache never switched off where it cannot.
TEST_F(ShaderCacheTest, TheUsersOwnVariablesStayTheirs) {
    const std::string root = testenv::MakeScratchDir("users");
    std::ofstream(root + "/file") << "x";
    struct Case {
        const char* what;
        const char* name;
        std::string value;
        ShaderCacheRoom room;
    };
    const Case cases[] = {
        {"the user's own switch", "MESA_SHADER_CACHE_DISABLE", "false", ShaderCacheRoom::kLeftAlone},
        {"the user's own switch, the old name", "MESA_GLSL_CACHE_DISABLE", "false",
         ShaderCacheRoom::kLeftAlone},
        {"the user's own place, unusable", "MESA_SHADER_CACHE_DIR", root + "/file",
         ShaderCacheRoom::kLeftAlone},
        {"the user's own place, the old name", "MESA_GLSL_CACHE_DIR", root + "/file",
         ShaderCacheRoom::kLeftAlone},
        {"the user's own place with room", "MESA_SHADER_CACHE_DIR", root + "/mine", ShaderCacheRoom::kHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : kVariables)
            if (std::string(name) != "HOME") unsetenv(name);
        setenv("XDG_CACHE_HOME", (root + "/file").c_str(), 1);  // the default place could not serve
        setenv(c.name, c.value.c_str(), 1);
        EXPECT_EQ(platform::KeepShaderCacheOffAFullDisk(), c.room);
        for (const char* name : kVariables) {
            if (std::string(name) == "HOME" || std::string(name) == "XDG_CACHE_HOME") continue;
            EXPECT_EQ(Value(name), name == std::string(c.name) ? c.value : "(unset)") << name;
        }
    }
    EXPECT_GE(State(root + "/mine/mesa_shader_cache/index").allocated, kIndexBytes);
}

// Nothing on the way to the index is opened through a link, and every step is the user's own: where
// the cache lies in a shared place, another user may have planted a link to a file of the user's in
// place of the index, which the index's room would grow to over a megabyte. Such a cache stays off
// (in a place the user named too), and what was planted, and what it leads to, stay as they were.
TEST_F(ShaderCacheTest, NothingIsOpenedThroughALinkOrInAPlaceOthersMayWrite) {
    const std::string root = testenv::MakeScratchDir("planted");
    const std::string victim = root + "/important.txt";
    const std::string text = "the user's words\n\n";  // 18 bytes
    std::ofstream(victim) << text;
    const auto dir = [&](const std::string& path, std::filesystem::perms mode) {
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, mode);
        return path;
    };
    using std::filesystem::perms;
    const perms open = perms::all, sticky = perms::all | perms::sticky_bit, own = perms::owner_all;

    struct Case {
        const char* what;
        const char* variable;  // where the cache is named
        std::string base;
        std::string planted;  // must stay as it was, or not be made
        ShaderCacheRoom room;
    };
    std::vector<Case> cases;
    {
        const std::string base = dir(root + "/index-link", sticky);
        dir(base + "/mesa_shader_cache", open);
        std::filesystem::create_symlink(victim, base + "/mesa_shader_cache/index");
        cases.push_back({"the index a link, in a sticky folder open to all", "XDG_CACHE_HOME", base,
                         base + "/mesa_shader_cache", ShaderCacheRoom::kSwitchedOff});
    }
    {
        const std::string base = dir(root + "/own-with-link", own);
        dir(base + "/mesa_shader_cache", perms::owner_all | perms::group_read | perms::group_exec);
        std::filesystem::create_symlink(victim, base + "/mesa_shader_cache/index");
        cases.push_back({"the index a link, in the user's own cache", "XDG_CACHE_HOME", base,
                         base + "/mesa_shader_cache", ShaderCacheRoom::kSwitchedOff});
    }
    {
        const std::string base = dir(root + "/dir-link", own);
        dir(root + "/elsewhere", own);
        std::filesystem::create_directory_symlink(root + "/elsewhere", base + "/mesa_shader_cache");
        cases.push_back({"the cache directory a link", "XDG_CACHE_HOME", base, root + "/elsewhere",
                         ShaderCacheRoom::kSwitchedOff});
    }
    {
        const std::string base = dir(root + "/open-dir", own);
        dir(base + "/mesa_shader_cache", open);
        cases.push_back({"the cache directory open to all", "XDG_CACHE_HOME", base,
                         base + "/mesa_shader_cache", ShaderCacheRoom::kSwitchedOff});
    }
    {
        const std::string base = dir(root + "/open-base", sticky);
        cases.push_back(
            {"the base open to all, as /tmp", "XDG_CACHE_HOME", base, base, ShaderCacheRoom::kSwitchedOff});
    }
    {
        const std::string base = dir(root + "/users-own", own);
        dir(base + "/mesa_shader_cache", open);
        std::filesystem::create_symlink(victim, base + "/mesa_shader_cache/index");
        cases.push_back({"the index a link, in the user's own place", "MESA_SHADER_CACHE_DIR", base,
                         base + "/mesa_shader_cache", ShaderCacheRoom::kSwitchedOff});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : kVariables)
            if (std::string(name) != "HOME") unsetenv(name);
        // What was there before, to be found again.
        std::vector<std::string> before;
        for (const auto& e : std::filesystem::directory_iterator(c.planted)) before.push_back(e.path());
        setenv(c.variable, c.base.c_str(), 1);
        EXPECT_EQ(platform::KeepShaderCacheOffAFullDisk(), c.room);
        EXPECT_EQ(Value("MESA_SHADER_CACHE_DISABLE"),
                  c.room == ShaderCacheRoom::kSwitchedOff ? "true" : "(unset)");
        std::vector<std::string> after;
        for (const auto& e : std::filesystem::directory_iterator(c.planted)) after.push_back(e.path());
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before) << "made in, or taken from, " << c.planted;
        EXPECT_EQ(ReadAt(victim, 0, 64).substr(0, text.size()), text);
        EXPECT_EQ(State(victim).size, static_cast<off_t>(text.size()));
    }
}

// A shader-cache folder the user names (MESA_SHADER_CACHE_DIR) that is not theirs alone, or lies on a
// way another user can change, is no place for Mesa either, which would follow a link planted there
// to a file of the user's and grow it past a megabyte: the cache is switched off, and the one line the
// program says names the folder and why. One that merely cannot be had stays the user's, as it is.
TEST_F(ShaderCacheTest, AFolderTheUserNamesThatIsNotTheirsAloneSwitchesTheCacheOff) {
    const std::string root = testenv::MakeScratchDir("named");
    const std::string victim = root + "/important.txt";
    const std::string text = "the user's words\n\n";
    std::ofstream(victim) << text;
    std::ofstream(root + "/file") << "x";
    using std::filesystem::perms;
    const auto dir = [&](const std::string& name, perms mode) {
        const std::string path = root + "/" + name;
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, mode);
        return path;
    };
    const perms own = perms::owner_all, open = perms::all;
    // Made from the top down, each with its mode.
    for (const auto& [name, mode] : std::vector<std::pair<const char*, perms>>{
             {"shared", open},
             {"shared/mesa_shader_cache", open},
             {"open", open},
             {"open/mine", own},
             {"open/mine/mesa_shader_cache", own},
             {"listed", own},
             {"listed/mesa_shader_cache", own},
             {"linked", own},
             {"elsewhere", own},
             {"with-index", own},
             {"with-index/mesa_shader_cache", own | perms::group_read | perms::others_read}})
        dir(name, mode);
    const std::string noList = testenv::GiveAccessList(root + "/listed/mesa_shader_cache", 0750,
                                                       {{testenv::AccessEntry::kUser, 65534, 07}}, 07);
    if (!noList.empty()) GTEST_SKIP() << noList;
    std::filesystem::create_directory_symlink(root + "/elsewhere", root + "/linked/mesa_shader_cache");
    for (const char* base : {"shared", "open/mine", "listed", "with-index"})
        std::filesystem::create_symlink(victim, root + "/" + base + "/mesa_shader_cache/index");
    struct Case {
        const char* what;
        std::string base;  // MESA_SHADER_CACHE_DIR
        std::string why;   // the step and why; empty: left alone
    };
    const Case cases[] = {
        {"a folder open to all", root + "/shared", root + "/shared is open to others"},
        {"a folder of the user's in a folder open to all", root + "/open/mine",
         root + "/open/mine lies in " + std::filesystem::canonical(root + "/open").string() +
             ", which is open to others"},
        {"the cache folder open to another user through its access list", root + "/listed",
         root + "/listed/mesa_shader_cache is open to others"},
        {"the cache folder a link", root + "/linked", root + "/linked/mesa_shader_cache is a link"},
        {"the index a link", root + "/with-index", root + "/with-index/mesa_shader_cache/index is a link"},
        {"a file of the user's: merely no place", root + "/file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : kVariables)
            if (std::string(name) != "HOME") unsetenv(name);
        setenv("MESA_SHADER_CACHE_DIR", c.base.c_str(), 1);
        std::string why;
        EXPECT_EQ(platform::KeepShaderCacheOffAFullDisk(&why),
                  c.why.empty() ? ShaderCacheRoom::kLeftAlone : ShaderCacheRoom::kSwitchedOff);
        EXPECT_EQ(why, c.why.empty() ? ""
                                     : "the shader cache cannot be kept in " + c.base + " (" + c.why +
                                           "); it is switched off.");
        for (const char* name : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"})
            EXPECT_EQ(Value(name), c.why.empty() ? "(unset)" : "true") << name;
        EXPECT_EQ(ReadAt(victim, 0, 64).substr(0, text.size()), text);
        EXPECT_EQ(State(victim).size, static_cast<off_t>(text.size()));
    }
}

// An index or cache directory of another user's is not the user's to hold: the cache stays off, and
// they stay as they were.
TEST_F(ShaderCacheTest, AnotherUsersIndexOrDirectoryIsLeftAsItWas) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file or directory away";
    const std::string root = testenv::MakeScratchDir("theirs");
    const struct {
        const char* what;
        const char* theirs;  // in the cache's base
    } cases[] = {
        {"the index another user's", "mesa_shader_cache/index"},
        {"the cache directory another user's", "mesa_shader_cache"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string base = root + "/" + std::to_string(n++);
        std::filesystem::create_directories(base + "/mesa_shader_cache");
        WriteSparseIndex(base + "/mesa_shader_cache/index", 4096, 0);
        ASSERT_EQ(chown((base + "/" + c.theirs).c_str(), 65534, 65534), 0);
        for (const char* name : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) unsetenv(name);
        setenv("XDG_CACHE_HOME", base.c_str(), 1);
        EXPECT_EQ(platform::KeepShaderCacheOffAFullDisk(), ShaderCacheRoom::kSwitchedOff);
        const FileState index = State(base + "/mesa_shader_cache/index");
        EXPECT_EQ(index.size, 4096);
    }
}
