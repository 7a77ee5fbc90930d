// Mesa's shader cache kept off a disk that cannot take it: its writer would end the process with
// SIGBUS on a full disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "FullDisk.h"
#include "TestEnv.h"
#include "platform/ShaderCache.h"

namespace {

const char* const kMesaVariables[] = {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE",
                                      "MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR", "XDG_CACHE_HOME"};

// Puts the variables back as they were, whatever the test set.
class SavedEnvironment {
public:
    SavedEnvironment() {
        for (const char* name : kMesaVariables)
            if (const char* v = std::getenv(name)) m_saved[name] = v;
            else m_saved[name] = std::nullopt;
    }
    ~SavedEnvironment() {
        for (const auto& [name, value] : m_saved)
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

std::string Value(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "(unset)";
}

}  // namespace

TEST(ShaderCache, RoomIsJudgedWhereTheCacheWouldGo) {
    const std::string dir = testenv::MakeScratchDir("room");
    EXPECT_TRUE(platform::DirectoryTakesWrites(dir, platform::kShaderCacheIndexBytes));
    // Not made yet: judged by the directory it would be made in.
    EXPECT_TRUE(platform::DirectoryTakesWrites(dir + "/not/yet/made", platform::kShaderCacheIndexBytes));
    // A file where the directory should be can take nothing.
    std::ofstream(dir + "/file") << "x";
    EXPECT_FALSE(platform::DirectoryTakesWrites(dir + "/file/mesa_shader_cache", 1));
    // The probe leaves nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST(ShaderCache, AFullDiskHasNoRoomForTheIndex) {
    const std::string dir = testenv::MakeScratchDir("full") + "/disk";
    const testenv::FullDisk disk(dir);
    if (!disk.Why().empty()) GTEST_SKIP() << disk.Why();
    EXPECT_FALSE(platform::DirectoryTakesWrites(dir, platform::kShaderCacheIndexBytes));
    EXPECT_FALSE(platform::DirectoryTakesWrites(dir + "/mesa_shader_cache", 4096));
}

// The cache is switched off only where it cannot be written, and never against the user's own
// setting of Mesa's variables.
TEST(ShaderCache, SwitchedOffOnlyWhereTheDiskCannotTakeIt) {
    const SavedEnvironment saved;
    const std::string root = testenv::MakeScratchDir("switch");
    std::ofstream(root + "/file") << "x";
    struct Case {
        const char* what;
        std::string cacheHome;
        const char* userVariable;  // set to "false" by the user beforehand, or null
        bool switchedOff;
    };
    const Case cases[] = {
        {"a cache with room", root, nullptr, false},
        {"a cache that cannot be written", root + "/file", nullptr, true},
        {"the user's own switch", root + "/file", "MESA_SHADER_CACHE_DISABLE", false},
        {"the user's own switch, the old name", root + "/file", "MESA_GLSL_CACHE_DISABLE", false},
        {"the user's own place", root + "/file", "MESA_SHADER_CACHE_DIR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : kMesaVariables) unsetenv(name);
        setenv("XDG_CACHE_HOME", c.cacheHome.c_str(), 1);
        if (c.userVariable) setenv(c.userVariable, "false", 1);
        EXPECT_EQ(platform::KeepShaderCacheOffAFullDisk(), c.switchedOff);
        if (c.switchedOff) {
            EXPECT_EQ(Value("MESA_SHADER_CACHE_DISABLE"), "true");
            EXPECT_EQ(Value("MESA_GLSL_CACHE_DISABLE"), "true");
        } else {
            for (const char* name : kMesaVariables) {
                if (std::string(name) == "XDG_CACHE_HOME") continue;
                EXPECT_EQ(Value(name),
                          c.userVariable && name == std::string(c.userVariable) ? "false" : "(unset)")
                    << name;
            }
        }
    }
}
