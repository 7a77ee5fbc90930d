#pragma once
// A private, throw-away home for one test process: its own cache and runtime directories, so tests
// never touch the user's settings or lock files and never block on a message box.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace testenv {

inline std::string MakeScratchDir(const char* tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("quelvane-") + tag + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// Points XDG_CACHE_HOME and XDG_RUNTIME_DIR at fresh directories; returns the cache home.
inline std::string UseScratchHome(const char* tag) {
    const std::string root = MakeScratchDir(tag);
    const std::string cache = root + "/cache", run = root + "/run";
    std::filesystem::create_directories(cache);
    std::filesystem::create_directories(run);
    std::filesystem::permissions(run, std::filesystem::perms::owner_all);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    setenv("QUELVANE_MESSAGES", "stderr", 1);
    return cache;
}

}  // namespace testenv
