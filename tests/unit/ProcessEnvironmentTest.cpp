// The environment put in order before the libraries read it: a runtime directory that serves, a
// HOME that is a path, JACK left untried where no JACK server has run, the sound client's cookie
// kept out of another user's folders.
#include "platform/ProcessEnvironment.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestEnv.h"
#include "platform/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Puts the variables back as they were; the fallbacks say so on standard error, kept from the output.
class ProcessEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::internal::CaptureStderr();
        for (const char* name : {"XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "HOME", "TMPDIR", "WAYLAND_DISPLAY",
                                 "XDG_CONFIG_HOME", "PULSE_COOKIE"}) {
            const char* v = std::getenv(name);
            m_saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        m_root = testenv::MakeScratchDir("environment");
        ASSERT_FALSE(m_root.empty());
        std::ofstream(m_root + "/file") << "not a directory";
        fs::create_directories(m_root + "/cache");
        setenv("XDG_CACHE_HOME", (m_root + "/cache").c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
    }
    void TearDown() override {
        platform::ReleaseCacheBase();
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        testing::internal::GetCapturedStderr();
    }

    // A directory under the test's root with `mode`.
    std::string Dir(const std::string& name, fs::perms mode) const {
        const std::string dir = m_root + "/" + name;
        fs::create_directories(dir);
        fs::permissions(dir, mode);
        return dir;
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
    std::string m_root;
};

std::string Value(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "(unset)";
}

constexpr fs::perms kPrivate = fs::perms::owner_all;
constexpr fs::perms kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec;

}  // namespace

TEST_F(ProcessEnvironmentTest, ARuntimeDirectoryServesWhenItIsOursAndPrivate) {
    const std::string own = Dir("own", kPrivate);
    fs::create_directory_symlink(own, m_root + "/link");
    const struct {
        const char* what;
        std::string path;
        bool serves;
    } cases[] = {
        {"a private directory of ours", own, true},
        {"one open to others", Dir("open", kOpen), false},
        {"one closed to ourselves", Dir("closed", fs::perms::owner_read | fs::perms::owner_exec), false},
        {"a link to a private directory", m_root + "/link", false},
        {"a file", m_root + "/file", false},
        {"nothing there", m_root + "/none", false},
        {"a relative path", "own", false},
        {"an empty path", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::IsUsableRuntimeDir(c.path), c.serves);
    }
}

// Unset or unusable, the runtime directory becomes the program's own, "run" beside the settings; one
// that serves stays.
TEST_F(ProcessEnvironmentTest, TheRuntimeDirectoryIsReplacedOnlyWhereItCannotServe) {
    const std::string own = Dir("own", kPrivate);
    const std::string ours = m_root + "/cache/quelvane/run";
    const struct {
        const char* what;
        std::optional<std::string> runtime;
        std::string after;
    } cases[] = {
        {"unset (su, cron)", std::nullopt, ours},
        {"empty", std::string(), ours},
        {"a file", m_root + "/file", ours},
        {"a directory open to others", Dir("open", kOpen), ours},
        {"a directory that is not there", m_root + "/gone", ours},
        {"a relative path", std::string("own"), ours},
        {"a private directory of ours", own, own},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.runtime)
            setenv("XDG_RUNTIME_DIR", c.runtime->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(platform::SettleRuntimeDir(), c.after != own);
        EXPECT_EQ(Value("XDG_RUNTIME_DIR"), c.after);
        EXPECT_TRUE(platform::IsUsableRuntimeDir(c.after));
    }
    EXPECT_FALSE(fs::exists(m_root + "/gone"));
    // Its mode put back when changed since.
    fs::permissions(ours, kOpen);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(platform::SettleRuntimeDir());
    EXPECT_EQ(Value("XDG_RUNTIME_DIR"), ours);
    EXPECT_TRUE(platform::IsUsableRuntimeDir(ours));
}

// No cache either: the run's own fresh directory under TMPDIR, the one the settings then go to.
TEST_F(ProcessEnvironmentTest, WithoutACacheTheRunsOwnDirectoryServes) {
    setenv("XDG_CACHE_HOME", (m_root + "/file").c_str(), 1);
    setenv("HOME", (m_root + "/file").c_str(), 1);
    unsetenv("XDG_RUNTIME_DIR");
    fs::create_directories(m_root + "/tmp");
    setenv("TMPDIR", (m_root + "/tmp").c_str(), 1);
    ASSERT_TRUE(platform::SettleRuntimeDir());
    const std::string runtime = Value("XDG_RUNTIME_DIR");
    EXPECT_EQ(runtime.rfind(m_root + "/tmp/quelvane-", 0), 0u) << runtime;
    EXPECT_TRUE(platform::IsUsableRuntimeDir(runtime));
    EXPECT_EQ(platform::PrivateTempDir(), runtime + "/quelvane/");
    // The run's directory is made once per process: gone, the next test that needs one gets its own.
    fs::remove_all(runtime);
}

