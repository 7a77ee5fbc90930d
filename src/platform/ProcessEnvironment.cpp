#include "platform/ProcessEnvironment.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Environment.h"
#include "platform/TempDir.h"

namespace platform {

namespace {

// A directory of ours at `path`, made when missing: not a link, nobody else's to write.
bool OwnDir(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 0022) == 0 && access(path.c_str(), W_OK | X_OK) == 0;
}

// Whether the nearest of `path` and the folders above it that is there is `user`'s: who would own
// what is made at `path`, the folders on the way included.
bool NearestThereIs(std::string path, uid_t user) {
    for (;;) {
        struct stat st {};
        if (stat(path.c_str(), &st) == 0) return st.st_uid == user;
        const std::string::size_type slash = path.find_last_of('/');
        if (path == "/" || path == ".") return true;
        path = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    }
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

bool SettleHome() {
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '/') return false;
    const passwd* pw = getpwuid(getuid());
    if (pw && pw->pw_dir && pw->pw_dir[0] == '/')
        setenv("HOME", pw->pw_dir, 1);
    else
        unsetenv("HOME");
    return true;
}

bool SettleRuntimeDir() {
    const char* current = std::getenv("XDG_RUNTIME_DIR");
    const std::string old = current ? current : "";
    if (IsUsableRuntimeDir(old)) return false;
    const std::string dir = FallbackRuntimeDir();
    if (dir.empty()) return false;
    // A Wayland compositor's socket in the old directory stays reachable.
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY");
        wayland && *wayland && wayland[0] != '/' && !old.empty() && old[0] == '/') {
        const std::string socket = old + "/" + wayland;
        struct stat st {};
        if (stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
            setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
    }
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    return true;
}

bool SettleCacheHome() {
    const std::string base = CacheBaseDir();
    std::string dir;
    // The program's own directory is looked for there a moment later; where it falls back, because
    // the base is another user's or open to others, the libraries' caches do too.
    if (CacheBaseServes()) {
        const char* set = std::getenv("XDG_CACHE_HOME");
        if (!set || set[0] == '/') return false;
        dir = base;
    } else if (const std::string fallback = FallbackPrivateDir();
               !fallback.empty() && OwnDir(fallback + "cache")) {
        dir = fallback + "cache";
    } else {
        dir = FreshLibrariesDir();
        if (dir.empty()) return false;
    }
    KeepCacheBase();
    setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    return true;
}

std::string RanksWithoutJack(const char* current) {
    const std::string ranks = current ? current : "";
    if (ranks.find("jack") != std::string::npos) return {};
    return (ranks.empty() ? "" : ranks + ",") + "jackaudiosink:NONE,jackaudiosrc:NONE";
}

bool KeepJackUnprobed() {
    struct stat st {};
    if (lstat(("/dev/shm/jack_db-" + std::to_string(geteuid())).c_str(), &st) == 0) return false;
    const std::string ranks = RanksWithoutJack(std::getenv("GST_PLUGIN_FEATURE_RANK"));
    if (ranks.empty()) return false;
    setenv("GST_PLUGIN_FEATURE_RANK", ranks.c_str(), 1);
    return true;
}

bool KeepPulseCookieOurs(uid_t user) {
    if (EnvironmentSet("PULSE_COOKIE")) return false;
    // The client's own choice of folder.
    const std::string home = LibrariesHome();
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        folder = std::string(config) + "/pulse";
    else if (!home.empty())
        folder = home + "/.config/pulse";
    if (folder.empty() || Exists(folder + "/cookie") || (!home.empty() && Exists(home + "/.pulse-cookie")) ||
        NearestThereIs(folder, user))
        return false;
    const std::string own = FallbackPrivateDir();
    if (own.empty()) return false;
    setenv("PULSE_COOKIE", (own + "pulse-cookie").c_str(), 1);
    return true;
}

void SettleEnvironment() {
    // HOME first: the runtime directory's fallback lies in the cache under it; the libraries' cache
    // falls back to the program's directory, which may lie in the runtime directory.
    SettleHome();
    SettleRuntimeDir();
    SettleCacheHome();
    KeepJackUnprobed();
    KeepPulseCookieOurs(geteuid());
}

}  // namespace platform
