#include <gtest/gtest.h>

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

}  // namespace