// The libraries' cache: the user's where it serves (named by its full path), else "cache" in the
// program's fallback directory, while the program's own directory is still looked for in the user's.
// A cache that is not the user's own (another user's, or open to others, where the links lead) does
// not serve: Mesa would make its index there, where another user may have planted a link.
TEST_F(ProcessEnvironmentTest, TheLibrariesCacheIsTheProgramsFallbackWhereTheUsersCannotServe) {
    const std::string run = Dir("run", kPrivate), home = Dir("home", kPrivate);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    const std::string fallback = run + "/quelvane/cache", file = m_root + "/file";
    const std::string sticky = Dir("sticky", fs::perms::all | fs::perms::sticky_bit);
    const std::string linked = Dir("linked", kPrivate);
    fs::create_directory_symlink(Dir("open", fs::perms::all), linked + "/.cache");
    // The user's own, in a folder open to all without the sticky bit, where another user may rename it.
    const std::string aside = Dir("open-way/cache", kPrivate);
    fs::permissions(m_root + "/open-way", fs::perms::all);
    // Another user's: root's for a user; for root, one given away.
    std::string others = "/";
    if (geteuid() == 0) {
        others = Dir("others", kOpen);
        ASSERT_EQ(chown(others.c_str(), 65534, 65534), 0);
    }
    const struct {
        const char* what;
        std::optional<std::string> cache;
        std::string home;
        std::string after;    // XDG_CACHE_HOME afterwards
        std::string program;  // where the program's own directory is looked for
    } cases[] = {
        {"a cache that serves", m_root + "/cache", home, m_root + "/cache", m_root + "/cache/quelvane"},
        {"unset, the home's serves", std::nullopt, home, "(unset)", home + "/.cache/quelvane"},
        {"a relative path", std::string("cache"), home, home + "/.cache", home + "/.cache/quelvane"},
        {"a file", file, home, fallback, file + "/quelvane"},
        {"unset, and the home a file", std::nullopt, file, fallback, file + "/.cache/quelvane"},
        {"open to all, as /tmp", sticky, home, fallback, sticky + "/quelvane"},
        {"unset, the home's a link to a folder open to all", std::nullopt, linked, fallback,
         linked + "/.cache/quelvane"},
        {"another user's", others, home, fallback, others + "/quelvane"},
        {"the user's own in a folder open to all", aside, home, fallback, aside + "/quelvane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.cache)
            setenv("XDG_CACHE_HOME", c.cache->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
        setenv("HOME", c.home.c_str(), 1);
        const bool changed = platform::SettleCacheHome();
        EXPECT_EQ(changed, c.after != c.cache.value_or("(unset)"));
        EXPECT_EQ(Value("XDG_CACHE_HOME"), c.after);
        EXPECT_EQ(platform::SettingsHomeName(), c.program);
        EXPECT_TRUE(fs::is_directory(c.after == "(unset)" ? home + "/.cache" : c.after));
        platform::ReleaseCacheBase();
    }
    EXPECT_TRUE(fs::is_empty(sticky));
    EXPECT_TRUE(fs::is_empty(m_root + "/open"));
    EXPECT_TRUE(fs::is_empty(aside));
}

// A Wayland display named in the old directory is still found there.
TEST_F(ProcessEnvironmentTest, AWaylandSocketInTheOldDirectoryIsNamedByItsPath) {
    const std::string old = Dir("users-run", kOpen);
    const std::string socketPath = old + "/wayland-1";
    ASSERT_TRUE(testenv::MakeUnixSocket(socketPath)) << socketPath;
    const struct {
        const char* what;
        std::string display;
        std::string after;
    } cases[] = {
        {"a socket there", "wayland-1", socketPath},
        {"no such socket", "wayland-9", "wayland-9"},
        {"a full path already", "/elsewhere/wayland-0", "/elsewhere/wayland-0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("XDG_RUNTIME_DIR", old.c_str(), 1);
        setenv("WAYLAND_DISPLAY", c.display.c_str(), 1);
        EXPECT_TRUE(platform::SettleRuntimeDir());
        EXPECT_EQ(Value("WAYLAND_DISPLAY"), c.after);
    }
}

TEST_F(ProcessEnvironmentTest, ARelativeOrEmptyHomeBecomesThePasswordDatabasesHome) {
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    const std::string own = pw->pw_dir;
    const struct {
        const char* what;
        std::optional<std::string> home;
        std::optional<std::string> after;
    } cases[] = {
        {"relative", std::string("home"), own},
        {"dot", std::string("."), own},
        {"empty", std::string(), own},
        {"unset: the libraries ask the database themselves", std::nullopt, std::nullopt},
        {"a path to nothing stays the user's", std::string("/nowhere/home"), std::string("/nowhere/home")},
        {"a file stays the user's", m_root + "/file", m_root + "/file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.home)
            setenv("HOME", c.home->c_str(), 1);
        else
            unsetenv("HOME");
        EXPECT_EQ(platform::SettleHome(), c.home != c.after);
        EXPECT_EQ(Value("HOME"), c.after.value_or("(unset)"));
    }
}

// The sound client makes its cookie, where it finds none, in $XDG_CONFIG_HOME/pulse (else
// ~/.config/pulse), with the folders on the way: where the nearest of them that is there is not the
// user's (root with a user's HOME kept), it is given one in the program's fallback directory instead.
// The user is given, so that the test's own folders can stand for another user's.
TEST_F(ProcessEnvironmentTest, ThePulseCookieIsMadeOnlyInTheUsersOwnFolders) {
    setenv("XDG_RUNTIME_DIR", Dir("run", kPrivate).c_str(), 1);
    const std::string fallback = platform::FallbackPrivateDir() + "pulse-cookie";
    const std::string home = Dir("home", kOpen), withCookie = Dir("with-cookie", kOpen),
                      withOld = Dir("with-old", kOpen), config = Dir("config", kOpen);
    fs::create_directories(withCookie + "/.config/pulse");
    std::ofstream(withCookie + "/.config/pulse/cookie") << "cookie";
    std::ofstream(withOld + "/.pulse-cookie") << "cookie";
    const uid_t me = geteuid(), other = geteuid() + 1;
    const struct {
        const char* what;
        std::string home;
        std::optional<std::string> config, named;
        uid_t user;
        std::string after;  // PULSE_COOKIE afterwards
    } cases[] = {
        {"the user's own home", home, std::nullopt, std::nullopt, me, "(unset)"},
        {"another user's home", home, std::nullopt, std::nullopt, other, fallback},
        {"another user's, a cookie there to read", withCookie, std::nullopt, std::nullopt, other, "(unset)"},
        {"another user's, the old cookie there to read", withOld, std::nullopt, std::nullopt, other,
         "(unset)"},
        {"a cookie the user named", home, std::nullopt, std::string("/named"), other, "/named"},
        {"XDG_CONFIG_HOME the user's own", home, config, std::nullopt, me, "(unset)"},
        {"XDG_CONFIG_HOME another user's, not there yet", home, config + "/deeper", std::nullopt, other,
         fallback},
        {"XDG_CONFIG_HOME holds the cookie", home, withCookie + "/.config", std::nullopt, other, "(unset)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("HOME", c.home.c_str(), 1);
        c.config ? setenv("XDG_CONFIG_HOME", c.config->c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
        c.named ? setenv("PULSE_COOKIE", c.named->c_str(), 1) : unsetenv("PULSE_COOKIE");
        EXPECT_EQ(platform::KeepPulseCookieOurs(c.user), c.after != c.named.value_or("(unset)"));
        EXPECT_EQ(Value("PULSE_COOKIE"), c.after);
    }
    EXPECT_TRUE(fs::is_empty(home));
    EXPECT_TRUE(fs::is_empty(config));
}

TEST(JackRanks, JacksElementsLeaveTheAutomaticChoiceUnlessTheUserRankedThem) {
    const struct {
        const char* what;
        const char* current;
        std::string after;
    } cases[] = {
        {"unset", nullptr, "jackaudiosink:NONE,jackaudiosrc:NONE"},
        {"empty", "", "jackaudiosink:NONE,jackaudiosrc:NONE"},
        {"other ranks kept", "pulsesink:PRIMARY", "pulsesink:PRIMARY,jackaudiosink:NONE,jackaudiosrc:NONE"},
        {"the user's own rank for JACK", "jackaudiosink:PRIMARY", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::RanksWithoutJack(c.current), c.after);
    }
}
