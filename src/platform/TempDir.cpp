#include "platform/TempDir.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace platform {

namespace {

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// An absolute directory named by an environment variable, without trailing slashes; empty when
// unset or relative.
std::string DirFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    std::string dir = value;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// The user's own cache folders may be links (to another disk, a tmpfs, a dotfile repository): they
// are followed and the folder they lead to is checked. In the shared fallbacks, where another user
// could have planted one, a link is refused.
enum class Links { kRefused, kFollowed };

int StatAs(Links links, const std::string& path, struct stat& st) {
    return links == Links::kFollowed ? stat(path.c_str(), &st) : lstat(path.c_str(), &st);
}

// A directory we may use: ours, not writable by others, and open to us as `need` says: by default
// writable (a read-only cache would leave every picture and the settings file unwritten).
bool IsPrivateDir(const std::string& path, int need = W_OK | X_OK, Links links = Links::kRefused) {
    struct stat st {};
    if (StatAs(links, path, st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0022) == 0 &&
           access(path.c_str(), need) == 0;
}

bool EnsureDir(const std::string& path, mode_t mode, Links links = Links::kRefused) {
    if (mkdir(path.c_str(), mode) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st {};
    return StatAs(links, path, st) == 0 && S_ISDIR(st.st_mode);
}

// Every file the program keeps in the directory is named in fewer bytes than this (the settings
// file's temporary name is the longest). A directory deeper than the path limit allows for them
// could be made but never written in, so it counts as unusable and the next place is tried.
constexpr std::size_t kRoomForNames = 64;

bool RoomForNames(const std::string& dir) {
    return dir.size() + 1 + kRoomForNames < PATH_MAX;
}

// base/quelvane, made when missing; empty when it cannot be had as a private directory.
std::string PrivateSubdir(const std::string& base, bool createBase, Links links = Links::kRefused) {
    if (base.empty() || !RoomForNames(base + "/quelvane")) return {};
    if (createBase ? !EnsureDir(base, 0700, links) : access(base.c_str(), X_OK) != 0) return {};
    const std::string dir = base + "/quelvane";
    if (!EnsureDir(dir, 0700, links) || !IsPrivateDir(dir, W_OK | X_OK, links)) return {};
    return dir;
}

// The base kept by KeepCacheBase, when one is.
std::optional<std::string>& KeptCacheBase() {
    static std::optional<std::string> base;
    return base;
}

// Where the settings belong: the cache's base directory, empty when there is none.
std::string CacheBase() {
    if (const std::optional<std::string>& kept = KeptCacheBase()) return *kept;
    std::string base = DirFromEnv("XDG_CACHE_HOME");
    if (base.empty()) {
        const std::string home = HomeDir();
        if (home.empty() || home[0] != '/') return {};
        base = home + "/.cache";
    }
    return base;
}

std::string CacheDir() {
    return PrivateSubdir(CacheBase(), true, Links::kFollowed);
}

// The last resort, made once per process with mkdtemp and removed with its files at exit: nothing
// in it outlives the run, so the settings start afresh next time.
std::string& MadeDir() {
    static std::string dir;
    return dir;
}

// The libraries' alone, where the program has no directory at all.
std::string& LibrariesMadeDir() {
    static std::string dir;
    return dir;
}

int RemoveEntry(const char* path, const struct stat*, int, FTW*) {
    remove(path);
    return 0;
}

// Everything in them goes too, also what the libraries made when one served as their runtime
// directory; links are removed, never followed, and other file systems are not entered.
void RemoveMadeDirs() {
    for (const std::string* dir : {&MadeDir(), &LibrariesMadeDir()})
        if (!dir->empty()) nftw(dir->c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

// A new private directory from the mkdtemp `pattern`, kept in `made` and removed at exit.
std::string MakeDirForTheRun(std::string& made, std::string pattern) {
    if (!mkdtemp(pattern.data()) || !IsPrivateDir(pattern)) return {};
    static const bool registered = std::atexit(RemoveMadeDirs) == 0;
    (void)registered;
    made = pattern;
    return made;
}

std::string FreshDir() {
    std::string& made = MadeDir();
    if (!made.empty() && IsPrivateDir(made)) return made;
    std::string base = DirFromEnv("TMPDIR");
    if (base.empty()) base = "/tmp";
    std::string pattern = base + "/quelvane-XXXXXX";
    if (!RoomForNames(pattern)) pattern = "/tmp/quelvane-XXXXXX";
    return MakeDirForTheRun(made, pattern);
}

}  // namespace

std::string PrivateTempDir() {
    // The cache keeps the settings between runs; the runtime directory and a fresh directory are
    // private fallbacks when it cannot be had (read-only, a file in its place, no home).
    if (const std::string dir = CacheDir(); !dir.empty()) return dir + "/";
    return FallbackPrivateDir();
}

std::string FallbackPrivateDir() {
    std::string dir = PrivateSubdir(DirFromEnv("XDG_RUNTIME_DIR"), false);
    if (dir.empty()) dir = FreshDir();
    return dir.empty() ? dir : dir + "/";
}

std::string RuntimeFallbackDir() {
    const std::string base = DirFromEnv("XDG_RUNTIME_DIR");
    if (base.empty()) return {};
    const std::string dir = base + "/quelvane";
    return RoomForNames(dir) && IsPrivateDir(dir) ? dir + "/" : std::string();
}

std::string SettingsHomeDir() {
    if (const std::string dir = CacheDir(); !dir.empty()) return dir + "/";
    // One the user cannot write still holds what they saved: it is read, never written.
    const std::string base = CacheBase();
    if (base.empty()) return {};
    const std::string dir = base + "/quelvane";
    if (!RoomForNames(dir) || !IsPrivateDir(dir, R_OK | X_OK, Links::kFollowed)) return {};
    return dir + "/";
}

std::string FreshLibrariesDir() {
    std::string& made = LibrariesMadeDir();
    if (!made.empty() && IsPrivateDir(made)) return made;
    for (const std::string& base : {DirFromEnv("TMPDIR"), std::string("/tmp")})
        if (!base.empty())
            if (std::string dir = MakeDirForTheRun(made, base + "/quelvane-cache-XXXXXX"); !dir.empty())
                return dir;
    return {};
}

std::string CacheBaseDir() {
    return CacheBase();
}

void KeepCacheBase() {
    KeptCacheBase() = CacheBase();
}

void ReleaseCacheBase() {
    KeptCacheBase().reset();
}

std::string SettingsHomeName() {
    const std::string base = CacheBase();
    return base.empty() ? std::string() : base + "/quelvane";
}

bool IsUsableRuntimeDir(const std::string& path) {
    struct stat st {};
    return !path.empty() && path[0] == '/' && lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == geteuid() && (st.st_mode & 0777) == 0700;
}

std::string FallbackRuntimeDir() {
    if (const std::string cache = CacheDir(); !cache.empty()) {
        const std::string run = cache + "/run";
        struct stat st {};
        // Ours, in our own directory: a mode changed since is put back.
        if (EnsureDir(run, 0700) && lstat(run.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
            st.st_uid == geteuid() && (st.st_mode & 0777) != 0700)
            chmod(run.c_str(), 0700);
        if (IsUsableRuntimeDir(run)) return run;
    }
    std::string fresh = FreshDir();
    return IsUsableRuntimeDir(fresh) ? fresh : std::string();
}

int CreateFileNoFollow(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace platform
