// The web page F1 and the links open: the desktop's opener is started with the environment the user
// started the program with, and a failure to start it is said.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "QtTestSupport.h"
#include "TestEnv.h"
#include "desktop/OpenUrl.h"
#include "platform/ProcessEnvironment.h"
#include "platform/UserEnvironment.h"

namespace fs = std::filesystem;

namespace {

// An opener in `dir` named `name` that writes what it was given to `said` ("NAME=value" lines, a
// variable unset reading "(unset)"), whole once written.
void MakeStandInOpener(const std::string& dir, const char* name, const std::string& said) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n"
                        << "{ echo \"XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR-(unset)}\"\n"
                        << "  echo \"XDG_CACHE_HOME=${XDG_CACHE_HOME-(unset)}\"\n"
                        << "  echo \"QUELVANE_USERS_OWN=${QUELVANE_USERS_OWN-(unset)}\"\n"
                        << "  echo \"arguments=$#\"\n"
                        << "  echo \"page=$1\"\n"
                        << "} > '" << said << ".part' && mv '" << said << ".part' '" << said << "'\n";
    fs::permissions(path, fs::perms::owner_all);
}

std::map<std::string, std::string> ReadSaid(const std::string& said) {
    std::map<std::string, std::string> values;
    std::ifstream in(said);
    for (std::string line; std::getline(in, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    return values;
}

}  // namespace

// Where the user's environment names no runtime folder and a cache that cannot be used, the program
// makes both for its run and removes them at its end. The browser outlives the run: the opener gets
// the user's environment as the program was started with it (unset stays unset), never the run's
// folders.
TEST(WebPage, TheOpenerGetsTheUsersOwnEnvironmentNeverTheFoldersOfTheRun) {
    const std::string dir = testenv::MakeScratchDir("web-page");
    ASSERT_FALSE(dir.empty());
    const std::string bin = dir + "/bin", said = dir + "/said", home = dir + "/home", tmp = dir + "/tmp";
    fs::create_directories(bin);
    fs::create_directories(home);
    fs::create_directories(tmp);
    MakeStandInOpener(bin, "xdg-open", said);
    // No cache can be made below a file, not even by root.
    std::ofstream(dir + "/file") << "";
    const std::string usersCache = dir + "/file/cache";
    const std::string page = "https://quelvane.invalid/tank?a=1&b=2";

    // The start of a run, as the program makes it: the user's environment first, then the run's.
    const testenv::ChildReport child = testenv::InChild([&] {
        const char* path = std::getenv("PATH");
        setenv("PATH", (bin + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");
        setenv("XDG_CACHE_HOME", usersCache.c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        setenv("TMPDIR", tmp.c_str(), 1);
        setenv("QUELVANE_USERS_OWN", "yes", 1);
        platform::KeepUserEnvironment();
        platform::SettleEnvironment();
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        const char* cache = std::getenv("XDG_CACHE_HOME");
        std::string report = std::string(runtime ? runtime : "") + "\n" + (cache ? cache : "") + "\n";
        std::string failure;
        report += desktop::OpenWebPage(page, &failure) ? "opened" : "not opened: " + failure;
        return report;
    });
    const std::string& report = child.said;
    ASSERT_TRUE(child.ended) << report;
    std::istringstream lines(report);
    std::string runsRuntime, runsCache, result;
    std::getline(lines, runsRuntime);
    std::getline(lines, runsCache);
    std::getline(lines, result);
    // The run made folders of its own for both, and removes them at its end.
    ASSERT_FALSE(runsRuntime.empty()) << report;
    ASSERT_NE(runsCache, usersCache) << report;
    ASSERT_EQ(result, "opened");

    // The opener runs on its own, detached: what it was given is there once it has written it.
    ASSERT_TRUE(qttest::WaitFor([&] { return fs::exists(said); }, 120000)) << "the opener never ran";
    const std::map<std::string, std::string> given = ReadSaid(said);
    EXPECT_EQ(given.at("XDG_RUNTIME_DIR"), "(unset)") << "the run's was " << runsRuntime;
    EXPECT_EQ(given.at("XDG_CACHE_HOME"), usersCache) << "the run's was " << runsCache;
    EXPECT_EQ(given.at("QUELVANE_USERS_OWN"), "yes");
    EXPECT_EQ(given.at("arguments"), "1");
    EXPECT_EQ(given.at("page"), page);
}

// An opener that is there but cannot be started is said, naming it, through the caller's failure.
TEST(WebPage, AnOpenerThatCannotBeStartedIsSaid) {
    const std::string dir = testenv::MakeScratchDir("web-page-broken");
    ASSERT_FALSE(dir.empty());
    std::ofstream(dir + "/xdg-open") << "#!" << dir << "/no-such-shell\n";
    fs::permissions(dir + "/xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir.c_str(), 1);
    std::string failure;
    const bool opened = desktop::OpenWebPage("https://quelvane.invalid/", &failure);
    setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_NE(failure.find(dir + "/xdg-open"), std::string::npos) << failure;
}
