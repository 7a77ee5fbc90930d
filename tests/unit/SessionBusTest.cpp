#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "TestEnv.h"
#include "platform/SessionBus.h"

namespace {

// Sets or clears a variable for one scope, giving the old value back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

void MakeProgram(const std::string& path, bool executable) {
    std::ofstream(path) << "#!/bin/sh\nexit 1\n";
    std::filesystem::permissions(
        path, executable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read);
}

TEST(SessionBus, UnreachableOnlyWhenNoAddressNoSocketAndNoLauncher) {
    const std::string root = testenv::MakeScratchDir("bus");
    const std::string empty = root + "/empty", launcher = root + "/launcher", plain = root + "/plain",
                      runtime = root + "/run", socketRuntime = root + "/sock";
    for (const std::string& d : {empty, launcher, plain, runtime, socketRuntime})
        std::filesystem::create_directories(d);
    MakeProgram(launcher + "/dbus-launch", true);
    MakeProgram(plain + "/dbus-launch", false);             // not executable: cannot be run
    std::filesystem::create_directories(runtime + "/bus");  // a directory, not a socket
    ASSERT_TRUE(testenv::MakeUnixSocket(socketRuntime + "/bus"));

    struct Case {
        const char* what;
        std::optional<std::string> address, runtimeDir, path;
        std::vector<std::string> fixedDirs;
        bool unreachable;
    };
    const Case cases[] = {
        {"nothing anywhere", std::nullopt, runtime, empty + ":" + plain, {empty}, true},
        {"an empty address counts as none", std::string(), runtime, empty, {}, true},
        {"an address is given", std::string("unix:path=/nowhere"), runtime, empty, {}, false},
        {"the runtime directory holds the bus's socket", std::nullopt, socketRuntime, empty, {}, false},
        {"the launcher is where the library looks first", std::nullopt, runtime, empty, {launcher}, false},
        {"the launcher is on PATH", std::nullopt, runtime, empty + ":" + launcher, {}, false},
        {"no runtime directory either", std::nullopt, std::nullopt, empty, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.address);
        ScopedEnv run("XDG_RUNTIME_DIR", c.runtimeDir);
        ScopedEnv path("PATH", c.path);
        EXPECT_EQ(platform::SessionBusUnreachable(c.fixedDirs), c.unreachable);
    }
}

// The switch where nothing can be reached, made so on any machine: no address, an empty runtime
// directory, a PATH without a launcher and no fixed places to look.
TEST(SessionBus, TheRefusedAddressIsSetOnceAndStaysAndAGivenOneIsLeftAlone) {
    const std::string empty = testenv::MakeScratchDir("bus-none");
    ScopedEnv path("PATH", empty);
    ScopedEnv run("XDG_RUNTIME_DIR", empty);
    {
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        EXPECT_TRUE(platform::RefuseUnreachableSessionBus({}));
        ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
        // Once is all: a second call finds an address and leaves it.
        EXPECT_FALSE(platform::RefuseUnreachableSessionBus({}));
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    }
    {
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", std::string("unix:path=/given"));
        EXPECT_FALSE(platform::RefuseUnreachableSessionBus({}));
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/given");
    }
}

// The bus's launch notes itself in a home (HOME, else the password database's): one that is not the
// user's is refused, unless a bus is found without a launch. The user is given, so that the test's
// own folder can stand for another user's home.
TEST(SessionBus, ALaunchIsInAnotherHomeOnlyWhenNoBusIsGivenAndTheHomeIsAnothers) {
    const std::string root = testenv::MakeScratchDir("bus-home");
    const std::string home = root + "/home", runtime = root + "/run", socketRuntime = root + "/sock";
    for (const std::string& d : {home, runtime, socketRuntime}) std::filesystem::create_directories(d);
    ASSERT_TRUE(testenv::MakeUnixSocket(socketRuntime + "/bus"));
    const uid_t me = geteuid(), other = geteuid() + 1;
    // Without HOME, the password database's home counts; where it is missing, it holds nothing.
    const passwd* pw = getpwuid(getuid());
    struct stat st {};
    const bool pwHomeThere = pw && pw->pw_dir && stat(pw->pw_dir, &st) == 0;
    const uid_t notPwHomes = pwHomeThere ? st.st_uid + 1 : me;

    struct Case {
        const char* what;
        std::optional<std::string> address, runtimeDir, home;
        uid_t user;
        bool another;
    };
    const Case cases[] = {
        {"the user's own home", std::nullopt, runtime, home, me, false},
        {"another user's home", std::nullopt, runtime, home, other, true},
        {"no runtime directory either", std::nullopt, std::nullopt, home, other, true},
        {"an address is given", std::string("unix:path=/nowhere"), runtime, home, other, false},
        {"an empty address counts as none", std::string(), runtime, home, other, true},
        {"the runtime directory holds the bus's socket", std::nullopt, socketRuntime, home, other, false},
        {"a home that is not there", std::nullopt, runtime, root + "/missing", other, false},
        {"no HOME: the password database's", std::nullopt, runtime, std::nullopt, notPwHomes, pwHomeThere},
        {"an empty HOME: the password database's", std::nullopt, runtime, std::string(), notPwHomes,
         pwHomeThere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.address);
        ScopedEnv run("XDG_RUNTIME_DIR", c.runtimeDir);
        ScopedEnv homeVar("HOME", c.home);
        EXPECT_EQ(platform::SessionBusLaunchInAnotherHome(c.user), c.another);
    }
}

// Root started with a user's HOME kept (su -m, sudo -E), a launcher at hand: the bus is refused, so
// that nothing is left in that user's home. In the user's own home the launch is left alone.
TEST(SessionBus, ALaunchInAnotherUsersHomeIsRefused) {
    const std::string root = testenv::MakeScratchDir("bus-home-refused");
    const std::string launcher = root + "/launcher", own = root + "/own";
    for (const std::string& d : {launcher, own}) std::filesystem::create_directories(d);
    MakeProgram(launcher + "/dbus-launch", true);
    // Another user's: root's for a user; for root, one given away.
    std::string others = "/";
    if (geteuid() == 0) {
        others = root + "/others";
        std::filesystem::create_directories(others);
        ASSERT_EQ(chown(others.c_str(), 65534, 65534), 0);
    }
    ScopedEnv path("PATH", launcher);
    ScopedEnv run("XDG_RUNTIME_DIR", std::nullopt);
    {
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        ScopedEnv home("HOME", others);
        EXPECT_TRUE(platform::RefuseUnreachableSessionBus({}));
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    }
    {
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        ScopedEnv home("HOME", own);
        EXPECT_FALSE(platform::RefuseUnreachableSessionBus({}));
        EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    }
}

}  // namespace
